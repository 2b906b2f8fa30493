#include "model/LineReplay.h"

#include <algorithm>

#include "model/GamePlayTool.h"
#include "model/ScoreRules.h"

namespace {
constexpr int RecyclePenalty = -25;
constexpr int FreeDrawThreeRecycles = 3;  // draw three: the 4th recycle costs, then the count starts again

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

// A drag may put a lone ace on any empty foundation, where a tap takes the first.
bool IsAceDrop(const DeskData& desk, const CardData& card, const MoveData& move) {
    if (!card.IsAce() || card.status == cardStatus::inFoundation || !Location::IsFoundation(move.to.LocationCode))
        return false;
    if (Location::IsPile(card.LocationCode) && !IsTopOf(desk, card)) return false;
    const auto* target = desk.ListAt(move.to.LocationCode);
    return target && target->empty() && move.to == CardData(card.ID, card.status, move.to.LocationCode, 0);
}

// The move's card must lie where and as the move says, be one a player can
// pick up, and go where the rules allow.
bool IsAllowed(const DeskData& desk, const MoveData& move, LineReplay::Strictness strictness) {
    const CardData* card = desk.CardAt(move.from.LocationCode, move.from.index);
    if (!card || !(*card == move.from)) return false;
    const bool wasteTop = card->LocationCode == Location::Waste && IsTopOf(desk, *card);
    if (strictness == LineReplay::Strictness::Listed)
        return (IsPileSource(*card) || wasteTop) && Offers(GamePlayTool::findMove(*card, desk), move);
    const bool foundationTop = Location::IsFoundation(card->LocationCode) && IsTopOf(desk, *card);
    if (!IsPileSource(*card) && !wasteTop && !foundationTop) return false;
    return Offers(GamePlayTool::findMoveClick(*card, desk), move) || IsAceDrop(desk, *card, move);
}

bool UncoversFaceDown(const DeskData& desk, const CardData& from) {
    if (!Location::IsPile(from.LocationCode) || from.index < 1) return false;
    const CardData* beneath = desk.CardAt(from.LocationCode, from.index - 1);
    return beneath && beneath->status == cardStatus::unshowedInPlie;
}

class Tally {
public:
    explicit Tally(bool drawOne) : drawOne_(drawOne) {}

    void Move(const MoveData& move, bool turnsOver) {
        ++outcome.moves;
        Add(ScoreRules::Points(move.from.LocationCode, move.to.LocationCode, false, false));
        if (turnsOver) Add(ScoreRules::Points(move.from.LocationCode, move.from.LocationCode, true, false));
    }
    void Turn(bool recycles) {
        if (!recycles) {
            ++outcome.moves;
            return;
        }
        if (drawOne_ || recycles_ == FreeDrawThreeRecycles) {
            Add(RecyclePenalty);
            if (!drawOne_) recycles_ = 0;
        } else {
            ++recycles_;
        }
    }

    LineOutcome outcome;

private:
    void Add(int points) { outcome.score = ScoreRules::Floor(outcome.score + points, false); }

    bool drawOne_;
    int recycles_ = 0;
};
}  // namespace

LineOutcome LineReplay::Replay(const std::vector<int>& deskCode, const std::vector<MoveData>& line, bool drawOne,
                               Strictness strictness) {
    Tally tally(drawOne);
    if (!GamePlayTool::IsValidDeskCode(deskCode)) {
        tally.outcome.fault = "DeskCode is not a permutation of 0..51";
        return tally.outcome;
    }
    DeskData desk = GamePlayTool::MakeDeskData(deskCode);
    for (size_t k = 0; k < line.size(); ++k) {
        const MoveData& move = line[k];
        if (move.IsStockTurn()) {
            tally.Turn(desk.Stock.empty());
            GamePlayTool::RollStock(desk, drawOne);
        } else if (IsAllowed(desk, move, strictness)) {
            tally.Move(move, UncoversFaceDown(desk, move.from));
            GamePlayTool::ApplyMove(desk, move.from, move.to);
        } else {
            tally.outcome.fault = "move " + std::to_string(k + 1) + " is not a " +
                                  (strictness == Strictness::Listed ? "listed" : "legal") + " move";
            return tally.outcome;
        }
    }
    if (!GamePlayTool::CheckisDone(desk)) tally.outcome.fault = "the line ends before all 52 cards are on the foundations";
    return tally.outcome;
}
