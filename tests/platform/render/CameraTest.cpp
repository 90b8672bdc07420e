/*
 * Checks how a camera maps between world, viewport and screen, where its aspect comes from, which
 * camera counts as the main one and how its overlay stack is kept. A shared helper makes
 * orthographic cameras tilted towards the origin, and the expected positions are worked out by
 * hand from their size and the picture's size. Tests that open a display change that picture size,
 * so their numbers follow from the size they ask for.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/RenderTexture.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing::MakeTiltedCamera;

class CameraTest : public testing::EngineFixture {};

// Compares axis by axis, so a failure shows which one is off. The default tolerance is a hundredth
// of a pixel or of a world unit.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-2f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, TiltedOrthographicCameraProjectsPointsWhereExpected) {
    // No display: the 540 x 960 portrait screen. Size 10: 48 pixels per unit up the screen.
    Camera* camera = MakeTiltedCamera(10, Color::Black());
    EXPECT_NEAR(camera->aspect(), 0.5625f, 1e-6f);
    // Each case is checked in both directions. The z of a screen point is the depth along the view
    // in world units, which the way back needs.
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    // The camera looks down by 30 degrees. A point 5 higher moves up the picture by 5 x cos 30 =
    // 4.33 units and comes 5 x sin 30 = 2.5 nearer, giving depth 97.5. Across, half the picture is
    // 10 x 0.5625 = 5.625 units, so x = 3 lands at 270 + 144 = 414.
    const Case cases[] = {
        {{0, 0, 0}, {270, 480, 100}},                     // the look-at point: centre, 100 away
        {{3, 0, 0}, {270 + 3 / 5.625f * 270, 480, 100}},  // right on screen, same depth
        {{0, 0, 10}, {270, 480 + 5 * 48, 108.66025f}},    // further along z: up the screen by sin 30
        {{0, 5, 0}, {270, 480 + 4.330127f * 48, 97.5f}},  // higher: up by cos 30, nearer
        {{0, 50, -86.60254f}, {270, 480, 0}},             // the camera itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
    }
    const Vector3 viewport = camera->WorldToViewportPoint({0, 0, 10});
    // Screen y is 480 + 240 = 720 of 960, hence 0.75; the depth stays in world units.
    ExpectNear(viewport, {0.5f, 0.75f, 108.66025f}, 1e-4f);
    ExpectNear(camera->ViewportToWorldPoint(viewport), {0, 0, 10});
}

TEST_F(CameraTest, ScreenPointToRayLeadsBackToTheProjectedPoint) {
    ASSERT_TRUE(Display::Open(300, 500, true));
    Camera* camera = MakeTiltedCamera(7, Color::Black());
    camera->transform()->SetPosition({2, 50, -80});
    camera->transform()->SetEulerAngles({30, 20, 0});  // turned too, so no axis lines up
    for (const Vector3 world :
         {Vector3(0, 0, 0), Vector3(-4, 0, 6), Vector3(3, 1.5f, -2), Vector3(10, -1, 25)}) {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        const Ray ray = camera->ScreenPointToRay(Vector2(screen.x, screen.y));
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // An orthographic camera's rays are all parallel, so the direction is the camera's forward
        // whatever the pixel.
        ExpectNear(ray.direction, camera->transform()->forward(), 1e-5f);
        // The point lies on the ray, `screen.z - near` along it.
        ExpectNear(ray.GetPoint(screen.z - camera->nearClipPlane), world);
    }
}

TEST_F(CameraTest, AspectFollowsWhatItDrawsTo) {
    Camera* camera = MakeTiltedCamera(5, Color::Black());
    ASSERT_TRUE(Display::Open(400, 200, true));
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    // Half the width of 400 x 200 leaves a square of 200 x 200.
    camera->rect = {0, 0, 0.5f, 1};
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
    EXPECT_EQ(camera->pixelWidth(), 200);
    // An aspect set by hand wins over the computed one until it is reset.
    camera->SetAspect(0.5f);
    EXPECT_FLOAT_EQ(camera->aspect(), 0.5f);
    camera->ResetAspect();
    {
        // The texture lives only in this block, so it is destroyed while the camera still points
        // at it.
        RenderTexture target(512, 256, 16);
        camera->targetTexture = &target;
        EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);  // half of 512 x 256
        EXPECT_EQ(camera->pixelHeight(), 256);
    }
    // A destroyed texture is forgotten: back to the display.
    EXPECT_FALSE(camera->targetTexture);
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);  // half of 400 x 200
    EXPECT_EQ(camera->pixelHeight(), 200);
}

TEST_F(CameraTest, MainIsTheEnabledMainCameraElseTheFirstEnabledOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeTiltedCamera(5, Color::Black(), "First");
    Camera* tagged = MakeTiltedCamera(5, Color::Black(), "Tagged");
    first->depth = 3;
    tagged->depth = -1;
    // With no tag set, the lowest depth does not decide: First has 3 against -1 and still wins.
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{tagged, first}));  // by depth
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    tagged->SetEnabled(true);
    DestroyImmediate(tagged->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    // First still exists, but its object is inactive, so it is not listed.
    EXPECT_TRUE(Camera::allCameras().empty());
}

TEST_F(CameraTest, StackKeepsEachOverlayOnceAndForgetsDestroyedOnes) {
    Camera* base = MakeTiltedCamera(5, Color::Black(), "Base");
    Camera* overlay = MakeTiltedCamera(5, Color::Black(), "Overlay");
    overlay->renderType = CameraRenderType::Overlay;
    base->AddToStack(overlay);
    base->AddToStack(overlay);
    base->AddToStack(base);
    // The repeated overlay and the camera's attempt to stack itself are both ignored.
    ASSERT_EQ(base->cameraStack.size(), 1u);
    EXPECT_EQ(base->cameraStack[0].get(), overlay);
    DestroyImmediate(overlay->gameObject());
    EXPECT_FALSE(base->cameraStack[0]);
    // A reference to a destroyed camera equals null, so removing null clears the dead entry.
    base->RemoveFromStack(nullptr);
    EXPECT_TRUE(base->cameraStack.empty());
}

}  // namespace
}  // namespace engine
