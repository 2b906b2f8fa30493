#pragma once
// One move the search tries: a pile run, a talon card after the stock turns
// that bring it to the waste top, or a foundation's top back onto a pile.

#include <cstdint>

struct SearchMove {
    std::int8_t from = 0;   // a pile 0..6, Location::Waste, or Location::FirstFoundation + suit
    std::int8_t index = 0;  // the run's lowest card in the pile, or the card's place in the talon
    std::int8_t to = 0;     // a pile 0..6 or ExactDesk::ToFoundation
    std::int8_t turns = 0;  // stock turns (recycles included) before a talon card is played
    std::int16_t order = 0; // higher is tried first
    // A twin move's first move (see ExactMoves::List): the run from twinIndex
    // in pile twinFrom onto pile twinTo, the higher twin; twinFrom -1 for none.
    std::int8_t twinFrom = -1;
    std::int8_t twinIndex = 0;
    std::int8_t twinTo = 0;
};
