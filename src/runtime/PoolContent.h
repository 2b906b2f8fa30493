#pragma once
// The instances of one pool and their state. The three lists are parallel:
// position i in each describes the same instance.

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "runtime/PoolIdentifier.h"

class SceneObject;

enum class InstanceState : std::int32_t {
    None = 0,
    Spawned = 1,
    DelayedDespawning = 2,  // a delayed despawn is pending; spawning or despawning cancels it
    IgnoreTimeScale = 4,    // kept for stored states; the pool does not read it
};

enum class PoolState : std::int32_t {
    None = 0,
    Initialised = 1,
    Culling = 2,  // a delayed culling is pending
};

struct PoolContent {
    std::vector<Handle<SceneObject>> m_instances;
    std::vector<std::int64_t> m_birthTime;  // wall-clock ticks of 100 ns at the last spawn, 0 before
    std::vector<InstanceState> m_instanceState;
    PoolIdentifier m_identifier;
    PoolState m_poolState = PoolState::None;
    // Finds the pool again in routines after a deletion has renumbered the pools.
    std::uint32_t m_serial = 0;
    // An asset-bundle template is being loaded; no second load starts meanwhile.
    bool m_loading = false;
};
