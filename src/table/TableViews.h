#pragma once
// The card views as the table controller has them laid out: the 52 views by
// card ID, the views of each pile and foundation (bottom first), of the waste
// (oldest first) and of the stock (next to turn first), the three invisible
// views that measure the waste fan and the places they found, and the pooled
// copies flying in the stock, fan and tap-move animations.

#include <vector>

#include "base/Vector3.h"
#include "table/CardList.h"

class Card;

struct TableViews {
    std::vector<Card*> cardsList;           // index = card ID
    std::vector<CardList> PileList;
    std::vector<CardList> FoundationsList;
    std::vector<Card*> Waste;
    std::vector<Card*> Stock;
    std::vector<Card*> fakecard;
    std::vector<Vector3> wastePos;          // world places of the three fan cards
    std::vector<Card*> TempCard;            // copies of the stock-turn and waste-fan animations
    std::vector<Card*> CardMoving;          // copies of tap moves in flight
};
