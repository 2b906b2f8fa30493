/*
 * Plays one of ten card animations over a won table and brings up the result screen. Play ends
 * whatever still runs, fetches a fresh stage, moves the 52 cards to its holder and starts one
 * routine. The routines keep their tweens in tweens_ and count finished cards in cardDoneMove,
 * which most of them wait on between phases. Except in the circle, a separate timed routine shows
 * the result screen, so the animation can go on meanwhile. The line and the wheel loop until
 * NotifyEndCinematic stops the routines, kills the tweens and restores the cards.
 */
#include "screens/CinematicTool.h"

#include <charconv>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"
#include "runtime/LaterFrame.h"
#include "screens/CurvePath.h"
#include "screens/UIManager.h"

namespace {
constexpr float Pi = 3.14159265f;

// The remainder by 4 decides the colour: card 6 gives 2 and is red, card 5 gives 1 and is not.
bool IsRed(int id) { return id % 4 >= 2; }
}  // namespace

// --- 1. Play and end ---------------------------------------------------------------------------

int CinematicTool::ChooseCinematic() {
    int chosen = -1;
    const auto [end, error] = std::from_chars(test.data(), test.data() + test.size(), chosen);
    // The whole text has to be a number in range: "7" plays cinematic 7, while "7x" and "12" fall
    // through to the random choice.
    if (error == std::errc() && end == test.data() + test.size() && chosen >= 0 && chosen < CinematicCount)
        return chosen;
    return std::uniform_int_distribution<int>(0, CinematicCount - 1)(random_);
}

int CinematicTool::Play() {
    // Has to run before stage_ is replaced, because restoring the cards works on the stage they
    // were taken from.
    NotifyEndCinematic();
    stage_ = stageSource ? stageSource() : CinematicStage{};
    if (!stage_.Ready()) {
        // Without a complete stage the result screen still shows, at once, and no card is touched.
        ShowWin();
        return -1;
    }
    if (manager) manager->SetInputBlocked(true);
    cardDoneMove = 0;
    tweens_.clear();
    playing_ = true;
    const int chosen = ChooseCinematic();
    // The circle registers no handler, so a new deal doesn't cut it short. The others go through a
    // handle because the stage may call back after this component is gone.
    if (chosen != 0 && stage_.setEndHandler) {
        Handle<CinematicTool> self(this);
        stage_.setEndHandler([self] {
            if (self) self->NotifyEndCinematic();
        });
    }
    TakeCards();
    switch (chosen) {
        case 0: StartRoutine(Circle()); break;
        case 1: StartRoutine(Classic()); break;
        case 2: StartRoutine(Line()); break;
        case 3: StartRoutine(Wheel()); break;
        // Cinematics 4 to 9 become shapes 0 to 5.
        default: StartRoutine(Shape(chosen - 4)); break;
    }
    return chosen;
}

void CinematicTool::NotifyEndCinematic() {
    // Routines stop before the tweens are killed, since a routine still running could start new
    // ones.
    StopAllRoutines();
    for (TweenHandle& tween : tweens_) tween.Kill();
    tweens_.clear();
    // restorable_ can outlast playing_: the circle clears only playing_ at its end, so its cards
    // are still reset at the next call.
    if (restorable_) RestoreCards();
    if (playing_ && manager) manager->SetInputBlocked(false);
    playing_ = false;
}

void CinematicTool::OnDestroy() {
    // The tweens' callbacks hold this component's bare pointer, so none may run after it is
    // destroyed.
    for (TweenHandle& tween : tweens_) tween.Kill();
}

// Every card moves onto the cinematic's layer where it lies, face up.
void CinematicTool::TakeCards() {
    for (int id = 0; id < 52; ++id) {
        SceneObject* card = Card(id);
        Tween::Kill(card);
        card->SetParent(stage_.holder);
        card->GetTransform().SetLocalRotation(0);
        if (stage_.showFace) stage_.showFace(id, true);
    }
    restorable_ = true;
}

// Undoes the scale, rotation, alpha and enabled state that cinematics change, and takes cards off
// the wheel's centre. Positions and parents other than that centre are left alone.
void CinematicTool::RestoreCards() {
    for (int id = 0; id < 52; ++id) {
        SceneObject* card = Card(id);
        Tween::Kill(card);
        card->GetTransform().SetLocalScale({1, 1, 1});
        card->GetTransform().SetLocalRotation(0);
        Image* image = stage_.images[static_cast<size_t>(id)];
        if (image) {
            image->SetEnabled(true);
            image->SetAlpha(1);
        }
        if (wheelCentre_ && card->Parent() == wheelCentre_) card->SetParent(stage_.holder);
    }
    if (wheelCentre_) wheelCentre_->GetTransform().SetLocalRotation(0);
    restorable_ = false;
}

Vector3 CinematicTool::LocalOf(SceneObject* object) const {
    // Goes through world space, so the object may have any parent; the result is in the holder's
    // units, which card moves use.
    return stage_.holder->GetTransform().InverseTransformPoint(object->GetTransform().Position());
}

void CinematicTool::ShowWin() {
    if (manager) manager->ShowWinScreen();
}

Routine CinematicTool::ShowWinLater(float seconds) {
    co_await Seconds(seconds);
    auto frame = LaterFrame();
    co_await frame;
    ShowWin();
}

// --- 2. Circle -------------------------------------------------------------------------------------

Routine CinematicTool::Circle() {
    co_await NextFrame();
    const CurvePath ring = CurvePath::Circle(std::min(stage_.halfExtent.x, stage_.halfExtent.y) * 0.72f);
    for (int i = 51; i >= 0; --i) {
        // Card 51 takes place 1/52 and card 0 takes 52/52, the point where the ring closes, so the
        // 52 places are evenly spaced with none shared.
        const Vector3 at = ring.At(static_cast<float>(52 - i) / 52);
        SceneObject* card = Card(i);
        card->SetAsLastSibling();
        TweenHandle turn = Tween::Sequence();
        turn.Append(Tween::MoveLocal(card, at, 0.2f));
        turn.AppendInterval(0.5f);
        turn.Append(Tween::ScaleX(card, 0, 0.3f));
        // The card turns by narrowing to zero width and widening again; the back is put on at zero
        // width, where the change can't be seen.
        turn.AppendCallback([this, i] {
            if (stage_.showFace) stage_.showFace(i, false);
        });
        turn.Append(Tween::ScaleX(card, 1, 0.3f));
        turn.AppendCallback([this] { ++cardDoneMove; });
        tweens_.push_back(turn);
        co_await Seconds(0.05);
    }
    auto allTurned = [this] { return cardDoneMove > 51; };
    co_await Until(allTurned);
    // The same counter serves the flight to the stock, so it has to be back at 0 before those
    // tweens start.
    cardDoneMove = 0;
    const Vector3 stock = stage_.stockButton ? LocalOf(stage_.stockButton) : Vector3{};
    for (int i = 51; i >= 0; --i)
        tweens_.push_back(Tween::MoveLocal(Card(i), stock, 0.5f).OnComplete([this] { ++cardDoneMove; }));
    auto allHome = [this] { return cardDoneMove > 51; };
    co_await Until(allHome);
    for (int i = 0; i < 52; ++i) Card(i)->GetTransform().SetLocalRotation(0);
    ShowWin();
    if (manager) manager->SetInputBlocked(false);
    if (stage_.showStockBack) stage_.showStockBack();
    playing_ = false;
}

// --- 3. Classic ------------------------------------------------------------------------------------

Routine CinematicTool::Classic() {
    // Started first so its 4 seconds run beside the cascades. With 13 cards each, the last cascade
    // starts after about 2.7 seconds and sends its last card 3.6 seconds later, when the result
    // screen is already due.
    StartRoutine(ShowWinLater(4));
    co_await NextFrame();
    for (int foundation : {0, 3, 1, 2}) {
        if (static_cast<size_t>(foundation) < stage_.foundations.size()) StartRoutine(ClassicCascade(foundation));
        co_await Seconds(ClassicCinematicDelay);
    }
}

// Each card, top first, bounces off the bottom of the screen and out at a side.
Routine CinematicTool::ClassicCascade(int foundation) {
    const std::vector<int> cards = stage_.foundations[static_cast<size_t>(foundation)];
    const Vector2 half = stage_.halfExtent;
    for (auto id = cards.rbegin(); id != cards.rend(); ++id) {
        SceneObject* card = Card(*id);
        card->SetAsLastSibling();
        const Vector3 start = card->GetTransform().LocalPosition();
        const float side = std::uniform_real_distribution<float>(0, 1)(random_) < 0.5f ? -1.0f : 1.0f;
        const float speed = std::uniform_real_distribution<float>(320, 620)(random_);
        float vy = std::uniform_real_distribution<float>(0, 500)(random_);
        std::vector<Vector3> arc;
        Vector3 p = start;
        const float floor = -half.y + 120;
        // The arc is worked out in full beforehand, in steps of 1/60 second, until the card is 200
        // units past a side. At the slowest speed, 320, a card starting at x = 0 with a half width
        // of 540 needs 139 steps; the limit of 400 bounds the loop on wider stages.
        for (int step = 0; step < 400 && std::abs(p.x) < half.x + 200; ++step) {
            constexpr float dt = 1.0f / 60;
            vy -= 2600 * dt;
            p = {p.x + side * speed * dt, p.y + vy * dt, 0};
            if (p.y < floor) {
                // The card is set on the floor before its speed is turned round, keeping 72
                // percent: falling at 1000 becomes rising at 720.
                p.y = floor;
                vy = -vy * 0.72f;
            }
            arc.push_back(p);
        }
        auto path = std::make_shared<CurvePath>(arc);
        Handle<SceneObject> target(card);
        Image* image = stage_.images[static_cast<size_t>(*id)];
        // Duration follows the number of steps: 240 steps take 3.2 seconds, 120 take 1.6.
        // CurvePath measures by distance, so the card covers the arc at an even pace.
        const float seconds = ClassicSeconds * static_cast<float>(arc.size()) / 240;
        // The tween outlives this pass of the loop, so it shares ownership of the path and checks
        // the card through a handle.
        tweens_.push_back(Tween::Value(0, 1, seconds,
                                       [target, path](float r) {
                                           if (target) target->GetTransform().SetLocalPosition(path->At(r));
                                       })
                              .SetEase(Ease::Linear)
                              .OnComplete([this, image] {
                                  if (image) image->SetEnabled(false);
                                  ++cardDoneMove;
                              }));
        co_await Seconds(ClassicCardDelay);
    }
}

// --- 4. Line -----------------------------------------------------------------------------------------

Routine CinematicTool::Line() {
    co_await NextFrame();
    const Vector2 half = stage_.halfExtent;
    const Vector3 starts[] = {{-half.x - 120, 160, 0}, {-half.x - 120, -260, 0}};
    const Vector3 ends[] = {{half.x + 120, 160, 0}, {half.x + 120, -260, 0}};
    std::vector<int> queues[2];
    for (const std::vector<int>& foundation : stage_.foundations) {
        if (foundation.empty()) continue;
        // A foundation's first card picks the lane its whole pile flies to, while each card's own
        // colour picks its queue.
        const int lane = IsRed(foundation.front()) ? 0 : 1;
        for (int id : foundation) {
            queues[IsRed(id) ? 0 : 1].push_back(id);
            tweens_.push_back(Tween::MoveLocal(Card(id), starts[lane], 1).OnComplete([this] { ++cardDoneMove; }));
            co_await Seconds(0.01);
        }
        co_await Seconds(0.5);
    }
    auto arrived = [this] { return cardDoneMove > 51; };
    // Needs all 52 cards on the foundations, because only cards found there are counted.
    co_await Until(arrived);
    StartRoutine(ShowWinLater(1));
    size_t next[2] = {0, 0};
    while (true) {
        for (int lane = 0; lane < 2; ++lane) {
            if (queues[lane].empty()) continue;
            // The counter keeps rising and wraps by remainder. With 26 cards in a lane, a card
            // returns after 26 * 0.35 = 9.1 seconds, long after its 3-second crossing has ended.
            SceneObject* card = Card(queues[lane][next[lane] % queues[lane].size()]);
            ++next[lane];
            card->SetAsLastSibling();
            card->GetTransform().SetLocalPosition(starts[lane]);
            tweens_.push_back(Tween::MoveLocal(card, ends[lane], 3).SetEase(Ease::Linear));
        }
        // Keeps the endless loop from piling up handles. Each round adds up to two, so with both
        // lanes filled the 100 oldest belong to crossings that ended long ago and need no killing
        // later.
        if (tweens_.size() > 200) tweens_.erase(tweens_.begin(), tweens_.begin() + 100);
        co_await Seconds(0.35);
    }
}

// --- 5. Wheel -----------------------------------------------------------------------------------------

Routine CinematicTool::Wheel() {
    co_await NextFrame();
    // The centre is made once and kept for later wheels, so its place, rotation and order are set
    // afresh here.
    if (!wheelCentre_) wheelCentre_ = SceneObject::Create("RotateCenter", stage_.holder);
    wheelCentre_->SetActive(true);
    wheelCentre_->SetAsLastSibling();
    wheelCentre_->GetTransform().SetLocalPosition({0, 0, 0});
    wheelCentre_->GetTransform().SetLocalRotation(0);
    int n = 1;
    for (const std::vector<int>& foundation : stage_.foundations) {
        for (auto id = foundation.rbegin(); id != foundation.rend(); ++id) {
            SceneObject* card = Card(*id);
            card->SetParent(wheelCentre_);
            tweens_.push_back(Tween::MoveLocal(card, {0, 0, 0}, 0.6f).OnComplete([this] { ++cardDoneMove; }));
            // Spreads the cards evenly round the circle: the first gets 51/52 * 360, about 353
            // degrees, and the 52nd gets 0.
            tweens_.push_back(Tween::Rotate(card, static_cast<float>(52 - n) / 52 * 360, 0.6f));
            ++n;
            co_await Seconds(0.01);
        }
        co_await Seconds(0.3);
    }
    auto arrived = [this] { return cardDoneMove > 51; };
    co_await Until(arrived);
    // An earlier wheel leaves this slowed down, so it starts again from full speed.
    moveSpeed = 550;
    StartRoutine(ShowWinLater(2));
    while (true) {
        const float dt = Time::DeltaTime();
        for (int id = 0; id < 52; ++id) {
            Transform& place = Card(id)->GetTransform();
            const Vector3 at = place.LocalPosition();
            if (std::hypot(at.x, at.y) >= moveDistance) continue;
            const float angle = place.LocalRotation() * Pi / 180;
            // A card moves along its own upward direction: at 0 degrees straight up, at 90 degrees
            // to the left. These are the centre's local units, so turning the centre swings all
            // the cards together.
            place.SetLocalPosition({at.x - std::sin(angle) * moveSpeed * dt, at.y + std::cos(angle) * moveSpeed * dt, 0});
        }
        Transform& centre = wheelCentre_->GetTransform();
        centre.SetLocalRotation(centre.LocalRotation() + RotateSpeed * dt);
        // Loses 50 units per second each second. With the default distance of 1400, the cards
        // arrive after about 2.9 seconds, before the speed gets down to 250.
        if (moveSpeed > 250) moveSpeed -= 50 * dt;
        co_await NextFrame();
    }
}

// --- 6. Shapes ------------------------------------------------------------------------------------------

// The cards set off one after another along the shape, shrinking a little,
// so the shape draws itself; each fades out once it has gone far enough.
Routine CinematicTool::Shape(int curve) {
    static constexpr int CurveOf[] = {1, 2, 3, 4, 5, 0};  // clubs, heart, spade, crown, highway, diamond
    auto path = std::make_shared<CurvePath>(CurvePath::Shape(CurveOf[curve % 6], stage_.halfExtent));
    constexpr float Delay = 0.09f, Approach = 0.5f, Travel = 4.0f, FadeAfter = 3.6f;
    co_await NextFrame();
    StartRoutine(ShowWinLater(3));
    for (const std::vector<int>& foundation : stage_.foundations) {
        for (auto id = foundation.rbegin(); id != foundation.rend(); ++id) {
            SceneObject* card = Card(*id);
            // Each new card goes beneath the earlier ones, so the leaders stay on top where the
            // shape crosses or bunches up.
            card->SetAsFirstSibling();
            Handle<SceneObject> target(card);
            TweenHandle run = Tween::Sequence();
            run.Append(Tween::MoveLocal(card, path->At(1), Approach).SetEase(Ease::Linear));
            run.Join(Tween::Scale(card, 0.7f, Approach));
            // The path is followed backwards, from ratio 1 to 0, which is why the approach ends at
            // At(1).
            run.Append(Tween::Value(1, 0, Travel, [target, path](float r) {
                           if (target) target->GetTransform().SetLocalPosition(path->At(r));
                       }).SetEase(Ease::Linear));
            tweens_.push_back(run);
            Image* image = stage_.images[static_cast<size_t>(*id)];
            TweenHandle fade = Tween::Sequence();
            // Runs beside the movement: the fade lasts from 3.6 to 4.2 seconds, while the movement
            // ends at 0.5 + 4 = 4.5, so the card is gone before it stops.
            fade.AppendInterval(FadeAfter);
            if (image) fade.Append(Tween::Fade(image, 0, 0.6f));
            // Counted even for a card without an image, or the wait below would not end.
            fade.AppendCallback([this] { ++cardDoneMove; });
            tweens_.push_back(fade);
            co_await Seconds(Delay);
        }
    }
    auto finished = [this] { return cardDoneMove > 51; };
    co_await Until(finished);
    if (manager) manager->SetInputBlocked(false);
}
