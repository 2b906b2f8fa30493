// The asset bundle file layout as the library opens a bundle. A bundle that
// opens writes back to the very same bytes, and each of its assets is found
// by its name and type.

#include <string>
#include <typeindex>

#include "FuzzTarget.h"
#include "lumoras/AssetBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    const auto bundle = AssetBundle::FromBytes(bytes);
    AssetBundle::ContentHash(bytes);
    if (!bundle) return 0;
    FuzzExpect(bundle->ToBytes() == bytes, "an opened bundle to write back its bytes");
    const std::size_t texts = bundle->LoadAllAssets(typeid(std::string)).size();
    const std::size_t arrays = bundle->LoadAllAssets(typeid(std::vector<std::uint8_t>)).size();
    FuzzExpect(texts + arrays == bundle->assets.size(), "every asset to be a text or bytes");
    for (const auto& asset : bundle->assets)
        FuzzExpect(bundle->LoadAsset(asset.name, asset.data.type()).has_value(), "every asset found by its name");
    return 0;
}
