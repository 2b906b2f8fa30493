#pragma once
// Checks a desk read from outside (a saved game, a console request) before
// play relies on it.

#include <string>

#include "model/DeskData.h"

// What makes the desk's cards impossible, or "" when it has 7 piles and 4
// foundations and each card it holds is one of 0..51, lies once and has a
// known status. Positions the rules are asked about may hold fewer than 52.
std::string CardsFault(const DeskData& desk);

// CardsFault, and also "" only when all 52 cards are there: a saved game
// that lost a card is no deal.
std::string DeskFault(const DeskData& desk);

// Sets every card's LocationCode and index to the list and position holding it.
void RenumberDesk(DeskData& desk);
