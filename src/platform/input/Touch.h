#pragma once

#include "platform/core/MathUtil.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A finger on the screen this frame, in screen pixels from the bottom-left corner, y up. A touch
// is still listed in the frame it ends (phase Ended or Canceled).
struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
