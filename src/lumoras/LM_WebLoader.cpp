/*
 * Serves a request from a WebRequest that may be shared with other loaders. Init finds or creates
 * the download, and Update polls it, reporting progress until it is done and then converting the
 * body to the requested type. Errors of the request are checked before the body is used.
 */
#include "lumoras/LM_WebLoader.h"

#include "engine/net/WebRequest.h"
#include "lumoras/AssetBundle.h"
#include "lumoras/LM_AssetT.h"

LM_Cache& LM_WebLoader::loading() {
    static LM_Cache cache("", 0);
    return cache;
}

LM_Loader& LM_WebLoader::Init(std::shared_ptr<LM_Asset> request, const std::string& basePath) {
    LM_Loader::Init(std::move(request), basePath);
    // A versioned download is known by its hash, any other by its address.
    const std::string key = asset->hash128 ? asset->hash128->ToString() : asset->url();
    // The cache is weak, so the www member is what keeps the download alive for this loader; a new
    // request is made only when no live one has this key.
    www = loading().Get<WebRequest>(key);
    if (!www) {
        www = WebRequest::Get(asset->url());
        loading().Add(key, www);
    }
    asset->www = www;
    return *this;
}

void LM_WebLoader::Update() {
    if (!www->isDone()) {
        // Before the size is known, the total is the bytes so far plus the default weight.
        const auto loaded = static_cast<std::int64_t>(www->downloadedBytes());
        // The total is estimated from the fraction: 300 bytes at 0.25 gives 1200. A fraction of
        // zero would divide by zero, hence the fallback.
        const float fraction = www->progress();
        Progress(loaded,
                 fraction > 0 ? static_cast<std::int64_t>(loaded / fraction) : loaded + LM_Asset::DefaultWeight);
        return;
    }
    if (!www->error().empty())
        Fail(false, www->error());
    else if (Wants<std::string>())
        Complete(www->text());
    else if (Wants<Bytes>())
        Complete(www->bytes());
    else if (Wants<AssetBundlePtr>()) {
        // A body that cannot be turned into a bundle gives null here, which becomes a failure
        // rather than an empty result.
        auto bundle = AssetBundle::FromBytes(www->bytes());
        if (bundle)
            Complete(bundle);
        else
            Fail(false, "Not an AssetBundle: " + asset->url());
    } else
        Fail(false, "Unsupported load type <" + asset->typeName() + "> \n" + asset->url());
}
