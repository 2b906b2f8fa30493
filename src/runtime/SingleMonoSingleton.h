#pragma once
// Base of a scene component that exists once, in a scene that the game loads
// itself, and that the rest of the game reaches through Instance():
//
//     class GameStates : public SingleMonoSingleton<GameStates> { ... };
//     if (GameStates* states = GameStates::Instance()) states->SaveData();
//
// Instance() returns the cached component while it lives, otherwise the first
// active one in the loaded scenes. It never creates one: with none loaded it
// logs "[Singleton] Can't find SingleMonoSingleton: <type name>" and returns
// null. Each T has its own re-entrant lock around the lookup.

#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "runtime/TypeName.h"

template <class T>
class SingleMonoSingleton : public Component {
public:
    static T* Instance() {
        std::lock_guard lock(m_Lock);
        if (T* cached = m_Instance.Get()) return cached;
        m_Instance = Handle<T>(FindObjectOfType<T>());
        if (!m_Instance) Log::Error("[Singleton] Can't find SingleMonoSingleton: " + TypeName<T>());
        return m_Instance.Get();
    }

protected:
    SingleMonoSingleton() = default;

private:
    static inline Handle<T> m_Instance;
    static inline std::recursive_mutex m_Lock;
};
