/*
 * Pins the sign and axis conventions of the rotation and angle helpers, along with how they round.
 * Rotations are checked by turning unit axes and comparing the results within a small tolerance.
 */
#include <gtest/gtest.h>

#include "platform/core/MathUtil.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(MathUtilTest, EulerTurnsAxesTheWayTheContentExpects) {
    ExpectNear(Quat::Euler(0, 90, 0) * Axis::Forward, Axis::Right);
    ExpectNear(Quat::Euler(90, 0, 0) * Axis::Forward, -Axis::Up);  // pitching down looks at the ground
    ExpectNear(Quat::Euler(0, 0, 90) * Axis::Right, Axis::Up);
}

TEST(MathUtilTest, EulerRoundTripsAndLookRotationFacesItsDirection) {
    const Vector3 angles[] = {{30, 0, 0}, {10, 200, 5}, {0, 270, 0}, {300, 45, 120}};
    for (const Vector3& a : angles) {
        Vector3 back = Quat::ToEuler(Quat::Euler(a));
        // Compares turned axes, not angles, because different Euler triples can describe the same
        // rotation. Two axes are enough to fix it.
        ExpectNear(Quat::Euler(back) * Axis::Forward, Quat::Euler(a) * Axis::Forward);
        ExpectNear(Quat::Euler(back) * Axis::Up, Quat::Euler(a) * Axis::Up);
    }
    Vector3 direction = Vec3::Normalized(Vector3(1, 0, 1));
    ExpectNear(Quat::LookRotation(direction) * Axis::Forward, direction);
    // Looking straight up is the special case where the direction is parallel to the up axis.
    ExpectNear(Quat::LookRotation(Vector3(0, 1, 0)) * Axis::Forward, Axis::Up);
}

TEST(MathUtilTest, AnglesAndRounding) {
    EXPECT_NEAR(Vec3::SignedAngle(Axis::Forward, Axis::Right, Axis::Up), 90.0f, 1e-3f);
    EXPECT_NEAR(Vec3::SignedAngle(Axis::Forward, -Axis::Right, Axis::Up), -90.0f, 1e-3f);
    // Takes the short way across 360: from 350 to 10 is +20, not -340.
    EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20.0f, 1e-4f);
    // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
}

}  // namespace
}  // namespace engine
