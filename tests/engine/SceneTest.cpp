/*
 * Registers scene builders by name, requests loads and runs a frame so that they take effect. The
 * checks then look at which scenes are loaded, which objects survived and where new objects land.
 * Wake and destroy events are read from the log that the fixture's recorders write to.
 */
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"

// Empty on purpose: it only gives FindObjectsOfType something to count.
class Marker : public Component {};

TEST_F(EngineTest, SingleLoadReplacesScenesButKeepsSurvivingObjects) {
    auto& log = calls;
    SceneManager::Register("Boot", [&](Scene&) {
        SceneObject* keeper = SceneObject::Create("keeper");
        keeper->AddComponent<Recorder>(&log, "keeper")->recordUpdates = false;
        // Called while the builder is still running, before the object has woken, so moving it out
        // of the scene must not lose its pending wake and start.
        DontDestroyOnLoad(keeper);
        SceneObject::Create("boot-only")->AddComponent<Recorder>(&log, "boot")->recordUpdates = false;
        EXPECT_TRUE(log.empty()) << "scene objects wake after the builder returns";
    });
    SceneManager::Register("Main", [](Scene&) { SceneObject::Create("main")->AddComponent<Marker>(); });

    SceneManager::LoadScene("Boot");
    EXPECT_FALSE(SceneManager::IsLoaded("Boot")) << "loads take effect at the next frame";
    engine.RunFrame();
    EXPECT_TRUE(SceneManager::IsLoaded("Boot"));
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Boot");
    EXPECT_NE(std::find(log.begin(), log.end(), "keeper.Start"), log.end())
        << "an object made to survive while its scene is built wakes and starts with the scene";

    SceneManager::LoadScene("Main");
    engine.RunFrame();
    EXPECT_FALSE(SceneManager::IsLoaded("Boot"));
    // The keeper's recorder is the one left; the other went with its scene.
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_NE(std::find(log.begin(), log.end(), "boot.OnDestroy"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "keeper.OnDestroy"), log.end());
}

TEST_F(EngineTest, AdditiveLoadKeepsTheActiveSceneAndFindSearchesAllScenes) {
    SceneManager::Register("Boot", [](Scene&) { SceneObject::Create("a")->AddComponent<Marker>(); });
    SceneManager::Register("2.MainSceneP", [](Scene& scene) {
        SceneObject* root = SceneObject::Create("b");
        // During a build, new objects belong to the scene being built, even though another scene
        // is active. Once the build is over they go to the active scene, as the last check shows.
        EXPECT_EQ(root->GetScene(), &scene);
        root->AddComponent<Marker>();
        SceneObject* hidden = SceneObject::Create("hidden", root);
        hidden->SetActive(false);
        hidden->AddComponent<Marker>();
    });
    SceneManager::LoadScene("Boot");
    engine.RunFrame();
    SceneManager::LoadScene("2.MainSceneP", LoadSceneMode::Additive);
    engine.RunFrame();
    EXPECT_TRUE(SceneManager::IsLoaded("Boot"));
    EXPECT_TRUE(SceneManager::IsLoaded("2.MainSceneP"));
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Boot");
    // The default search skips the inactive object and finds "a" and "b"; passing true adds
    // "hidden", which makes 3.
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 3u);
    EXPECT_EQ(SceneObject::Create("new")->GetScene()->Name(), "Boot");
}

TEST_F(EngineTest, UnknownSceneIsRefusedWithAnError) {
    // Created before the request, so the error is caught whether it is logged at the call or in
    // the next frame.
    LogCapture capture;
    SceneManager::LoadScene("Nowhere");
    engine.RunFrame();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Scene not registered: Nowhere"));
}
