#pragma once
// A deal's difficulty in one word, from its catalogue win rate (the share of
// random play-outs the solver won). Draw three wins far less often than draw
// one, so each draw mode has its own bands, set at the quartiles of the
// shipped catalogues so that each word covers about a quarter of the deals:
//
//   draw one    Easy >= 90 %, Medium >= 50 %, Hard >= 25 %, Expert below
//   draw three  Easy >= 40 %, Medium >= 18 %, Hard >= 6 %,  Expert below

#include <string>

enum class Difficulty { Easy, Medium, Hard, Expert };

class DealDifficulty {
public:
    struct Bands {
        int easy;    // lowest win rate of Easy
        int medium;  // of Medium
        int hard;    // of Hard; below it Expert
    };

    static Bands BandsFor(bool drawOne);
    static Difficulty Of(int winRate, bool drawOne);
    // "Easy", "Medium", "Hard" or "Expert".
    static std::string Word(Difficulty difficulty);
    static std::string WordFor(int winRate, bool drawOne) { return Word(Of(winRate, drawOne)); }
};
