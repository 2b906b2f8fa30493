/*
 * Plays a line step by step on its own copy of the desk and stops at the first step the rules
 * refuse. Each step is checked against the desk as it stands, then scored and counted by Tally,
 * and only then applied, because both the check and the score read the position before the step.
 * The outcome's fault stays empty only when the line runs to its end and fills the foundations.
 */
#include "model/LineReplay.h"

#include <algorithm>

#include "model/GamePlayTool.h"
#include "model/ScoreRules.h"
#include "model/StockRules.h"

namespace {
bool IsPileSource(const CardData& card) {
    return Location::IsPile(card.LocationCode) &&
           (card.status == cardStatus::topOfPile || card.status == cardStatus::showedInPlieButNotTop);
}

bool IsTopOf(const DeskData& desk, const CardData& card) {
    const auto* list = desk.ListAt(card.LocationCode);
    return list && card.index + 1 == static_cast<int>(list->size());
}

bool Offers(const std::vector<MoveData>& moves, const MoveData& move) {
    return std::find(moves.begin(), moves.end(), move) != moves.end();
}

// The drag onto the destination's top card (or its empty slot) makes this move.
bool DragOffers(const DeskData& desk, const CardData& card, const MoveData& move) {
    const auto* target = desk.ListAt(move.to.LocationCode);
    if (!target) return false;
    // An empty destination has no card to name, so -1 goes in place of an ID; back() on an empty
    // list would be undefined.
    const DropTarget onto{target->empty() ? -1 : target->back()->ID, move.to.LocationCode};
    const auto drop = GamePlayTool::findMoveDrop(card, onto, desk);
    return drop && *drop == move;
}

// The move's card must lie where and as the move says, be one a player can
// pick up, and go where the rules allow.
bool IsAllowed(const DeskData& desk, const MoveData& move, LineReplay::Strictness strictness) {
    const CardData* card = desk.CardAt(move.from.LocationCode, move.from.index);
    // Refuses a step that names a place without a card, or whose record differs from the desk's
    // card there.
    if (!card || !(*card == move.from)) return false;
    const bool wasteTop = card->LocationCode == Location::Waste && IsTopOf(desk, *card);
    if (strictness == LineReplay::Strictness::Listed)
        return (IsPileSource(*card) || wasteTop) && Offers(GamePlayTool::findMove(*card, desk), move);
    // Foundation tops are considered only past the Listed return, so taking a card back from a
    // foundation can pass as Legal but not as Listed.
    const bool foundationTop = Location::IsFoundation(card->LocationCode) && IsTopOf(desk, *card);
    if (!IsPileSource(*card) && !wasteTop && !foundationTop) return false;
    return Offers(GamePlayTool::findMoveClick(*card, desk), move) || DragOffers(desk, *card, move);
}

// Must be asked before the move is applied, while from still describes the desk. The lowest card,
// index 0, has nothing beneath it to turn over.
bool UncoversFaceDown(const DeskData& desk, const CardData& from) {
    if (!Location::IsPile(from.LocationCode) || from.index < 1) return false;
    const CardData* beneath = desk.CardAt(from.LocationCode, from.index - 1);
    return beneath && beneath->status == cardStatus::unshowedInPlie;
}

class Tally {
public:
    explicit Tally(const LineRules& rules) : rules_(rules), recycles_(rules.recyclesDone) {}

    void Move(const MoveData& move, bool turnsOver) {
        ++outcome.moves;
        Add(ScoreRules::Points(move.from.LocationCode, move.to.LocationCode, false, rules_.vegas));
        if (turnsOver) Add(ScoreRules::Points(move.from.LocationCode, move.from.LocationCode, true, rules_.vegas));
    }
    // False when the stock would not take the press (a recycle that could
    // change nothing), unless any press goes: solver lines may hold such turns.
    bool Press(const DeskData& desk, bool anyPress) {
        const auto press = StockRules::Press(desk.Stock.size(), desk.Waste.size(), rules_.drawOne, rules_.vegas, recycles_);
        // A blocked press that anyPress lets through falls to the recycle below and is charged and
        // counted as one.
        if (press == StockPress::Blocked && !anyPress) return false;
        if (press == StockPress::Turn) {
            ++outcome.moves;
            return true;
        }
        const RecycleCost cost = StockRules::Recycle(rules_.drawOne, rules_.vegas, recycles_);
        Add(cost.points);
        recycles_ = cost.recycles;
        return true;
    }

    LineOutcome outcome;

private:
    // The floor applies after each addition: in standard play a score of 5 less 25 becomes 0, and
    // a following 10 gives 10, where flooring once at the end would give 0.
    void Add(int points) { outcome.score = ScoreRules::Floor(outcome.score + points, rules_.vegas); }

    LineRules rules_;
    int recycles_;
};
}  // namespace

LineOutcome LineReplay::Replay(const std::vector<int>& deskCode, const std::vector<MoveData>& line, bool drawOne,
                               Strictness strictness) {
    // Only the fault is set; score and moves keep their zeros.
    if (!GamePlayTool::IsValidDeskCode(deskCode)) return {"DeskCode is not a permutation of 0..51"};
    return Replay(GamePlayTool::MakeDeskData(deskCode), line, LineRules{drawOne, false}, strictness);
}

LineOutcome LineReplay::Replay(DeskData desk, const std::vector<MoveData>& line, const LineRules& rules,
                               Strictness strictness) {
    Tally tally(rules);
    for (size_t k = 0; k < line.size(); ++k) {
        const MoveData& move = line[k];
        // The destination alone marks a stock turn, so IsAllowed never sees a move to the waste.
        const bool allowed = move.IsStockTurn() ? tally.Press(desk, strictness == Strictness::Listed)
                                                : IsAllowed(desk, move, strictness);
        if (!allowed) {
            // Steps are numbered from 1 in the message, and the returned score and moves cover
            // just the steps accepted before this one.
            tally.outcome.fault = "move " + std::to_string(k + 1) + " is not a " +
                                  (strictness == Strictness::Listed ? "listed" : "legal") + " move";
            return tally.outcome;
        }
        if (move.IsStockTurn()) {
            GamePlayTool::RollStock(desk, rules.drawOne);
        } else {
            tally.Move(move, UncoversFaceDown(desk, move.from));
            GamePlayTool::ApplyMove(desk, move.from, move.to);
        }
    }
    if (!GamePlayTool::CheckisDone(desk)) tally.outcome.fault = "the line ends before all 52 cards are on the foundations";
    return tally.outcome;
}
