#pragma once
// Tells when the game in progress has changed since it was last saved: a
// move, an undo, a flip or a new deal. The web page saves then, since a
// browser may kill a tab without warning. The desk is compared card by card
// as well as the counters: a move is counted before its cards land.
//
//     if (saves.Changed(states->currentGameState)) states->OnQuitGame();

#include <cstdint>
#include <optional>
#include <tuple>

#include "model/CurrentGameState.h"

class SaveOnChange {
public:
    // True when game differs from what the last true answer saw (the first call is true).
    bool Changed(const CurrentGameState& game);

private:
    // The desk's fingerprint, moves, history length, catalogue, deal, mode, done.
    using Progress = std::tuple<std::uint64_t, int, size_t, int, int, int, bool>;
    std::optional<Progress> saved_;
};
