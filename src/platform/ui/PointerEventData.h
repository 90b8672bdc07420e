#pragma once

#include "platform/core/MathUtil.h"

namespace engine {

class GameObject;
class Graphic;

// What a pointer handler is told, in screen pixels from the bottom-left, y up. The object
// pointers are valid during the call only; copies may be kept (a delegate holding back a begin
// drag) as long as those fields are not read later.
struct PointerEventData {
    int pointerId = 0;  // mouse buttons -1, -2, -3; fingers 0, 1, ...
    Vector2 position{0.0f};
    Vector2 delta{0.0f};  // since the pointer's previous event
    Vector2 pressPosition{0.0f};
    bool dragging = false;
    bool scripted = false;
    GameObject* pointerEnter = nullptr;  // what the pointer is over
    GameObject* pointerPress = nullptr;  // what took the press
    GameObject* pointerDrag = nullptr;   // what takes the drag
    Graphic* hitGraphic = nullptr;       // the topmost graphic under the pointer
};

}  // namespace engine
