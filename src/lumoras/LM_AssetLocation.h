#pragma once
// Where a request may be loaded from. The values are flags and combine;
// there is no 16.

#include <cstdint>

enum class LM_AssetLocation : std::int32_t {
    Unknown = 0,
    Resources = 1,                  // the packaged resources, by path without extension
    StreamingAssets = 2,            // files shipped with the app in its streaming folder
    Web = 4,                        // a web server, relative to the configured web path
    AssetBundle = 8,                // an asset bundle described by a manifest
    Local = 32,                     // a file in private storage, relative to the local path
    WebCache = 36,                  // Web | Local
    Updatable_Resources = 37,       // Web | Local | Resources
    Updatable_StreamingAsset = 38,  // Web | Local | StreamingAssets
};

// True when location includes every flag of part.
constexpr bool LM_Has(LM_AssetLocation location, LM_AssetLocation part) {
    return (static_cast<std::int32_t>(location) & static_cast<std::int32_t>(part)) == static_cast<std::int32_t>(part) &&
           part != LM_AssetLocation::Unknown;
}

// How a request's global id relates to the finished requests of the library.
enum class LM_GlobalId : std::int32_t { None = 0, NotFound = 1, Invalid = 2, Valid = 3 };
