#pragma once
// Base paths of the load locations. The library has one set (its
// configuration); a request may carry its own set that overrides it.

#include <string>

struct LM_CustomURL {
    std::string localPath;
    std::string webPath;
    std::string assetBundlePath;
    bool useCacheManifestAssetBundle = false;
    std::string streamingAssetPath;

    template <class V> void Fields(V& v) {
        v("localPath", localPath);
        v("webPath", webPath);
        v("assetBundlePath", assetBundlePath);
        v("useCacheManifestAssetBundle", useCacheManifestAssetBundle);
        v("streamingAssetPath", streamingAssetPath);
    }
};
