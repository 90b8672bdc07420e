#pragma once

#include <glm/mat4x4.hpp>

#include "platform/core/Component.h"
#include "platform/ui/UiRect.h"

namespace engine {

template <typename T>
class FieldTable;
class Canvas;

// The rectangle of an interface object, placed inside its parent's rectangle. It sits beside the
// object's Transform and drives it: after every layout pass the Transform's local position is the
// pivot's place relative to the parent's pivot (in canvas units), so local moves and scale or
// rotation tweens of the Transform work on interface objects too. A changed local position wins
// over the anchored position only when the anchored position itself was left alone.
//
// Anchors are fractions of the parent's rectangle (0, 0 lower-left); with both anchors at one point
// `sizeDelta` is the size, with stretched anchors it is what is added to the anchored span.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};

    static void DescribeFields(FieldTable<RectTransform>& fields);

    // Lower-left corner offset from the lower-left anchor, and upper-right from the upper-right.
    Vector2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vector2 offsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1.0f) - pivot); }
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);
    // Anchors stretched over the whole parent with no offsets.
    void Stretch();
    void SetSize(Vector2 size);

    // As of the last layout: the rectangle in its own space (origin at the pivot), its size, and
    // the four corners (lower-left, upper-left, upper-right, lower-right) in canvas drawing space,
    // which for a screen canvas is screen pixels from the bottom-left.
    const UiRect& rect() const { return _rect; }
    Vector2 size() const { return _rect.size(); }
    void GetWorldCorners(Vector3 corners[4]) const;
    // Bounding box of the corners in screen pixels (screen canvases).
    UiRect screenRect() const;
    // The point of its own space under a screen point; false when it cannot be (flat or no canvas).
    bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // Local space to canvas drawing space.
    const glm::mat4& drawMatrix() const { return _matrix; }
    // The root canvas it was last laid out in.
    Canvas* canvas() const { return _canvas; }

    // Runs the layout of this object from its parent's rectangle; the canvas calls it top-down.
    void Place(const UiRect& parentRect, const glm::mat4& parentMatrix, Canvas* canvas);
    // For the canvas's own rectangle.
    void PlaceRoot(const UiRect& rect, const glm::mat4& matrix, Canvas* canvas);

    // State handed down from canvas groups and masks during layout.
    float groupAlpha = 1.0f;
    bool groupBlocksRaycasts = true;
    bool groupInteractable = true;
    bool clipped = false;
    UiRect clipRect;  // screen pixels, when clipped

private:
    UiRect _rect;
    glm::mat4 _matrix{1.0f};
    Canvas* _canvas = nullptr;
    Vector2 _placedAnchored{0.0f};
    Vector3 _placedLocal{0.0f};
    bool _placed = false;
};

}  // namespace engine
