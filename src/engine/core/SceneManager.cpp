/*
 * Forwards static calls to the running engine and keeps no state of its own. With no engine,
 * registrations and loads are dropped and lookups return null, so IsLoaded is then false.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Scene.h"

void SceneManager::Register(const std::string& name, Builder builder) {
    if (Engine* engine = Engine::Current()) engine->RegisterScene(name, std::move(builder));
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (Engine* engine = Engine::Current()) engine->LoadScene(name, mode == LoadSceneMode::Additive);
}

bool SceneManager::IsLoaded(const std::string& name) { return GetScene(name) != nullptr; }

Scene* SceneManager::ActiveScene() {
    Engine* engine = Engine::Current();
    return engine ? engine->ActiveScene() : nullptr;
}

Scene* SceneManager::GetScene(const std::string& name) {
    Engine* engine = Engine::Current();
    return engine ? engine->FindScene(name) : nullptr;
}
