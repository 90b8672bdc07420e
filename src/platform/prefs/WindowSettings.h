#pragma once

#include <optional>

namespace engine {

// The desktop window's size, position and fullscreen state as the player left them, kept in the
// preferences store. Values that are missing, of the wrong type or out of range read as unset.
struct WindowSettings {
    int width = 0;  // 0: not remembered
    int height = 0;
    std::optional<int> x;  // both or neither
    std::optional<int> y;
    bool fullscreen = false;

    static constexpr int kMinSize = 64;
    static constexpr int kMaxSize = 16384;

    bool hasSize() const { return width > 0 && height > 0; }
    static WindowSettings Load();
    void Save() const;
};

}  // namespace engine
