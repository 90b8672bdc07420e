/*
 * Converts vectors into and out of the stretched space set by DMathf::DistortionFactor and
 * measures distances with the stretch removed. The component overloads of Distance pass on to the
 * vector one, so the metric is defined in one place.
 */
#include "util/DVector3.h"

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "util/DMathf.h"

engine::Vector3 DVector3::Distorted(const engine::Vector3& v) {
    return v * DMathf::DistortionFactor;
}

engine::Vector3 DVector3::InverseDistorted(const engine::Vector3& v) {
    return v / DMathf::DistortionFactor;
}

float DVector3::Distance(const engine::Vector3& from, const engine::Vector3& to) {
    // An offset of (3, 0, 8) becomes (3, 0, 4), a distance of 5.
    return engine::Vec3::Magnitude(InverseDistorted(to - from));
}

float DVector3::Distance(const engine::Component* from, const engine::Component* to) {
    return Distance(from->transform()->position(), to->transform()->position());
}

float DVector3::Distance(const engine::Component* from, const engine::Vector3& to) {
    return Distance(from->transform()->position(), to);
}

engine::Vector3 DVector3::ToXZVector3(const engine::Vector2& v) {
    return {v.x, 0.0f, v.y};
}
