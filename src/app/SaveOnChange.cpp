/*
 * Reduces the game in progress to a tuple of a desk hash and a few counters, and compares it with
 * the tuple kept from the last reported change. Asking is also what records the new state, so one
 * change is reported once.
 */
#include "app/SaveOnChange.h"

#include <vector>

namespace {
// Every card's place and face folded into one number (FNV-1a); -1 separates the lists.
std::uint64_t DeskFingerprint(const DeskData& desk) {
    std::uint64_t hash = 14695981039346656037ull;
    auto fold = [&hash](int value) { hash = (hash ^ static_cast<std::uint32_t>(value)) * 1099511628211ull; };
    auto foldCards = [&fold](const std::vector<CardRef>& cards) {
        fold(-1);
        // Card 5 with status 2 folds 5 * 8 + 2 = 42. Empty places are skipped, and order counts,
        // so swapping two cards changes the hash.
        for (const CardRef& card : cards)
            if (card) fold(card->ID * 8 + static_cast<int>(card->status));
    };
    for (const PileRef& pile : desk.Piles)
        if (pile) foldCards(pile->_list);
    for (const PileRef& foundation : desk.Foundations)
        if (foundation) foldCards(foundation->_list);
    foldCards(desk.Waste);
    foldCards(desk.Stock);
    return hash;
}
}  // namespace

bool SaveOnChange::Changed(const CurrentGameState& game) {
    const Progress now{DeskFingerprint(game.deskData), game.Step, game.deskDatahistory.size(), game.currentDesk,
                       game.currentDeskIndex, static_cast<int>(game.ModeStates), game.isDone};
    if (saved_ == now) return false;
    saved_ = now;
    return true;
}
