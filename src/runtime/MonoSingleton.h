#pragma once
// Base of a scene component that the rest of the game reaches through one
// shared instance:
//
//     class GameManager : public MonoSingleton<GameManager> { ... };
//     GameManager::Instance().LoadLvFormDeskData(desk);
//
// Instance() returns the cached component while it lives; otherwise the first
// active one in the loaded scenes. When there is none it creates a holder object
// "[Singleton] <type name>" with a T on it, which survives scene loads and is
// never destroyed by the base. Duplicates are tolerated: the first found wins
// and stays cached while it lives. Each T has its own re-entrant lock around
// the lookup, so two threads cannot both create a holder.

#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "runtime/TypeName.h"

template <class T>
class MonoSingleton : public Component {
public:
    static T& Instance() {
        std::lock_guard lock(m_Lock);
        if (T* cached = m_Instance.Get()) return *cached;
        m_Instance = Handle<T>(FindObjectOfType<T>());
        if (!m_Instance) m_Instance = Handle<T>(CreateHolder());
        return *m_Instance;
    }

protected:
    MonoSingleton() = default;

private:
    static T* CreateHolder() {
        SceneObject* holder = SceneObject::Create("[Singleton] " + TypeName<T>());
        T* created = holder->AddComponent<T>();
        DontDestroyOnLoad(holder);
        return created;
    }

    static inline Handle<T> m_Instance;
    static inline std::recursive_mutex m_Lock;
};
