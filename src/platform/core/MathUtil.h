#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;

// World axes: x right, y up, z forward (away from the camera), left-handed like the content.
namespace Axis {
inline constexpr Vector3 Right{1, 0, 0};
inline constexpr Vector3 Up{0, 1, 0};
inline constexpr Vector3 Forward{0, 0, 1};
}  // namespace Axis

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1e-6f;

float Clamp01(float value);
float Lerp(float from, float to, float t);
float InverseLerp(float from, float to, float value);
float MoveTowards(float current, float target, float maxDelta);
float DeltaAngle(float current, float target);
float MoveTowardsAngle(float current, float target, float maxDelta);
bool Approximately(float a, float b);
// Rounds halves to the even neighbour.
int RoundToInt(float value);
}  // namespace Mathf

namespace Vec3 {
float Distance(const Vector3& a, const Vector3& b);
float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
Vector3 Normalized(const Vector3& v);  // zero stays zero
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
// Unsigned angle in degrees.
float Angle(const Vector3& from, const Vector3& to);
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
}  // namespace Vec3

namespace Quat {
inline Quaternion Identity() { return Quaternion(1, 0, 0, 0); }
// Euler angles in degrees, applied z, then x, then y.
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
Vector3 ToEuler(const Quaternion& q);
// +z forward, y up.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Axis::Up);
Quaternion AngleAxis(float degrees, const Vector3& axis);
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
}  // namespace Quat

}  // namespace engine
