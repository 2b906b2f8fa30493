/*
 * Splits a request id into group, bundle, asset and sub-asset names. Only the group is trimmed;
 * the other pieces keep their spaces and case.
 */
#include "lumoras/LM_AssetBundleId.h"

#include "engine/core/Log.h"

namespace {
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}
}  // namespace

std::optional<LM_AssetBundleId> LM_AssetBundleId::Parse(const std::string& id) {
    LM_AssetBundleId parsed;
    std::string rest = id;
    if (const auto colon = id.find(':'); colon != std::string::npos) {
        parsed.group = Trim(id.substr(0, colon));
        rest = id.substr(colon + 1);
    }
    std::string* pieces[] = {&parsed.bundleName, &parsed.assetName, &parsed.subAssetName};
    std::size_t start = 0;
    // The third piece takes all that is left, so "a|b|c|d" gives "a", "b" and "c|d". Pieces the id
    // does not reach stay empty.
    for (std::size_t i = 0; i < 3 && start <= rest.size(); ++i) {
        const auto bar = i < 2 ? rest.find('|', start) : std::string::npos;
        *pieces[i] = rest.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    // Checked after the split, so ":" and "themes:|sky" are both turned down.
    if (parsed.bundleName.empty()) {
        Log::Warning("Invalid AssetBundle id, should in format [group:]bundleName[|subAssetName] <" + id + ">");
        return std::nullopt;
    }
    return parsed;
}
