#pragma once
// The record of every bundle of a bundle group: its name, its 128-bit
// content hash and the bundles it depends on. Kept as the text asset
// "assetbundlemanifest" of the manifest bundle, one JSON line:
//
//   {"bundles":[{"name":"bg/bg1","hash":"<32 hex digits>","dependencies":["common"]}, ...]}
//
// Names are compared in lower case.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lumoras/LM_Hash128.h"

class AssetBundleManifest {
public:
    static constexpr const char* AssetName = "assetbundlemanifest";

    // Nothing (no exception) for text that is not such a record.
    static std::shared_ptr<AssetBundleManifest> FromJson(const std::string& text);
    std::string ToJson() const;

    void Add(const std::string& name, const LM_Hash128& hash, std::vector<std::string> dependencies = {});
    // The zero hash for a bundle the manifest does not list.
    LM_Hash128 GetAssetBundleHash(const std::string& name) const;
    // Every bundle the named one needs, directly or through others, once each.
    std::vector<std::string> GetAllDependencies(const std::string& name) const;
    std::vector<std::string> GetAllAssetBundles() const;

private:
    struct Entry {
        std::string name;
        LM_Hash128 hash;
        std::vector<std::string> dependencies;
    };
    const Entry* Find(const std::string& name) const;
    std::vector<Entry> entries_;
};

using AssetBundleManifestPtr = std::shared_ptr<AssetBundleManifest>;
