#pragma once
// The game's two scenes, built in code:
//   "Boot"          the boot screen (title and loading line) and the boot controller
//   "2.MainSceneP"  the table, the screens over it, the game session, the deal
//                   modes and the theme loader, wired to one another
// Boot loads the main scene beside itself.

#include <functional>
#include <memory>
#include <string>

class UrlOpener;

#include "app/GameOptions.h"
#include "services/LocalNotificationApi.h"

class GameScenes {
public:
    static constexpr const char* Boot = "Boot";

    // What a platform may change in the scenes (the web page does).
    struct Hooks {
        // When set, boot waits for it before loading the main scene.
        std::function<bool()> resourcesReady;
        // When set, whether a packaged bundle (a deal catalogue) is at hand;
        // the first ask may start its download, and its load waits meanwhile.
        std::function<bool(const std::string&)> bundleAtHand;
        // When set, the exit dialog's "Yes" calls it after saving instead of quitting.
        std::function<void()> quitApp;
        // Opens the store page of the rating flow; null: the flow cannot open it.
        UrlOpener* urlOpener = nullptr;
        // The platform's local notifications; null: reminders are only listed (headless runs).
        std::shared_ptr<LocalNotificationApi> notifications;
    };

    // Registers both scenes; options may fix the date and the deal choices.
    static void Register(const GameOptions& options, const Hooks& hooks);
    static void Register(const GameOptions& options) { Register(options, Hooks()); }
};
