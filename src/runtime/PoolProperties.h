#pragma once
// The configuration of one pool of a TvnPrefabPool: its name, where its
// template comes from, its sizes and its behaviour flags.

#include <cstdint>
#include <string>

#include "engine/core/Template.h"

// Where a pool's template comes from.
enum class Source : std::int32_t {
    Prefab = 0,       // m_prefab as configured
    Resource = 1,     // m_resourceName among the packaged templates
    AssetBundle = 2,  // m_resourceName through the pool's asset loader
};

enum class Behaviour : std::int32_t {
    None = 0,
    CycleUsed = 1,           // a full pool hands out its oldest spawned instance again
    ExternalOwnership = 2,   // a despawned instance is not moved back under the pool
    ExpandIfFull = 4,        // grow past m_maximumSize, with an error line per growth
    UnloadAssets = 8,        // resetting a loaded pool also unloads unused assets
    AutomaticCulling = 16,   // a despawn may cull free instances down to m_cullSize
    Expanded = 32,           // kept for stored configurations; no operation reads it
    IgnoreTimeScale = 64,    // delayed despawn and culling count unscaled time
    ActiveForOneFrame = 128, // every instance is active for one frame after filling
};

constexpr Behaviour operator|(Behaviour a, Behaviour b) {
    return static_cast<Behaviour>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

struct PoolProperties {
    std::string m_poolName;
    Source m_poolSource = Source::Prefab;
    std::string m_resourceName;
    Template m_prefab;
    std::int32_t m_initialSize = 0;
    std::int32_t m_maximumSize = 0;
    Behaviour m_behaviour = Behaviour::None;
    std::int32_t m_cullSize = 0;   // instances that culling keeps
    float m_cullDelay = 0;         // seconds before an automatic culling; 0 culls at once
    bool m_keepObjectsEnabled = false;

    PoolProperties() = default;
    PoolProperties(std::string poolName, Source poolSource, std::string resourceName, Template prefab,
                   std::int32_t initialSize, std::int32_t maximumSize, Behaviour behaviour)
        : m_poolName(std::move(poolName)), m_poolSource(poolSource), m_resourceName(std::move(resourceName)),
          m_prefab(std::move(prefab)), m_initialSize(initialSize), m_maximumSize(maximumSize),
          m_behaviour(behaviour) {}
};
