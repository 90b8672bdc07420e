/*
 * Stateless scalar, vector and quaternion helpers that take and return angles in degrees,
 * converting to radians only around the trigonometric calls. The interpolating functions clamp
 * their fraction to 0..1, so they do not extrapolate. The stepping functions return the target
 * itself once it is within reach, so repeated calls arrive exactly. Small thresholds catch lengths
 * too close to zero to divide by.
 */
#include "platform/core/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Mathf::Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
float Mathf::Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }
// Equal ends return 0 to avoid dividing by zero. Descending ranges work too: from 10 to 0, the
// value 4 gives -6 / -10 = 0.6.
float Mathf::InverseLerp(float from, float to, float value) {
    if (from == to) return 0.0f;
    return Clamp01((value - from) / (to - from));
}
float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Returning the target here prevents overshoot and leaves no rounding residue. A negative
    // maxDelta never passes this test and moves away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
float Mathf::DeltaAngle(float current, float target) {
    // fmod keeps the sign of the difference and its size below 360, so one correction is enough to
    // reach -180..180. From 350 to 10 the difference is -340, which becomes 20.
    float delta = std::fmod(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return delta;
}
float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Steps along the shorter way round without wrapping the result: from 358 towards 10 with
    // maxDelta 5 the answer is 363.
    return MoveTowards(current, current + delta, maxDelta);
}
bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the larger value, but never drops below 8e-6, which keeps
    // comparisons near zero workable.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}
int Mathf::RoundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }

float Vec3::Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
float Vec3::Magnitude(const Vector3& v) { return glm::length(v); }
float Vec3::SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
Vector3 Vec3::Normalized(const Vector3& v) {
    float length = glm::length(v);
    return length > 1e-5f ? v / length : Vector3(0.0f);
}
Vector3 Vec3::ClampMagnitude(const Vector3& v, float maxLength) {
    float length = glm::length(v);
    return length > maxLength && length > 0.0f ? v * (maxLength / length) : v;
}
Vector3 Vec3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    Vector3 delta = target - current;
    float distance = glm::length(delta);
    // The zero test still matters when maxDistance is negative: coinciding points would otherwise
    // divide by zero.
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta / distance * maxDistance;
}
Vector3 Vec3::Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector3 Vec3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    float sqr = glm::dot(planeNormal, planeNormal);
    if (sqr < Mathf::Epsilon) return v;
    // Dividing by the squared length lets the normal have any length; one too short to give a
    // direction leaves v unchanged above.
    return v - planeNormal * (glm::dot(v, planeNormal) / sqr);
}
float Vec3::Angle(const Vector3& from, const Vector3& to) {
    float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
    float dot = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}
float Vec3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float angle = Angle(from, to);
    // The cross product points along the axis for a positive turn, so forward to right about up
    // gives +90. A zero product counts as positive.
    float sign = glm::dot(axis, glm::cross(from, to)) < 0.0f ? -1.0f : 1.0f;
    return angle * sign;
}

Quaternion Quat::AngleAxis(float degrees, const Vector3& axis) {
    // Seen from above (y up, z forward), a positive turn about y takes forward to right.
    return glm::angleAxis(degrees * Mathf::Deg2Rad, Vec3::Normalized(axis));
}
Quaternion Quat::Euler(float x, float y, float z) {
    // ToEuler takes this exact product apart, so the order must change in both places or neither.
    return AngleAxis(y, Axis::Up) * AngleAxis(x, Axis::Right) * AngleAxis(z, Axis::Forward);
}
Quaternion Quat::Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
Vector3 Quat::ToEuler(const Quaternion& q) {
    // q = qy * qx * qz, so R = Ry Rx Rz; glm matrices are indexed [column][row].
    glm::mat3 m = glm::mat3_cast(q);
    float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    // Near a pitch of 90 degrees either way, y and z turn about the same line and the terms used
    // here shrink towards zero. The other branch fixes z at 0 and puts the whole turn into y.
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    // Brings negative angles into the positive turn, so -90 comes out as 270.
    auto wrap = [](float radians) {
        float degrees = std::fmod(radians * Mathf::Rad2Deg, 360.0f);
        return degrees < 0 ? degrees + 360.0f : degrees;
    };
    return {wrap(x), wrap(y), wrap(z)};
}
Quaternion Quat::LookRotation(const Vector3& forward, const Vector3& up) {
    if (Vec3::SqrMagnitude(forward) < 1e-10f) return Identity();
    Vector3 f = Vec3::Normalized(forward);
    Vector3 u = up;
    // An up vector nearly parallel to the view direction leaves the sideways axis undefined.
    // Looking straight up therefore uses Forward as the up hint; flatter directions use Up.
    if (std::fabs(glm::dot(f, Vec3::Normalized(up))) > 0.9999f) u = std::fabs(f.y) > 0.9f ? Axis::Forward : Axis::Up;
    return glm::quatLookAtLH(f, u);
}
float Quat::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the absolute value picks the smaller angle.
    float dot = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    return dot > 0.999999f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}
Quaternion Quat::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Angle reports nearly equal rotations as exactly 0, so this both snaps to the target and
    // guards the division below.
    if (angle == 0.0f) return to;
    // Turns the step into a fraction of the whole: 30 degrees out of 90 gives 1/3. A negative step
    // is clamped to 0 by Slerp.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}
Quaternion Quat::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Mathf::Clamp01(t));
}

}  // namespace engine
