/*
 * Picks the deal for random, daily and replayed games and has the table load it. A new game first
 * ends the running one, then writes its mode and draw catalogue into the shared currentGameState,
 * and waits if that catalogue is still loading. Only then is the deal's index chosen and stored,
 * and Deal reads both numbers back from that state. DealOf turns them into a desk, or logs why it
 * cannot.
 */
#include "session/GameModes.h"

#include "engine/core/Log.h"
#include "model/DealDifficulty.h"
#include "model/DealPicker.h"
#include "model/GamePlayTool.h"
#include "session/BootAssets.h"
#include "session/GameStates.h"
#include "session/SessionScreens.h"
#include "table/GameManager.h"

std::optional<DeskData> GameModes::DealOf(int catalogue, int index) {
    const auto& catalogues = gameManager->Catalogues();
    if (catalogue < 0 || static_cast<size_t>(catalogue) >= catalogues.size()) {
        Log::Error("No deal catalogue " + std::to_string(catalogue));
        return std::nullopt;
    }
    const CompactCatalogue& deals = catalogues[static_cast<size_t>(catalogue)];
    if (index < 0 || static_cast<size_t>(index) >= deals.size()) {
        Log::Error("Deal " + std::to_string(index) + " is not in catalogue " + std::to_string(catalogue) + " (" +
                   std::to_string(deals.size()) + " deals)");
        return std::nullopt;
    }
    std::string error;
    const std::optional<GamePlayLvData> entry = deals.Entry(static_cast<size_t>(index), &error);
    if (!entry) {
        Log::Error("Deal " + std::to_string(index) + " cannot be read: " + error);
        return std::nullopt;
    }
    if (!GamePlayTool::IsValidDeskCode(entry->DeskCode)) {
        Log::Error("Deal " + entry->ID + " has no valid deal code");
        return std::nullopt;
    }
    Log::Debug(entry->ID);
    return GamePlayTool::MakeDeskData(entry->DeskCode);
}

// The caller must have set currentDesk and currentDeskIndex. When DealOf returns nothing, no deal
// is loaded.
void GameModes::Deal(bool isReplay) {
    const CurrentGameState& game = gameStates->currentGameState;
    if (auto desk = DealOf(game.currentDesk, game.currentDeskIndex)) gameManager->LoadNewLV(*desk, isReplay);
}

void GameModes::CallLoadNewLV() { Deal(false); }

void GameModes::RandomDeal(gamesModeState newmode) {
    // Comes before the writes below, while the state still describes the game being left.
    gameStates->EndPlay();
    CurrentGameState& game = gameStates->currentGameState;
    game.ModeStates = newmode;
    if (screens) screens->SetGamemodeText(newmode);
    game.deskDatahistory.clear();
    game.isReplay = false;
    // Without screens the choice falls to 0, draw one.
    game.currentDesk = screens && !screens->IsDraw1Pick() ? 1 : 0;
    // The mode is captured by value because the deal may run many frames later.
    WhenCatalogueArrives([this, newmode] { DealForTarget(newmode); });
}

void GameModes::DealForTarget(gamesModeState mode) {
    CurrentGameState& game = gameStates->currentGameState;
    const auto& catalogues = gameManager->Catalogues();
    // A catalogue that is present but has no deals counts as not loaded.
    const bool loaded = static_cast<size_t>(game.currentDesk) < catalogues.size() &&
                        catalogues[static_cast<size_t>(game.currentDesk)].size() > 0;
    if (!loaded) {
        Log::Error("No deal catalogue loaded; no deal is dealt");
        AnnounceMissingCatalogue();
        return;
    }
    const CompactCatalogue& catalogue = catalogues[static_cast<size_t>(game.currentDesk)];
    const PlayerStat& player = gameStates->playerStat;
    int target = game.currentDesk == 0 ? player.Draw1RandomWinRate : player.Draw3RandomWinRate;
    std::optional<int> number = mode == gamesModeState::Vegas ? DealPicker::Uniform(catalogue, random)
                                                               : DealPicker::NearTarget(catalogue, target, random);
    // A set leaderboardTest replaces the pick, even when the picker found nothing.
    if (leaderboardTest) number = *leaderboardTest;
    if (!number) {
        Log::Error("The deal catalogue is empty; no deal is dealt");
        return;
    }
    game.currentDeskIndex = *number;
    CallLoadNewLV();
}

void GameModes::DailyDeal(CalendarDay day) {
    gameStates->EndPlay();
    CurrentGameState& game = gameStates->currentGameState;
    bool drawOne = !screens || screens->IsDraw1Pick();
    gameStates->playerStat.setting.Draw1 = drawOne;
    if (screens) screens->SetReplayInteractable(true);
    game.ModeStates = gamesModeState::Daily;
    gameStates->DayPlaying = day;
    if (screens) screens->SetGamemodeText(gamesModeState::Daily);
    game.deskDatahistory.clear();
    game.isReplay = false;
    game.currentDesk = drawOne ? 0 : 1;
    // The daily entry is looked up inside the callback because the catalogue's index may not be
    // there before the wait ends. The state is also fetched again at that time.
    WhenCatalogueArrives([this, day] {
        CurrentGameState& dealt = gameStates->currentGameState;
        std::optional<int> entry = DailyEntry(day, dealt.currentDesk, true);
        if (!entry) return AnnounceMissingCatalogue();
        dealt.currentDeskIndex = *entry;
        CallLoadNewLV();
    });
}

// The other draw mode's catalogue may still be on its way (it loads after the
// first deal): the deal waits for it behind the input blocker.
void GameModes::WhenCatalogueArrives(std::function<void()> deal) {
    const int catalogue = gameStates->currentGameState.currentDesk;
    BootAssets* assets = gameStates->bootAssets;
    // This question is not a plain query: it also starts a load that was held back for the first
    // deal. With nothing to wait for, the deal runs before this call returns.
    if (!assets || !assets->CatalogueArriving(catalogue)) return deal();
    if (screens) screens->SetInputBlocked(true);
    StartRoutine(DealOnArrival(catalogue, std::move(deal)));
}

Routine GameModes::DealOnArrival(int catalogue, std::function<void()> deal) {
    // Also true when the load has failed; the deal then runs, finds no catalogue and tells the
    // player.
    auto arrived = [this, catalogue] { return !gameStates->bootAssets->CatalogueArriving(catalogue); };
    co_await Until(arrived);
    if (screens) screens->SetInputBlocked(false);
    deal();
}

// A catalogue that failed to load is named to the player, who otherwise sees
// the choice do nothing.
void GameModes::AnnounceMissingCatalogue() {
    BootAssets* assets = gameStates->bootAssets;
    if (screens && assets && !assets->Failure().empty()) screens->ShowAnnouncement(assets->Failure());
}

// With report false a missing entry stays silent, as suits a mere query. The number returned is
// not checked against the catalogue's size; DealOf and DailyDifficulty each do that themselves.
std::optional<int> GameModes::DailyEntry(CalendarDay day, int catalogue, bool report) const {
    const auto& catalogues = gameManager->Catalogues();
    if (static_cast<size_t>(catalogue) >= catalogues.size()) {
        if (report) Log::Error("No deal catalogue loaded; no daily deal is dealt");
        return std::nullopt;
    }
    const auto& daily = catalogues[static_cast<size_t>(catalogue)].DailyIndex();
    // 5 March gives slot 2 * 31 + 4 = 66.
    size_t slot = static_cast<size_t>(DailyDatas::Slot(int(unsigned(day.month())), int(unsigned(day.day()))));
    if (slot >= daily.size()) {
        if (report) Log::Error("The deal catalogue has no daily deal for slot " + std::to_string(slot));
        return std::nullopt;
    }
    return daily[slot];
}

// Nothing means the catalogue is still arriving and the caller can ask again later; an empty
// string means there is no word to show.
std::optional<std::string> GameModes::DailyDifficulty(CalendarDay day, bool drawOne) const {
    if (!gameManager) return "";
    const int catalogue = drawOne ? 0 : 1;
    BootAssets* assets = gameStates->bootAssets;
    if (assets && assets->CatalogueArriving(catalogue)) return std::nullopt;
    std::optional<int> entry = DailyEntry(day, catalogue, false);
    if (!entry || *entry < 0) return "";
    const CompactCatalogue& deals = gameManager->Catalogues()[static_cast<size_t>(catalogue)];
    if (static_cast<size_t>(*entry) >= deals.size()) return "";
    return DealDifficulty::WordFor(deals.WinRate(static_cast<size_t>(*entry)), drawOne);
}

void GameModes::ReplayDeal() {
    // The day is carried across EndPlay, so a replayed daily deal still belongs to the day it was
    // dealt for.
    CalendarDay kept = gameStates->DayPlaying;
    gameStates->EndPlay();
    gameStates->DayPlaying = kept;
    CurrentGameState& game = gameStates->currentGameState;
    game.deskDatahistory.clear();
    game.isReplay = true;
    // Mode, catalogue and index are not set here: the replay uses them as they stand after
    // EndPlay.
    Deal(true);
}
