#pragma once
// Repairs of saved records that parsed as JSON but hold impossible values, so
// that play never runs on them: counts are clamped, oversized lists trimmed,
// unknown enumerations reset, and a saved game whose desk is not a deal is
// dropped. Each repair is logged.

#include "model/CurrentGameState.h"
#include "session/PlayerStat.h"

class SavedDataRepair {
public:
    static constexpr int MaxUnlocks = 256;

    // True when anything had to change.
    static bool RepairPlayerStat(PlayerStat& stat);
    // True when anything had to change; a game that cannot be played is replaced
    // by a fresh record, so the session deals a new game.
    static bool RepairGameState(CurrentGameState& state);
};
