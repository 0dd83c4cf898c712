#pragma once

#include <string>
#include <string_view>

// The rendering layers (0 to 31) and their names. Layer 0 is "Default", layer 5 is "UI"; the
// scene may name others. Cameras choose what they draw by layer.
class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr int UI = 5;

    // The layer of a name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // The name of a layer, empty when unnamed or out of range.
    static std::string LayerToName(int layer);
    // Names a layer (1 to 31; layer 0 stays "Default"). Returns false when out of range.
    static bool Define(int layer, std::string name);
};
