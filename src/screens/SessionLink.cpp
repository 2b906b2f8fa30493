/*
 * Passes the screens' requests on to the game session and its deal operations, so the screens need
 * to know neither. Most calls go straight to one of the two referenced objects; journey counts go
 * to the tracking singleton instead. Stage does the real work: it gathers the table's cards,
 * foundations, sizes and a few callbacks into one bundle for the cinematic. The table is looked up
 * through the session on each call, and calls that need it do nothing, or return an empty stage,
 * while it is null.
 */
#include "screens/SessionLink.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/TrackingHelper.h"
#include "session/GameModes.h"
#include "session/GameStates.h"
#include "table/AnimationManager.h"
#include "table/Card.h"
#include "table/GameManager.h"

// Both arguments are kept as references, so they must outlive this object.
SessionLink::SessionLink(GameStates& states, GameModes& modes) : states_(states), modes_(modes) {}

CurrentGameState& SessionLink::GameState() { return states_.currentGameState; }

PlayerStat& SessionLink::Player() { return states_.playerStat; }

void SessionLink::SetPause(bool pause) { states_.Pause = pause; }

void SessionLink::SetDayPlaying(CalendarDay day) { states_.DayPlaying = day; }

CalendarDay SessionLink::DayPlaying() const { return states_.DayPlaying; }

// The session's Today function takes precedence when one is set; otherwise the local calendar date
// is used. Calling an empty std::function would throw, hence the test.
CalendarDay SessionLink::Today() const { return states_.Today ? states_.Today() : CalendarDays::LocalToday(); }

void SessionLink::AddJourneyCount(const std::string& counter) { TrackingHelper::Instance().AddJourneyCount(counter); }

void SessionLink::SendGameplayTracking(const std::string& evt, std::vector<std::string> param) {
    states_.SendGameplayTracking(evt, std::move(param));
}

std::string SessionLink::Progression() const { return states_.Progression(); }

void SessionLink::OnQuitGame() { states_.OnQuitGame(); }

void SessionLink::RandomDeal(gamesModeState mode) { modes_.RandomDeal(mode); }

void SessionLink::DailyDeal(CalendarDay day) { modes_.DailyDeal(day); }

void SessionLink::ReplayDeal() { modes_.ReplayDeal(); }

std::optional<std::string> SessionLink::DailyDifficulty(CalendarDay day, bool drawOne) const {
    return modes_.DailyDifficulty(day, drawOne);
}

// There is one slot for the hook, so setting a new one replaces the last.
void SessionLink::SetWinHook(std::function<void(int, int, int, int)> hook) { states_.OnWinSequence = std::move(hook); }

void SessionLink::SetStockInteractable(bool interactable) {
    GameManager* table = states_.gameManagerScript;
    if (table && table->Parts().StockButton) table->Parts().StockButton->SetInteractable(interactable);
}

CinematicStage SessionLink::Stage() {
    CinematicStage stage;
    GameManager* table = states_.gameManagerScript;
    // Without a table or its cinematic holder the default stage goes back, with a null check on
    // holder left to the caller.
    if (!table || !table->Parts().cinematicTranform) return stage;
    stage.holder = table->Parts().cinematicTranform;
    for (Card* card : table->Views().cardsList) {
        // Objects and images are pushed in pairs, so the same index in both lists means the same
        // card.
        stage.cards.push_back(&card->Object());
        stage.images.push_back(card->CardImage);
    }
    for (const CardList& foundation : table->Views().FoundationsList) {
        // An empty foundation still adds an empty list, which keeps each index in step with
        // FoundationsList.
        std::vector<int> ids;
        for (const Card* card : foundation._list) ids.push_back(card->cardData.ID);
        stage.foundations.push_back(ids);
    }
    if (table->Parts().StockBtImage) stage.stockButton = &table->Parts().StockBtImage->Object();
    const Vector2 canvas = table->Parts().GamePlayCanvas ? table->Parts().GamePlayCanvas->GetTransform().Size() : Vector2{1080, 1920};
    // The half extent is in the holder's own units: a 1080 x 1920 canvas at scale 2 gives 270 x
    // 480. A scale of zero or less would break the division, so the default extent stays.
    const float scale = stage.holder->GetTransform().LocalScale().x;
    if (scale > 0) stage.halfExtent = {canvas.x / 2 / scale, canvas.y / 2 / scale};
    // The callback holds its own copy of the pointer list, so later changes to cardsList don't
    // reach it, and the cards must stay alive while it is in use.
    std::vector<Card*> cards = table->Views().cardsList;
    stage.showFace = [cards](int id, bool face) {
        // The id serves as an index into the list. The negative test comes first because a
        // negative id cast to size_t becomes a huge number.
        if (id < 0 || static_cast<size_t>(id) >= cards.size()) return;
        if (face) cards[static_cast<size_t>(id)]->ShowFront();
        else cards[static_cast<size_t>(id)]->ShowBack();
    };
    stage.showStockBack = [table] {
        // The card back is read when the callback runs, so a back changed after Stage was called
        // is still picked up.
        if (table->Parts().StockBtImage) table->Parts().StockBtImage->SetSprite(table->CardBack());
    };
    AnimationManager* animations = table->Parts().animationManagerScript;
    stage.setEndHandler = [animations](std::function<void()> handler) {
        // Each handler replaces the one before. With no animation manager the handler is dropped
        // and won't be called.
        if (animations) animations->hooks.cinematicEnd = std::move(handler);
    };
    return stage;
}
