#pragma once
// The cards a player can take hold of on a desk: the face-up pile cards
// (each with the run on it), the waste top and each foundation's top.

#include "model/DeskData.h"

template <class Visit> void ForEachCardInReach(const DeskData& desk, Visit visit) {
    for (const PileRef& pile : desk.Piles)
        for (const CardRef& card : pile->_list)
            if (card->IsFaceUp()) visit(*card);
    if (!desk.Waste.empty()) visit(*desk.Waste.back());
    for (const PileRef& foundation : desk.Foundations)
        if (!foundation->_list.empty()) visit(*foundation->_list.back());
}
