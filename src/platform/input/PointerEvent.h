#pragma once

#include "platform/core/MathUtil.h"

namespace engine {

enum class PointerEventType { Down, Up, Drag, Click };

// One pointer happening (mouse button or finger), in screen pixels from the bottom-left corner, y up.
// A pointer that ends within kDragThresholdPixels of where it went down also raises a Click right
// after its Up. Mouse buttons are pointers -1 (left), -2 (right) and -3 (middle); fingers, real or
// scripted, are 0, 1, 2 ...
struct PointerEvent {
    static constexpr float kDragThresholdPixels = 10.0f;

    PointerEventType type = PointerEventType::Down;
    int pointerId = 0;
    Vector2 position{0.0f};
    // Movement since this pointer's previous event.
    Vector2 delta{0.0f};
    Vector2 pressPosition{0.0f};
    // True once the pointer has moved farther than the drag threshold since it went down.
    bool dragging = false;
    bool scripted = false;
};

}  // namespace engine
