#pragma once

#include "platform/core/MathUtil.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A finger on the screen this frame, in window pixels from the top-left corner, y down. A touch
// is still listed in the frame it ends (phase Ended or Canceled).
struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
