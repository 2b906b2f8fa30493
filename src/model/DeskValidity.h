#pragma once
// Checks a desk read from outside (a saved game) before play relies on it.

#include <string>

#include "model/DeskData.h"

// What makes the desk unplayable, or "" when it holds 7 piles, 4 foundations
// and each card 0..51 exactly once with a known status.
std::string DeskFault(const DeskData& desk);

// Sets every card's LocationCode and index to the list and position holding it.
void RenumberDesk(DeskData& desk);
