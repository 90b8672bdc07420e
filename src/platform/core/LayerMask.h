#pragma once

#include <array>
#include <initializer_list>
#include <string>

namespace engine {

// A set of the 32 layers as a bit mask. Layer names come from content/layers.json.
struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr int kMaxLayer = kLayerCount - 1;
    static constexpr bool IsLayer(int layer) { return layer >= 0 && layer <= kMaxLayer; }

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }
    bool Contains(int layer) const { return IsLayer(layer) && (value & (1 << layer)) != 0; }

    // -1 for a name no layer has.
    static int NameToLayer(const std::string& name);
    // "" for an unnamed layer.
    static std::string LayerToName(int layer);
    static int GetMask(std::initializer_list<std::string> names);

    // Reads the names from <content>/layers.json (a list of up to 32 names, "" for unused).
    static void LoadNames(const std::string& contentDir);
    static void SetNames(const std::array<std::string, kLayerCount>& names);
};

}  // namespace engine
