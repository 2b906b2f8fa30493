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
    GameStates* session = GameStates::Instance();
    if (BootAssets* assets = session ? session->bootAssets : nullptr) {
        auto assetsReady = [assets] { return assets->DoneLoading(); };
        co_await Until(assetsReady);
        if (!assets->Failure().empty() && showFailure) {
            showFailure(assets->Failure());
            co_await RealSeconds(FailureSeconds);
        }
    } else {
        Log::Error("Boot: no asset loader wired to the game session; not waiting for the boot loads");
    }
    co_await NextFrame();

    auto created = [] { return GameStates::Instance() && GameStates::Instance()->DoneCreated; };
    co_await Until(created);
    GameStates* states = GameStates::Instance();
    states->DoneBooting = true;
    auto dealt = [states] { return states->DoneInit; };
    co_await Until(dealt);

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
    DoneInit = true;
}
