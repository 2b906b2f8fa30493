/*
 * Plays a recorded line on its own copy of a desk and gives the reason for the first step that
 * cannot be played, or an empty string when the desk ends up done. Stock turns are judged by
 * StockRules::Press and card moves by Offered, each on the desk the earlier steps left; only a
 * step that passes changes the desk.
 */
#include "exact/LineReplay.h"

#include <algorithm>

#include "model/GamePlayTool.h"
#include "model/StockRules.h"

namespace {
bool MayLeave(const DeskData& desk, const CardData& card) {
    if (Location::IsPile(card.LocationCode)) return card.IsFaceUp();
    const auto* list = desk.ListAt(card.LocationCode);
    const bool top = list && card.index + 1 == static_cast<int>(list->size());
    return top && (card.LocationCode == Location::Waste || Location::IsFoundation(card.LocationCode));
}

std::string Offered(const DeskData& desk, const MoveData& move) {
    const CardData* card = desk.CardAt(move.from.LocationCode, move.from.index);
    if (!card || !(*card == move.from)) return "its card does not lie where it says";
    if (!MayLeave(desk, *card)) return "its card cannot be picked up";
    const auto offered = GamePlayTool::findMoveClick(*card, desk);
    if (std::find(offered.begin(), offered.end(), move) != offered.end()) return "";
    const auto* target = desk.ListAt(move.to.LocationCode);
    // A landing place that holds cards is named by its top card's ID, an empty one by its
    // location; the field not used is -1.
    const DropTarget drop = target && !target->empty() ? DropTarget{target->back()->ID, -1}
                                                       : DropTarget{-1, move.to.LocationCode};
    const auto dropped = GamePlayTool::findMoveDrop(*card, drop, desk);
    return dropped && *dropped == move ? "" : "the rules do not offer it";
}
}  // namespace

std::string LineFault(DeskData desk, const std::vector<MoveData>& line, const ReplayRules& rules) {
    int recycles = 0;
    for (size_t k = 0; k < line.size(); ++k) {
        const MoveData& move = line[k];
        const std::string where = "step " + std::to_string(k + 1) + ": ";
        if (move.IsStockTurn()) {
            const StockPress press =
                StockRules::Press(desk.Stock.size(), desk.Waste.size(), rules.drawOne, rules.vegas, recycles);
            if (press == StockPress::Blocked) return where + "a press on the stock the rules refuse";
            // Counted after Press has judged the turn, so the next recycle is judged with this one
            // included.
            if (press == StockPress::Recycle) ++recycles;
            GamePlayTool::RollStock(desk, rules.drawOne);
            continue;
        }
        if (std::string fault = Offered(desk, move); !fault.empty()) return where + fault;
        GamePlayTool::ApplyMove(desk, move.from, move.to);
    }
    return GamePlayTool::CheckisDone(desk) ? "" : "the line ends before all 52 cards are home";
}
