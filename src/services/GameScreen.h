#pragma once
// The screens of the game, for analytics and the overlay screens.

#include <string>

enum class GameScreen : int {
    Loading = 0,
    GamePlay = 1,
    DailyChallenge = 2,
    GameMode = 3,
    Result = 4,
    Settings = 5,
    Themes = 6,
    Statistic = 7,
    Tutorial = 8,
    Leaderboard = 9,
    HowtoWin = 10,
    PopUp = 11,
    PlayerName = 12,  // the display name shown on the leaderboard
};

// The screen's name in analytics values, lower case; unknown values are "actionphase".
inline std::string getScreenNameByEnum(GameScreen screen) {
    static const char* const names[] = {"loading",  "actionphase", "dailychallenge", "gamemode",
                                        "result",   "settings",    "themes",         "statistic",
                                        "tutorial", "leaderboard", "howtowin",       "popup",
                                        "playername"};
    int index = static_cast<int>(screen);
    return index >= 0 && index < 13 ? names[index] : "actionphase";
}
