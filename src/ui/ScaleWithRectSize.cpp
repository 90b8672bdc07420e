/*
 * Rescales the element on update by comparing its rectangle's current size with a stored reference
 * size. Both sizes are first reduced to one number by the same blend of width and height, and the
 * ratio of the two multiplies the initial scale.
 */
#include "ui/ScaleWithRectSize.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace {
float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
}  // namespace

void ScaleWithRectSize::DescribeFields(engine::FieldTable<ScaleWithRectSize>& f) {
    f.Field("initialSize", &ScaleWithRectSize::initialSize)
        .Field("initialScale", &ScaleWithRectSize::initialScale)
        .Field("widthOrHeight", &ScaleWithRectSize::widthOrHeight)
        .Field("updateInEditMode", &ScaleWithRectSize::updateInEditMode);
}

engine::RectTransform* ScaleWithRectSize::rt() const {
    return GetComponent<engine::RectTransform>();
}

engine::Vector2 ScaleWithRectSize::CurrentSize() const {
    const engine::RectTransform* rect = rt();
    return rect ? rect->size() : engine::Vector2(0.0f);
}

void ScaleWithRectSize::Update() {
    if (!updateInEditMode) return;
    const float reference = Lerp(initialSize.x, initialSize.y, widthOrHeight);
    const engine::Vector2 size = CurrentSize();
    const float current = Lerp(size.x, size.y, widthOrHeight);
    // Keeps the division below away from zero. A missing RectTransform counts as size zero, so it
    // also leaves the scale untouched.
    if (reference < MinimumSize || current < MinimumSize) return;
    // With the default fields, a 20 by 10 rectangle blends to 15 against a reference of 10, so the
    // scale becomes 1.5.
    transform()->SetLocalScale(initialScale * (current / reference));
}

HM_REGISTER(ScaleWithRectSize);
