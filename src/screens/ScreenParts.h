#pragma once
// The pieces of the screens that the screen manager drives, made by the
// screens' builders and handed over once: the heads-up strip, the footer and
// what rests on it, the demonstration bar, the input blocker and the
// controllers of the overlay screens. Those not built stay null.

#include <vector>

class Button;
class CinematicTool;
class DailyUI;
class EdgeAnchor;
class FadeGroup;
class LeaderBoardUI;
class PopUpDialog;
class SceneObject;
class SettingUI;
class StatsScreen;
class Text;
class Toggle;
class WinUI;

struct ScreenParts {
    // The heads-up strip.
    Text* time = nullptr;
    Text* moves = nullptr;
    Text* score = nullptr;
    Text* mode = nullptr;
    Text* modeDetail = nullptr;  // under the mode: the daily day and the deal's difficulty
    Text* winnableMark = nullptr;  // beside the move count

    // The footer and what rests on it, raised together.
    SceneObject* footer = nullptr;
    Button* replay = nullptr;
    SceneObject* autoComplete = nullptr;
    SceneObject* slipOffer = nullptr;  // "See where it slipped", where auto-complete sits
    SceneObject* leaderboardButton = nullptr;  // Winning mode, network reachable
    FadeGroup* announcement = nullptr;
    Text* announcementText = nullptr;
    std::vector<EdgeAnchor*> footerAnchors;

    // The demonstration bar and its normal-speed toggle.
    SceneObject* autoPlayBar = nullptr;
    Toggle* normalSpeed = nullptr;

    SceneObject* inputBlocker = nullptr;

    // The overlay screens' controllers.
    PopUpDialog* dialog = nullptr;
    StatsScreen* stats = nullptr;
    WinUI* result = nullptr;
    SettingUI* settings = nullptr;
    DailyUI* daily = nullptr;
    LeaderBoardUI* leaderboard = nullptr;
    CinematicTool* cinematic = nullptr;  // the win celebration before the result screen
};
