/*
 * Drives a pool manager through its public calls and checks what callers can observe: the pointer
 * a spawn returns, the state and parent of an instance, the pool's count and the log. A test
 * describes its pools, starts them and gets an identifier that names a pool by its index. Spawning
 * and despawning then move instances between free and spawned, while running frames lets delays,
 * culling and destruction take effect. Spawn may answer null, so the tests compare pointers before
 * relying on them.
 */
#include <vector>

#include "PoolFixture.h"
#include "engine/core/LogCapture.h"
#include "runtime/ResourceTemplates.h"

// Index: growth and cycling, despawning, delayed despawn, culling, filling and
// sources, pool-wide operations, start-up checks

namespace {
// --- growth and cycling --------------------------------------------------------------

TEST_F(PoolTest, FullCyclingPoolHandsOutItsOldestSpawnsInTurn) {
    // Size and maximum are both 3, so the fourth spawn finds nothing free and takes back the
    // oldest. A reused instance becomes the newest: spawns 4 to 7 give positions 0, 1, 2 and 0
    // again, and the count stays at 3.
    auto id = StartWith(Props(3, 3, Behaviour::CycleUsed));
    std::vector<SceneObject*> spawned;
    for (int i = 0; i < 3; ++i) spawned.push_back(pools->Spawn(id));
    EXPECT_EQ(pools->Spawn(id), spawned[0]);
    EXPECT_EQ(pools->Spawn(id), spawned[1]);
    EXPECT_EQ(pools->Spawn(id), spawned[2]);
    EXPECT_EQ(pools->Spawn(id), spawned[0]);
    EXPECT_EQ(Count(id), 3u);
}

TEST_F(PoolTest, FullPoolWithoutCyclingGivesNothing) {
    // Without a behaviour flag a full pool answers null, so a caller has to check the result.
    auto id = StartWith(Props(3, 3));
    for (int i = 0; i < 3; ++i) ASSERT_NE(pools->Spawn(id), nullptr);
    EXPECT_EQ(pools->Spawn(id), nullptr);
}

TEST_F(PoolTest, PoolGrowsSilentlyUpToItsMaximum) {
    LogCapture log;
    // Starts with 1 instance and may reach 5. Spawns 2 to 5 grow the pool without a log line; the
    // sixth would pass the maximum and gives null.
    auto id = StartWith(Props(1, 5));
    std::vector<SceneObject*> spawned;
    for (int i = 0; i < 5; ++i) spawned.push_back(pools->Spawn(id));
    EXPECT_EQ(Count(id), 5u);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(pools->Spawn(id), nullptr);
    for (auto* instance : spawned) EXPECT_NE(instance, nullptr);
}

TEST_F(PoolTest, ExpandIfFullGrowsPastTheMaximumWithAnErrorPerGrowth) {
    LogCapture log;
    auto id = StartWith(Props(2, 2, Behaviour::ExpandIfFull));
    pools->Spawn(id);
    pools->Spawn(id);
    // The first two spawns used the pool up. Each further one adds a single instance beyond the
    // maximum, 2 to 3 and 3 to 4, and logs one error, which is why the lines are counted and not
    // just searched.
    EXPECT_NE(pools->Spawn(id), nullptr);
    EXPECT_NE(pools->Spawn(id), nullptr);
    EXPECT_EQ(Count(id), 4u);
    int growths = 0;
    for (const auto& line : log.Lines())
        growths += line.level == LogLevel::Error && line.text == "PrefabPool::Spawn - Increasing a pool: Card";
    EXPECT_EQ(growths, 2);
}

TEST_F(PoolTest, FreeInstancesAreNamedInactiveChildrenOfThePool) {
    auto id = StartWith(Props(2, 2));
    // Both instances already exist before a spawn, because starting the pool fills it to its
    // initial size.
    ASSERT_EQ(holder->ChildCount(), 2u);
    EXPECT_EQ(holder->GetChild(0)->Name(), "CardPrefab (via 'Pools')");
    EXPECT_FALSE(holder->GetChild(0)->ActiveSelf());
    SceneObject* card = pools->Spawn(id);
    EXPECT_TRUE(card->ActiveSelf());
    EXPECT_EQ(pools->GetState(card), SpawnState::Spawned);
}

TEST_F(PoolTest, PoolNamesMatchIgnoringCase) {
    StartWith(Props(1, 1));
    // The result is an optional: an unknown name gives an empty one, so it is tested before it is
    // dereferenced.
    ASSERT_TRUE(pools->GetPool("cardprefab"));
    EXPECT_EQ(pools->GetPool("CARDPREFAB")->Index, 0);
    EXPECT_FALSE(pools->GetPool("ScoreFx"));
}

// --- despawning --------------------------------------------------------------------

TEST_F(PoolTest, DespawnReturnsTheInstanceUnderThePool) {
    auto id = StartWith(Props(1, 1));
    SceneObject* elsewhere = SceneObject::Create("Table");
    SceneObject* card = pools->Spawn(id);
    // Moved out of the pool first, so that the despawn has to bring it back and the parent check
    // means something.
    card->SetParent(elsewhere);
    EXPECT_TRUE(pools->Despawn(card));
    EXPECT_EQ(card->Parent(), holder);
    EXPECT_FALSE(card->ActiveSelf());
    EXPECT_EQ(pools->GetState(card), SpawnState::Despawned);
    // The maximum is 1, so this can only succeed if the despawn really freed the same card.
    EXPECT_EQ(pools->Spawn(id), card);
}

TEST_F(PoolTest, ExternalOwnershipLeavesADespawnedInstanceWhereItIs) {
    auto id = StartWith(Props(1, 1, Behaviour::ExternalOwnership));
    SceneObject* elsewhere = SceneObject::Create("Table");
    SceneObject* card = pools->Spawn(id);
    card->SetParent(elsewhere);
    // The card is still freed for reuse under this flag; only the move back under the holder is
    // left out.
    pools->Despawn(card);
    EXPECT_EQ(card->Parent(), elsewhere);
}

TEST_F(PoolTest, ObjectsThePoolDidNotCreateAreRefused) {
    auto id = StartWith(Props(1, 1));
    pools->AddPool(Props(1, 1, Behaviour::None, "ScoreFx"));
    SceneObject* stranger = SceneObject::Create("Stranger");
    SceneObject* card = pools->Spawn(id);
    EXPECT_FALSE(pools->Despawn(stranger));
    EXPECT_FALSE(pools->Despawn(nullptr));
    EXPECT_EQ(pools->GetState(stranger), SpawnState::Unknown);
    // With an identifier only that pool is searched. The card is unknown to ScoreFx but stays
    // spawned in its own pool, so a refused despawn changes nothing.
    EXPECT_FALSE(pools->Despawn(*pools->GetPool("ScoreFx"), card)) << "belongs to another pool";
    EXPECT_EQ(pools->GetState(*pools->GetPool("ScoreFx"), card), SpawnState::Unknown);
    EXPECT_EQ(pools->GetState(card), SpawnState::Spawned);
    // Only indices 0 and 1 exist here; an index out of range is refused before it is used.
    EXPECT_FALSE(pools->Despawn(PoolIdentifier{7}, card)) << "no such pool";
}

TEST_F(PoolTest, InstanceDestroyedElsewhereLeavesThePool) {
    auto id = StartWith(Props(2, 2));
    SceneObject* elsewhere = SceneObject::Create("Table");
    SceneObject* card = pools->Spawn(id);
    card->SetParent(elsewhere);
    // The card is a child of the table and dies with it, so the card pointer must not be used
    // after this frame.
    Destroy(elsewhere);
    Frames(1);
    SceneObject* first = pools->Spawn(id);
    SceneObject* second = pools->Spawn(id);
    EXPECT_NE(first, nullptr);
    EXPECT_NE(second, nullptr);
    // The maximum is 2 and one instance is gone. Two different spawns succeed only if the pool has
    // dropped the dead entry and filled its place; otherwise the second would be null or a dead
    // pointer.
    EXPECT_NE(first, second);
    EXPECT_EQ(Count(id), 2u);
}

// --- delayed despawn -----------------------------------------------------------------

TEST_F(PoolTest, DelayedDespawnTakesEffectAfterTheDelay) {
    auto id = StartWith(Props(1, 1));
    SceneObject* card = pools->Spawn(id);
    // The result says that the request was accepted, not that the card is free yet. Half a second
    // is 30 frames: after 20 the card is still out, after 40 it is back.
    EXPECT_TRUE(pools->Despawn(card, 0.5f));
    Frames(20);
    EXPECT_EQ(pools->GetState(card), SpawnState::Spawned);
    Frames(20);
    EXPECT_EQ(pools->GetState(card), SpawnState::Despawned);
}

TEST_F(PoolTest, RespawnCancelsAPendingDelayedDespawn) {
    auto id = StartWith(Props(1, 1, Behaviour::CycleUsed));
    SceneObject* card = pools->Spawn(id);
    pools->Despawn(card, 0.5f);
    Frames(10);
    // With cycling and a maximum of 1, this spawn has to reuse the very card whose despawn is
    // pending.
    EXPECT_EQ(pools->Spawn(id), card);
    // Together 70 frames pass, well beyond the 30 of the delay, so a request that survived the
    // respawn would have freed the card by now.
    Frames(60);
    EXPECT_EQ(pools->GetState(card), SpawnState::Spawned);
}

TEST_F(PoolTest, RespawnInTheFrameTheDelayRunsOutStillCancels) {
    auto id = StartWith(Props(1, 1, Behaviour::CycleUsed));
    auto* hook = holder->AddComponent<UpdateHook>();
    Frames(1);
    SceneObject* card = pools->Spawn(id);
    // Shorter than one frame, so the wait is already over when the next frame comes. The hook
    // respawns the card in that same frame, and the routine, resuming later, has to notice that
    // its request is out of date.
    pools->Despawn(card, 0.001f);
    hook->action = [&] { pools->Spawn(id); };  // runs before the routine resumes
    Frames(2);
    EXPECT_EQ(pools->GetState(card), SpawnState::Spawned);
}

// --- culling -------------------------------------------------------------------------

class CullingTest : public PoolTest, public ::testing::WithParamInterface<float> {
protected:
    PoolIdentifier id;
    std::vector<SceneObject*> cards;

    void SetUp() override {
        PoolProperties p = Props(5, 5, Behaviour::AutomaticCulling);
        p.m_cullSize = 2;
        // The parameter is the culling delay in seconds, so the same checks cover culling without
        // a wait and after one.
        p.m_cullDelay = GetParam();
        id = StartWith(p);
        // Spawned in order, so cards[i] sits at position i; the position checks below rely on it.
        for (int i = 0; i < 5; ++i) cards.push_back(pools->Spawn(id));
    }
    // Frees positions 1 to 3; the last despawn leaves 2 spawned, which triggers culling.
    void FreeMiddle() {
        for (int i = 1; i <= 3; ++i) pools->Despawn(cards[i]);
    }
};

TEST_P(CullingTest, CullingKeepsCullSizeAndTheSpawnedInstancesBehindRemovedOnes) {
    FreeMiddle();
    if (GetParam() > 0) {
        // Half of the one-second delay: nothing may be removed yet. The 35 frames that follow
        // bring the total to 65, past the 60 of the delay.
        Frames(30);
        EXPECT_EQ(Count(id), 5u) << "a delayed culling waits";
        Frames(35);
    }
    // Run in both cases, since the undelayed one has skipped the waits above.
    Frames(1);
    EXPECT_EQ(Count(id), 2u);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(pools->GetState(cards[i]), SpawnState::Unknown);
    // Removing positions 1 to 3 shifts this card from 4 to 1. A position remembered from before
    // the culling would miss it or hit another entry.
    EXPECT_TRUE(pools->Despawn(cards[4])) << "moved up to position 1";
    EXPECT_EQ(pools->GetState(cards[4]), SpawnState::Despawned);
    EXPECT_TRUE(pools->Despawn(cards[0]));
    // The pool is already down to its cull size of 2, so freeing the last two cards removes
    // nothing more.
    EXPECT_EQ(Count(id), 2u);
}

INSTANTIATE_TEST_SUITE_P(AtOnceAndDelayed, CullingTest, ::testing::Values(0.0f, 1.0f));

TEST_F(PoolTest, DelayedCullingThatIsNoLongerNeededLetsLaterDespawnsCull) {
    PoolProperties p = Props(4, 4, Behaviour::AutomaticCulling);
    p.m_cullSize = 1;
    p.m_cullDelay = 0.5f;
    auto id = StartWith(p);
    std::vector<SceneObject*> cards;
    for (int i = 0; i < 4; ++i) cards.push_back(pools->Spawn(id));
    // Spawned instances drop from 4 to 1, which reaches the cull size and starts the half-second
    // wait.
    for (int i = 0; i < 3; ++i) pools->Despawn(cards[i]);
    pools->Spawn(id);
    pools->Spawn(id);  // two spawned again: no culling needed when the delay ends
    Frames(60);
    EXPECT_EQ(Count(id), 4u);
    // The first wait ended without removing anything. If it still counted as pending, this despawn
    // would start no new one and the count would stay at 4.
    pools->DespawnPool(id);
    Frames(60);
    EXPECT_EQ(Count(id), 1u);
}

// --- filling and sources ---------------------------------------------------------------

TEST_F(PoolTest, OnFirstUseFillsAtTheFirstSpawnAndOnDemandOnlyWhenAsked) {
    pools->m_initialisationPoint = InitialisationPoint::OnFirstUse;
    auto id = StartWith(Props(2, 2));
    // Starting the manager leaves the pool empty; the first spawn then fills it to its full
    // initial size of 2, not just with the one instance asked for.
    EXPECT_EQ(Count(id), 0u);
    EXPECT_NE(pools->Spawn(id), nullptr);
    EXPECT_EQ(Count(id), 2u);

    pools->m_initialisationPoint = InitialisationPoint::OnDemand;
    // Appended to the list directly, not through AddPool, which would fill it. The pool can be
    // found by name at once but has no instances.
    pools->m_poolProperties.push_back(Props(2, 2, Behaviour::None, "ScoreFx"));
    auto fx = *pools->GetPool("ScoreFx");
    // On demand, a spawn does not fill the pool as it does on first use; it gives null until
    // InitialisePool has run.
    EXPECT_EQ(pools->Spawn(fx), nullptr);
    EXPECT_FALSE(pools->AreAllPrefabPoolsPrepared());
    pools->InitialisePool(fx);
    EXPECT_TRUE(pools->AreAllPrefabPoolsPrepared());
    EXPECT_NE(pools->Spawn(fx), nullptr);
}

TEST_F(PoolTest, AddPoolFillsAtOnce) {
    pools->m_initialisationPoint = InitialisationPoint::OnDemand;
    Frames(1);
    // OnDemand is set, yet the pool has its 3 instances on return: adding a pool at run time does
    // not wait for the initialisation point.
    auto id = pools->AddPool(Props(3, 3, Behaviour::CycleUsed, "Sparkle"));
    ASSERT_TRUE(id);
    EXPECT_EQ(id->Index, 0);
    EXPECT_EQ(Count(*id), 3u);
}

TEST_F(PoolTest, ResourcePoolLoadsItsTemplateByNameAndReloadsAfterAReset) {
    ResourceTemplates::Instance().Add("fx/Spark", Template("Spark", [](SceneObject&) {}));
    // The template argument is empty on purpose; the pool has to find it under the path
    // "fx/Spark".
    auto id = StartWith(PoolProperties("Spark", Source::Resource, "fx/Spark", Template(), 1, 1, Behaviour::None));
    EXPECT_EQ(Count(id), 1u);
    pools->ResetPool(id);
    // A reset also drops the loaded template, so the next fill must look the path up again and the
    // entry must still be registered.
    EXPECT_FALSE(pools->m_poolProperties[0].m_prefab);
    pools->InitialisePool(id);
    EXPECT_NE(pools->Spawn(id), nullptr) << "filled again by name";
    // The registry is a single shared instance, so an entry left behind would be visible to later
    // tests.
    ResourceTemplates::Instance().Remove("fx/Spark");
}

TEST_F(PoolTest, PoolWithoutTemplateStaysUnfilledAndSilent) {
    LogCapture log;
    pools->m_initialisationPoint = InitialisationPoint::OnFirstUse;
    auto id = StartWith(PoolProperties("Gone", Source::Resource, "fx/Missing", Template(), 1, 1, Behaviour::None));
    // Drops what start-up logged, so that the check below covers the failed spawn alone.
    log.Clear();
    EXPECT_EQ(pools->Spawn(id), nullptr);
    EXPECT_FALSE(pools->IsPrefabPoolPrepared(id));
    EXPECT_TRUE(log.Lines().empty());
}

class FakeBundles : public PoolAssetLoader {
public:
    // Kept instead of called, so the test decides when loading ends. A second request would
    // replace the first one.
    Done pending;
    void LoadTemplate(const std::string&, Done done) override { pending = std::move(done); }
};

TEST_F(PoolTest, AssetBundlePoolFillsWhenItsLoaderDelivers) {
    auto loader = std::make_shared<FakeBundles>();
    // Must be set before the start, because that is when the pool asks its loader for the
    // template.
    pools->m_assetLoader = loader;
    auto id = StartWith(PoolProperties("Fx", Source::AssetBundle, "fx", Template(), 2, 2, Behaviour::None));
    EXPECT_FALSE(pools->IsPrefabPoolPrepared(id));
    ASSERT_TRUE(loader->pending);
    // Plays the loader finishing late. The checks come after another frame, so the fill need not
    // happen inside this call.
    loader->pending(Template("Fx", [](SceneObject&) {}));
    Frames(1);
    EXPECT_TRUE(pools->IsPrefabPoolPrepared(id));
    EXPECT_EQ(Count(id), 2u);
}

TEST_F(PoolTest, AssetBundlePoolWithoutLoaderStaysUnfilled) {
    LogCapture log;
    auto id = StartWith(PoolProperties("Fx", Source::AssetBundle, "fx", Template(), 2, 2, Behaviour::None));
    // A bundle pool with no loader counts as having no source, and start-up reports it once.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "There are 1 prefab pools with no assigned source on Pools"));
    Frames(2);
    EXPECT_EQ(pools->Spawn(id), nullptr);
}

TEST_F(PoolTest, ActiveForOneFrameShowsEveryInstanceForOneFrame) {
    auto id = StartWith(Props(2, 2, Behaviour::ActiveForOneFrame));
    EXPECT_TRUE(holder->GetChild(0)->ActiveSelf());
    // Spawned while the free instances are still being shown; the step that hides them after the
    // frame has to pass this one by.
    SceneObject* kept = pools->Spawn(id);
    Frames(1);
    EXPECT_FALSE(holder->GetChild(1)->ActiveSelf());
    EXPECT_TRUE(kept->ActiveSelf()) << "a spawned instance stays visible";
}

// --- pool-wide operations ---------------------------------------------------------------

TEST_F(PoolTest, ResetPoolWithASpawnedInstanceDoesNothing) {
    auto id = StartWith(Props(2, 2));
    SceneObject* card = pools->Spawn(id);
    // One instance is out, so the whole reset is refused and the free one stays too.
    pools->ResetPool(id);
    EXPECT_EQ(Count(id), 2u);
    pools->Despawn(card);
    pools->ResetPool(id);
    EXPECT_EQ(Count(id), 0u);
    EXPECT_EQ(pools->GetState(card), SpawnState::Unknown);
    pools->InitialisePool();
    // The identifier outlives the reset: only the instances went, not the pool or its place in the
    // list.
    EXPECT_EQ(Count(id), 2u) << "a prefab pool fills again";
}

TEST_F(PoolTest, DespawnPoolFreesEveryInstance) {
    auto id = StartWith(Props(3, 3));
    std::vector<SceneObject*> cards{pools->Spawn(id), pools->Spawn(id), pools->Spawn(id)};
    pools->DespawnPool();
    for (auto* card : cards) EXPECT_EQ(pools->GetState(card), SpawnState::Despawned);
}

TEST_F(PoolTest, DeletePoolMovesTheLaterPoolsUp) {
    StartWith(Props(1, 1));
    pools->AddPool(Props(1, 1, Behaviour::None, "ScoreFx"));
    auto fx = *pools->GetPool("ScoreFx");
    SceneObject* pop = pools->Spawn(fx);
    // ScoreFx had index 1 and moves to 0, so the identifier held in fx is stale from here on and
    // has to be fetched again by name.
    pools->DeletePool(*pools->GetPool("CardPrefab"));
    auto moved = pools->GetPool("ScoreFx");
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->Index, 0);
    // The pool's contents carry their own copy of the index, which has to be renumbered together
    // with the list.
    EXPECT_EQ(pools->PoolContents()[0].m_identifier.Index, 0);
    EXPECT_EQ(pools->GetState(pop), SpawnState::Spawned);
    EXPECT_TRUE(pools->Despawn(*moved, pop));
}

// --- start-up checks ---------------------------------------------------------------------

TEST_F(PoolTest, StartUpReportsPoolsWithAMaximumOfZero) {
    LogCapture log;
    pools->m_poolProperties.push_back(Props(0, 0));
    // This one may grow past its maximum, so 0 is no obstacle to it. Two pools have a maximum of
    // 0, but only 1 is reported.
    pools->m_poolProperties.push_back(Props(0, 0, Behaviour::ExpandIfFull, "Grows"));
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "There are 1 prefab pools with a maximum size of 0 on Pools"));
    EXPECT_FALSE(log.Contains("no assigned source"));
}
}  // namespace
