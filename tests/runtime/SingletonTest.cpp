/*
 * Checks how singletons are found, made and reported missing, and that the two-key dictionary does
 * not grow on lookups. The scene singletons share one pattern: a component already in a scene is
 * returned, and the types differ in what happens when there is none. Depending on the type, that
 * is a new holder object, a reported fault or a null pointer. Each of these tests runs on its own
 * headless engine with a log capture, so a quiet success and a reported fault can be told apart.
 */
#include <string>

#include "HeadlessEngineTest.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "runtime/ApiSingleton.h"
#include "runtime/MonoSingleton.h"
#include "runtime/MultiKeyDictionary.h"
#include "runtime/SingleMonoSingleton.h"

// Index: scene singletons, the single-instance singleton, plain singletons, the two-key dictionary

namespace singleton_test {
// Separate types keep the tests apart, since each one instantiates its own singleton template.
class Manager : public MonoSingleton<Manager> {};
class Lonely : public MonoSingleton<Lonely, SingletonMaking::OnFirstUse> {};
class Unwired : public MonoSingleton<Unwired> {};
// Reaches its own singleton while being created.
class SelfAware : public MonoSingleton<SelfAware, SingletonMaking::OnFirstUse> {
public:
    SelfAware* seenInAwake = nullptr;
    // Runs while Instance() is still creating this object. The nested call must return the same
    // object and not start a second creation.
    void Awake() override { seenInAwake = &Instance(); }
};
class Session : public SingleMonoSingleton<Session> {};
class Counter : public ApiSingleton<Counter> {
public:
    int value = 0;
};
}  // namespace singleton_test

using namespace singleton_test;

namespace {
// Looks only at the root objects of loaded scenes. rfind with position 0 can match only at the
// start of the name, so it works as a prefix test.
bool AnyHolder(const Engine& engine) {
    for (Scene* scene : engine.LoadedScenes())
        for (size_t i = 0; i < scene->RootCount(); ++i)
            if (scene->GetRoot(i)->Name().rfind("[Singleton] ", 0) == 0) return true;
    return false;
}

class Singletons : public HeadlessEngineTest {
protected:
    // Built after the engine in the base class, so it holds no lines from the engine's
    // construction.
    LogCapture log;
};

// --- scene singletons -------------------------------------------------------------------

TEST_F(Singletons, TheOneSceneInstanceIsReturnedAndNoHolderIsMade) {
    Manager* placed = SceneObject::Create("GameManager")->AddComponent<Manager>();
    EXPECT_EQ(&Manager::Instance(), placed);
    EXPECT_EQ(&Manager::Instance(), placed);
    EXPECT_FALSE(AnyHolder(engine));
}

TEST_F(Singletons, MissingInstanceGetsAHolderThatSurvivesSceneLoads) {
    SceneManager::Register("Next", [](Scene&) {});
    Lonely& created = Lonely::Instance();
    EXPECT_EQ(created.Object().Name(), "[Singleton] singleton_test::Lonely");
    EXPECT_TRUE(log.Lines().empty()) << "a service made on first use is no fault";
    // The handle can tell whether the object outlived the scene load, which the plain reference
    // could not.
    Handle<Lonely> handle(&created);
    SceneManager::LoadScene("Next");
    Frames(2);
    ASSERT_TRUE(handle);
    EXPECT_EQ(&Lonely::Instance(), handle.Get());
    EXPECT_EQ(FindObjectsOfType<Lonely>().size(), 1u);
}

// A release build reports it and goes on; a debug build stops there.
TEST_F(Singletons, MissingWiredInstanceIsAWiringFaultNeverMetSilently) {
#ifdef NDEBUG
    Unwired& standIn = Unwired::Instance();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Singleton] No singleton_test::Unwired was made: it is used before it was wired"));
    EXPECT_EQ(&Unwired::Instance(), &standIn);
    EXPECT_EQ(log.Lines().size(), 1u) << "reported once, when first met";
#else
    // The statement runs in a child process, so its abort does not end the test program.
    EXPECT_DEATH(Unwired::Instance(), "wired component nobody made");
#endif
}

TEST_F(Singletons, DuplicatesAreToleratedSilently) {
    Manager* first = SceneObject::Create("A")->AddComponent<Manager>();
    Manager* second = SceneObject::Create("B")->AddComponent<Manager>();
    Manager& found = Manager::Instance();
    // Which of the two is returned is left open; callers must not count on the first one made.
    EXPECT_TRUE(&found == first || &found == second);
    EXPECT_FALSE(AnyHolder(engine));
    EXPECT_TRUE(log.Lines().empty());
    Frames(1);
    EXPECT_EQ(FindObjectsOfType<Manager>().size(), 2u);
}

TEST_F(Singletons, DestroyedInstanceIsLookedUpAgain) {
    Manager* first = SceneObject::Create("A")->AddComponent<Manager>();
    // This call finds the first instance, so one remembered from here would be stale once its
    // object is destroyed.
    EXPECT_EQ(&Manager::Instance(), first);
    Destroy(&first->Object());
    Manager* second = SceneObject::Create("B")->AddComponent<Manager>();
    Frames(1);
    EXPECT_EQ(&Manager::Instance(), second);
}

TEST_F(Singletons, InstanceUsedDuringItsOwnCreationIsTheOneCreated) {
    SelfAware& created = SelfAware::Instance();
    EXPECT_EQ(created.seenInAwake, &created);
    EXPECT_EQ(FindObjectsOfType<SelfAware>().size(), 1u);
}

// --- single-instance singleton ---------------------------------------------------------------

TEST_F(Singletons, SingleInstanceBeforeItsSceneIsAbsentWithAnError) {
    // Returns a pointer, not a reference, so callers must be ready for null; no holder is made in
    // its place.
    EXPECT_EQ(Session::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Singleton] Can't find SingleMonoSingleton: singleton_test::Session"));
    EXPECT_FALSE(AnyHolder(engine));
}

TEST_F(Singletons, SingleInstanceIsFoundOnceItsSceneIsLoaded) {
    SceneManager::Register("2.MainSceneP", [](Scene&) { SceneObject::Create("GameStates")->AddComponent<Session>(); });
    SceneManager::LoadScene("2.MainSceneP", LoadSceneMode::Additive);
    Frames(1);
    Session* found = Session::Instance();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Object().Name(), "GameStates");
    EXPECT_TRUE(log.Lines().empty());
}

// --- plain singletons and the two-key dictionary -------------------------------------------------

TEST(ApiSingletonTest, OneInstanceIsBuiltOnFirstUse) {
    Counter::Instance().value = 41;
    // A second call must reach the same object: a new one would start at 0 and give 1, not 42.
    ++Counter::Instance().value;
    EXPECT_EQ(Counter::Instance().value, 42);
}

TEST(MultiKeyDictionaryTest, LookingUpNeverCreatesAndIndexingCreatesOneInnerDictionary) {
    MultiKeyDictionary<std::string, int, float> d;
    EXPECT_FALSE(d.ContainsKey("a", 1));
    EXPECT_TRUE(d.empty());
    // Indexing inserts an empty inner dictionary for the missing key. size() counts outer keys
    // only, so it stays 1 after the value is stored and after the failed lookup of "b".
    EXPECT_TRUE(d["a"].empty());
    EXPECT_EQ(d.size(), 1u);
    d["a"][1] = 0.5f;
    EXPECT_TRUE(d.ContainsKey("a", 1));
    EXPECT_FALSE(d.ContainsKey("a", 2));
    EXPECT_FALSE(d.ContainsKey("b", 1));
    EXPECT_EQ(d.size(), 1u);
}
}  // namespace
