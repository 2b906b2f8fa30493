/*
 * Turns a win rate into a word in two steps, rate to band and band to text, with thresholds that
 * depend on the draw mode.
 */
#include "model/DealDifficulty.h"

DealDifficulty::Bands DealDifficulty::BandsFor(bool drawOne) {
    return drawOne ? Bands{90, 50, 25} : Bands{40, 18, 6};
}

Difficulty DealDifficulty::Of(int winRate, bool drawOne) {
    const Bands bands = BandsFor(drawOne);
    // Tested from the highest threshold down, so the first match wins: 45 is Hard at draw one but
    // Easy at draw three.
    if (winRate >= bands.easy) return Difficulty::Easy;
    if (winRate >= bands.medium) return Difficulty::Medium;
    if (winRate >= bands.hard) return Difficulty::Hard;
    return Difficulty::Expert;
}

std::string DealDifficulty::Word(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy: return "Easy";
        case Difficulty::Medium: return "Medium";
        case Difficulty::Hard: return "Hard";
        case Difficulty::Expert: return "Expert";
    }
    return "";
}
