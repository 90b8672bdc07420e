/*
 * Returns a transform's local values to neutral, so that it coincides with its parent's frame, or
 * resets the scale alone.
 */
#include "util/TransformExtensions.h"

#include "platform/core/Transform.h"

void TransformExtensions::ResetTransform(engine::Transform* transform) {
    transform->SetLocalPosition(engine::Vector3(0.0f));
    transform->SetLocalRotation(engine::Quat::Identity());
    transform->SetLocalScale(engine::Vector3(1.0f));
}

void TransformExtensions::ResetScale(engine::Transform* transform) {
    transform->SetLocalScale(engine::Vector3(1.0f));
}
