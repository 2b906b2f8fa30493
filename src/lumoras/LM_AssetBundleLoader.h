#pragma once
// Serves a request with the AssetBundle location: waits for the manifest of
// the id's group, then for the bundle and its dependencies, and picks the
// requested asset from the bundle:
//   - "bundle|asset":      the asset of that name and of the requested type;
//   - "bundle|asset|sub":  the asset named like the sub-asset;
//   - a source (LM_AssetSourcePtr): the asset named, else the only one, else
//                          the one whose name ends the bundle name, left in
//                          the bundle's file to be read part by part;
//   - "bundle":            the bundle itself for AssetBundlePtr; every asset
//                          of the element type for an array; else the only
//                          asset of the type, or the one whose name ends the
//                          bundle name.
// A texture or an atlas decodes on a worker thread from the frame its bundle
// is there, and the request completes at the loader's next step (a frame
// later; at once where there are no threads), so the frame loop goes on
// meanwhile and every request of a frame decodes side by side.
// Progress: the bundle counts for half of an assumed 100 KiB, its
// dependencies for the other half.

#include <optional>

#include "engine/core/WorkerJob.h"
#include "lumoras/LM_AssetBundleManifest.h"
#include "lumoras/LM_Loader.h"

class LM_AssetBundleLoader : public LM_Loader {
public:
    static constexpr std::int32_t AssumedSize = 102400;

    std::string LoaderName() const override { return "AssetBundle"; }
    LM_Loader& Init(std::shared_ptr<LM_Asset> asset, const std::string& basePath) override;

    std::string bundleGroup;
    std::string bundleName;
    std::string assetName;
    std::string subAssetName;

protected:
    void Update() override;

private:
    enum class Step { Begin, Manifest, Bundle, Dependencies, Pictures };
    void Begin();
    void WaitManifest();
    void WaitBundle();
    void WaitDependencies();
    void PickAsset();
    void Missing(const std::string& name);
    // A texture or atlas request: starts the decode; the next step takes it.
    bool StartPictures(const AssetBundlePtr& bundle);
    void TakePictures();
    std::optional<std::size_t> SourceIndex(const AssetBundle& bundle) const;
    std::string FailureText(const std::string& what, const std::string& error) const;

    Step step_ = Step::Begin;
    bool parsed_ = false;
    std::shared_ptr<LM_AssetBundleManifest> manifest_;
    std::shared_ptr<LM_AssetBundle> bundle_;
    std::vector<std::shared_ptr<LM_AssetBundle>> dependencies_;
    std::size_t dependencyCount_ = 0;
    // The decoded texture or atlas; empty when the asset is missing or does not decode.
    std::optional<WorkerJob<LM_Object>> pictures_;
    std::string picturesName_;
};
