/*
 * Plays one random game on a full desk: it lists the moves, drops those that undo or repeat
 * earlier ones, picks one at random or turns the stock, and stops on a win, on the decision limit
 * or after too many turns in a row. The history is kept as full moves and converted at the end, so
 * that it can be compared move by move.
 */
#pragma once
// A play-out written straight from the solver's rules on the rules model's own
// desk (findAllMove, ApplyMove, RollStock), slow and plain, to hold the
// compact play-out against.

#include <vector>

#include "model/GamePlayTool.h"
#include "tools/PlayOutLine.h"
#include "tools/SolverRandom.h"

// IDs up to 51 and location codes up to 12 fit in eight bits. Stock turns pass through here too
// and must come out equal to CompactMove::StockTurn().
inline CompactMove Compact(const MoveData& move) {
    return {static_cast<std::int8_t>(move.from.ID), static_cast<std::int8_t>(move.from.status),
            static_cast<std::int8_t>(move.from.LocationCode), static_cast<std::int8_t>(move.from.index),
            static_cast<std::int8_t>(move.to.LocationCode), static_cast<std::int8_t>(move.to.index)};
}

inline void ReferencePlayOut(const DeskData& dealt, int maxStep, bool drawOne, SolverRandom& random,
                             PlayOutLine& line) {
    DeskData desk(dealt);
    std::vector<MoveData> taken;
    line.Clear();
    int s = 0, c = 0;
    // Card status is left out, so moves that differ only in status count as the same.
    auto sameAll = [](const MoveData& a, const MoveData& b) {
        return a.from.ID == b.from.ID && a.from.LocationCode == b.from.LocationCode && a.from.index == b.from.index &&
               a.to.ID == b.to.ID && a.to.LocationCode == b.to.LocationCode && a.to.index == b.to.index;
    };
    while (s < maxStep) {
        std::vector<MoveData> candidates;
        // The order of this list matters, since the random number below is an index into it.
        for (const MoveData& m : GamePlayTool::findAllMove(desk)) {
            if (!taken.empty()) {
                // Drops a move that takes the same card straight back to where it came from; the
                // index is not compared.
                const MoveData& last = taken.back();
                if (m.to.ID == last.from.ID && m.to.LocationCode == last.from.LocationCode &&
                    m.from.ID == last.to.ID && m.from.LocationCode == last.to.LocationCode)
                    continue;
            }
            bool repeated = false;
            // The repeat check starts once two moves are recorded, and then covers the whole
            // history, the first move included.
            if (taken.size() > 1)
                for (const MoveData& t : taken) repeated = repeated || sameAll(m, t);
            if (!repeated) candidates.push_back(m);
        }
        if (candidates.empty()) {
            if (c >= 27) break;
            GamePlayTool::RollStock(desk, drawOne);
            taken.push_back(MoveData::StockTurn());
            ++c;
        } else {
            // Counts pairs of candidates with the same destination: three moves to one pile add 3.
            for (size_t i = 0; i < candidates.size(); ++i)
                for (size_t j = i + 1; j < candidates.size(); ++j)
                    if (candidates[i].to.LocationCode == candidates[j].to.LocationCode) ++line.SplitChoice;
            const MoveData chosen = candidates[static_cast<size_t>(random.Below(static_cast<int>(candidates.size())))];
            ++s;
            // Below(2) is drawn only for a king from the waste, so the order of these conditions
            // decides how many random numbers are used. The turn made here still counts as a
            // decision.
            if (chosen.from.ID >= 48 && chosen.from.LocationCode == Location::Waste && random.Below(2) == 1) {
                GamePlayTool::RollStock(desk, drawOne);
                taken.push_back(MoveData::StockTurn());
            } else {
                taken.push_back(chosen);
                // The move is already in taken, so size() is its number counted from 1.
                if (Location::IsFoundation(chosen.to.LocationCode)) {
                    line.foundationOrder.push_back(chosen.from.ID);
                    line.foundationOrderMove.push_back(static_cast<int>(taken.size()));
                }
                GamePlayTool::ApplyMove(desk, chosen.from, chosen.to);
            }
            // The limit of 27 is for turns in a row, so a decision starts the count again.
            c = 0;
        }
        if (GamePlayTool::CheckisDone(desk)) {
            line.won = true;
            break;
        }
    }
    for (const MoveData& m : taken) line.moves.push_back(Compact(m));
}
