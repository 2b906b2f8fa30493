#pragma once
// What a press on the stock does, and what a recycle of the waste costs, in
// standard and Vegas play.

#include <cstddef>

enum class StockPress {
    Turn,     // the stock has cards: turn one or three
    Recycle,  // the waste goes back into the stock
    Blocked,  // nothing happens
};

struct RecycleCost {
    int points = 0;    // added to the score
    int recycles = 0;  // the game's recycle count afterwards
};

class StockRules {
public:
    // A press on an empty stock recycles the waste unless that would change
    // nothing (every waste card would come back in the same turn: fewer than 2
    // in draw one, 3 or fewer in draw three) or Vegas forbids it (no recycle
    // in draw one, two in draw three). recycles is the game's count so far.
    static StockPress Press(std::size_t stock, std::size_t waste, bool drawOne, bool vegas, int recycles);

    // Draw one pays 25 for every recycle; draw three for every fourth (the
    // count runs 0..3 and starts again); Vegas counts them and pays nothing.
    static RecycleCost Recycle(bool drawOne, bool vegas, int recycles);
};
