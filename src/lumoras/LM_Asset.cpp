/*
 * Carries a load request from configuration through start to completion or failure. The setters
 * share one gate, Refused, which turns them away once validated is set. Start puts the weights at
 * their beginning and moves the status to Download; after that CompleteProcess or Fail ends the
 * request through the triggers of LM_Process. Some settings are copied into the log record, so a
 * setter that changes one must update the record too.
 */
#include "lumoras/LM_Asset.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "lumoras/LM_AssetBundleManifest.h"
#include "lumoras/LM_BundleMode.h"

std::int32_t LM_Asset::INSTANCE_COUNT = 0;

LM_Asset::LM_Asset(std::string id, LM_AssetLocation where, std::type_index type, std::string typeName)
    : location(where),
      typeT(type),
      assetId(std::move(id)),
      instanceIndex(INSTANCE_COUNT++),
      _typeName(std::move(typeName)) {
    // Ids written with either slash become the same text, which matters because assetId can serve
    // as the result key.
    std::replace(assetId.begin(), assetId.end(), '\\', '/');
}

// --- 1. Identity and configuration --------------------------------------------------

bool LM_Asset::IsCached() const {
    // Works out the group and bundle name from the id: " themes :bg/BG2|sky" gives group "themes"
    // and name "bg/bg2". The answer is worked out anew at each call, so priority() follows the
    // cache as it changes.
    if (!LM_Has(location, LM_AssetLocation::AssetBundle)) return false;
    std::string group, rest = assetId;
    if (const auto colon = assetId.find(':'); colon != std::string::npos) {
        group = assetId.substr(0, colon);
        // For a group of white space alone the first erase empties the string, and the second then
        // has nothing to remove.
        group.erase(0, group.find_first_not_of(" \t\r\n"));
        group.erase(group.find_last_not_of(" \t\r\n") + 1);
        rest = assetId.substr(colon + 1);
    }
    const auto manifest = LM_AssetBundleManifest::Get("", group, false);
    if (!manifest) return false;
    std::string name = rest.substr(0, rest.find('|'));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const auto hash = manifest->GetHash128(name);
    return hash && LM_BundleMode::HasCache(*hash);
}

void LM_Asset::CreateLog() {
    log = LM_Log::Create(assetId, _typeName, createTime);
    log->priority = _priority;
    log->preferLocal = preferLocalContent;
    log->globalId = globalId;
    log->localId = localId;
}

bool LM_Asset::Refused() const {
    if (!validated) return false;
    Log::Warning("Loader already started, can not change configuration!");
    return true;
}

bool LM_Asset::SetPriority(std::int32_t value) {
    if (Refused()) return false;
    _priority = value;
    // The log holds its own copy of the priority, and exists only after CreateLog.
    if (log) log->priority = value;
    return true;
}

bool LM_Asset::SetCustomURL(const LM_CustomURL& custom) {
    if (Refused()) return false;
    if (customURL) {
        Log::Warning("customURL already set!");
        return false;
    }
    customURL = custom;
    return true;
}

bool LM_Asset::SetValidator(Validator validator) {
    if (Refused()) return false;
    _validator = std::move(validator);
    return true;
}

bool LM_Asset::SetHash128(const LM_Hash128& hash, bool isBundleType) {
    if (Refused()) return false;
    if (!isBundleType) {
        Log::Warning("Something wrong, Set_Hash128 only valid for loading AssetBundles from the web!");
        return false;
    }
    if (hash128) {
        Log::Warning("Something wrong, hash128 already set!");
        return false;
    }
    hash128 = hash;
    if (log) log->hash128 = hash.ToString();
    return true;
}

std::shared_ptr<Texture> LM_Asset::CreateTargetTexture(bool transparent, int w, int h) {
    // An existing texture is returned unchanged, whatever size is asked for; a refused request
    // without one gets null.
    if (Refused() || tempTex) return tempTex;
    // Four bytes a pixel, all zero, with negative sizes counted as 0. For 2 x 2 that is 16 bytes,
    // and the opaque case sets the alpha bytes at 3, 7, 11 and 15.
    std::vector<std::uint8_t> pixels(std::size_t(std::max(w, 0)) * std::max(h, 0) * 4, 0);
    if (!transparent)
        for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    tempTex = Texture::FromPixels(w, h, std::move(pixels), assetId);
    return tempTex;
}

std::shared_ptr<Texture> LM_Asset::SetTargetTexture(std::shared_ptr<Texture> tex) {
    // Gives null on refusal, unlike CreateTargetTexture, which returns the current texture.
    if (Refused()) return nullptr;
    if (tempTex) {
        Log::Warning("Target Texture already created !");
        return tempTex;
    }
    tempTex = std::move(tex);
    return tempTex;
}

void LM_Asset::SetBasePathAndUrl(const std::string& base, const std::string& finalUrl) {
    // There is no Refused check here, so the loader can still set these after validated is set.
    basePath = base;
    _url = finalUrl;
}

// --- 2. Start, completion, failure ------------------------------------------------

void LM_Asset::Start() {
    // Any other status leaves the weights and progress as they are.
    if (_status != LM_ProcessStatus::Idle && _status != LM_ProcessStatus::Validate) {
        TriggerOnStart();  // logs the refusal
        return;
    }
    TriggerOnStart();
    // A total set beforehand through SetSelfWeights is kept. The weights are in place before the
    // progress callback runs.
    if (_wSelfTotal == 0) _wSelfTotal = DefaultWeight;
    _wSelfLoaded = 0;
    _wLoaded = 0;
    _wTotal = _wSelfTotal;
    set_status(LM_ProcessStatus::Download);
    _onProgress.Invoke(0.0f);
}

void LM_Asset::SetSelfWeights(std::int32_t loaded, std::int32_t total) {
    _wSelfLoaded = loaded;
    _wSelfTotal = total;
}

bool LM_Asset::CompleteProcess(const LM_Object& data) {
    if (!isProgress()) {
        TriggerOnComplete(data);  // logs the refusal
        return false;
    }
    // Everything takes the request's own total, so loaded equals total even if the last reported
    // count fell short. Progress 1 is reported before the completion callbacks.
    _wSelfLoaded = _wLoaded = _wTotal = _wSelfTotal;
    _onProgress.Invoke(1.0f);
    TriggerOnComplete(data);
    return true;
}

void LM_Asset::Fail(const std::string& message) {
    // The test is for Resources alone; a request that also names another location is logged.
    if (location != LM_AssetLocation::Resources) Log::Warning("Error loading " + _url + "\n" + message);
    TriggerOnError(message);
}
