#pragma once

#include <array>
#include <initializer_list>
#include <string>

namespace engine {

// A set of the 32 layers as a bit mask. Layer names come from content/layers.json.
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0; }

    // -1 for a name no layer has.
    static int NameToLayer(const std::string& name);
    // "" for an unnamed layer.
    static std::string LayerToName(int layer);
    static int GetMask(std::initializer_list<std::string> names);

    // Reads the names from <content>/layers.json (a list of up to 32 names, "" for unused).
    static void LoadNames(const std::string& contentDir);
    static void SetNames(const std::array<std::string, 32>& names);
};

}  // namespace engine
