/*
 * Hands out pooled scene objects, takes them back at once or after a delay, and trims pools that
 * have grown too large. Callers' identifiers pass through IsPrefabPoolPrepared or Valid, instance
 * pointers through Locate, and both spawning and despawning end in SetInstanceSpawnState, which
 * may start a culling. m_poolProperties and m_poolContent run in parallel, and so do the three
 * vectors inside each content, so an entry is added to or erased from all of them together.
 * Erasing shifts positions; routines that wait across frames therefore keep a serial or a handle
 * and search again after each wait.
 */
#include "runtime/TvnPrefabPool.h"

// Sections: 1. queries and start-up  2. bookkeeping  3. filling
//           4. spawning and despawning  5. culling  6. pool-wide operations

#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "runtime/LaterFrame.h"
#include "runtime/PoolFlags.h"
#include "runtime/ResourceTemplates.h"

namespace {
// Both arguments must be below 65,536, or the two halves run into each other. Instance 5 of pool 2
// becomes 2 * 65536 + 5 = 131077.
constexpr std::uint32_t Pack(std::size_t pool, std::size_t index) {
    return static_cast<std::uint32_t>(pool << 16 | index);
}

// Ordinal comparison ignoring the case of ASCII letters.
bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts are needed since std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The text must contain both placeholders: std::string::replace throws when find returns npos. {1}
// is searched after {0} has been filled in, so the first value must not contain {1} itself.
std::string Format(std::string text, const std::string& first, const std::string& second) {
    text.replace(text.find("{0}"), 3, first);
    text.replace(text.find("{1}"), 3, second);
    return text;
}
}  // namespace

// --- 1. Queries and start-up -----------------------------------------------------------

std::optional<PoolIdentifier> TvnPrefabPool::GetPool(const std::string& poolName) const {
    // With duplicate names the lowest position wins. The identifier is a plain position, so it
    // holds until DeletePool removes this pool or one before it.
    for (std::size_t i = 0; i < m_poolProperties.size(); ++i)
        if (SameNameIgnoringCase(m_poolProperties[i].m_poolName, poolName))
            return PoolIdentifier{static_cast<std::int32_t>(i)};
    return std::nullopt;
}

// Contents must exist before the loop, which runs over m_poolContent. The clock is read last, so
// the time spent filling does not count in the first Update.
void TvnPrefabPool::Start() {
    LogStartupChecks();
    EnsureContent();
    if (m_initialisationPoint == InitialisationPoint::SceneLoaded)
        for (std::size_t i = 0; i < m_poolContent.size(); ++i) InitialisePoolContent(i);
    m_timeLastFrame = Time::RealTimeSinceStart();
}

void TvnPrefabPool::Update() {
    const double now = Time::RealTimeSinceStart();
    // A step of 0.25 s passes unchanged, a 3 s stall counts as 1 s and a negative step as 0, so
    // that one long frame cannot use up a long delay by itself.
    m_independentDelta = static_cast<float>(std::clamp(now - m_timeLastFrame, 0.0, double{MaximumDelta}));
    m_timeLastFrame = now;
}

// A pool has no assigned source when it has no name or nothing to take its
// template from.
void TvnPrefabPool::LogStartupChecks() const {
    int zeroMaximum = 0;
    int noSource = 0;
    for (const PoolProperties& p : m_poolProperties) {
        // A maximum of 0 is no error for a pool with ExpandIfFull, since MayGrow then ignores the
        // maximum.
        if (p.m_maximumSize == 0 && !HasFlag(p.m_behaviour, Behaviour::ExpandIfFull)) ++zeroMaximum;
        // A bundle pool needs both a name and a loader. In the last case either a name or a prefab
        // will do, because InitialisePoolContent falls back on m_prefab when the resource name is
        // empty.
        const bool hasSource = p.m_poolSource == Source::Prefab        ? static_cast<bool>(p.m_prefab)
                               : p.m_poolSource == Source::AssetBundle ? !p.m_resourceName.empty() && m_assetLoader
                                                                       : !p.m_resourceName.empty() || p.m_prefab;
        if (p.m_poolName.empty() || !hasSource) ++noSource;
    }
    const std::string owner = Object().Name();
    if (zeroMaximum > 0)
        Log::Error(Format("There are {0} prefab pools with a maximum size of 0 on {1}", std::to_string(zeroMaximum), owner));
    if (noSource > 0)
        Log::Error(Format("There are {0} prefab pools with no assigned source on {1}", std::to_string(noSource), owner));
}

// Unknown covers null, an object that no pool here holds and one whose lookup entry is out of
// date.
SpawnState TvnPrefabPool::GetState(const SceneObject* instance) const {
    auto at = Locate(instance);
    if (!at) return SpawnState::Unknown;
    const bool spawned = HasFlag(m_poolContent[at->pool].m_instanceState[at->index], InstanceState::Spawned);
    return spawned ? SpawnState::Spawned : SpawnState::Despawned;
}

SpawnState TvnPrefabPool::GetState(PoolIdentifier id, const SceneObject* instance) const {
    // Null is refused before the search because it would match a handle whose object is gone.
    // Being const, the method cannot create missing content, so a pool that has none yet gives
    // Unknown.
    if (!instance || id.Index < 0 || static_cast<std::size_t>(id.Index) >= m_poolContent.size())
        return SpawnState::Unknown;
    const PoolContent& content = m_poolContent[id.Index];
    // Searches the one pool's handles instead of m_objectLookup, so an instance of another pool is
    // Unknown here. The cost grows with the size of the pool.
    for (std::size_t i = 0; i < content.m_instances.size(); ++i) {
        if (content.m_instances[i].Get() != instance) continue;
        return HasFlag(content.m_instanceState[i], InstanceState::Spawned) ? SpawnState::Spawned
                                                                           : SpawnState::Despawned;
    }
    return SpawnState::Unknown;
}

// --- 2. Bookkeeping ---------------------------------------------------------------------

// Gives every configured pool its content; pools configured after the component
// was added get theirs at their first use.
void TvnPrefabPool::EnsureContent() {
    // Appending may reallocate m_poolContent, so references into it must not be kept across this
    // call. The serial stays with a pool for life, while its index changes when an earlier pool is
    // deleted.
    while (m_poolContent.size() < m_poolProperties.size()) {
        PoolContent content;
        content.m_identifier.Index = static_cast<std::int32_t>(m_poolContent.size());
        content.m_serial = nextSerial_++;
        m_poolContent.push_back(std::move(content));
    }
}

std::optional<std::size_t> TvnPrefabPool::Valid(PoolIdentifier id) {
    // Content is created first, so that a pool just appended to m_poolProperties already has a
    // valid identifier.
    EnsureContent();
    if (id.Index < 0 || static_cast<std::size_t>(id.Index) >= m_poolContent.size()) return std::nullopt;
    return static_cast<std::size_t>(id.Index);
}

// The lookup is keyed by address; the handle at the packed position confirms
// that the entry still describes that object.
std::optional<TvnPrefabPool::Position> TvnPrefabPool::Locate(const SceneObject* instance) const {
    if (!instance) return std::nullopt;
    auto found = m_objectLookup.find(instance);
    if (found == m_objectLookup.end()) return std::nullopt;
    const Position at{found->second >> 16, found->second & 0xFFFFu};
    // The ranges are checked before the handle is read, because an entry left by a destroyed
    // object may point past the end of a pool that has shrunk since.
    if (at.pool >= m_poolContent.size() || at.index >= m_poolContent[at.pool].m_instances.size() ||
        m_poolContent[at.pool].m_instances[at.index].Get() != instance)
        return std::nullopt;
    return at;
}

// Gives a waiting routine the current position of its pool, or nothing once the pool has been
// deleted.
std::optional<std::size_t> TvnPrefabPool::PoolBySerial(std::uint32_t serial) const {
    for (std::size_t i = 0; i < m_poolContent.size(); ++i)
        if (m_poolContent[i].m_serial == serial) return i;
    return std::nullopt;
}

// Overwrites an older entry for the same object, which is how instances get their new position
// after a shift. A dead handle has no address to serve as key and is skipped.
void TvnPrefabPool::Register(std::size_t pool, std::size_t index) {
    if (SceneObject* instance = m_poolContent[pool].m_instances[index].Get())
        m_objectLookup[instance] = Pack(pool, index);
}

// Positions above index move down by one, so callers that remove several instances go from back to
// front. References to the removed or later elements are invalid afterwards.
void TvnPrefabPool::RemoveInstance(std::size_t pool, std::size_t index) {
    PoolContent& content = m_poolContent[pool];
    if (SceneObject* instance = content.m_instances[index].Get()) {
        m_objectLookup.erase(instance);
        Destroy(instance);
    } else {
        // A dead instance has no address left, so its entry is found by position. This must happen
        // before the later instances are registered again, since the next one takes over the same
        // packed value.
        const std::uint32_t packed = Pack(pool, index);
        std::erase_if(m_objectLookup, [packed](const auto& entry) { return entry.second == packed; });
    }
    content.m_instances.erase(content.m_instances.begin() + index);
    content.m_birthTime.erase(content.m_birthTime.begin() + index);
    content.m_instanceState.erase(content.m_instanceState.begin() + index);
    // Removing position 1 of 4 moves the instances at 2 and 3 to 1 and 2, and their entries follow
    // here.
    for (std::size_t i = index; i < content.m_instances.size(); ++i) Register(pool, i);
}

// Instances destroyed by someone else (with the parent they were spawned under)
// leave the pool, so that it never hands out a dead object.
void TvnPrefabPool::DropDestroyedInstances(std::size_t pool) {
    PoolContent& content = m_poolContent[pool];
    // Going backwards, a removal shifts just the positions already visited, so none is skipped.
    for (std::size_t i = content.m_instances.size(); i-- > 0;)
        if (!content.m_instances[i]) RemoveInstance(pool, i);
}

// Wall-clock ticks of 100 ns, kept strictly increasing so that the oldest
// spawn is always unambiguous, even for spawns within one tick.
std::int64_t TvnPrefabPool::NextBirthTicks() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const auto now = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Two spawns that both read 1000 get 1000 and 1001. If the system clock is then set back to
    // 900, the next gets 1002, and counting goes on by one until the clock has caught up.
    lastBirthTicks_ = std::max(now, lastBirthTicks_ + 1);
    return lastBirthTicks_;
}

// Delays of pools with IgnoreTimeScale advance by the step measured in Update, those of other
// pools by the engine's frame time.
float TvnPrefabPool::FrameDelta(std::size_t pool) const {
    return HasFlag(m_poolProperties[pool].m_behaviour, Behaviour::IgnoreTimeScale) ? m_independentDelta
                                                                                    : Time::DeltaTime();
}

// --- 3. Filling -------------------------------------------------------------------------

void TvnPrefabPool::InitialisePool() {
    // Fills whatever is still unfilled, whichever m_initialisationPoint is set. Under OnDemand the
    // pools from the scene wait for this call or the one for a single pool.
    EnsureContent();
    for (std::size_t i = 0; i < m_poolContent.size(); ++i) InitialisePoolContent(i);
}

void TvnPrefabPool::InitialisePool(PoolIdentifier id) {
    if (auto pool = Valid(id)) InitialisePoolContent(*pool);
}

bool TvnPrefabPool::AreAllPrefabPoolsPrepared() {
    EnsureContent();
    // Under OnFirstUse the question itself fills pools, in order, up to the first that cannot be
    // prepared; those behind it are not reached. A component without pools counts as prepared.
    for (std::size_t i = 0; i < m_poolContent.size(); ++i)
        if (!IsPrefabPoolPrepared(PoolIdentifier{static_cast<std::int32_t>(i)})) return false;
    return true;
}

bool TvnPrefabPool::IsPrefabPoolPrepared(PoolIdentifier id) {
    auto pool = Valid(id);
    if (!pool) return false;
    PoolContent& content = m_poolContent[*pool];
    if (HasFlag(content.m_poolState, PoolState::Initialised)) return true;
    if (m_initialisationPoint != InitialisationPoint::OnFirstUse) return false;
    InitialisePoolContent(*pool);
    // The flag is read again because filling may have failed or, for an asset bundle, may still be
    // waiting for its template. Until it is set, Spawn returns null.
    return HasFlag(content.m_poolState, PoolState::Initialised);
}

// Finds the template, then fills the pool. When no template is found the pool stays without
// Initialised, so a later call tries again.
void TvnPrefabPool::InitialisePoolContent(std::size_t pool) {
    PoolContent& content = m_poolContent[pool];
    PoolProperties& properties = m_poolProperties[pool];
    if (HasFlag(content.m_poolState, PoolState::Initialised)) return;
    if (properties.m_poolSource == Source::Resource && !properties.m_resourceName.empty()) {
        properties.m_prefab = ResourceTemplates::Instance().Load(properties.m_resourceName);
    } else if (properties.m_poolSource == Source::AssetBundle && !properties.m_resourceName.empty()) {
        // Filling happens in the routine, once the template has arrived. While m_loading is set,
        // further calls start no second load.
        if (!content.m_loading) StartRoutine(LoadFromAssetBundle(content.m_serial));
        return;
    }
    if (properties.m_prefab) FillPool(pool);
}

void TvnPrefabPool::FillPool(std::size_t pool) {
    const PoolProperties& properties = m_poolProperties[pool];
    // A negative initial size counts as 0; such a pool is still marked Initialised and starts
    // empty.
    const std::size_t size = static_cast<std::size_t>(std::max(properties.m_initialSize, 0));
    {
        PoolContent& content = m_poolContent[pool];
        content.m_instances.reserve(size);
        content.m_birthTime.reserve(size);
        content.m_instanceState.reserve(size);
    }
    // The first failed copy ends the loop, but the pool still counts as Initialised with what it
    // has. Spawn can add more later.
    for (std::size_t i = 0; i < size; ++i)
        if (!AddInstanceToPool(pool)) break;
    PoolContent& content = m_poolContent[pool];
    if (HasFlag(properties.m_behaviour, Behaviour::ActiveForOneFrame)) {
        // The routine gets a handle, not a pointer, because the instance may be destroyed before
        // the frame has passed. With m_keepObjectsEnabled nothing is scheduled and the instances
        // stay active.
        for (const auto& instance : content.m_instances) {
            if (!instance) continue;
            instance->SetActive(true);
            if (!properties.m_keepObjectsEnabled) StartRoutine(DeactivateAfterFrame(instance));
        }
    }
    SetFlag(content.m_poolState, PoolState::Initialised);
}

// Adds one free instance and returns its position. m_maximumSize is left to the callers; the limit
// checked here keeps the position within 16 bits.
std::optional<std::size_t> TvnPrefabPool::AddInstanceToPool(std::size_t pool) {
    const PoolProperties& properties = m_poolProperties[pool];
    if (m_poolContent[pool].m_instances.size() >= MaximumCount) return std::nullopt;
    SceneObject* instance = Instantiate(properties.m_prefab, &Object());
    if (!instance) return std::nullopt;
    instance->SetActive(properties.m_keepObjectsEnabled);
    // An instance of pool "CardPrefab" on an object named "Table" is called "CardPrefab (via
    // 'Table')".
    instance->SetName(properties.m_poolName + " (via '" + Object().Name() + "')");
    PoolContent& content = m_poolContent[pool];
    content.m_instances.emplace_back(instance);
    // Birth time 0 marks an instance that has not been spawned yet; SetInstanceSpawnState writes
    // the real one.
    content.m_birthTime.push_back(0);
    content.m_instanceState.push_back(InstanceState::None);
    const std::size_t index = content.m_instances.size() - 1;
    Register(pool, index);
    return index;
}

// Without a loader the routine only lets a frame pass; the pool stays unfilled.
Routine TvnPrefabPool::LoadFromAssetBundle(std::uint32_t serial) {
    if (!m_assetLoader) {
        auto frame = LaterFrame();
        co_await frame;
        co_return;
    }
    auto pool = PoolBySerial(serial);
    if (!pool) co_return;
    // Set before the loader is called, since the loader may answer at once.
    m_poolContent[*pool].m_loading = true;
    struct Result {
        bool done = false;
        Template loaded;
    };
    // The callback shares ownership of the result, so an answer that comes after the routine has
    // ended still writes to live memory.
    auto result = std::make_shared<Result>();
    auto done = [result](Template loaded) {
        result->loaded = std::move(loaded);
        result->done = true;
    };
    m_assetLoader->LoadTemplate(m_poolProperties[*pool].m_resourceName, done);
    auto loaded = [&result] { return result->done; };
    // The wait ends only when the callback has run, so the loader has to call it for a failed load
    // too.
    co_await Until(loaded);
    // Pools may have been deleted during the wait, so the old position is not used again.
    pool = PoolBySerial(serial);
    if (!pool) co_return;
    m_poolContent[*pool].m_loading = false;
    // A pool filled in the meantime is left alone; filling it again would add its initial
    // instances a second time.
    if (HasFlag(m_poolContent[*pool].m_poolState, PoolState::Initialised)) co_return;
    m_poolProperties[*pool].m_prefab = result->loaded;
    // An empty template leaves the pool unfilled with m_loading cleared, so that the next attempt
    // starts a new load.
    if (m_poolProperties[*pool].m_prefab) FillPool(*pool);
}

// Spawned meanwhile, the instance stays active.
Routine TvnPrefabPool::DeactivateAfterFrame(Handle<SceneObject> instance) {
    auto frame = LaterFrame();
    co_await frame;
    // An instance that has left its pool has the state Unknown and is deactivated as well.
    if (instance && GetState(instance.Get()) != SpawnState::Spawned) instance->SetActive(false);
}

// --- 4. Spawning and despawning ------------------------------------------------------------

SceneObject* TvnPrefabPool::Spawn(PoolIdentifier id) {
    if (!IsPrefabPoolPrepared(id)) return nullptr;
    const std::size_t pool = static_cast<std::size_t>(id.Index);
    // Dead instances go first, so that they are neither handed out nor counted against the maximum
    // size.
    DropDestroyedInstances(pool);
    // A free instance is preferred, then growth, then reuse. With a maximum of 3 and all three in
    // use, ExpandIfFull adds a fourth, CycleUsed alone takes back the oldest, and with neither the
    // caller gets null.
    std::optional<std::size_t> index = FreeInstance(pool);
    if (!index && MayGrow(pool)) {
        const PoolProperties& properties = m_poolProperties[pool];
        // At or above the maximum, MayGrow has agreed because of ExpandIfFull alone; growth up to
        // the maximum is not logged.
        if (m_poolContent[pool].m_instances.size() >= static_cast<std::size_t>(std::max(properties.m_maximumSize, 0)))
            Log::Error("PrefabPool::Spawn - Increasing a pool: " + properties.m_prefab.Name());
        index = AddInstanceToPool(pool);
    }
    // The reused instance is not despawned in between: it stays Spawned and gets a new birth time,
    // which makes it the youngest. Whoever held it before still has the same pointer.
    if (!index && HasFlag(m_poolProperties[pool].m_behaviour, Behaviour::CycleUsed)) index = OldestSpawned(pool);
    if (!index) return nullptr;
    SetInstanceSpawnState({pool, *index}, true);
    return m_poolContent[pool].m_instances[*index].Get();
}

std::optional<std::size_t> TvnPrefabPool::FreeInstance(std::size_t pool) const {
    const auto& states = m_poolContent[pool].m_instanceState;
    // The lowest free position is taken, so free instances tend to gather at the back, where
    // culling begins.
    for (std::size_t i = 0; i < states.size(); ++i)
        if (!HasFlag(states[i], InstanceState::Spawned)) return i;
    return std::nullopt;
}

// Ties go to the lowest position.
std::optional<std::size_t> TvnPrefabPool::OldestSpawned(std::size_t pool) const {
    const PoolContent& content = m_poolContent[pool];
    std::optional<std::size_t> oldest;
    for (std::size_t i = 0; i < content.m_instances.size(); ++i) {
        // Free instances are skipped because their birth time is 0 or left from an earlier spawn.
        if (!HasFlag(content.m_instanceState[i], InstanceState::Spawned)) continue;
        if (!oldest || content.m_birthTime[i] < content.m_birthTime[*oldest]) oldest = i;
    }
    return oldest;
}

bool TvnPrefabPool::MayGrow(std::size_t pool) const {
    const PoolProperties& properties = m_poolProperties[pool];
    const std::size_t count = m_poolContent[pool].m_instances.size();
    if (count >= MaximumCount) return false;
    // A negative maximum counts as 0. With ExpandIfFull a pool may grow past its maximum, up to
    // MaximumCount.
    return count < static_cast<std::size_t>(std::max(properties.m_maximumSize, 0)) ||
           HasFlag(properties.m_behaviour, Behaviour::ExpandIfFull);
}

// Spawning and despawning both clear DelayedDespawning, which ends a pending
// delayed despawn. A despawn clears it before any culling, which may remove the
// instance.
void TvnPrefabPool::SetInstanceSpawnState(Position at, bool spawned) {
    PoolContent& content = m_poolContent[at.pool];
    const PoolProperties& properties = m_poolProperties[at.pool];
    InstanceState& state = content.m_instanceState[at.index];
    SceneObject* instance = content.m_instances[at.index].Get();
    if (spawned) {
        SetFlag(state, InstanceState::Spawned);
        // Written on every spawn, so reuse under CycleUsed goes by the latest spawn and not by
        // when the copy was made.
        content.m_birthTime[at.index] = NextBirthTicks();
        if (instance) instance->SetActive(true);
        ClearFlag(state, InstanceState::DelayedDespawning);
        return;
    }
    ClearFlag(state, InstanceState::Spawned);
    if (instance && !properties.m_keepObjectsEnabled) instance->SetActive(false);
    // Under ExternalOwnership the instance stays under its current parent; otherwise it returns to
    // the pool's object and no longer goes down with a foreign parent.
    if (instance && !HasFlag(properties.m_behaviour, Behaviour::ExternalOwnership)) instance->SetParent(&Object(), true);
    ClearFlag(state, InstanceState::DelayedDespawning);
    // While Culling is set a delayed cull is already pending, and a further despawn must not start
    // another.
    if (HasFlag(properties.m_behaviour, Behaviour::AutomaticCulling) &&
        !HasFlag(content.m_poolState, PoolState::Culling) && IsInstanceCullingRequired(at.pool)) {
        if (properties.m_cullDelay != 0)
            StartRoutine(DelayedCull(content.m_serial));
        else
            CullExcessiveInstances(at.pool);
    }
}

bool TvnPrefabPool::Despawn(SceneObject* instance, float despawnDelay) {
    // False means that the instance is null or not in a pool here. Despawning an instance that is
    // already free succeeds.
    auto at = Locate(instance);
    return at && DespawnAt(*at, despawnDelay);
}

bool TvnPrefabPool::Despawn(PoolIdentifier id, SceneObject* instance, float despawnDelay) {
    // Under OnFirstUse this check may fill the pool. An instance that belongs to a different pool
    // is refused.
    if (!IsPrefabPoolPrepared(id)) return false;
    auto at = Locate(instance);
    return at && at->pool == static_cast<std::size_t>(id.Index) && DespawnAt(*at, despawnDelay);
}

bool TvnPrefabPool::DespawnAt(Position at, float despawnDelay) {
    // With a delay, true means that the despawn has been scheduled. A negative delay also takes
    // this path, but the routine's first comparison is then already met and no frame is waited
    // for.
    if (despawnDelay != 0)
        StartRoutine(DelayedDespawn(Handle<SceneObject>(m_poolContent[at.pool].m_instances[at.index].Get()), despawnDelay));
    else
        SetInstanceSpawnState(at, false);
    return true;
}

// The instance is found again every frame, since culling may have moved it. It
// is despawned only while its DelayedDespawning flag still stands, also in the
// frame the delay runs out.
Routine TvnPrefabPool::DelayedDespawn(Handle<SceneObject> instance, float despawnDelay) {
    if (auto at = Locate(instance.Get()))
        SetFlag(m_poolContent[at->pool].m_instanceState[at->index], InstanceState::DelayedDespawning);
    float counter = 0;
    while (true) {
        auto at = Locate(instance.Get());
        // A new spawn clears the flag, so an instance handed out again is not taken away by the
        // old delay. With delays of 2 s and 0.5 s on one instance, the shorter one despawns it and
        // the longer finds the flag cleared.
        if (!at || !HasFlag(m_poolContent[at->pool].m_instanceState[at->index], InstanceState::DelayedDespawning))
            co_return;
        if (counter >= despawnDelay) {
            SetInstanceSpawnState(*at, false);
            co_return;
        }
        auto frame = LaterFrame();
        co_await frame;
        at = Locate(instance.Get());
        if (!at) co_return;
        // With a delay of 0.5 s and frames of 0.2 s the counter reads 0.2, 0.4 and 0.6, so the
        // despawn comes after the third frame.
        counter += FrameDelta(at->pool);
    }
}

// --- 5. Culling ---------------------------------------------------------------------------

bool TvnPrefabPool::IsInstanceCullingRequired(std::size_t pool) const {
    const PoolContent& content = m_poolContent[pool];
    const auto cullSize = static_cast<std::size_t>(std::max(m_poolProperties[pool].m_cullSize, 0));
    const auto spawned = std::count_if(content.m_instanceState.begin(), content.m_instanceState.end(),
                                       [](InstanceState s) { return HasFlag(s, InstanceState::Spawned); });
    // With a cull size of 5, a pool of 8 with 4 spawned needs culling. With 6 spawned it does not,
    // since removing the free ones could not bring it down to 5.
    return content.m_instances.size() > cullSize && static_cast<std::size_t>(spawned) <= cullSize;
}

// Removes free instances from the back until only m_cullSize remain.
void TvnPrefabPool::CullExcessiveInstances(std::size_t pool) {
    PoolContent& content = m_poolContent[pool];
    // Cleared before the early return, so that the flag is down on either path and a delayed cull
    // still waiting ends at its next check.
    ClearFlag(content.m_poolState, PoolState::Culling);
    const auto cullSize = static_cast<std::size_t>(std::max(m_poolProperties[pool].m_cullSize, 0));
    if (content.m_instances.size() <= cullSize) return;
    std::size_t excess = content.m_instances.size() - cullSize;
    // With 8 instances, a cull size of 5 and position 7 spawned, the excess of 3 is met by
    // removing 6, 5 and 4. The spawned instance then moves from 7 to 4.
    for (std::size_t i = content.m_instances.size(); i-- > 0 && excess > 0;) {
        if (HasFlag(content.m_instanceState[i], InstanceState::Spawned)) continue;
        RemoveInstance(pool, i);
        --excess;
    }
}

// A culling that is no longer required when its delay ends clears the Culling
// flag too, so that later despawns can cull again.
Routine TvnPrefabPool::DelayedCull(std::uint32_t serial) {
    if (auto pool = PoolBySerial(serial)) SetFlag(m_poolContent[*pool].m_poolState, PoolState::Culling);
    float counter = 0;
    while (true) {
        auto pool = PoolBySerial(serial);
        // CullPool or an undelayed cull may have done the work during the wait; the cleared flag
        // then ends this routine.
        if (!pool || !HasFlag(m_poolContent[*pool].m_poolState, PoolState::Culling)) co_return;
        // The delay is read anew on each pass, so a changed m_cullDelay applies to a cull already
        // waiting.
        if (counter >= m_poolProperties[*pool].m_cullDelay) {
            if (IsInstanceCullingRequired(*pool))
                CullExcessiveInstances(*pool);
            else
                ClearFlag(m_poolContent[*pool].m_poolState, PoolState::Culling);
            co_return;
        }
        auto frame = LaterFrame();
        co_await frame;
        pool = PoolBySerial(serial);
        if (!pool) co_return;
        counter += FrameDelta(*pool);
    }
}

// --- 6. Pool-wide operations ---------------------------------------------------------------

void TvnPrefabPool::ResetPool() {
    EnsureContent();
    for (std::size_t i = 0; i < m_poolContent.size(); ++i) ResetPool(PoolIdentifier{static_cast<std::int32_t>(i)});
}

// Forgetting a loaded template releases it; the next filling loads it again.
void TvnPrefabPool::ResetPool(PoolIdentifier id) {
    auto pool = Valid(id);
    if (!pool) return;
    PoolContent& content = m_poolContent[*pool];
    // One spawned instance is enough to leave the whole pool untouched, so DespawnPool has to come
    // first when a reset must take effect.
    if (std::any_of(content.m_instanceState.begin(), content.m_instanceState.end(),
                    [](InstanceState s) { return HasFlag(s, InstanceState::Spawned); }))
        return;
    for (const auto& instance : content.m_instances) {
        if (!instance) continue;
        m_objectLookup.erase(instance.Get());
        Destroy(instance.Get());
    }
    content.m_instances.clear();
    content.m_birthTime.clear();
    content.m_instanceState.clear();
    PoolProperties& properties = m_poolProperties[*pool];
    // A pool of source Prefab keeps its template, because nothing here could load it again.
    if (properties.m_poolSource == Source::Resource || properties.m_poolSource == Source::AssetBundle)
        properties.m_prefab = Template();
    // Under OnFirstUse the next Spawn fills the pool again; under the other settings
    // InitialisePool has to be called first.
    ClearFlag(content.m_poolState, PoolState::Initialised);
}

void TvnPrefabPool::CullPool() {
    EnsureContent();
    for (std::size_t i = 0; i < m_poolContent.size(); ++i) CullPool(PoolIdentifier{static_cast<std::int32_t>(i)});
}

void TvnPrefabPool::CullPool(PoolIdentifier id) {
    auto pool = Valid(id);
    // Culls at once, whether or not AutomaticCulling is set and without regard to m_cullDelay.
    if (pool && IsInstanceCullingRequired(*pool)) CullExcessiveInstances(*pool);
}

void TvnPrefabPool::DespawnPool() {
    EnsureContent();
    for (std::size_t i = 0; i < m_poolContent.size(); ++i) DespawnPool(PoolIdentifier{static_cast<std::int32_t>(i)});
}

// Instances are gathered first: a despawn may cull, which moves the others.
void TvnPrefabPool::DespawnPool(PoolIdentifier id) {
    auto pool = Valid(id);
    if (!pool) return;
    std::vector<Handle<SceneObject>> spawned;
    const PoolContent& content = m_poolContent[*pool];
    for (std::size_t i = 0; i < content.m_instances.size(); ++i)
        if (HasFlag(content.m_instanceState[i], InstanceState::Spawned)) spawned.push_back(content.m_instances[i]);
    // An instance that a cull has destroyed since the gathering is no longer found and is passed
    // over. Pending delayed despawns end here too, as their flag is cleared.
    for (const auto& instance : spawned)
        if (auto at = Locate(instance.Get())) SetInstanceSpawnState(*at, false);
}

// The instances that survive the cull go with the pool; the pools behind it
// move up one position, and their identifiers and packed positions with them.
void TvnPrefabPool::DeletePool(PoolIdentifier id) {
    auto pool = Valid(id);
    if (!pool) return;
    const std::string templateName = m_poolProperties[*pool].m_prefab.Name();
    // Destroys at most one child, the first that bears the template's name. Instances are named
    // with a "(via ...)" ending and so differ from it.
    for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
        if (Object().GetChild(i)->Name() != templateName) continue;
        Destroy(Object().GetChild(i));
        break;
    }
    DespawnPool(id);
    CullPool(id);
    // From the back, no later instance has to be registered again. After this no lookup entry for
    // a live instance names the pool.
    for (std::size_t i = m_poolContent[*pool].m_instances.size(); i-- > 0;) RemoveInstance(*pool, i);
    m_poolProperties.erase(m_poolProperties.begin() + static_cast<std::ptrdiff_t>(*pool));
    m_poolContent.erase(m_poolContent.begin() + static_cast<std::ptrdiff_t>(*pool));
    // After pool 1 of 4 is deleted, pools 2 and 3 become 1 and 2, and an instance packed as 131077
    // becomes 65541. Identifiers kept by callers are not adjusted, whereas routines go by the
    // unchanged serial.
    for (std::size_t p = *pool; p < m_poolContent.size(); ++p) {
        m_poolContent[p].m_identifier.Index = static_cast<std::int32_t>(p);
        for (std::size_t i = 0; i < m_poolContent[p].m_instances.size(); ++i) Register(p, i);
    }
}

std::optional<PoolIdentifier> TvnPrefabPool::AddPool(PoolProperties properties) {
    EnsureContent();
    // The limit keeps the pool's position within the upper 16 bits of a packed position.
    if (m_poolProperties.size() >= MaximumCount) {
        Log::Error("PrefabPool::AddPool - Too many pools on " + Object().Name());
        return std::nullopt;
    }
    m_poolProperties.push_back(std::move(properties));
    EnsureContent();
    const std::size_t pool = m_poolContent.size() - 1;
    // Runs whatever m_initialisationPoint says. The identifier is returned even when the pool
    // could not be filled yet, as with an asset bundle still loading.
    InitialisePoolContent(pool);
    return PoolIdentifier{static_cast<std::int32_t>(pool)};
}
