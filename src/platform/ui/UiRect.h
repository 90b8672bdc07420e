/*
 * A plain value type for layout, hit tests and clipping, with y growing upwards and the far edges
 * computed from the size.
 */
#pragma once

#include <algorithm>

#include "platform/core/MathUtil.h"

namespace engine {

// An axis-aligned rectangle: x, y of its lower-left corner, then its size.
struct UiRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // All four edges count as inside, so a point on a shared edge lies in both rectangles.
    bool Contains(Vector2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    // Without overlap the size is clamped to zero: x 0 to 10 against 20 to 30 gives width 0 at x
    // 20.
    UiRect Intersect(const UiRect& other) const {
        const float left = std::max(x, other.x), bottom = std::max(y, other.y);
        const float right = std::min(xMax(), other.xMax()), top = std::min(yMax(), other.yMax());
        return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
    }
    bool operator==(const UiRect&) const = default;
};

}  // namespace engine
