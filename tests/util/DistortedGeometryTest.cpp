/*
 * Pins down the distorted geometry, in which depth along z counts half in distances, and the
 * facing angle, which ignores height. The vector checks are plain arithmetic and run without the
 * engine; the angle is taken from transforms and uses the engine fixture.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/EngineFixture.h"
#include "util/DQuaternion.h"
#include "util/DVector3.h"

namespace {

using engine::Vector3;

TEST(DistortedGeometryTest, DistanceCountsDepthHalf) {
    struct Case {
        Vector3 from, to;
        float distance;
    };
    // For {3, 0, 8} the depth 8 counts as 4, and 3 and 4 give 5; for {0, 4, 6} height counts in
    // full, so 4 and 3 give 5 as well.
    const Case cases[] = {
        {{0, 0, 0}, {3, 0, 8}, 5.0f}, {{0, 0, 0}, {0, 0, 10}, 5.0f}, {{0, 0, 0}, {10, 0, 0}, 10.0f},
        {{1, 2, 3}, {1, 2, 3}, 0.0f}, {{0, 0, 10}, {0, 0, 0}, 5.0f}, {{0, 0, 0}, {0, 4, 6}, 5.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(DVector3::Distance(c.from, c.to), c.distance)
            << "(" << c.to.x << ", " << c.to.y << ", " << c.to.z << ")";
    }
}

TEST(DistortedGeometryTest, DistortionAndItsInverseUndoEachOther) {
    const Vector3 v{1.5f, -2.0f, 3.25f};
    // Distorting doubles z and the inverse halves it; these values are exact in binary, so plain
    // equality works.
    EXPECT_EQ(DVector3::Distorted(v), Vector3(1.5f, -2.0f, 6.5f));
    EXPECT_EQ(DVector3::InverseDistorted(v), Vector3(1.5f, -2.0f, 1.625f));
    EXPECT_EQ(DVector3::InverseDistorted(DVector3::Distorted(v)), v);
    EXPECT_EQ(DVector3::ToXZVector3({0.25f, -0.5f}), Vector3(0.25f, 0.0f, -0.5f));
}

class FacingAngleTest : public engine::testing::EngineFixture {};

TEST_F(FacingAngleTest, AngleIsMeasuredOnTheGroundPlane) {
    // A new transform faces +z, which the first three expected angles rely on.
    auto* self = engine::GameObject::Create("Self")->transform();
    self->SetPosition({2, 0, 2});
    auto* other = engine::GameObject::Create("Other")->transform();
    other->SetPosition({2, 0, -5});

    EXPECT_NEAR(DQuaternion::Angle(self, other), 180.0f, 0.01f);           // straight behind
    EXPECT_NEAR(DQuaternion::Angle(self, Vector3(2, 9, 7)), 0.0f, 0.01f);  // ahead and above
    EXPECT_NEAR(DQuaternion::Angle(self, Vector3(5, 0, 2)), 90.0f, 0.01f);
    self->SetEulerAngles({0, 90, 0});  // now facing +x
    EXPECT_NEAR(DQuaternion::Angle(self, Vector3(5, -3, 2)), 0.0f, 0.01f);
    // Only positions matter here: 7 apart in z, halved to 3.5, whichever way self is turned.
    EXPECT_NEAR(DVector3::Distance(self, other), 3.5f, 1e-5f);
}

}  // namespace
