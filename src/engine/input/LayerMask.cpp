/*
 * Looks up layer names in a fixed table to give numbers or bit masks.
 */
#include "engine/input/LayerMask.h"

#include <utility>

namespace {
// The numbers have gaps, so they are stored beside the names.
constexpr std::pair<const char*, int> Layers[] = {
    {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}, {"Card", 8},
};
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    for (const auto& [layerName, number] : Layers)
        if (name == layerName) return number;
    return -1;
}

int LayerMask::GetMask(std::initializer_list<const char*> names) {
    int mask = 0;
    for (const char* name : names) {
        const int layer = NameToLayer(name);
        // "UI" and "Card" give 32 + 256 = 288. Shifting by -1 would be undefined.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}
