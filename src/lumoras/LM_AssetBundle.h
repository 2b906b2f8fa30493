#pragma once
// One bundle of a manifest, fetched once and shared by every request for
// it. The bundle is taken from the packaged resources ("ab/" + hash), else
// from the download cache, else downloaded (no time limit) and written to
// the cache; then it is opened from that file, read in chunks to check its
// hash and index it. Its assets stay in the file until they are asked for,
// so a bundle holds no copy of its bytes.
//
// A copy whose content does not match the manifest's hash (or that does not
// open) fails the bundle; a damaged cache file is also deleted, so that the
// next request downloads the bundle again instead of failing for good.

#include <memory>
#include <string>

#include "lumoras/AssetBundle.h"
#include "lumoras/LM_CacheWrite.h"
#include "lumoras/LM_Hash128.h"
#include "lumoras/LM_ResultLoader.h"
#include "lumoras/LM_WWW.h"

class LM_AssetBundle : public LM_ResultLoader<AssetBundlePtr, LM_AssetBundle> {
public:
    LM_AssetBundle(std::string bundleName, const LM_Hash128& hash, std::string basePath);
    bool canStartRoutine() const override { return true; }
    std::string ToString() const override { return "LM_AssetBundle " + bundleName; }
    void Update() override;

    // Bytes written to the cache by all bundles.
    static std::int32_t total;

    std::string bundleName;
    std::string bundleURL;
    std::string bundleCacheFileName;
    float progress = 0;

protected:
    void Start() override;

private:
    void Download();
    void Open(const std::string& path, bool fromCache);
    void Finish(const std::string& failure);

    LM_Hash128 hash_;
    std::string basePath_;
    std::shared_ptr<LM_WWW<Bytes>> download_;
    std::shared_ptr<LM_CacheWrite> write_;
};
