/*
 * Turns the manifest of a bundle group from JSON text into a list of entries and back, and answers
 * lookups on that list. FromJson hands each bundle it has checked to Add, and ToJson writes the
 * list out again. Add stores names in lower case and Find lowers the name it is asked for, so
 * lookups ignore case. GetAllDependencies walks the list by calling Find for one name after
 * another.
 */
#include "lumoras/AssetBundleManifest.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

namespace {
using Json = nlohmann::ordered_json;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}
}  // namespace

// Every field is checked for its type before it is read, so that no text,
// however damaged, makes the JSON library throw: a wrong type is no manifest.
std::shared_ptr<AssetBundleManifest> AssetBundleManifest::FromJson(const std::string& text) {
    // With exceptions turned off, text that is not JSON gives a discarded value, which the next
    // line turns into a null result.
    const auto json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return nullptr;
    const auto bundles = json.find("bundles");
    if (bundles == json.end() || !bundles->is_array()) return nullptr;
    auto manifest = std::make_shared<AssetBundleManifest>();
    for (const auto& item : *bundles) {
        if (!item.is_object()) return nullptr;
        const auto name = item.find("name");
        const auto hashText = item.find("hash");
        if (name == item.end() || !name->is_string() || hashText == item.end() || !hashText->is_string())
            return nullptr;
        const auto hash = LM_Hash128::Parse(hashText->get<std::string>());
        if (!hash) return nullptr;
        std::vector<std::string> dependencies;
        // A bundle without this list simply has no dependencies, but a list of the wrong type
        // rejects the whole manifest.
        if (const auto listed = item.find("dependencies"); listed != item.end()) {
            if (!listed->is_array()) return nullptr;
            for (const auto& dependency : *listed) {
                if (!dependency.is_string()) return nullptr;
                dependencies.push_back(dependency.get<std::string>());
            }
        }
        manifest->Add(name->get<std::string>(), *hash, dependencies);
    }
    return manifest;
}

std::string AssetBundleManifest::ToJson() const {
    Json bundles = Json::array();
    for (const Entry& entry : entries_)
        bundles.push_back(
            {{"name", entry.name}, {"hash", entry.hash.ToString()}, {"dependencies", entry.dependencies}});
    return Json{{"bundles", bundles}}.dump();
}

void AssetBundleManifest::Add(const std::string& name, const LM_Hash128& hash, std::vector<std::string> dependencies) {
    entries_.push_back({Lower(name), hash, std::move(dependencies)});
}

const AssetBundleManifest::Entry* AssetBundleManifest::Find(const std::string& name) const {
    const std::string key = Lower(name);
    // The first match wins when a name was added twice. The pointer is good only until the next
    // Add, which may move the entries.
    for (const Entry& entry : entries_)
        if (entry.name == key) return &entry;
    return nullptr;
}

LM_Hash128 AssetBundleManifest::GetAssetBundleHash(const std::string& name) const {
    const Entry* entry = Find(name);
    return entry ? entry->hash : LM_Hash128{};
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& name) const {
    std::vector<std::string> order;
    // Seeding seen with the name itself keeps it out of the result and lets cycles end.
    std::set<std::string> seen{Lower(name)};
    std::vector<std::string> pending{Lower(name)};
    while (!pending.empty()) {
        // The last name pushed is taken first: if a needs b and c, b needs d and c needs e, the
        // result is b, c, e, d. So the order is no load order. A dependency that has no entry is
        // still listed but leads no further.
        const Entry* entry = Find(pending.back());
        pending.pop_back();
        if (!entry) continue;
        for (const std::string& dependency : entry->dependencies) {
            if (seen.insert(Lower(dependency)).second) {
                order.push_back(Lower(dependency));
                pending.push_back(dependency);
            }
        }
    }
    return order;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    for (const Entry& entry : entries_) names.push_back(entry.name);
    return names;
}
