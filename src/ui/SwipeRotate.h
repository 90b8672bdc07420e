/*
 * Declares a drag handler that rotates another object, chosen through a registered field.
 */
#pragma once

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/PointerHandlers.h"

namespace engine {
class Transform;
}

// Turns the character preview with a horizontal drag.
class SwipeRotate : public engine::Component, public engine::IDragHandler {
public:
    // The sign makes the turn run against the pointer's x: a movement of +10 gives -3 degrees
    // about y.
    static constexpr float DegreesPerPixel = -0.3f;

    engine::ObjectRef<engine::Transform> objectToRotate;

    void OnDrag(const engine::PointerEventData& data) override;

    static void DescribeFields(engine::FieldTable<SwipeRotate>& f);
};
