// The bundle manifest record ("assetbundlemanifest", one JSON line) as the
// library reads it. A manifest that reads writes a line that reads back the
// same, and every bundle's dependencies can be walked.

#include "FuzzTarget.h"
#include "lumoras/AssetBundleManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto manifest = AssetBundleManifest::FromJson(FuzzText(data, size));
    if (!manifest) return 0;
    const std::string written = manifest->ToJson();
    const auto again = AssetBundleManifest::FromJson(written);
    FuzzExpect(again && again->ToJson() == written, "a written manifest to read back the same");
    for (const std::string& name : manifest->GetAllAssetBundles()) {
        manifest->GetAssetBundleHash(name);
        manifest->GetAllDependencies(name);
    }
    return 0;
}
