#pragma once

#include <optional>

#include "platform/core/MathUtil.h"
#include "platform/ui/UiRect.h"

namespace engine {

// The screen the interface lays out on, in pixels from the bottom-left corner.
class Screen {
public:
    static Vector2 size();
    // The part of the screen not covered by notches and rounded corners. A desktop window has
    // none, so it is the whole picture unless set (tests, phone previews).
    static UiRect safeArea();
    static void SetSafeArea(std::optional<UiRect> area);
};

}  // namespace engine
