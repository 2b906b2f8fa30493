/*
 * Searches depth first with an explicit stack of frames. Settle plays low cards home and lists the
 * remaining moves, enter stacks the position if it is new, and the loop tries the top frame's next
 * move. They share one line, which is cut back before each new move.
 */
#include "exact/ReferenceSolver.h"

#include <string>
#include <unordered_set>

#include "exact/ReferenceDesk.h"
#include "model/CardId.h"

namespace {
// One position on the current line, with its moves not yet tried.
struct Frame {
    ReferenceDesk desk;
    std::vector<MoveData> moves;
    std::size_t next;
    std::size_t lineLength;  // the line's steps up to this position
};

// The position's moves, after playing home the aces and twos that top a pile
// (Moves lists foundation moves first).
std::vector<MoveData> Settle(ReferenceDesk& desk, const SolveRules& rules, bool lowCardsHome,
                             std::vector<MoveData>& line) {
    for (;;) {
        std::vector<MoveData> moves = desk.Moves(rules);
        const MoveData* low = nullptr;
        for (const MoveData& move : moves) {
            if (!Location::IsFoundation(move.to.LocationCode)) break;
            // Ranks count from zero: 0 is an ace, 1 a two.
            if (lowCardsHome && Location::IsPile(move.from.LocationCode) && CardId::Rank(move.from.ID) <= 1) low = &move;
        }
        if (!low) return moves;
        line.push_back(*low);
        desk.Apply(*low, rules.drawOne);
    }
}
}  // namespace

ReferenceAnswer ReferenceSolver::Solve(const DeskData& start, const SolveRules& rules, const ReferenceLimits& limits) {
    ReferenceAnswer answer;
    ReferenceDesk root;
    if (!ReferenceDesk::FromDesk(start, rules.recyclesDone, root)) return answer;
    std::unordered_set<std::string> met;
    std::vector<MoveData> line;
    std::vector<Frame> frames;
    const auto enter = [&](ReferenceDesk& desk) {
        std::vector<MoveData> moves = Settle(desk, rules, limits.lowCardsHome, line);
        if (desk.IsDone()) return true;
        // A position met before gets no frame, so moving a card back and forth cannot loop.
        if (met.insert(desk.Key(rules.vegas)).second) frames.push_back({desk, std::move(moves), 0, line.size()});
        return false;
    };
    bool won = enter(root);
    while (!won && !frames.empty() && met.size() <= limits.maxPositions) {
        Frame& frame = frames.back();
        if (frame.next == frame.moves.size()) {
            frames.pop_back();
            continue;
        }
        // Copied, because enter may grow frames and leave the frame reference dangling.
        const MoveData move = frame.moves[frame.next++];
        // From lineLength 5, a move and two cards sent home make 8 steps; the next move starts
        // again from 5.
        line.resize(frame.lineLength);
        line.push_back(move);
        ReferenceDesk child = frame.desk;
        child.Apply(move, rules.drawOne);
        won = enter(child);
    }
    answer.positions = met.size();
    // If maxPositions stops the search with frames left, the result stays Unknown.
    if (won) {
        answer.result = SolveResult::Won;
        answer.line = std::move(line);
    } else if (frames.empty()) {
        answer.result = SolveResult::Lost;
    }
    return answer;
}
