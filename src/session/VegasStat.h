#pragma once
// Vegas statistics and the running bankroll (MoneyCost + MoneyWon).

#include <algorithm>

struct VegasStat {
    static constexpr int Stake = 52;

    int GamesPlayed = 0;
    int GamesWon = 0;   // games that ended with a score above the stake
    int MoneyCost = 0;  // total stakes, negative (52 per game)
    int MoneyWon = 0;   // total of all Vegas game scores
    int HighScore = 0;  // highest bankroll seen at the end of a game

    int Bankroll() const { return MoneyCost + MoneyWon; }

    void add(const VegasStat& game) {
        GamesPlayed += game.GamesPlayed;
        GamesWon += game.GamesWon;
        MoneyCost += game.MoneyCost;
        MoneyWon += game.MoneyWon;
        HighScore = std::max(HighScore, game.HighScore);
    }

    template <class V> void Fields(V& v) {
        v("GamesPlayed", GamesPlayed);
        v("GamesWon", GamesWon);
        v("MoneyCost", MoneyCost);
        v("MoneyWon", MoneyWon);
        v("HighScore", HighScore);
    }
};
