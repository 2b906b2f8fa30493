#pragma once
// Ready-made copies (instances) of object templates, so that the game shows and
// hides many short-lived objects without creating and destroying them:
//
//     auto cards = pool->GetPool("CardPrefab");     // absent for an unknown name
//     SceneObject* card = pool->Spawn(*cards);       // null when none can be had
//     ...
//     pool->Despawn(card, 0.5f);                     // back to the pool in 0.5 s
//
// One component holds any number of pools, each built from one template and
// addressed by the PoolIdentifier that GetPool returns. A pool is filled with
// m_initialSize instances at start-up, on first use or on demand (by
// m_initialisationPoint), and grows on demand up to m_maximumSize. Free
// instances are inactive children of the pool's object. Delayed despawns and
// delayed cullings are routines of this component that cooperate through the
// DelayedDespawning and Culling flags.
//
// Each instance is known by a packed position in m_objectLookup: the pool's
// position in the upper 16 bits, the instance's position in the lower 16, so
// a pool holds at most 65,536 instances and a component at most 65,536 pools.
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "runtime/PoolAssetLoader.h"
#include "runtime/PoolContent.h"
#include "runtime/PoolIdentifier.h"
#include "runtime/PoolProperties.h"

enum class SpawnState : std::int32_t { Spawned = 0, Despawned = 1, Unknown = 2 };
enum class InitialisationPoint : std::int32_t { SceneLoaded = 0, OnFirstUse = 1, OnDemand = 2 };

class TvnPrefabPool : public Component {
public:
    // The largest per-frame step of the pool's own unscaled clock, in seconds.
    static constexpr float MaximumDelta = 1.0f;
    static constexpr std::size_t MaximumCount = 65536;

    // Stored scene configuration.
    std::vector<PoolProperties> m_poolProperties;
    InitialisationPoint m_initialisationPoint = InitialisationPoint::SceneLoaded;
    // Loads the templates of pools of source AssetBundle; none leaves them unfilled.
    std::shared_ptr<PoolAssetLoader> m_assetLoader;

    // The first pool whose name equals poolName, ignoring letter case.
    std::optional<PoolIdentifier> GetPool(const std::string& poolName) const;
    // Appends a pool and fills it at once; absent when the component is full.
    std::optional<PoolIdentifier> AddPool(PoolProperties properties);
    void InitialisePool();
    void InitialisePool(PoolIdentifier id);
    bool AreAllPrefabPoolsPrepared();
    // True when the pool is filled; under OnFirstUse an unfilled pool is filled now.
    bool IsPrefabPoolPrepared(PoolIdentifier id);

    SceneObject* Spawn(PoolIdentifier id);
    // A despawnDelay other than 0 despawns that many seconds later.
    bool Despawn(SceneObject* instance, float despawnDelay = 0);
    bool Despawn(PoolIdentifier id, SceneObject* instance, float despawnDelay = 0);
    SpawnState GetState(const SceneObject* instance) const;
    SpawnState GetState(PoolIdentifier id, const SceneObject* instance) const;

    // Pool-wide operations, for all pools in order or for one.
    void ResetPool();
    void ResetPool(PoolIdentifier id);
    void CullPool();
    void CullPool(PoolIdentifier id);
    void DespawnPool();
    void DespawnPool(PoolIdentifier id);
    void DeletePool(PoolIdentifier id);

    const std::vector<PoolContent>& PoolContents() const { return m_poolContent; }
    float IndependentDelta() const { return m_independentDelta; }

    void Start() override;
    void Update() override;

private:
    struct Position {
        std::size_t pool;
        std::size_t index;
    };

    // --- bookkeeping
    void EnsureContent();
    std::optional<std::size_t> Valid(PoolIdentifier id);
    std::optional<Position> Locate(const SceneObject* instance) const;
    std::optional<std::size_t> PoolBySerial(std::uint32_t serial) const;
    void Register(std::size_t pool, std::size_t index);
    void RemoveInstance(std::size_t pool, std::size_t index);
    void DropDestroyedInstances(std::size_t pool);
    std::int64_t NextBirthTicks();
    float FrameDelta(std::size_t pool) const;
    void LogStartupChecks() const;

    // --- filling
    void InitialisePoolContent(std::size_t pool);
    void FillPool(std::size_t pool);
    std::optional<std::size_t> AddInstanceToPool(std::size_t pool);
    Routine LoadFromAssetBundle(std::uint32_t serial);
    Routine DeactivateAfterFrame(Handle<SceneObject> instance);

    // --- spawning and despawning
    std::optional<std::size_t> FreeInstance(std::size_t pool) const;
    std::optional<std::size_t> OldestSpawned(std::size_t pool) const;
    bool MayGrow(std::size_t pool) const;
    void SetInstanceSpawnState(Position at, bool spawned);
    bool DespawnAt(Position at, float despawnDelay);
    Routine DelayedDespawn(Handle<SceneObject> instance, float despawnDelay);

    // --- culling
    bool IsInstanceCullingRequired(std::size_t pool) const;
    void CullExcessiveInstances(std::size_t pool);
    Routine DelayedCull(std::uint32_t serial);

    std::vector<PoolContent> m_poolContent;
    std::unordered_map<const SceneObject*, std::uint32_t> m_objectLookup;
    double m_timeLastFrame = 0;
    float m_independentDelta = 0;
    std::int64_t lastBirthTicks_ = 0;
    std::uint32_t nextSerial_ = 1;
};
