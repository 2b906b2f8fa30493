#include "tools/DealSolver.h"

#include <numeric>
#include <utility>

DealSolver::DealSolver(int maxStep, bool drawOne) : maxStep_(maxStep), drawOne_(drawOne), seen_(maxStep > 0 ? maxStep : 1) {}

std::vector<int> DealSolver::RandomLv(SolverRandom& random) {
    std::vector<int> code(52);
    std::iota(code.begin(), code.end(), 0);
    for (int i = 0; i < 52; ++i) std::swap(code[static_cast<size_t>(i)], code[static_cast<size_t>(i + random.Below(52 - i))]);
    return code;
}

// The listed moves less the loop filter's, in their order; with wasteOnly, only
// those of the waste's top card.
int DealSolver::Candidates(const CompactDesk& desk, const PlayOutLine& line, bool wasteOnly, CompactMove* out) {
    CompactMove listed[CompactDesk::MaxMoves];
    const int count = wasteOnly ? desk.ListWasteMoves(listed) : desk.ListMoves(listed);
    const bool haveLast = !line.moves.empty();
    const CompactMove last = haveLast ? line.moves.back() : CompactMove{};
    const bool checkLine = line.moves.size() > 1;
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const CompactMove& move = listed[i];
        if (haveLast && move.id == last.id && move.toLoc == last.fromLoc && move.fromLoc == last.toLoc) continue;
        if (checkLine && seen_.Contains(move.Key())) continue;
        out[kept++] = move;
    }
    return kept;
}

void DealSolver::TakeMove(CompactDesk& desk, const CompactMove& move, PlayOutLine& line) {
    line.moves.push_back(move);
    seen_.Insert(move.Key());
    if (Location::IsFoundation(move.toLoc)) {
        line.foundationOrder.push_back(move.id);
        line.foundationOrderMove.push_back(static_cast<int>(line.moves.size()));
    }
    desk.Apply(move);
}

void DealSolver::PlayOut(const CompactDesk& dealt, SolverRandom& random, PlayOutLine& line) {
    CompactDesk desk = dealt;
    line.Clear();
    seen_.Clear();
    CompactMove candidates[CompactDesk::MaxMoves];
    int steps = 0;
    int idle = 0;
    // Set when a position after a stock turn had no candidate at all. Until a card
    // moves, the piles and foundations stay as they are and the line only gains
    // turns, so their moves stay filtered out and only the waste's top is listed.
    bool tableauSpent = false;
    while (steps < maxStep_) {
        const int count = Candidates(desk, line, tableauSpent, candidates);
        ++decisions_;
        if (count == 0) {
            if (!line.moves.empty() && line.moves.back().IsStockTurn()) tableauSpent = true;
            if (idle >= IdleTurnLimit) return;
            // Nothing to turn and the last entry already a turn: the desk can no longer
            // change, so the remaining idle turns are written at once.
            if (desk.StockAndWasteEmpty() && !line.moves.empty() && line.moves.back().IsStockTurn()) {
                line.moves.insert(line.moves.end(), static_cast<size_t>(IdleTurnLimit - idle), CompactMove::StockTurn());
                return;
            }
            desk.Roll(drawOne_);
            line.moves.push_back(CompactMove::StockTurn());
            ++idle;
        } else {
            tableauSpent = false;
            int perLocation[13] = {};
            for (int i = 0; i < count; ++i) line.SplitChoice += perLocation[candidates[i].toLoc]++;
            const CompactMove& chosen = candidates[random.Below(count)];
            ++steps;
            if (chosen.id >= 48 && chosen.fromLoc == Location::Waste && random.Below(2) == 1) {
                desk.Roll(drawOne_);
                line.moves.push_back(CompactMove::StockTurn());
            } else {
                TakeMove(desk, chosen, line);
            }
            idle = 0;
        }
        if (desk.IsDone()) {
            line.won = true;
            return;
        }
    }
}

WinTally DealSolver::Solve(const CompactDesk& dealt, int runs, SolverRandom& random) {
    WinTally tally;
    for (int run = 0; run < runs; ++run) {
        PlayOut(dealt, random, scratch_);
        if (scratch_.won) tally.Add(scratch_);
    }
    return tally;
}
