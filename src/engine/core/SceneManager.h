#pragma once
// Named scenes of the running engine.
//
//     SceneManager::Register("Boot", [](Scene& scene) { ...build objects... });
//     SceneManager::LoadScene("Boot");                              // alone
//     SceneManager::LoadScene("2.MainSceneP", LoadSceneMode::Additive);
//
// A load takes effect at the start of the next frame. Single mode destroys
// every loaded scene except the one of objects marked DontDestroyOnLoad;
// Additive adds the scene beside the others. A builder creates its objects
// with SceneObject::Create (no parent: a root of the scene being built); the
// objects wake (Awake, OnEnable) only after the builder returns.
// The first single-loaded scene becomes the active scene, which receives new
// root objects. FindObjectsOfType searches every loaded scene.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

class Scene;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(const std::string& name, Builder builder);
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static bool IsLoaded(const std::string& name);
    static Scene* ActiveScene();
    static Scene* GetScene(const std::string& name);
};

// The components of type T in the loaded scenes, in creation order; objects
// that are not active in the hierarchy are left out unless includeInactive.
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    Engine* engine = Engine::Current();
    return engine ? engine->FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}

template <class T> T* FindObjectOfType(bool includeInactive = false) {
    auto found = FindObjectsOfType<T>(includeInactive);
    return found.empty() ? nullptr : found.front();
}
