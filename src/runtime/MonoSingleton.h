#pragma once
// Base of a scene component that the rest of the game reaches through one
// shared instance:
//
//     class GameManager : public MonoSingleton<GameManager> { ... };
//     GameManager::Instance().LoadLvFormDeskData(desk);
//
// Instance() returns the cached component while it lives; otherwise the first
// active one in the loaded scenes. When there is none:
//   - a wired component (the default: the scene builders make it and give it
//     its references) is a wiring fault, never met silently: it logs
//     "[Singleton] No <type name> was made: it is used before it was wired",
//     stops a debug build, and a release build goes on with a holder as below;
//   - a service that needs no wiring (SingletonMaking::OnFirstUse) makes itself:
//     a holder object "[Singleton] <type name>" with a T on it, which survives
//     scene loads and is never destroyed by the base.
// Duplicates are tolerated: the first found wins and stays cached while it
// lives. Each T has its own re-entrant lock around the lookup, so two threads
// cannot both make a holder.

#include <cassert>
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "runtime/TypeName.h"

enum class SingletonMaking { Wired, OnFirstUse };

template <class T, SingletonMaking Making = SingletonMaking::Wired>
class MonoSingleton : public Component {
public:
    static T& Instance() {
        std::lock_guard lock(m_Lock);
        if (T* cached = m_Instance.Get()) return *cached;
        m_Instance = Handle<T>(FindObjectOfType<T>());
        if (!m_Instance) m_Instance = Handle<T>(MakeMissing());
        return *m_Instance;
    }

protected:
    MonoSingleton() = default;

private:
    static T* MakeMissing() {
        if constexpr (Making == SingletonMaking::Wired) {
            Log::Error("[Singleton] No " + TypeName<T>() + " was made: it is used before it was wired");
            assert(!"MonoSingleton::Instance() of a wired component nobody made");
        }
        SceneObject* holder = SceneObject::Create("[Singleton] " + TypeName<T>());
        T* created = holder->AddComponent<T>();
        DontDestroyOnLoad(holder);
        return created;
    }

    static inline Handle<T> m_Instance;
    static inline std::recursive_mutex m_Lock;
};
