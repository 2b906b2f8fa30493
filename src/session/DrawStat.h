#pragma once
// Statistics of standard games of one draw mode.

struct DrawStat {
    int GamesPlayed = 0;  // games ended, won or abandoned
    int GamesWon = 0;     // games with all cards on the foundations
    int HighScore = 0;    // best final score of a won game
    int FewestMove = 0;   // fewest moves of a won game; 0 = none yet
    int FastestWin = 0;   // shortest won game in whole seconds; 0 = none yet
    int TotalTime = 0;    // whole seconds of all ended games

    // Merges one game: counts and time are summed; the records only change for a won game.
    void add(const DrawStat& game, bool isDone) {
        GamesPlayed += game.GamesPlayed;
        GamesWon += game.GamesWon;
        TotalTime += game.TotalTime;
        if (!isDone) return;
        if (game.HighScore > HighScore) HighScore = game.HighScore;
        if (FewestMove == 0 || game.FewestMove < FewestMove) FewestMove = game.FewestMove;
        if (FastestWin == 0 || game.FastestWin < FastestWin) FastestWin = game.FastestWin;
    }

    template <class V> void Fields(V& v) {
        v("GamesPlayed", GamesPlayed);
        v("GamesWon", GamesWon);
        v("HighScore", HighScore);
        v("FewestMove", FewestMove);
        v("FastestWin", FastestWin);
        v("TotalTime", TotalTime);
    }
};
