#pragma once

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace engine {
class RectTransform;
}

// Keeps an element's scale proportional to its rectangle's size (width, height or in between).
class ScaleWithRectSize : public engine::Component {
public:
    static constexpr float MinimumSize = 0.001f;

    engine::Vector2 initialSize{10.0f, 10.0f};
    engine::Vector3 initialScale{1.0f, 1.0f, 1.0f};
    // 0 follows the width, 1 the height.
    float widthOrHeight = 0.5f;
    bool updateInEditMode = true;

    engine::RectTransform* rt() const;
    engine::Vector2 CurrentSize() const;

    void Update() override;

    static void DescribeFields(engine::FieldTable<ScaleWithRectSize>& f);
};
