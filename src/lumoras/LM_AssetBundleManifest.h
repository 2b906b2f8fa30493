#pragma once
// The manifest of one bundle group, fetched once per run and kept in
// `manifestDict`: downloaded (within manifestTimeOut seconds, with a
// cache-breaking suffix) and written to the cache; when the download fails,
// the copy cached by the last successful download is used, else the copy
// packaged with the app ("ab/" + manifest name). After it loads, cache
// files of bundles it no longer lists are deleted.
//
// It hands out one LM_AssetBundle per bundle name; a bundle that fails is
// forgotten so that a later request tries again.
//
// Sections: 1. manifests by group  2. bundles  3. loading  4. cache cleaning

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lumoras/AssetBundleManifest.h"
#include "lumoras/LM_AssetBundle.h"
#include "lumoras/LM_CacheWrite.h"
#include "lumoras/LM_ResultLoader.h"
#include "lumoras/LM_WWW.h"

class LM_AssetBundleManifest : public LM_ResultLoader<AssetBundleManifestPtr, LM_AssetBundleManifest> {
public:
    // --- 1. Manifests by group -------------------------------------------------------
    // The group's manifest (group "" is the default group, key "$lq_ab_ng");
    // with autoNew, one is created and started when there is none.
    static std::shared_ptr<LM_AssetBundleManifest> Get(const std::string& basePath, const std::string& group,
                                                       bool autoNew);
    static std::map<std::string, std::shared_ptr<LM_AssetBundleManifest>> manifestDict;
    static std::int32_t total;
    static float manifestTimeOut;

    LM_AssetBundleManifest(std::string basePath, std::string group);
    bool canStartRoutine() const override { return true; }
    std::string ToString() const override { return "LM_AssetBundleManifest " + manifestName(); }
    void Update() override;

    // The group name, or the platform name for the default group.
    std::string manifestName() const;

    // --- 2. Bundles --------------------------------------------------------------------
    // The manifest's hash for the bundle; nothing before the manifest has loaded.
    std::optional<LM_Hash128> GetHash128(const std::string& bundleName) const;
    std::shared_ptr<LM_AssetBundle> GetBundle(const std::string& bundleName) const;
    std::shared_ptr<LM_AssetBundle> LoadBundle(const std::string& bundleName);
    // The bundles the named one needs that have not ended yet, each loading.
    std::vector<std::shared_ptr<LM_AssetBundle>> LoadDependencies(const std::string& bundleName);

    // --- 4. Cache cleaning ------------------------------------------------------------
    void CleanOldCacheFiles() const;

    std::string url;
    std::string basePath;
    std::string bundleGroup;
    std::map<std::string, std::shared_ptr<LM_AssetBundle>> bundleDict;

protected:
    void Start() override;

private:
    // --- 3. Loading --------------------------------------------------------------------
    void UseOfflineCopy();
    void Open(Bytes bytes);
    void Fail(const std::string& message);

    std::shared_ptr<LM_WWW<Bytes>> download_;
    std::shared_ptr<LM_CacheWrite> write_;
};
