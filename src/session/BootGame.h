#pragma once
// The boot controller: loads the main scene beside the boot scene, waits for
// the theme assets, the game session and the first deal, then removes the
// boot screen. It reports the screen flow and, on the first boot after
// installation only, the loading milestones.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Latch.h"

class GameStates;
class SceneObject;

class BootGame : public Component {
public:
    static constexpr const char* MainScene = "2.MainSceneP";
    static constexpr const char* MilestoneKey = "loading_milestone";

    SceneObject* bootGameCanvas = nullptr;
    // True once every packaged resource is there; the web build fetches most
    // of them after the first frame. Boot waits for it before loading the
    // main scene; unset means always there.
    std::function<bool()> resourcesReady;
    // Shows why a boot load failed (a deal catalogue); boot goes on after
    // FailureSeconds, so the player reads it and the game keeps running.
    std::function<void(const std::string&)> showFailure;
    static constexpr double FailureSeconds = 3.0;
    // Set at the very end: the game is fully up.
    Latch DoneInit;

    void Start() override;

private:
    Routine Boot();
};

// Build constants; nothing reads them.
struct BuildInfo {
    static constexpr const char* Version = "0.0.1";
    static constexpr int BuildNumber = 0;
    static constexpr const char* GitHash = "0000000000000000000000000000000000000000";
    static constexpr const char* Mode = "Dev";
};
