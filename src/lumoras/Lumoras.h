#pragma once
// The entry point of the asset delivery library: one component per app
// that accepts typed load requests, queues them by priority, starts at most
// `maxLoaders` at a time through request updaters, and once per frame
// advances every running library routine.
//
//     auto request = Lumoras::Load_AssetBundle<std::string>("gamedata/draw1");
//     co_await request->Wait();
//     if (request->isError()) Log::Warning(request->error); else Use(request->dataT);
//
// A request waits in `pending` until the next frame (so the caller may still
// configure it), is validated into `queue`, gets an updater when a slot is
// free, and is done exactly when waiting on it ends. Requests sharing a
// global id share one load: the first loads, the others copy its result.
//
// Sections: 1. entry point and configuration  2. requests  3. per-frame
// cycle  4. file services (compression, scramble)

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "lumoras/LM_AssetT.h"
#include "lumoras/LM_Cache.h"
#include "lumoras/LM_Config.h"
#include "lumoras/LM_Group.h"

class LM_AssetUpdater;
class LM_Routine;

class Lumoras : public Component {
public:
    // --- 1. Entry point and configuration ------------------------------------------------
    Lumoras() = default;
    explicit Lumoras(LM_Config configured) : configured_(std::move(configured)) {}
    ~Lumoras() override;

    // The single instance, created on a surviving object "~Lumoras" when
    // none exists; null when no engine runs. Made while a scene is built, it
    // takes requests and configuration at once and runs them from the first
    // frame after the build.
    static Lumoras* Api();
    // Makes config active; with applyAssetUpdater, its base paths become the
    // ones every updater uses.
    void SetConfig(const LM_Config& value, bool applyAssetUpdater);

    // --- 2. Requests -----------------------------------------------------------------------
    template <class T> std::shared_ptr<LM_AssetT<T>> Load(std::string assetId, LM_AssetLocation location);

    template <class T> static std::shared_ptr<LM_AssetT<T>> Load_Resources(const std::string& id) {
        return Static<T>(id, LM_AssetLocation::Resources);
    }
    template <class T> static std::shared_ptr<LM_AssetT<T>> Load_StreamingAssets(const std::string& id) {
        return Static<T>(id, LM_AssetLocation::StreamingAssets);
    }
    template <class T> static std::shared_ptr<LM_AssetT<T>> Load_Local(const std::string& id) {
        return Static<T>(id, LM_AssetLocation::Local);
    }
    template <class T> static std::shared_ptr<LM_AssetT<T>> Load_AssetBundle(const std::string& id) {
        return Static<T>(id, LM_AssetLocation::AssetBundle);
    }
    template <class T> static std::shared_ptr<LM_AssetT<T>> Load_Web(const std::string& id) {
        return Static<T>(id, LM_AssetLocation::Web);
    }
    template <class T> static std::shared_ptr<LM_AssetT<T>> Load_WebCache(const std::string& id) {
        return Static<T>(id, LM_AssetLocation::WebCache);
    }
    template <class T> static std::shared_ptr<LM_AssetT<T>> Load_UpdatableResources(const std::string& id) {
        return Static<T>(id, LM_AssetLocation::Updatable_Resources);
    }
    template <class T> static std::shared_ptr<LM_AssetT<T>> Load_UpdatableStreamingAssets(const std::string& id) {
        return Static<T>(id, LM_AssetLocation::Updatable_StreamingAsset);
    }

    template <class T> using OnComplete = typename LM_Event<const T&>::Function;
    using OnError = LM_Event<const std::string&>::Function;
    template <class T> static std::shared_ptr<LM_AssetT<T>> Load(const std::string& id, LM_AssetLocation location,
                                                                 OnComplete<T> onComplete, OnError onError);
    template <class T>
    static std::shared_ptr<LM_AssetT<T>> Load_Resources(const std::string& id, OnComplete<T> c, OnError e) {
        return Load<T>(id, LM_AssetLocation::Resources, std::move(c), std::move(e));
    }
    template <class T>
    static std::shared_ptr<LM_AssetT<T>> Load_StreamingAssets(const std::string& id, OnComplete<T> c, OnError e) {
        return Load<T>(id, LM_AssetLocation::StreamingAssets, std::move(c), std::move(e));
    }
    template <class T>
    static std::shared_ptr<LM_AssetT<T>> Load_Web(const std::string& id, OnComplete<T> c, OnError e) {
        return Load<T>(id, LM_AssetLocation::Web, std::move(c), std::move(e));
    }
    template <class T>
    static std::shared_ptr<LM_AssetT<T>> Load_AssetBundle(const std::string& id, OnComplete<T> c, OnError e) {
        return Load<T>(id, LM_AssetLocation::AssetBundle, std::move(c), std::move(e));
    }

    // The finished request stored under a global id, if it has type T.
    template <class T> std::shared_ptr<LM_AssetT<T>> GetAsset(const std::string& globalId) const {
        auto found = map.find(globalId);
        return found == map.end() ? nullptr : std::dynamic_pointer_cast<LM_AssetT<T>>(found->second);
    }
    // The loaded object of that request, or nothing.
    template <class T> std::optional<T> GetLoadedData(const std::string& globalId) const {
        auto found = map.find(globalId);
        if (found == map.end()) return std::nullopt;
        const T* data = std::any_cast<T>(&found->second->loadedData);
        return data ? std::optional<T>(*data) : std::nullopt;
    }

    // True for ids that start with "file://", "http://", "https://" or "jar:".
    static bool IsAbsoluteURL(const std::string& url);
    std::string getDebugListString() const;
    void DebugList() const;

    // --- 3. Per-frame cycle -----------------------------------------------------------------
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    // One cycle of the frame; Update runs it while the component is enabled.
    void Cycle();
    // Advances each listed routine by one step (or retries its start); a
    // routine ended but still listed is reported, not run.
    static void StepRoutines();

    // Enables the library's information lines (decompression times, cache cleaning).
    static bool LOG_ENABLE;
    // Every library routine that has been started and not ended.
    static std::vector<std::shared_ptr<LM_Routine>> routines;

    LM_Config config;
    std::vector<std::shared_ptr<LM_AssetUpdater>> loadingList;
    std::map<std::string, std::shared_ptr<LM_Asset>> map;
    std::map<std::string, std::vector<std::shared_ptr<LM_Asset>>> loadingGlobalIds;
    LM_Cache loadedCache{"LM.Cache", 100};
    std::vector<std::shared_ptr<LM_Asset>> pending;
    std::vector<std::shared_ptr<LM_Asset>> queue;
    std::vector<std::shared_ptr<LM_AssetUpdater>> updateList;

    // --- 4. File services -----------------------------------------------------------------
    // Compresses the file src into output (created or replaced).
    static bool Compress(const std::string& src, const std::string& output);
    // Decompresses src into output unless this frame's decompression has
    // been used: then it does nothing and returns false, and the caller tries
    // again in a later frame. Decompression runs on the main thread, so at
    // most one file is decompressed per frame across the library. A true
    // result only says the attempt was made: a corrupt or missing src leaves
    // no output file, which is how callers detect the failure.
    static bool DeCompress(const std::string& src, const std::string& output);
    // Scrambles or unscrambles data in place: the first min(size, key bytes,
    // 1024) bytes are XORed with the key's UTF-8 bytes, after every "\" and
    // "/" of the key has become "-". The key is not repeated; an empty key
    // changes nothing; applying the same key twice restores the data.
    static void Crypt(std::vector<std::uint8_t>& source, const std::string& key);
    // Set again at the start of every frame; cleared by DeCompress.
    static bool canDecompress;
    // Starts a frame for the library's per-frame rules.
    static void BeginFrame();

private:
    template <class T> static std::shared_ptr<LM_AssetT<T>> Static(const std::string& id, LM_AssetLocation location) {
        Lumoras* api = Api();
        return api ? api->Load<T>(id, location) : nullptr;
    }
    void AddRequest(const std::shared_ptr<LM_Asset>& request);
    void StepUpdateList();
    void StepLoadingList();
    void StartNewRequests();
    void CheckQueue();
    LM_GlobalId CheckGlobalId(const LM_Asset& request) const;
    static void Bridge(LM_Asset& request, const LM_Asset& source);

    std::optional<LM_Config> configured_;
    static Lumoras* _api;
    static std::uint64_t decompressFrame_;
    static std::uint64_t cycle_;
};

template <class T> std::shared_ptr<LM_AssetT<T>> Lumoras::Load(std::string assetId, LM_AssetLocation location) {
    std::replace(assetId.begin(), assetId.end(), '\\', '/');
    if (assetId.empty()) {
        Log::Warning("id to load should not be null or empty !");
        return nullptr;
    }
    auto request = std::make_shared<LM_AssetT<T>>(assetId, location);
    AddRequest(request);
    return request;
}

template <class T> std::shared_ptr<LM_AssetT<T>> Lumoras::Load(const std::string& id, LM_AssetLocation location,
                                                               OnComplete<T> onComplete, OnError onError) {
    auto request = Static<T>(id, location);
    if (request) request->Set_OnComplete(std::move(onComplete)).Set_OnError(std::move(onError));
    return request;
}
