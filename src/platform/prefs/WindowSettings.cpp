/*
 * Keeps the window state under five integer preference keys and reads it back with size and
 * position each taken as a whole pair or not at all. Save changes the preferences in memory only;
 * writing the file is left to Prefs.
 */
#include "platform/prefs/WindowSettings.h"

#include <climits>

#include "platform/prefs/Prefs.h"

namespace engine {
namespace {

constexpr const char* kWidth = "Window.Width";
constexpr const char* kHeight = "Window.Height";
constexpr const char* kX = "Window.X";
constexpr const char* kY = "Window.Y";
constexpr const char* kFullscreen = "Window.Fullscreen";
// Stands for a missing key, so that negative positions such as -1200 still count as set.
constexpr int kUnset = INT_MIN;

std::optional<int> Read(const char* key) {
    const int value = Prefs::GetInt(key, kUnset);
    return value == kUnset ? std::nullopt : std::optional<int>(value);
}

}  // namespace

WindowSettings WindowSettings::Load() {
    WindowSettings settings;
    const auto width = Read(kWidth), height = Read(kHeight);
    auto valid = [](const std::optional<int>& size) {
        return size && *size >= kMinSize && *size <= kMaxSize;
    };
    // A stored 800 by 20 fails on the height, so both stay 0 and hasSize() is false.
    if (valid(width) && valid(height)) {
        settings.width = *width;
        settings.height = *height;
    }
    const auto x = Read(kX), y = Read(kY);
    if (x && y) {
        settings.x = x;
        settings.y = y;
    }
    settings.fullscreen = Prefs::GetInt(kFullscreen, 0) == 1;
    return settings;
}

void WindowSettings::Save() const {
    // An unknown size or position leaves the values stored earlier in place.
    if (hasSize()) {
        Prefs::SetInt(kWidth, width);
        Prefs::SetInt(kHeight, height);
    }
    if (x && y) {
        Prefs::SetInt(kX, *x);
        Prefs::SetInt(kY, *y);
    }
    Prefs::SetInt(kFullscreen, fullscreen ? 1 : 0);
}

}  // namespace engine
