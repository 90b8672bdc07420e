#pragma once

#include "platform/core/Component.h"

namespace engine {

// Clips everything below it to its rectangle, for drawing and for pointers (scroll lists, swipe
// views). Screen canvases only; the rectangle is taken axis-aligned.
class RectMask : public Component {};

}  // namespace engine
