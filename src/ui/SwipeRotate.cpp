/*
 * Turns the referenced transform about the y axis during a drag, using the horizontal part of each
 * pointer movement.
 */
#include "ui/SwipeRotate.h"

#include "platform/core/Transform.h"

void SwipeRotate::DescribeFields(engine::FieldTable<SwipeRotate>& f) {
    f.Field("objectToRotate", &SwipeRotate::objectToRotate);
}

void SwipeRotate::OnDrag(const engine::PointerEventData& data) {
    if (engine::Transform* target = objectToRotate.get())
        target->Rotate(engine::Vector3(0.0f, DegreesPerPixel * data.delta.x, 0.0f));
}

HM_REGISTER(SwipeRotate);
