/*
 * Turns load requests into running loads and finishes them, step by step, once per frame.
 * AddRequest puts a request in pending; CheckQueue moves it to queue once it may start, answers it
 * from map, or parks it in loadingGlobalIds behind a load with the same global id.
 * StartNewRequests wraps queued requests in updaters on loadingList. StepLoadingList files
 * finished results in map, answers the parked requests and hands updaters that have not ended to
 * updateList. The instance registered in _api drives this from Update, while the routine list and
 * the decompression flag are static and shared.
 */
#include "lumoras/Lumoras.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "lumoras/LM_AssetBundleManifest.h"
#include "lumoras/LM_AssetUpdater.h"
#include "lumoras/LM_Routine.h"
#include "lumoras/LZMA.h"

bool Lumoras::LOG_ENABLE = false;
bool Lumoras::canDecompress = true;
Lumoras* Lumoras::_api = nullptr;
std::uint64_t Lumoras::decompressFrame_ = 0;
std::uint64_t Lumoras::cycle_ = 0;
std::vector<std::shared_ptr<LM_Routine>> Lumoras::routines;

// --- 1. Entry point and configuration ----------------------------------------------------

Lumoras::~Lumoras() {
    // An instance turned away by Awake is destroyed too; the test keeps it from clearing the
    // registered one.
    if (_api == this) _api = nullptr;
}

Lumoras* Lumoras::Api() {
    if (!Engine::Current()) return nullptr;
    if (!_api) {
        // The entry point from the moment it exists: made while a scene is
        // built, it wakes only when the build ends, and what is asked of it
        // until then waits in pending for its first cycle.
        SceneObject* object = SceneObject::Create("~Lumoras");
        _api = object->AddComponent<Lumoras>();
        DontDestroyOnLoad(object);
    }
    return _api;
}

void Lumoras::SetConfig(const LM_Config& value, bool applyAssetUpdater) {
    config = value;
    LM_AssetBundleManifest::manifestTimeOut = config.manifestTimeOut;
    if (applyAssetUpdater && config.urlConfig) {
        // Normalise works on the updater's own copy, so the urlConfig passed in keeps its paths as
        // given. A null urlConfig leaves the updater's paths alone.
        LM_AssetUpdater::config = *config.urlConfig;
        LM_AssetUpdater::config.Normalise();
    }
}

bool Lumoras::IsAbsoluteURL(const std::string& url) {
    for (const char* scheme : {"file://", "http://", "https://", "jar:"})
        if (url.rfind(scheme, 0) == 0) return true;
    return false;
}

// Loads still in loadingList are not counted, so three zeros do not mean that the library is idle.
std::string Lumoras::getDebugListString() const {
    return "pending: " + std::to_string(pending.size()) + "  queue: " + std::to_string(queue.size()) +
           "  updateList: " + std::to_string(updateList.size());
}

void Lumoras::DebugList() const {
    Log::Info("Assetbundle:: ==== pending");
    for (const auto& request : pending) Log::Info(request->url());
    Log::Info("Assetbundle:: ==== queue");
    for (const auto& request : queue) Log::Info(request->url());
    Log::Info("Assetbundle:: ==== updateList");
    for (const auto& updater : updateList) Log::Info(updater->asset->url());
}

// --- 2. Requests ----------------------------------------------------------------------

void Lumoras::AddRequest(const std::shared_ptr<LM_Asset>& request) {
    if (LM_Log::ENABLE_LOG) request->CreateLog();
    pending.push_back(request);
    LM_Group::Add(request);
}

// --- 3. Per-frame cycle ------------------------------------------------------------------

// A second entry point destroys itself before its configuration can touch
// the base paths the first one set.
void Lumoras::Awake() {
    // Api() may have registered this very object before it woke, so only a different instance
    // makes this one the second.
    if (_api && _api != this) {
        Destroy(this);
        return;
    }
    _api = this;
    // A configuration set before the entry point woke stays.
    if (configured_)
        SetConfig(*configured_, true);
    else if (!config.urlConfig)
        config.urlConfig = std::make_shared<LM_URLConfig>(LM_AssetUpdater::config);
}

void Lumoras::OnDestroy() {
    if (_api == this) _api = nullptr;
}

void Lumoras::OnApplicationQuit() { LM_Log::Clear(); }

// The routine list is static, so a second instance running the cycle would advance each routine
// twice in a frame.
void Lumoras::Update() {
    if (_api == this) Cycle();
}

// The order matters: the two list steps come before StartNewRequests, so a slot they free is
// filled in the same cycle. An updater created there is first stepped by StepLoadingList in the
// next cycle.
void Lumoras::Cycle() {
    BeginFrame();
    StepUpdateList();
    StepLoadingList();
    StartNewRequests();
    StepRoutines();
    // Loads in flight are polled every frame; an idle library lets the loop sleep.
    const bool busy = !routines.empty() || !loadingList.empty() || !pending.empty() || !queue.empty() ||
                      !updateList.empty();
    if (busy) Engine::Current()->RequestFrame();
}

void Lumoras::StepUpdateList() {
    // Walking from the back lets an entry be erased without shifting those not yet visited.
    for (std::size_t i = updateList.size(); i-- > 0;) {
        const auto updater = updateList[i];
        if (updater->ended) {
            updateList.erase(updateList.begin() + i);
        } else if (updater->loaderChanged) {
            // Cleared before Load, so that a change of loader made during the call is still
            // noticed in the next cycle.
            updater->loaderChanged = false;
            updater->loader->Load();
        }
    }
}

void Lumoras::StepLoadingList() {
    for (std::size_t i = loadingList.size(); i-- > 0;) {
        // A copy of the pointer, not a reference: it keeps the updater, and the asset that request
        // refers to, alive after the list entry is erased.
        const auto updater = loadingList[i];
        const auto& request = updater->asset;
        if (request->isComplete()) {
            if (!request->globalId.empty()) {
                if (auto waiting = loadingGlobalIds.find(request->globalId); waiting != loadingGlobalIds.end()) {
                    for (const auto& other : waiting->second) {
                        if (other == request)
                            Log::Warning("Should not add self to loadingGlobalIds list!");
                        else
                            Bridge(*other, *request);
                    }
                    loadingGlobalIds.erase(waiting);
                }
                // The first result stored under an id stays. A later request with the same id and
                // another type or asset is logged by the check and not stored.
                if (CheckGlobalId(*request) == LM_GlobalId::NotFound) map[request->globalId] = request;
            }
            loadingList.erase(loadingList.begin() + i);
            // An updater that goes on after its request is complete still counts against
            // maxLoaders until it has ended.
            if (!updater->ended) updateList.push_back(updater);
        } else if (request->isError()) {
            // Requests waiting on a failed load fail with its error rather than wait for ever.
            if (auto waiting = loadingGlobalIds.find(request->globalId); waiting != loadingGlobalIds.end()) {
                const auto others = std::move(waiting->second);
                // The waiting list is taken out of the map before anyone is told, so changes to
                // loadingGlobalIds made during Fail cannot disturb the loop.
                loadingGlobalIds.erase(waiting);
                for (const auto& other : others) {
                    if (other == request) continue;
                    other->Start();
                    other->Fail(request->error);
                }
            }
            loadingList.erase(loadingList.begin() + i);
        } else {
            // Status 0 means not started. The loader check follows in the same pass, so a loader
            // set by StartLoad begins loading without waiting a frame.
            if (updater->status == 0) updater->StartLoad();
            if (updater->loaderChanged) {
                updater->loaderChanged = false;
                updater->loader->Load();
            }
        }
    }
}

void Lumoras::StartNewRequests() {
    // With maxLoaders 4, one updater in updateList and two in loadingList, one slot is free. Zero
    // or less sets no overall limit but starts at most 10 requests per cycle. When no slot is
    // free, CheckQueue does not run either, and pending requests stay where they are.
    int free = config.maxLoaders <= 0 ? 10 : config.maxLoaders - int(updateList.size() + loadingList.size());
    if (free <= 0) return;
    CheckQueue();
    while (free > 0 && !queue.empty()) {
        // CheckQueue sorts by ascending priority, so the back holds the highest.
        auto request = queue.back();
        queue.pop_back();
        request->validated = true;
        loadingList.push_back(std::make_shared<LM_AssetUpdater>(request));
        --free;
    }
}

void Lumoras::CheckQueue() {
    const double now = Time::RealTimeSinceStart();
    bool moved = false;
    // The backward walk queues the newest request first. With A, B and C pending at equal
    // priority, the queue becomes C, B, A, and since starts are taken from the back, A goes first.
    for (std::size_t i = pending.size(); i-- > 0;) {
        const auto request = pending[i];
        if (request->stLoadTime > now) {
            Log::Warning("wait! " + std::to_string(request->stLoadTime) + " > " + std::to_string(now));
            continue;
        }
        if (!request->canStart()) continue;
        pending.erase(pending.begin() + i);
        moved = true;
        // The reference stays valid after the erase above because request holds its own share of
        // the asset.
        const std::string& id = request->globalId;
        if (id.empty()) {
            queue.push_back(request);
        } else if (auto stored = map.find(id); stored != map.end()) {
            // Only a request for the same asset and type takes the stored
            // result; any other loads on its own (the check logs the clash).
            if (CheckGlobalId(*request) == LM_GlobalId::Valid)
                Bridge(*request, *stored->second);
            else
                queue.push_back(request);
        } else if (auto running = loadingGlobalIds.find(id); running != loadingGlobalIds.end()) {
            running->second.push_back(request);
        } else {
            // Creates an empty waiting list, which marks the id as being loaded; later requests
            // with that id join it instead of the queue.
            loadingGlobalIds[id];
            queue.push_back(request);
        }
    }
    if (moved) {
        // Each priority is found once: a cached bundle's costs a file lookup.
        std::vector<std::pair<std::int32_t, std::shared_ptr<LM_Asset>>> keyed;
        // std::move is only a cast here, so priority() still sees a whole pointer. Until the loop
        // below puts them back, the queue holds emptied pointers.
        for (auto& request : queue) keyed.emplace_back(request->priority(), std::move(request));
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t k = 0; k < keyed.size(); ++k) queue[k] = std::move(keyed[k].second);
    }
    // A result may have been stored since a request was queued; such a request is answered here
    // without using a slot.
    for (std::size_t i = queue.size(); i-- > 0;) {
        const auto request = queue[i];
        if (CheckGlobalId(*request) != LM_GlobalId::Valid) continue;
        queue.erase(queue.begin() + i);
        Bridge(*request, *map.at(request->globalId));
    }
}

// Valid means that type and asset id both match the stored request, so map.at() on that id cannot
// fail. A clash is logged at each call, which for a queued request can mean once per cycle.
LM_GlobalId Lumoras::CheckGlobalId(const LM_Asset& request) const {
    if (request.globalId.empty()) return LM_GlobalId::None;
    auto stored = map.find(request.globalId);
    if (stored == map.end()) return LM_GlobalId::NotFound;
    const LM_Asset& other = *stored->second;
    if (other.typeT == request.typeT && other.assetId == request.assetId) return LM_GlobalId::Valid;
    Log::Warning("Duplicated globalId <" + request.globalId + "> found with \n" + other.typeName() +
                 " url=" + other.assetId + request.typeName() + " url=" + request.assetId);
    return LM_GlobalId::Invalid;
}

// The bridged request never loads: it takes the source's download, error,
// weights and result.
void Lumoras::Bridge(LM_Asset& request, const LM_Asset& source) {
    request.www = source.www;
    request.error = source.error;
    request.SetSelfWeights(source.selfLoaded(), source.selfTotal());
    request.Start();
    // Comes last, so whatever completion sets off already finds the download, error and weights in
    // place.
    request.Complete(source.loadedData);
}

void Lumoras::StepRoutines() {
    ++cycle_;
    // A step may start or end routines and so change the list. The copy keeps the loop valid, and
    // a routine added meanwhile waits for the next cycle.
    const std::vector<std::shared_ptr<LM_Routine>> copy = routines;
    for (const auto& routine : copy) {
        if (routine->ended()) {
            // False means the routine left the list after the copy was taken, for example ended by
            // one stepped before it.
            const bool listed = std::find(routines.begin(), routines.end(), routine) != routines.end();
            Log::Warning(std::to_string(cycle_) + " Something wrong ! " + routine->ToString() +
                         ": contains=" + (listed ? "True" : "False"));
        } else if (routine->willStart()) {
            routine->StartRoutine();
        } else if (routine->started()) {
            routine->Update();
        }
    }
}

// --- 4. File services ------------------------------------------------------------------

void Lumoras::BeginFrame() {
    canDecompress = true;
    decompressFrame_ = Time::FrameCount();
}

bool Lumoras::Compress(const std::string& src, const std::string& output) { return LZMA::CompressFile(src, output); }

bool Lumoras::DeCompress(const std::string& src, const std::string& output) {
    // The flag is renewed once the frame has moved on, even before the
    // per-frame cycle has run in that frame.
    if (Time::FrameCount() != decompressFrame_) BeginFrame();
    if (!canDecompress) return false;
    // Used up before the attempt, so a failed decompression also costs the frame's turn.
    canDecompress = false;
    std::string error;
    if (!LZMA::DecompressFile(src, output, &error)) Log::Warning("Decompress " + src + ": " + error);
    return true;
}

void Lumoras::Crypt(std::vector<std::uint8_t>& source, const std::string& key) {
    if (key.empty()) return;
    std::string k = key;
    std::replace(k.begin(), k.end(), '\\', '-');
    std::replace(k.begin(), k.end(), '/', '-');
    // For five bytes of data and the key "a/b", n is 3: the first three bytes are XORed with "a-b"
    // and the last two stay as they are.
    const std::size_t n = std::min({source.size(), k.size(), std::size_t(1024)});
    for (std::size_t i = 0; i < n; ++i) source[i] ^= static_cast<std::uint8_t>(k[i]);
}
