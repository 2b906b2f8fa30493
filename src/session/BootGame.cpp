#include "session/BootGame.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "services/TrackingLog.h"
#include "session/BootAssets.h"
#include "session/GameStates.h"

void BootGame::Start() {
    if (Engine* engine = Engine::Current()) engine->SetTargetFrameRate(60);
    StartRoutine(Boot());
}

Routine BootGame::Boot() {
    co_await NextFrame();
    co_await Seconds(0.1);
    TrackingLog& tracking = TrackingLog::Instance();
    tracking.SendScreenFlow("scr_logo_close");
    tracking.SendScreenFlow("scr_loading_show");
    SettingsStore& settings = SettingsStore::Shared();
    bool firstBoot = settings.GetInt(MilestoneKey, 0) == 0;
    double started = Time::RealTimeSinceStart();
    if (firstBoot) tracking.SendEvent("loading_milestone", {"milestone", "0"});

    if (resourcesReady) {
        auto arrived = resourcesReady;
        co_await Until(arrived);
    }
    SceneManager::LoadScene(MainScene, LoadSceneMode::Additive);
    auto loaded = [] { return SceneManager::IsLoaded(MainScene); };
    co_await Until(loaded);
    if (firstBoot) tracking.SendEvent("loading_milestone", {"milestone", "1"});

    // The main scene's session holds the asset loader the app wired.
    GameStates* states = GameStates::Instance();
    if (!states) {
        Log::Error("Boot: the main scene has no game session; the game cannot start");
        co_return;
    }
    if (BootAssets* assets = states->bootAssets) {
        co_await assets->DoneLoading().Wait();
        if (!assets->Failure().empty() && showFailure) {
            showFailure(assets->Failure());
            co_await RealSeconds(FailureSeconds);
        }
    } else {
        Log::Error("Boot: no asset loader wired to the game session; not waiting for the boot loads");
    }
    co_await NextFrame();

    // Whichever of the session and the asset loader is ready first, the
    // session's start-up is released only now, and the deal follows.
    co_await states->DoneCreated.Wait();
    states->DoneBooting.Set();
    co_await states->DoneInit.Wait();

    tracking.SendScreenFlow("scr_loading_close");
    tracking.OnChangeGameScreen(GameScreen::GamePlay);
    tracking.SendScreenFlow("scr_ap_newgame");
    if (bootGameCanvas) {
        // Hidden now, so the frame that is drawn next already shows the table
        // (the destruction itself waits for the end of the frame).
        bootGameCanvas->SetActive(false);
        Destroy(bootGameCanvas);
    }

    if (firstBoot) {
        int spent = static_cast<int>(Time::RealTimeSinceStart() - started);
        tracking.SendEvent("loading_milestone", {"time_spent", std::to_string(spent)});
    }
    settings.SetInt(MilestoneKey, 1);
    DoneInit.Set();
}
