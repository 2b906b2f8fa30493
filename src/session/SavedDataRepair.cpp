/*
 * Puts a loaded record back into range in place and tells the caller whether anything changed.
 * Each entry point runs its record's fields through one local Repairs, whose flag gathers the
 * result and decides the closing warning. Order matters where one field bounds another, and a
 * saved desk is judged before the rest of its game, because a faulty one discards the whole
 * record.
 */
#include "session/SavedDataRepair.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "model/DeskValidity.h"

// Index: 1. clamping helpers  2. the player record  3. the game in progress

namespace {
// --- 1. Clamping helpers ----------------------------------------------------------

struct Repairs {
    bool changed = false;

    // Needs low <= high, as std::clamp does. A value already in range leaves the flag as it was.
    void Clamp(int& value, int low, int high) {
        int fixed = std::clamp(value, low, high);
        changed = changed || fixed != value;
        value = fixed;
    }
    void AtLeastZero(int& value) { Clamp(value, 0, std::numeric_limits<int>::max()); }

    // Cuts from the back unless keepNewest is set: with size 3, a list of 5 then loses its first 2
    // entries. Shorter lists are not padded.
    template <class T> void Trim(std::vector<T>& list, size_t size, bool keepNewest = false) {
        if (list.size() <= size) return;
        changed = true;
        if (keepNewest) list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(size));
        else list.resize(size);
    }
};

void RepairDraw(Repairs& r, DrawStat& s) {
    for (int* v : {&s.GamesPlayed, &s.GamesWon, &s.HighScore, &s.FewestMove, &s.FastestWin, &s.TotalTime})
        r.AtLeastZero(*v);
    // GamesPlayed must be at least zero by now, or the range would be inverted. Played -5 with won
    // 3 gives played 0 above, then won 0 here.
    r.Clamp(s.GamesWon, 0, s.GamesPlayed);
}

void RepairStatuses(Repairs& r, std::vector<DayStatus>& statuses) {
    r.Trim(statuses, DailyDatas::Slots);
    for (auto& status : statuses) {
        if (status == DayStatus::undone || status == DayStatus::done) continue;
        status = DayStatus::undone;
        r.changed = true;
    }
}
}  // namespace

// --- 2. The player record ------------------------------------------------------------

bool SavedDataRepair::RepairPlayerStat(PlayerStat& stat) {
    Repairs r;
    RepairDraw(r, stat.Draw1);
    RepairDraw(r, stat.Draw3);
    for (int* v : {&stat.Vegas.GamesPlayed, &stat.Vegas.GamesWon}) r.AtLeastZero(*v);
    r.Clamp(stat.Vegas.GamesWon, 0, stat.Vegas.GamesPlayed);
    // Stakes are kept as a negative total, so zero is the ceiling: a stored 52 becomes 0, while
    // -104 stays.
    r.Clamp(stat.Vegas.MoneyCost, std::numeric_limits<int>::min(), 0);
    RepairStatuses(r, stat.dailyDatas.Draw1Statuses);
    RepairStatuses(r, stat.dailyDatas.Draw3Statuses);
    r.Trim(stat.AnimatedBgUnlock, MaxUnlocks);
    r.AtLeastZero(stat.Trophy);
    r.Clamp(stat.Draw1RandomWinRate, 0, 100);
    r.Clamp(stat.Draw3RandomWinRate, 0, 100);
    for (int* v : {&stat.setting.BgThemesIndex, &stat.setting.CardFaceIndex, &stat.setting.CardBackIndex,
                   &stat.setting.EffectIndex})
        r.AtLeastZero(*v);
    if (r.changed) Log::Warning("player.data held impossible values; they were clamped");
    return r.changed;
}

// --- 3. The game in progress -----------------------------------------------------------

bool SavedDataRepair::RepairGameState(CurrentGameState& state) {
    // A record with neither cards nor piles has no desk to judge, but its other fields are still
    // repaired below.
    bool hasDesk = state.deskData.CardCount() > 0 || !state.deskData.Piles.empty();
    if (hasDesk) {
        std::string fault = DeskFault(state.deskData);
        if (!fault.empty()) {
            Log::Warning("currentGameState.data holds no playable desk (" + fault + "); a new game is dealt");
            state = CurrentGameState();
            return true;
        }
        RenumberDesk(state.deskData);
    }

    Repairs r;
    for (int* v : {&state.Step, &state.RerollCount, &state.currentDeskIndex, &state.UndoCount, &state.HintCount})
        r.AtLeastZero(*v);
    r.Clamp(state.currentDesk, 0, 1);
    int mode = static_cast<int>(state.ModeStates);
    if (mode < 0 || mode > 3) {
        state.ModeStates = gamesModeState::Random;
        r.changed = true;
    }
    // NaN compares false with everything, so the sign test alone would let it through.
    if (!std::isfinite(state.PlayTime) || state.PlayTime < 0) {
        state.PlayTime = 0;
        r.changed = true;
    }
    // Trimming first means at most MaxHistory desks are examined; dropping unplayable ones
    // afterwards can leave fewer, still in their order.
    r.Trim(state.deskDatahistory, CurrentGameState::MaxHistory, true);
    auto unplayable = [](const DeskDatahistory& h) { return !DeskFault(h.deskData).empty(); };
    auto kept = std::remove_if(state.deskDatahistory.begin(), state.deskDatahistory.end(), unplayable);
    if (kept != state.deskDatahistory.end()) {
        state.deskDatahistory.erase(kept, state.deskDatahistory.end());
        r.changed = true;
    }
    // Renumbering does not set the flag, so by itself it is not reported as a change.
    for (auto& h : state.deskDatahistory) RenumberDesk(h.deskData);
    if (r.changed) Log::Warning("currentGameState.data held impossible values; they were repaired");
    return r.changed;
}
