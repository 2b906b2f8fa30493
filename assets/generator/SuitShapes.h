#pragma once
// The four suit symbols drawn as shapes. Suit numbers follow the card
// identity: 0 spades, 1 clubs (black), 2 hearts, 3 diamonds (red).

#include "Shape.h"

// A suit symbol centred on (cx, cy) and `height` pixels tall, turned by
// `angle` radians (pi for the upside-down pips of the lower half).
Shape SuitShape(int suit, float cx, float cy, float height, float angle = 0);
// Width of a suit symbol relative to its height.
float SuitAspect(int suit);
bool IsRedSuit(int suit);
