#include "table/AnimationManager.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "runtime/LaterFrame.h"
#include "runtime/TvnPrefabPool.h"
#include "table/Card.h"
#include "table/GameManager.h"
#include "table/TableScreens.h"

namespace {
constexpr float DealFlight = 0.15f;
constexpr double DealGap = 0.015;
constexpr double DealSettle = 0.2;
constexpr float HalfFlip = 0.075f;

// Squeezes the card to zero width, shows its front, widens it again; done
// (optional) is set when it is whole again.
void FlipFaceUp(Card* card, std::shared_ptr<bool> done = nullptr) {
    Tween::ScaleX(&card->Object(), 0, HalfFlip).OnComplete([card, done] {
        card->ShowFront();
        Tween::ScaleX(&card->Object(), 1, HalfFlip).OnComplete([done] {
            if (done) *done = true;
        });
    });
}
}  // namespace

// --- Lifecycle -----------------------------------------------------------------------------

void AnimationManager::Awake() {
    if (GlowParent && !glowcanvas) glowcanvas = GlowParent->GetComponent<FadeGroup>();
}

// --- New deal ------------------------------------------------------------------------------

void AnimationManager::NewDeal(const DeskData& deskData) {
    auto desk = std::make_shared<DeskData>();
    desk->_copy(deskData);
    StartRoutine(NewDealRoutine(desk));
}

// The desk is laid out at once with the tableau images hidden; then the
// tableau cards fly from the stock row by row, a card per 0.015 s (and at
// least one a frame), each top card turning face up as it lands.
Routine AnimationManager::NewDealRoutine(std::shared_ptr<DeskData> desk) {
    if (screens) screens->SetInputBlocked(true);
    if (hooks.cinematicEnd) hooks.cinematicEnd();
    if (hooks.endWinSound) hooks.endWinSound();
    co_await LaterFrame();

    Tween::CompleteAll();
    for (Card* card : gameManager->Views().cardsList)
        if (card->CardImage) card->CardImage->SetColor(normalCardColor);
    for (const PileRef& pile : desk->Piles)
        for (const CardRef& record : pile->_list)
            if (static_cast<size_t>(record->ID) < gameManager->Views().cardsList.size())
                gameManager->Views().cardsList[static_cast<size_t>(record->ID)]->SetImageShown(false);
    gameManager->LoadLvFormDeskData(*desk);
    co_await LaterFrame();

    std::vector<std::vector<Card*>> piles;
    size_t rows = 0;
    for (const CardList& pile : gameManager->Views().PileList) {
        piles.push_back(pile._list);
        rows = std::max(rows, pile._list.size());
        for (Card* card : pile._list) {
            card->Object().SetParent(AnimationHolder);
            if (card->cardData.status == cardStatus::topOfPile) card->ShowBack();
        }
    }
    co_await LaterFrame();

    // Rows run to the longest pile: for a dealt desk that is the seventh pile.
    std::vector<Card*> order;
    for (size_t r = 0; r < rows; ++r)
        for (auto& pile : piles)
            if (r < pile.size()) order.push_back(pile[r]);
    // A card a frame at most every DealGap; a frame longer than that (a slow
    // device) deals the cards it stood for, so the deal lasts as long at any
    // frame rate.
    for (size_t next = 0; next < order.size();) {
        const size_t due = std::max<size_t>(1, static_cast<size_t>(Time::DeltaTime() / DealGap));
        for (size_t n = 0; n < due && next < order.size(); ++n) DealOne(order[next++]);
        co_await Seconds(DealGap);
    }
    co_await Seconds(DealSettle);
    Tween::CompleteAll();
    OfferOneInterruption();
    if (screens) screens->SetInputBlocked(false);
}

void AnimationManager::DealOne(Card* card) {
    SceneObject& object = card->Object();
    const Vector3 place = object.GetTransform().Position();
    if (Stock) object.GetTransform().SetPosition(Stock->GetTransform().Position());
    card->SetImageShown(true);
    const bool top = card->cardData.status == cardStatus::topOfPile;
    Tween::Move(&object, place, DealFlight).OnComplete([card, top] {
        if (top) FlipFaceUp(card);
        card->Object().SetParent(card->Parent.Get());
    });
}

void AnimationManager::OfferOneInterruption() {
    if (hooks.showRatingPopup && hooks.showRatingPopup()) return;
    if (hooks.requestNotificationPermission && hooks.requestNotificationPermission()) return;
    if (hooks.showInterstitial) hooks.showInterstitial();
}

// --- Flip ------------------------------------------------------------------------------------

void AnimationManager::FlipCard(Card* card) {
    if (!card) return;
    if (screens) screens->PlaySound("OpenCard");
    StartRoutine(FlipRoutine(card));
}

Routine AnimationManager::FlipRoutine(Card* card) {
    card->ShowBack();
    card->isFliping = true;
    co_await LaterFrame();
    card->Object().SetParent(AnimationHolder);
    auto done = std::make_shared<bool>(false);
    FlipFaceUp(card, done);
    auto flipped = [done] { return *done; };
    co_await Until(flipped);
    card->Object().SetParent(card->Parent.Get());
    for (Card* carried = card->ChildCard(); carried; carried = carried->ChildCard())
        carried->Object().GetTransform().SetLocalScale({1, 1, 1});
    if (GhostCard) GhostCard->GetTransform().SetLocalScale({1, 1, 1});
    co_await LaterFrame();
    card->isFliping = false;
}

// --- Foundation particle ---------------------------------------------------------------------

void AnimationManager::ShowFoundationParticle(int index, Vector3 position) {
    if (index < 0 || index >= static_cast<int>(ParticleGo.size()) || !ParticleGo[static_cast<size_t>(index)]) return;
    StartRoutine(ParticleRoutine(index, position));
}

// Hiding and showing again restarts the burst.
Routine AnimationManager::ParticleRoutine(int index, Vector3 position) {
    SceneObject* particle = ParticleGo[static_cast<size_t>(index)];
    particle->SetActive(false);
    particle->GetTransform().SetPosition(position);
    co_await LaterFrame();
    particle->SetActive(true);
}

// --- Score label -------------------------------------------------------------------------------

void AnimationManager::ShowScore(int score, Card* card) {
    if (card) StartRoutine(ScoreRoutine(score, card));
}

// "+ points" pops (1.4 in 0.1 s, back in 0.2 s), then rises 200 units in
// 0.3 s while fading out in 0.5 s, and goes back to its pool.
Routine AnimationManager::ScoreRoutine(int score, Card* card) {
    co_await LaterFrame();
    const auto pool = gameManager->ScorePool();
    TvnPrefabPool* pools = gameManager->Parts().GamePlayPrefabPool;
    SceneObject* label = pool ? pools->Spawn(*pool) : nullptr;
    if (!label) co_return;
    label->SetParent(HintHolder);
    label->GetTransform().SetLocalScale({1, 1, 1});
    label->GetTransform().SetPosition(card->Object().GetTransform().Position());
    Text* text = label->GetComponent<Text>();
    if (text) {
        text->SetText("+ " + std::to_string(score));
        text->SetColor(text->GetColor().WithAlpha(1));
    }
    const Vector3 up = label->GetTransform().LocalPosition() + Vector3{0, 200, 0};
    TweenHandle sequence = Tween::Sequence();
    sequence.Append(Tween::Scale(label, 1.4f, 0.1f));
    sequence.Append(Tween::Scale(label, 1.0f, 0.2f));
    sequence.Append(Tween::MoveLocal(label, up, 0.3f).SetEase(Ease::InOutQuad));
    if (text) sequence.Join(Tween::Fade(text, 0, 0.5f).SetEase(Ease::Linear));
    sequence.OnComplete([pools, label] { pools->Despawn(label); });
}
