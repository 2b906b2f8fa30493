// solitaire: the game. A window of phone proportions, or with --headless the
// same scenes without a window, driven by a script (see ScriptRunner.h).
// With --tool, the deal solver's scene instead of the game.

#include <chrono>
#include <filesystem>
#include <future>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "app/GameScenes.h"
#include "app/ScriptRunner.h"
#include "app/ToolScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/headless/RecordingUrlOpener.h"
#include "engine/sdl/SdlMixerAudio.h"
#include "engine/sdl/SdlPlatform.h"
#include "services/ProcessRunner.h"
#include "services/SystemdNotifications.h"
#include "engine/sdl/SdlUrlOpener.h"

namespace {
void ApplyFolders(const GameOptions& options) {
    if (!options.dataDir.empty()) Paths::SetDataFolder(options.dataDir);
    if (!options.resourcesDir.empty()) Paths::SetResourcesFolder(options.resourcesDir);
    if (!options.documentsDir.empty()) Paths::SetDocumentsFolder(options.documentsDir);
    if (!options.appDataDir.empty()) Paths::SetApplicationDataFolder(options.appDataDir);
}

// The game's scenes from boot, or the tool's scene.
void LoadFirstScene(const GameOptions& options, const GameScenes::Hooks& hooks) {
    if (options.tool) {
        ToolScene::Register(options);
        SceneManager::LoadScene(ToolScene::Name);
        return;
    }
    GameScenes::Register(options, hooks);
    SceneManager::LoadScene(GameScenes::Boot);
}

// Reminders as systemd user timers that start this program again, told which
// notification opened it.
std::shared_ptr<LocalNotificationApi> DesktopNotifications(const GameOptions& options) {
    std::optional<Notification> opened;
    if (options.openedNotification)
        opened = Notification{*options.openedNotification, options.openedChannel, options.openedData};
    std::error_code ec;
    const std::string game = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    return std::make_shared<SystemdNotifications>(std::make_shared<ProcessRunner>(), game, opened);
}

int RunHeadless(const GameOptions& options) {
    HeadlessPlatform platform(options.size.value_or(Vector2{1080, 1920}));
    Engine engine(platform);
    // Headless, the store page is noted, never opened.
    RecordingUrlOpener browser;
    GameScenes::Hooks hooks;
    hooks.urlOpener = &browser;
    LoadFirstScene(options, hooks);
    ScriptRunner runner(engine, platform, std::cout, std::cerr);
    if (options.tool) runner.SetScene(ToolScene::Script());
    if (options.script.empty()) {
        std::istringstream defaultScript("ready\n");
        return runner.Run(defaultScript) ? 0 : 1;
    }
    std::ifstream script(options.script);
    if (!script) {
        std::cerr << "solitaire: cannot read the script " << options.script << '\n';
        return 2;
    }
    return runner.Run(script) ? 0 : 1;
}

int RunWindow(const GameOptions& options) {
    Vector2 size = options.size.value_or(Vector2{540, 1080});
    SdlPlatform platform({"Solitaire", int(size.x), int(size.y)});
    if (!platform.Ok()) {
        std::cerr << "solitaire: no window could be opened (try --headless)\n";
        return 1;
    }
    // The sound device outlives the engine, whose last sources stop on it as the scenes close.
    std::unique_ptr<SdlMixerAudio> audio;
    Engine engine(platform);
    SdlUrlOpener browser;
    GameScenes::Hooks hooks;
    hooks.urlOpener = &browser;
    hooks.notifications = DesktopNotifications(options);
    LoadFirstScene(options, hooks);
    // Opening the sound device can take a tenth of a second (longer when it
    // fails): it opens on a thread of its own while boot goes on, and is
    // installed at the first frame after. Clips made until then play on the
    // mixer, which decodes each one when it first plays.
    std::future<std::unique_ptr<SdlMixerAudio>> opening = std::async(std::launch::async, [&engine] {
        auto device = std::make_unique<SdlMixerAudio>();
        engine.WakeFromAnyThread();
        return device;
    });
    while (!engine.QuitRequested()) {
        engine.Step();
        if (opening.valid() && opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            audio = opening.get();
            engine.SetAudio(audio.get());
        }
    }
    engine.SendApplicationQuit();
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = GameOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!options) {
        std::cerr << "solitaire: " << error << '\n';
        return 2;
    }
    ApplyFolders(*options);
    return options->headless ? RunHeadless(*options) : RunWindow(*options);
}
