/*
 * Applies the game's rules to a DeskData: it deals from a code, searches for moves, tests for the
 * end and carries out moves and stock turns. The searches leave the desk unchanged and return
 * from/to pairs, which ApplyMove or ApplyDrop can then perform. A destination record still has the
 * status from before the move; the new status is set on the desk's own card when the move is
 * applied. The searches rely on the status, LocationCode and index stored on the cards, so code
 * that moves cards updates these along with the lists.
 */
#include "model/GamePlayTool.h"

#include <algorithm>

// Index: 1. dealing  2. move search  3. end tests  4. applying moves and stock turns

namespace {
CardData Destination(const CardData& from, int locationCode, int index) {
    return CardData(from.ID, from.status, locationCode, index);
}

void Renumber(std::vector<CardRef>& list, int locationCode) {
    for (size_t i = 0; i < list.size(); ++i) {
        list[i]->LocationCode = locationCode;
        list[i]->index = static_cast<int>(i);
    }
}
}  // namespace

// --- 1. Dealing -----------------------------------------------------------------

DeskData GamePlayTool::MakeDeskData(const std::vector<int>& code) {
    // Pile p takes p + 1 cards with only the last one face up, so the piles use code[0] to
    // code[27]: code[0] is pile 0, code[1] and code[2] are pile 1. The other 24 cards of a full
    // code form the stock, with code[28] at the front, where drawing starts. A shorter code leaves
    // the later lists short instead of being read past its end.
    DeskData desk;
    desk.Makenew();
    size_t next = 0;
    for (int p = 0; p < DeskData::PileCount; ++p) {
        auto& pile = desk.Piles[static_cast<size_t>(p)]->_list;
        for (int k = 0; k <= p && next < code.size(); ++k) {
            auto status = k == p ? cardStatus::topOfPile : cardStatus::unshowedInPlie;
            pile.push_back(std::make_shared<CardData>(code[next++], status, p, k));
        }
    }
    for (int k = 0; next < code.size(); ++k)
        desk.Stock.push_back(std::make_shared<CardData>(code[next++], cardStatus::inStock, Location::Stock, k));
    return desk;
}

// 52 values within range and without a repeat can only be a permutation, so missing cards need no
// test. The range is tested before seen is indexed.
bool GamePlayTool::IsValidDeskCode(const std::vector<int>& code) {
    if (code.size() != 52) return false;
    std::vector<bool> seen(52, false);
    for (int id : code) {
        if (id < 0 || id > 51 || seen[static_cast<size_t>(id)]) return false;
        seen[static_cast<size_t>(id)] = true;
    }
    return true;
}

// --- 2. Move search ---------------------------------------------------------------

std::vector<MoveData> GamePlayTool::findMove(const CardData& from, const DeskData& desk) {
    return SearchMoves(from, desk, true);
}

std::vector<MoveData> GamePlayTool::findMoveClick(const CardData& from, const DeskData& desk) {
    return SearchMoves(from, desk, false);
}

// Lists foundation moves first, then pile moves from left to right. The status of from limits only
// the foundation part, so the caller must pass a card that is free to move. With useful set, moves
// that bring no progress are dropped.
std::vector<MoveData> GamePlayTool::SearchMoves(const CardData& from, const DeskData& desk, bool useful) {
    std::vector<MoveData> moves;

    // Foundations 0..3. An ace takes the first empty foundation and nothing else.
    bool mayFound = from.status == cardStatus::topOfPile || from.status == cardStatus::inFoundation ||
                    from.status == cardStatus::inWaste;
    if (mayFound) {
        for (size_t f = 0; f < desk.Foundations.size(); ++f) {
            const auto& foundation = desk.Foundations[f]->_list;
            if (foundation.empty()) {
                // Returning here keeps an ace from being listed once for each empty foundation and
                // from being offered a pile as well. An ace already on a foundation goes on to the
                // pile search instead.
                if (from.IsAce() && from.status != cardStatus::inFoundation)
                    return {MoveData(from, Destination(from, Location::FirstFoundation + static_cast<int>(f), 0))};
                continue;
            }
            const CardData& top = *foundation.back();
            // IDs of one suit lie 4 apart in rank order: card 9 fits on card 5, and from index 1
            // the new index is 2.
            if (from.ID == top.ID + 4) moves.emplace_back(from, Destination(from, top.LocationCode, top.index + 1));
        }
    }

    // Piles 0..6, never the card's own pile.
    for (size_t p = 0; p < desk.Piles.size(); ++p) {
        int pileCode = static_cast<int>(p);
        if (pileCode == from.LocationCode) continue;
        const auto& pile = desk.Piles[p]->_list;
        if (pile.empty()) {
            if (!from.IsKing()) continue;
            // A king already at the bottom of a pile, or on a foundation, gains nothing from an empty pile.
            bool gains = from.LocationCode == Location::Waste || (Location::IsPile(from.LocationCode) && from.index > 0);
            if (!useful || gains) moves.emplace_back(from, Destination(from, pileCode, 0));
            continue;
        }
        const CardData& top = *pile.back();
        if (top.Rank() != from.Rank() + 1 || !DifferentColours(top, from)) continue;
        if (useful && Location::IsPile(from.LocationCode) && from.index > 0) {
            // Moving a run onto a card of the same rank as the one beneath it gains
            // nothing unless the uncovered card can then be played.
            const CardData* beneath = desk.CardAt(from.LocationCode, from.index - 1);
            // A black 6 lying on a red 7 gains nothing by moving to the other red 7, unless the
            // bared 7 can itself move on. The bared card is tried as a copy marked topOfPile,
            // which lets it try the foundations while the desk stays as it is. Each nested search
            // starts one card lower in the same pile, so the recursion ends at the bottom card at
            // the latest.
            if (beneath && beneath->status != cardStatus::unshowedInPlie && beneath->Rank() == top.Rank()) {
                CardData uncovered = *beneath;
                uncovered.status = cardStatus::topOfPile;
                if (findMove(uncovered, desk).empty()) continue;
            }
        }
        moves.emplace_back(from, Destination(from, pileCode, top.index + 1));
    }
    return moves;
}

// Moves back from a foundation and stock turns are not listed, so an empty result does not by
// itself mean that nothing can be played.
std::vector<MoveData> GamePlayTool::findAllMove(const DeskData& desk) {
    std::vector<MoveData> all;
    for (const auto& pile : desk.Piles) {
        for (const auto& card : pile->_list) {
            if (card->status != cardStatus::topOfPile && card->status != cardStatus::showedInPlieButNotTop) continue;
            auto moves = findMove(CardData(*card), desk);
            all.insert(all.end(), moves.begin(), moves.end());
        }
    }
    if (!desk.Waste.empty()) {
        auto moves = findMove(CardData(*desk.Waste.back()), desk);
        all.insert(all.end(), moves.begin(), moves.end());
    }
    return all;
}

// A foundation card takes the next card of its suit, alone and not from a
// foundation; a pile's top takes a card one rank lower of the other colour.
// An empty foundation takes a lone ace, an empty pile a king.
std::optional<MoveData> GamePlayTool::findMoveDrop(const CardData& from, const DropTarget& target,
                                                   const DeskData& desk) {
    if (!from.IsFaceUp()) return std::nullopt;
    const auto* own = desk.ListAt(from.LocationCode);
    // In a pile, alone means that nothing lies on the card: index 4 in a pile of 5. A run can
    // therefore go onto a pile but not onto a foundation.
    const bool alone = !Location::IsPile(from.LocationCode) || !own || static_cast<size_t>(from.index) + 1 == own->size();
    if (target.cardID >= 0) {
        const CardData* below = desk.Find(target.cardID);
        if (!below || below->LocationCode == from.LocationCode) return std::nullopt;
        // The status of the card below selects the rule, so a waste card or a covered pile card
        // matches neither and the drop is refused.
        const bool onFoundation = below->status == cardStatus::inFoundation &&
                                  from.status != cardStatus::inFoundation && alone && from.ID == below->ID + 4;
        const bool onPile = below->status == cardStatus::topOfPile && below->Rank() == from.Rank() + 1 &&
                            DifferentColours(*below, from);
        if (!onFoundation && !onPile) return std::nullopt;
        return MoveData(from, Destination(from, below->LocationCode, below->index + 1));
    }
    const auto* slot = desk.ListAt(target.LocationCode);
    if (!slot || !slot->empty()) return std::nullopt;
    // The card's own status is not tested, so an ace may go from one foundation to another, empty
    // one. ApplyMove refuses that move; ApplyDrop handles it.
    const bool aceHome = Location::IsFoundation(target.LocationCode) && alone && from.IsAce();
    const bool kingHome =
        Location::IsPile(target.LocationCode) && from.IsKing() && target.LocationCode != from.LocationCode;
    if (!aceHome && !kingHome) return std::nullopt;
    return MoveData(from, Destination(from, target.LocationCode, 0));
}

// --- 3. End tests ---------------------------------------------------------------

bool GamePlayTool::IsWin(const DeskData& desk, bool drawOne) {
    // True once no pile card is face down, which can be well before the foundations are full. At
    // draw three or in Vegas, the waste and stock may also hold one card at most between them.
    // Success is passed on to the context too, so calling this is more than a query.
    for (const auto& pile : desk.Piles)
        for (const auto& card : pile->_list)
            if (card->status == cardStatus::unshowedInPlie) return false;
    bool vegas = context && context->IsVegas();
    if ((!drawOne || vegas) && desk.Waste.size() + desk.Stock.size() > 1) return false;
    if (context) context->SetWin();
    return true;
}

bool GamePlayTool::CheckisDone(const DeskData& desk) {
    // Needed because all_of is true for an empty range: a desk without foundations would otherwise
    // count as done.
    if (desk.Foundations.size() < DeskData::FoundationCount) return false;
    return std::all_of(desk.Foundations.begin(), desk.Foundations.end(),
                       [](const PileRef& f) { return f->_list.size() >= 13; });
}

// --- 4. Applying moves and stock turns --------------------------------------------

void GamePlayTool::ApplyMove(DeskData& desk, const CardData& from, const CardData& to) {
    // Ranks and colours are not checked here; the move is taken to come from a search. The card
    // lands at the end of the target list whatever to.index says. Each early return comes before
    // the first change, so a refused move leaves the desk as it was.
    auto* source = desk.ListAt(from.LocationCode);
    auto* target = desk.ListAt(to.LocationCode);
    bool toPile = Location::IsPile(to.LocationCode);
    bool toFoundation = Location::IsFoundation(to.LocationCode);
    // Equal lists must be ruled out, since appending to the vector that the iterator points into
    // could invalidate it.
    if (!source || !target || source == target || (!toPile && !toFoundation)) return;
    if (from.index < 0 || static_cast<size_t>(from.index) >= source->size()) return;
    auto at = source->begin() + from.index;

    // The waste top and a foundation's top move alone; a foundation card only back onto a pile.
    const bool fromFoundation = Location::IsFoundation(from.LocationCode);
    if (fromFoundation && (!toPile || static_cast<size_t>(from.index) + 1 != source->size())) return;
    if (from.LocationCode == Location::Waste || fromFoundation) {
        CardRef card = *at;
        if (toPile && !target->empty()) target->back()->status = cardStatus::showedInPlieButNotTop;
        card->status = toPile ? cardStatus::topOfPile : cardStatus::inFoundation;
        card->LocationCode = to.LocationCode;
        card->index = static_cast<int>(target->size());
        target->push_back(card);
        source->erase(at);
        return;
    }
    if (!Location::IsPile(from.LocationCode)) return;  // stock cards do not move here

    if (toPile) {
        // Taking index 3 of a 6-card pile to a pile of 4 gives the run the indexes 4, 5 and 6, as
        // the target grows with each card. The whole run is marked as covered first, then its last
        // card is made the top.
        if (!target->empty()) target->back()->status = cardStatus::showedInPlieButNotTop;
        for (auto it = at; it != source->end(); ++it) {
            (*it)->status = cardStatus::showedInPlieButNotTop;
            (*it)->LocationCode = to.LocationCode;
            (*it)->index = static_cast<int>(target->size());
            target->push_back(*it);
        }
        source->erase(at, source->end());
        target->back()->status = cardStatus::topOfPile;
    } else {
        CardRef card = *at;
        card->status = cardStatus::inFoundation;
        card->LocationCode = to.LocationCode;
        card->index = static_cast<int>(target->size());
        target->push_back(card);
        source->erase(at);
    }
    // The card left at the end of the source pile becomes its top, which also turns up a hidden
    // one. When index 0 moved, the pile is empty and there is nothing to uncover.
    if (from.index >= 1 && static_cast<size_t>(from.index) <= source->size())
        (*source)[static_cast<size_t>(from.index - 1)]->status = cardStatus::topOfPile;
}

// Passes everything but a move between two foundations to ApplyMove. In that case the status stays
// inFoundation, so only the position is rewritten.
void GamePlayTool::ApplyDrop(DeskData& desk, const MoveData& move) {
    const CardData& from = move.from;
    const CardData& to = move.to;
    if (!Location::IsFoundation(from.LocationCode) || !Location::IsFoundation(to.LocationCode)) {
        ApplyMove(desk, from, to);
        return;
    }
    auto* source = desk.ListAt(from.LocationCode);
    auto* target = desk.ListAt(to.LocationCode);
    if (!source || !target || source == target || from.index < 0 || static_cast<size_t>(from.index) + 1 != source->size())
        return;
    CardRef card = source->back();
    source->pop_back();
    card->LocationCode = to.LocationCode;
    card->index = static_cast<int>(target->size());
    target->push_back(card);
}

// One call either recycles or draws, never both, so turning the waste over takes a call of its
// own. Drawing takes from the front and the waste grows at the back, so a recycled stock comes out
// in the same order again.
void GamePlayTool::RollStock(DeskData& desk, bool drawOne) {
    if (desk.Stock.empty()) {
        // Recycle: the waste goes back to the stock, oldest card first.
        desk.Stock.insert(desk.Stock.end(), desk.Waste.begin(), desk.Waste.end());
        desk.Waste.clear();
        for (auto& card : desk.Stock) card->status = cardStatus::inStock;
        Renumber(desk.Stock, Location::Stock);
        return;
    }
    int turns = drawOne ? 1 : 3;
    // A short stock gives what it has: with 2 cards left at draw three, both go over. The last one
    // drawn ends up as the waste's top.
    for (int i = 0; i < turns && !desk.Stock.empty(); ++i) {
        CardRef card = desk.Stock.front();
        desk.Stock.erase(desk.Stock.begin());
        card->status = cardStatus::inWaste;
        card->LocationCode = Location::Waste;
        card->index = static_cast<int>(desk.Waste.size());
        desk.Waste.push_back(card);
    }
    // Taking cards from the front shifts the rest down, so their stored indexes have to be set
    // again.
    Renumber(desk.Stock, Location::Stock);
}
