#pragma once
// The card views of one pile or foundation, bottom first: the view-side twin
// of CardDataList. Views are owned by the scene and never destroyed, so the
// list holds plain pointers.

#include <vector>

class Card;

struct CardList {
    std::vector<Card*> _list;
    void Makenew() { _list = {}; }
};
