#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace engine {

template <typename T>
class FieldTable;
class RectTransform;

// Where a block of children sits inside the free space of its parent.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Places the active children of its object during the canvas's layout pass, before they are laid
// out themselves: it sets their anchors to the parent's top-left corner, their pivot to their
// centre and their anchored position and size. `padding` is left, right, top, bottom.
class LayoutGroup : public Component {
public:
    glm::vec4 padding{0.0f};
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Grows or shrinks its own height to what the children need (a scroll list's content).
    bool fitHeight = false;

    static void DescribeFields(FieldTable<LayoutGroup>& fields);

    virtual void Arrange(RectTransform& self) = 0;

protected:
    // Horizontal and vertical fraction of the free space that goes before the block.
    static Vector2 AlignmentFactor(TextAnchor anchor);
    // Puts `child` with its top-left corner at `topLeft` (from the parent's top-left, y down).
    static void PlaceChild(RectTransform& child, Vector2 topLeft, Vector2 size);
    // Sets the height of `self` to `height`, keeping its top edge where it is.
    static void FitHeight(RectTransform& self, float height);
};

}  // namespace engine
