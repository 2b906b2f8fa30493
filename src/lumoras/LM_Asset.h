#pragma once
// One load request: what is asked for (an id, the locations to try, the
// requested type), how it is to be loaded (priority, base-path override,
// version hash, target texture, validator) and, through LM_Process, its
// status, weights, callbacks, error text and loaded object. The typed
// record callers hold is LM_AssetT<T>; this base is what loaders see.
//
// Configuration is refused once the request has left the queue
// (`validated`), with "Loader already started, can not change configuration!".
//
// Sections: 1. identity and configuration  2. start, completion, failure

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/render/PictureSize.h"
#include "lumoras/LM_AssetLocation.h"
#include "lumoras/LM_CustomURL.h"
#include "lumoras/LM_Hash128.h"
#include "lumoras/LM_Log.h"
#include "lumoras/LM_Process.h"

class Texture;
class WebRequest;

class LM_Asset : public LM_Process {
public:
    using Validator = std::function<bool(const LM_Asset&)>;

    // The default total weight of a request that names none: 10 KiB.
    static constexpr std::int32_t DefaultWeight = 10240;

    LM_Asset(std::string assetId, LM_AssetLocation location, std::type_index typeT, std::string typeName);

    // --- 1. Identity and configuration ------------------------------------------------
    // The queue priority: the set priority, plus 1000 when the request's
    // bundle is already in the download cache, so cached loads go first.
    std::int32_t priority() const { return _priority + (IsCached() ? 1000 : 0); }
    // An AssetBundle request whose group manifest has loaded and whose
    // bundle's cache file exists.
    bool IsCached() const;
    bool canStart() const { return !_validator || _validator(*this); }
    const std::string& url() const { return _url; }
    const std::string& typeName() const { return _typeName; }
    std::optional<std::string> ResultKey() const override { return localId.empty() ? assetId : localId; }
    std::string TypeName() const override { return "LM_AssetT<" + _typeName + ">"; }

    // Creates the request's log record and adds it to the shared list.
    void CreateLog();

    // Untyped forms of the configuration; LM_AssetT offers them chained.
    bool SetPriority(std::int32_t value);
    bool SetCustomURL(const LM_CustomURL& custom);
    bool SetValidator(Validator validator);
    bool SetHash128(const LM_Hash128& hash, bool isBundleType);
    void PreferWebContent() { preferLocalContent = false; }

    // A w x h texture for an image to be loaded into (opaque unless
    // transparent); refused after start, when it returns the current one.
    std::shared_ptr<Texture> CreateTargetTexture(bool transparent, int w, int h);
    std::shared_ptr<Texture> SetTargetTexture(std::shared_ptr<Texture> tex);

    // Set by the loader that serves the request.
    void SetBasePathAndUrl(const std::string& base, const std::string& finalUrl);

    // --- 2. Start, completion, failure ----------------------------------------------
    // Starts the process, sets the total weight (10240 when none was set),
    // status Download, and reports progress 0.
    void Start();
    // Checks the loaded object against the requested type and completes or
    // fails the request.
    virtual void Complete(const LM_Object& loaded) = 0;
    // Logs "Error loading <url>" (not for packaged resources) and fails.
    void Fail(const std::string& message);
    void SetSelfWeights(std::int32_t loaded, std::int32_t total);
    std::int32_t selfLoaded() const { return _wSelfLoaded; }
    std::int32_t selfTotal() const { return _wSelfTotal; }

    static std::int32_t INSTANCE_COUNT;

    bool validated = false;
    std::string globalId;
    std::string localId;
    bool preferLocalContent = true;
    std::int32_t retry = 0;
    std::int32_t maxRetry = 0;
    float timeOut = 0;
    float stLoadTime = 0;
    float createTime = 0;
    LM_AssetLocation location = LM_AssetLocation::Unknown;
    std::type_index typeT;
    std::string assetId;
    std::optional<LM_CustomURL> customURL;
    std::optional<LM_Hash128> hash128;
    std::shared_ptr<LM_Log> log;
    std::int32_t instanceIndex = 0;
    // The running or finished download, shared with requests for the same url.
    std::shared_ptr<WebRequest> www;
    std::string basePath;
    std::filesystem::file_time_type lastModification{};
    std::shared_ptr<Texture> tempTex;
    // The most a picture (a texture or an atlas's sprites) is decoded at; zero for whole.
    PictureSize pictureSize;

protected:
    // Logs the refusal when the request has already left the queue.
    bool Refused() const;
    // Weights full, progress 1, status Complete, untyped callbacks; false when
    // the request was not in progress (it is then left as it was).
    bool CompleteProcess(const LM_Object& data);

    std::int32_t _priority = 0;
    Validator _validator;
    std::string _url;
    std::string _typeName;
};
