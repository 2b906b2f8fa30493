#pragma once
// Builders of the overlay screens around a game, each added to the screens
// canvas and wired to the screen manager; each returns its screen's
// controller. ResultScreensBuilder.cpp builds the result screen (with its
// celebration) and the statistics screen; SettingsScreensBuilder.cpp the
// settings and how-to-play screens.

class LeaderBoardUI;
class SceneObject;
class ScreenArt;
class SettingUI;
class StatsScreen;
class UIManager;
class WinUI;

WinUI* BuildResultScreen(UIManager* ui, ScreenArt& art, SceneObject* canvas);
StatsScreen* BuildStatsScreen(UIManager* ui, ScreenArt& art, SceneObject* canvas);
// The settings screen opens the statistics and how-to-play screens, so it is built after them.
void BuildHowToPlayScreen(UIManager* ui, ScreenArt& art, SceneObject* canvas);
SettingUI* BuildSettingsScreen(UIManager* ui, ScreenArt& art, SceneObject* canvas);
// LeaderboardScreenBuilder.cpp: the leaderboard of the deal being played.
LeaderBoardUI* BuildLeaderboardScreen(UIManager* ui, ScreenArt& art, SceneObject* canvas);
