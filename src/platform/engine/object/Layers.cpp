/*
 * Keeps one table of layer names for the whole program, searched from layer 0 up to turn a name
 * into a number and indexed to go the other way.
 */
#include "platform/engine/object/Layers.h"

#include <array>

namespace {

std::array<std::string, Layers::Count>& names() {
    static std::array<std::string, Layers::Count> table = [] {
        std::array<std::string, Layers::Count> t;
        t[0] = "Default";
        t[1] = "TransparentFX";
        t[2] = "Ignore Raycast";
        t[4] = "Water";
        t[5] = "UI";
        return t;
    }();
    return table;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so without this test an empty name would match the
    // first of them, layer 3 in the starting table.
    if (name.empty()) {
        return -1;
    }
    const auto& t = names();
    for (int i = 0; i < Count; ++i) {
        if (t[i] == name) {
            return i;
        }
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= Count) {
        return {};
    }
    return names()[layer];
}

bool Layers::Define(int layer, std::string name) {
    if (layer <= 0 || layer >= Count) {
        return false;
    }
    names()[layer] = std::move(name);
    return true;
}
