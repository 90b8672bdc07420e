#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/UiRect.h"

namespace engine {

template <typename T>
class FieldTable;
class RectTransform;
class UiBatch;

// Something drawn on a canvas inside its object's RectTransform. A graphic with `raycastTarget`
// set is what pointers hit; the event then goes to the nearest object upwards that handles it.
// A plain Graphic draws nothing: an invisible area that takes pointers.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplied in when drawing; selectables drive it for their press and hover looks.
    Color tint = Color::White();

    static void DescribeFields(FieldTable<Graphic>& fields);

    RectTransform* rectTransform() const;
    // Appends its quads. `pixelsPerUnit`: target pixels per canvas unit.
    virtual void Populate(UiBatch& /*batch*/, const RectTransform& /*rect*/, float /*pixelsPerUnit*/) {}
    // Whether a screen point hits it (inside its rectangle and any clipping mask).
    virtual bool Raycast(Vector2 screen) const;

protected:
    // Colour with tint and the canvas groups' alpha applied.
    Color DrawColor(const RectTransform& rect) const;
    // One quad over a part of the local rectangle, with the image part `uv` (x, y, width,
    // height; v = 0 at the top).
    static void AddQuad(UiBatch& batch, const RectTransform& rect, const UiRect& local, const UiRect& uv,
                        const Color& color, unsigned texture);
};

}  // namespace engine
