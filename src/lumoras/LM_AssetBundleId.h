#pragma once
// The id of an asset-bundle request: [group:]bundleName[|assetName[|subAssetName]]
//
//     "gamedata/draw1"          default group, bundle "gamedata/draw1"
//     " themes :bg/bg2|sky"    group "themes", bundle "bg/bg2", asset "sky"
//     ":bg/bg2"                 an empty group name is the default group
//
// The group is the text before the first ":", trimmed of white space; the
// rest is split at "|".

#include <optional>
#include <string>

struct LM_AssetBundleId {
    std::string group;  // empty: the default group
    std::string bundleName;
    std::string assetName;
    std::string subAssetName;

    // An empty bundle name is logged as invalid and gives nothing.
    static std::optional<LM_AssetBundleId> Parse(const std::string& id);
};
