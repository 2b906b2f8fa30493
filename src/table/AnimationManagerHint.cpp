// The hint demonstration: each suggested move is shown by a glowing copy of
// the card (with its run) flying to its target, announced "Move k of n"; a
// "turn the stock" answer flies a face-down copy from the stock button to the
// waste, or glows on the empty stock. A touch or key stops it at once.

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Tween.h"
#include "engine/input/Input.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "runtime/LaterFrame.h"
#include "table/AnimationManager.h"
#include "table/Card.h"
#include "table/GameManager.h"
#include "table/Glow.h"
#include "table/TableScreens.h"

namespace {
constexpr float HintFlight = 0.5f;
constexpr double HintPause = 0.5;
constexpr double RecycleGlow = 0.7;
constexpr float GlowFade = 0.2f;
}  // namespace

std::string AnimationManager::MoveAnnouncement(size_t k, size_t n) {
    return "Move " + std::to_string(k) + " of " + std::to_string(n);
}

void AnimationManager::HintAnimation(std::vector<MoveData> moves) { StartRoutine(HintRoutine(std::move(moves))); }

Routine AnimationManager::HintRoutine(std::vector<MoveData> moves) {
    if (screens) screens->PlaySound("Hint");
    isHint = true;
    if (!moves.empty()) co_await HintMoves(moves);
    else if (gameManager->CurrentDesk().Stock.empty()) co_await HintRecycle();
    else co_await HintStockDraw();
    if (GlowParent) GlowParent->SetActive(false);
    if (screens) screens->HideAnnouncement(0.15f);
    isHint = false;
}

Routine AnimationManager::HintMoves(const std::vector<MoveData>& moves) {
    for (size_t i = 0; i < moves.size(); ++i) {
        if (screens) screens->ShowAnnouncement(MoveAnnouncement(i + 1, moves.size()));
        const auto id = static_cast<size_t>(moves[i].from.ID);
        Card* source = id < gameManager->Views().cardsList.size() ? gameManager->Views().cardsList[id] : nullptr;
        Card* copy = source ? gameManager->SpawnCard(source, false, false, HintHolder,
                                                     source->Object().GetTransform().Position(), 2)
                            : nullptr;
        if (!copy) continue;
        CardHintList.push_back(copy);
        ShowGlowOn(&copy->Object(), copy->CarriedLength());
        co_await MoveCard(copy, moves[i], HintFlight);
        if (screens) screens->HideAnnouncement(0.25f);
        co_await Seconds(HintPause);
        ReleaseHintCopy(copy);
    }
}

Routine AnimationManager::HintRecycle() {
    if (screens) screens->ShowAnnouncement("Recycle remaining cards");
    if (gameManager->Parts().StockBtImage) ShowGlowOn(&gameManager->Parts().StockBtImage->Object(), 0);
    if (glowcanvas) {
        glowcanvas->SetAlpha(0);
        Tween::Fade(glowcanvas, 1, GlowFade);
    }
    co_await Seconds(RecycleGlow);
    if (!glowcanvas) co_return;
    Tween::Fade(glowcanvas, 0, GlowFade).OnComplete([this] {
        if (::Glow* glow = GlowComponent()) glow->follow = {};
        if (GlowParent) GlowParent->SetActive(false);
        glowcanvas->SetAlpha(1);
    });
}

Routine AnimationManager::HintStockDraw() {
    if (screens) screens->ShowAnnouncement(MoveAnnouncement(1, 1));
    SceneObject* button = gameManager->Parts().StockBtImage ? &gameManager->Parts().StockBtImage->Object() : nullptr;
    const Vector3 from = button ? button->GetTransform().Position() : Vector3{};
    Card* copy = gameManager->SpawnCard(nullptr, true, true, HintHolder, from, 0);
    if (!copy) co_return;
    CardHintList.push_back(copy);
    ShowGlowOn(&copy->Object(), 0);
    Vector3 target{};
    const auto& waste = gameManager->Views().Waste;
    if (waste.size() > 2) {
        target = waste.back()->Object().GetTransform().Position();
    } else {
        if (screens) screens->SetInputBlocked(true);
        co_await GhostPosition(waste.empty() ? gameManager->Parts().WasteLayout : &waste.back()->Object(), &target);
        if (screens) screens->SetInputBlocked(false);
    }
    const TweenHandle flight = Tween::Move(&copy->Object(), target, HintFlight).SetEase(Ease::InSine);
    co_await ForTween(flight);
    co_await Seconds(HintPause);
    ReleaseHintCopy(copy);
}

// Flies the hint copy to where the move's destination would put it; ends when it is there.
Routine AnimationManager::MoveCard(Card* cardHintGo, MoveData _moveData, float moveSpeed) {
    const int code = _moveData.to.LocationCode;
    Vector3 target{};
    if (Location::IsPile(code) && static_cast<size_t>(code) < gameManager->Views().PileList.size()) {
        const auto& pile = gameManager->Views().PileList[static_cast<size_t>(code)]._list;
        co_await GhostPosition(pile.empty() ? gameManager->Parts().PilesLayout[static_cast<size_t>(code)]
                                            : &pile.back()->Object(),
                               &target);
    } else if (Location::IsFoundation(code)) {
        target = gameManager->Parts().FoundationsLayout[static_cast<size_t>(code - Location::FirstFoundation)]
                     ->GetTransform()
                     .Position();
    }
    const TweenHandle flight = Tween::Move(&cardHintGo->Object(), target, moveSpeed).SetEase(Ease::InSine);
    co_await ForTween(flight);
}

// Where the layout puts a card hung under `under`: the ghost card stands
// there for one frame.
Routine AnimationManager::GhostPosition(SceneObject* under, Vector3* position) {
    if (!GhostCard || !under) co_return;
    GhostCard->SetParent(under);
    co_await LaterFrame();
    *position = GhostCard->GetTransform().Position();
    GhostCard->SetParent(DragHolder);
}

// The glow is 346 x (480 + the run's extra length); it stands on the followed
// card and reaches down over the run lying on it.
void AnimationManager::ShowGlowOn(SceneObject* target, float runLength) {
    if (!GlowParent || !target) return;
    Tween::Kill(GlowParent);
    if (glowcanvas) glowcanvas->SetAlpha(1);
    if (Glow) {
        Glow->GetTransform().SetSize({GlowWidth, GlowHeight + runLength});
        Glow->GetTransform().SetLocalPosition({0, -runLength / 2, 0});
    }
    GlowParent->SetActive(true);
    GlowParent->GetTransform().SetPosition(target->GetTransform().Position());
    if (::Glow* glow = GlowComponent()) glow->follow = Handle<SceneObject>(target);
}

void AnimationManager::ReleaseHintCopy(Card* copy) {
    CardHintList.erase(std::remove(CardHintList.begin(), CardHintList.end(), copy), CardHintList.end());
    if (::Glow* glow = GlowComponent()) glow->follow = {};
    gameManager->DeSpawnCard(copy);
}

::Glow* AnimationManager::GlowComponent() const { return GlowParent ? GlowParent->GetComponent<::Glow>() : nullptr; }

// --- Interruption ---------------------------------------------------------------------------------

void AnimationManager::Update() {
    if (!isHint || !Input::AnyKeyDown()) return;
    StopAllRoutines();
    StartRoutine(HintCleanUp());
}

Routine AnimationManager::HintCleanUp() {
    for (Card* copy : CardHintList) {
        Tween::Kill(&copy->Object());
        gameManager->DeSpawnCard(copy);
    }
    CardHintList.clear();
    if (GhostCard) GhostCard->SetParent(DragHolder);
    if (::Glow* glow = GlowComponent()) glow->follow = {};
    FinishInterruptedFlips();
    isHint = false;
    co_await LaterFrame();
    if (screens) screens->SetInputBlocked(false);
}

// Stopping the routines may cut a flip short; such a card would keep
// refusing touches, so it is put back face up where it belongs.
void AnimationManager::FinishInterruptedFlips() {
    for (Card* card : gameManager->Views().cardsList) {
        if (!card->isFliping) continue;
        Tween::Kill(&card->Object());
        card->ShowFront();
        card->Object().SetParent(card->Parent.Get());
        card->Object().GetTransform().SetLocalScale({1, 1, 1});
        card->isFliping = false;
    }
}
