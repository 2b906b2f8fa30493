#pragma once
// Plays one deal many times with random legal moves on the compact desk.
//
// A play-out: up to maxStep decisions. At each one the candidates are the
// rules' listed moves (findAllMove order) less those the loop filter drops:
// the move that takes the last moved card straight back, and (once the line
// has two entries) any move already in the line. With no candidate the stock
// is turned, at most 27 times in a row before the play-out is lost; turns do
// not count as decisions. Otherwise one candidate is drawn at random; a king
// drawn from the waste is played only on an even chance, else the stock is
// turned. Every entry goes into the line; the play-out is won when all 52
// cards are on the foundations.

#include <cstdint>
#include <vector>

#include "model/CompactDesk.h"
#include "tools/MoveKeySet.h"
#include "tools/PlayOutLine.h"
#include "tools/SolverRandom.h"
#include "tools/WinTally.h"

class DealSolver {
public:
    static constexpr int IdleTurnLimit = 27;

    DealSolver(int maxStep, bool drawOne);

    // A random deal code: 0..51 shuffled by swapping position i with a uniform j in [i, 52).
    static std::vector<int> RandomLv(SolverRandom& random);

    // One play-out from a copy of dealt; line receives what it made (won or lost).
    void PlayOut(const CompactDesk& dealt, SolverRandom& random, PlayOutLine& line);
    // runs play-outs of dealt (none when runs <= 0); the winning ones, tallied.
    WinTally Solve(const CompactDesk& dealt, int runs, SolverRandom& random);

    // Decisions and idle stock turns made since construction (for benchmarks).
    std::int64_t Decisions() const { return decisions_; }

private:
    int Candidates(const CompactDesk& desk, const PlayOutLine& line, bool wasteOnly, CompactMove* out);
    void TakeMove(CompactDesk& desk, const CompactMove& move, PlayOutLine& line);

    int maxStep_;
    bool drawOne_;
    MoveKeySet seen_;
    PlayOutLine scratch_;
    std::int64_t decisions_ = 0;
};
