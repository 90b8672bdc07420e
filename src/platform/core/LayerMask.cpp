/*
 * Keeps one shared table of layer names and translates between names, layer indices and bit masks.
 * The table starts with every name empty, so lookups by name find nothing until LoadNames or
 * SetNames has filled it. Both replace the table as a whole, so the names of an earlier load do
 * not linger.
 */
#include "platform/core/LayerMask.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"

namespace engine {
namespace {
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names;
    return names;
}
std::array<std::string, LayerMask::kLayerCount> DefaultNames() {
    std::array<std::string, LayerMask::kLayerCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed slots hold empty strings, so without this test an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i) {
        // When two layers share a name, the lowest index wins.
        if (Names()[i] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (!IsLayer(layer)) return "";
    return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    int mask = 0;
    for (const auto& name : names) {
        int layer = NameToLayer(name);
        // Unknown names add no bit; shifting by their -1 would be undefined. With the default
        // names, Water and UI give 16 | 32 = 48.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

void LayerMask::SetNames(const std::array<std::string, LayerMask::kLayerCount>& names) {
    Names() = names;
}

void LayerMask::LoadNames(const std::string& contentDir) {
    // The defaults go in first, so a missing or rejected file leaves them in place.
    Names() = DefaultNames();
    const std::string path = contentDir + "/layers.json";
    std::ifstream in(path);
    if (!in) return;
    // With exceptions turned off, malformed JSON gives a discarded value, which is not an array
    // and so ends in the error below.
    nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (!document.is_array() || document.size() > static_cast<size_t>(kLayerCount)) {
        Debug::LogError(path + ": expected a list of at most " + std::to_string(kLayerCount) +
                        " layer names");
        return;
    }
    // Filled separately so that a bad entry halfway leaves the defaults untouched. A shorter list
    // leaves the remaining layers unnamed; it is not merged with the defaults.
    std::array<std::string, LayerMask::kLayerCount> names;
    for (size_t i = 0; i < document.size(); ++i) {
        if (!document[i].is_string()) {
            Debug::LogError(path + ": /" + std::to_string(i) + ": expected a layer name");
            return;
        }
        names[i] = document[i].get<std::string>();
    }
    Names() = names;
}

}  // namespace engine
