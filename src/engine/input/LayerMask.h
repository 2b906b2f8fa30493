#pragma once
// Object layers by name, and masks of layers for the overlap query.
// The table is fixed: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2,
// "Water" 4, "UI" 5, "Card" 8.

#include <initializer_list>
#include <string>

class LayerMask {
public:
    // The layer's number, or -1 for an unknown name.
    static int NameToLayer(const std::string& name);
    // A mask with a bit per named layer (unknown names add nothing).
    static int GetMask(std::initializer_list<const char*> names);
    static constexpr int Everything = -1;
};
