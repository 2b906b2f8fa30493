/*
 * Prices a single event by the places a card leaves and reaches, and works out the finished game's
 * total from its time.
 */
#include "model/ScoreRules.h"

#include <algorithm>

#include "model/CardData.h"

int ScoreRules::Points(int from, int to, bool isOpenCardScore, bool vegas) {
    if (isOpenCardScore) return vegas ? 0 : 5;
    bool fromPile = Location::IsPile(from);
    bool fromWaste = from == Location::Waste;
    bool fromFoundation = Location::IsFoundation(from);
    if ((fromPile || fromWaste) && Location::IsFoundation(to)) return vegas ? 5 : 10;
    if (fromWaste && Location::IsPile(to)) return vegas ? 0 : 5;
    if (fromFoundation && Location::IsPile(to)) return vegas ? -5 : -15;
    return 0;
}

int ScoreRules::TimeBonus(int score, int seconds) {
    int s = std::max(score, 0);
    // A score of 500 after 120 seconds gives 5500 - 1200 = 4300; from 500 seconds on it stays 500.
    int total = seconds < s ? 11 * s - 10 * seconds : s;
    return std::max(total, 0);
}
