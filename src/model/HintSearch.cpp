/*
 * Looks for a hint on the table first and turns to the stock and waste only when the table has no
 * move. GetHint then tries each card from Probes as the waste top and stops at the first that can
 * move.
 */
#include "model/HintSearch.h"

#include "model/GamePlayTool.h"

namespace {
// Positions 2, 5, 8, ...: the card on top after each turn of three.
void EveryThird(const std::vector<CardRef>& list, std::vector<CardRef>& out) {
    for (size_t i = 2; i < list.size(); i += 3) out.push_back(list[i]);
}
}  // namespace

std::vector<CardRef> HintSearch::Probes(const DeskData& desk, bool drawOne) {
    std::vector<CardRef> probes;
    if (drawOne) {
        probes.insert(probes.end(), desk.Waste.begin(), desk.Waste.end());
        probes.insert(probes.end(), desk.Stock.begin(), desk.Stock.end());
        return probes;
    }
    EveryThird(desk.Waste, probes);
    EveryThird(desk.Stock, probes);
    if (!desk.Stock.empty()) {
        // The last turn may hold fewer than three cards: of 5, EveryThird takes position 2 and
        // this adds position 4.
        probes.push_back(desk.Stock.back());
        // The cards that would come up after a recycle.
        std::vector<CardRef> recycled(desk.Waste);
        recycled.insert(recycled.end(), desk.Stock.begin(), desk.Stock.end());
        EveryThird(recycled, probes);
    }
    return probes;
}

std::vector<MoveData> HintSearch::GetHint(const DeskData& desk, bool drawOne) {
    auto moves = GamePlayTool::findAllMove(desk);
    if (!moves.empty()) return moves;
    for (const auto& card : Probes(desk, drawOne)) {
        // A stock card is judged as if already turned up.
        CardData asWasteTop(card->ID, cardStatus::inWaste, Location::Waste, 0);
        if (!GamePlayTool::findMove(asWasteTop, desk).empty()) return {};
    }
    return {NoMove()};
}
