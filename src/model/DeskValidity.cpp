/*
 * Validates a desk and rewrites the positions stored on its cards. CardsFault reports the first
 * fault it meets and DeskFault adds the full count to it; neither looks at LocationCode or index,
 * which RenumberDesk derives from where the cards lie.
 */
#include "model/DeskValidity.h"

#include <vector>

std::string CardsFault(const DeskData& desk) {
    // Has to come first: the loop below dereferences each list and card without a test of its own.
    if (!desk.HasShape()) return "the desk does not have 7 piles and 4 foundations";
    std::vector<bool> seen(52, false);
    for (int code = Location::FirstPile; code <= Location::Stock; ++code) {
        for (const auto& card : *desk.ListAt(code)) {
            if (card->ID < 0 || card->ID > 51) return "card ID " + std::to_string(card->ID) + " is not a card";
            if (seen[static_cast<size_t>(card->ID)]) return "card " + std::to_string(card->ID) + " lies twice";
            int status = static_cast<int>(card->status);
            if (status < 0 || status > 5) return "card " + std::to_string(card->ID) + " has an unknown status";
            seen[static_cast<size_t>(card->ID)] = true;
        }
    }
    return "";
}

std::string DeskFault(const DeskData& desk) {
    std::string fault = CardsFault(desk);
    // With the IDs already known to be distinct and within 0..51, a count of 52 means a complete
    // deck.
    if (fault.empty() && desk.CardCount() != 52)
        fault = "the desk holds " + std::to_string(desk.CardCount()) + " cards, not 52";
    return fault;
}

void RenumberDesk(DeskData& desk) {
    for (int code = Location::FirstPile; code <= Location::Stock; ++code) {
        auto* list = desk.ListAt(code);
        if (!list) continue;
        for (size_t i = 0; i < list->size(); ++i) {
            (*list)[i]->LocationCode = code;
            (*list)[i]->index = static_cast<int>(i);
        }
    }
}
