/*
 * Supplies the hit test, final colour and quad building that canvas graphics share. A derived
 * graphic can take its colour from DrawColor and pass rectangles to AddQuad, which transforms them
 * and appends them to the batch.
 */
#include "platform/ui/Graphic.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBatch.h"

namespace engine {

HM_REGISTER(Graphic);

void Graphic::DescribeFields(FieldTable<Graphic>& fields) {
    fields.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

bool Graphic::Raycast(Vector2 screen) const {
    const RectTransform* rect = rectTransform();
    if (!rect || !rect->ContainsScreenPoint(screen)) return false;
    // The clip rectangle is tested with the same screen point, and only while `clipped` is set.
    return !rect->clipped || rect->clipRect.Contains(screen);
}

Color Graphic::DrawColor(const RectTransform& rect) const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * rect.groupAlpha};
}

void Graphic::AddQuad(UiBatch& batch, const RectTransform& rect, const UiRect& local, const UiRect& uv,
                      const Color& color, unsigned texture) {
    const glm::mat4& m = rect.drawMatrix();
    // Corners run clockwise from the top-left. Local y points up while v points down, so the yMax
    // edge takes uv.y.
    const Vector3 corners[4] = {Vector3(m * glm::vec4(local.x, local.yMax(), 0, 1)),
                                Vector3(m * glm::vec4(local.xMax(), local.yMax(), 0, 1)),
                                Vector3(m * glm::vec4(local.xMax(), local.y, 0, 1)),
                                Vector3(m * glm::vec4(local.x, local.y, 0, 1))};
    const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
    batch.Add(corners, uvs, color, texture);
}

}  // namespace engine
