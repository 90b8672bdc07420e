/*
 * Draws a floor with objects on it and checks that they hide, blend, shade and animate correctly
 * in the saved picture. The fixture sets up the floor and camera; each test adds its objects,
 * takes shots and reads the pixel where a world point projects. Several tests take one shot before
 * a change and one after, so the first serves as the reference for the second. Property blocks and
 * animation writes reach the same stored values, which the last test reads back and also checks on
 * screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/animation/AnimatedProperties.h"
#include "platform/render/Display.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/WorldText.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing::Bluish;
using testing::MakeShape;
using testing::Picture;
using testing::Reddish;
using testing::Rgba;

const Color kFloorColor(0.2f, 0.6f, 0.2f, 1.0f);

// A level as the game shows one: a 12 x 24 floor whose top is at y = 0, seen by the game's camera.
class FrameTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(Display::Open(270, 480, true));
        GameObject* eye = GameObject::Create("Main Camera");
        // Looking down by 30 degrees from a height of 15, the view meets the floor 15 / tan 30 =
        // 25.98 further on, so the middle of the floor is in the middle of the picture.
        eye->transform()->SetPosition({0, 15, -26});
        eye->transform()->SetEulerAngles({30, 0, 0});
        camera = eye->AddComponent<Camera>();
        // Half the height of the view: 22 units tall and 22 x 270 / 480 = 12.375 wide, just enough
        // for the floor's width of 12.
        camera->orthographicSize = 11;
        camera->backgroundColor = Color::Black();
        floor = MakeShape("Floor", RenderShape::Box, {0, -0.05f, 0}, {12, 0.1f, 24}, kFloorColor);
    }
    Picture Shot(const std::string& name) {
        const std::string path = testing::ScreenshotPath(dataDir(), name);
        EXPECT_TRUE(Display::SaveScreenshot(path));
        return Picture(path);
    }
    // Without lighting the floor would be about (51, 153, 51). The limits leave room for shading
    // but keep out red, blue and black.
    static bool FloorLike(const Rgba& c) { return c.g > 90 && c.r < 70 && c.b < 70; }
    Camera* camera = nullptr;
    ShapeRenderer* floor = nullptr;
};

TEST_F(FrameTest, EveryBoxOnALargeFloorShowsAtItsProjectedPosition) {
    // Far corners, near corners and the middle: a floor drawn after farther boxes must not hide them.
    std::vector<Vector3> spots;
    for (float x : {-5.0f, 0.0f, 5.0f}) {
        // Rows are at least 2 apart. The line of sight climbs about 0.58 per unit towards the
        // camera, so a crate of height 1 does not hide the top of the one behind it.
        for (float z : {-11.0f, -6.0f, 0.0f, 5.0f, 9.0f, 11.0f}) spots.push_back({x, 0.5f, z});
    }
    for (const Vector3& at : spots) MakeShape("Crate", RenderShape::Box, at, {1, 1, 1}, Color::Red());
    Picture picture = Shot("boxes");
    for (const Vector3& at : spots)
        EXPECT_PRED1(Reddish, picture.Under(*camera, at + Vector3(0, 0.5f, 0))) << at.x << ", " << at.z;
    // A spot between the crates, to show that the floor itself is drawn as well.
    EXPECT_PRED1(FloorLike, picture.Under(*camera, {2.5f, 0, 2.5f}));
}

TEST_F(FrameTest, ATallBoxHidesWhatIsBehindItOnlyWhereItCovers) {
    MakeShape("Pillar", RenderShape::Box, {0, 2, -2}, {2, 4, 1}, Color(0, 0, 1, 1));
    // Wider than the pillar: its ends stick out on both sides.
    MakeShape("Crate", RenderShape::Box, {0, 0.5f, 0}, {5, 1, 1}, Color::Red());
    Picture picture = Shot("occlusion");
    // From here the line of sight reaches the pillar's back, at z = -1.5, at a height of about
    // 1.87, well below its top at 4.
    EXPECT_PRED1(Bluish, picture.Under(*camera, {0, 1, 0}));  // the crate's top, behind the pillar
    // The pillar ends at x = 1 and the crate at 2.5, so x = 2 is clear of the one and still on the
    // other.
    EXPECT_PRED1(Reddish, picture.Under(*camera, {2, 1, 0}));
    EXPECT_PRED1(Reddish, picture.Under(*camera, {-2, 1, 0}));
}

TEST_F(FrameTest, AFadingShapeBlendsOverWhatIsBehindIt) {
    ShapeRenderer* ghost = MakeShape("Ghost", RenderShape::Box, {0, 0.5f, 0}, {3, 1, 3}, Color::Red());
    MakeShape("Post", RenderShape::Box, {0, 0.5f, 3}, {1, 3, 1}, Color(0, 0, 1, 1));  // partly behind it
    const Rgba solid = Shot("solid").Under(*camera, {0, 1, 0});
    // Open floor beside the ghost, used as the colour of the floor hidden behind it.
    const Rgba ground = Shot("solid").Under(*camera, {4, 0, 0});
    MaterialPropertyBlock block;
    block.SetFloat("_Fade", 0.5f);
    ghost->SetPropertyBlock(block);
    Picture picture = Shot("fading");
    // Behind this point the line of sight meets the floor at about z = 1.73, before the post
    // begins at 2.5, so only ghost and floor are mixed.
    const Rgba half = picture.Under(*camera, {0, 1, 0});
    // At a fade of 0.5 each side gives half; the tolerance covers rounding.
    EXPECT_NEAR(half.r, (solid.r + ground.r) / 2, 4) << half;
    EXPECT_NEAR(half.g, (solid.g + ground.g) / 2, 4) << half;  // the floor shows through
    const Vector3 postBehind(0, 1, 1.4f);                      // the post seen through the ghost's top
    // From z = 1.4 the line of sight reaches the post's front at a height of about 0.36, so blue
    // must show through the red.
    const Rgba mixed = picture.Under(*camera, postBehind);
    EXPECT_GT(mixed.b, 60) << mixed;
    EXPECT_GT(mixed.r, 60) << mixed;
}

TEST_F(FrameTest, AWorldTextOnTheFloorStaysWhole) {
    GameObject* object = GameObject::Create("Damage");
    object->transform()->SetPosition({0, 0.1f, 0});
    auto* text = object->AddComponent<WorldText>();
    text->text = "888";
    text->fontSize = 60;
    text->color = Color::Yellow();
    Picture picture = Shot("text");
    const Vector3 anchor = camera->WorldToScreenPoint({0, 0.1f, 0});
    auto yellow = [&](float fromY, float toY) {
        int count = 0;
        // Steps through screen pixels around the anchor, 41 across and 11 rows for each band used
        // below.
        for (float y = fromY; y <= toY; ++y) {
            for (float x = -20; x <= 20; ++x) {
                const Rgba c = picture.AtScreen(anchor + Vector3(x, y, 0));
                // The floor has little red, so it cannot be counted as text.
                if (c.r > 150 && c.g > 150 && c.b < 80) ++count;
            }
        }
        return count;
    };
    // Both halves: the floor under the anchor must not cut off the lower one.
    EXPECT_GT(yellow(2, 12), 20);
    EXPECT_GT(yellow(-12, -2), 20);
}

TEST_F(FrameTest, CharactersCastASoftRoundShadowOnTheGround) {
    ShapeRenderer* hero =
        MakeShape("Hero", RenderShape::Ellipsoid, {0, 1.2f, 0}, {1, 1.2f, 1}, Color::White());
    const Vector3 beside(0, 0, -0.45f);  // on the floor, just in front of the body
    // Taken before the shadow is switched on, so the same pixel serves as its own reference.
    const Rgba plain = Shot("no-shadow").Under(*camera, beside);
    hero->castShadow = true;
    Picture picture = Shot("shadow");
    const Rgba shaded = picture.Under(*camera, beside);
    EXPECT_PRED1(FloorLike, plain);
    EXPECT_LT(shaded.g, plain.g - 20) << shaded << " " << plain;
    EXPECT_GT(shaded.g, plain.g / 3) << "soft, not black";
    // Compared exactly, since ground away from the character must not change at all.
    EXPECT_EQ(picture.Under(*camera, {3, 0, 0}), plain) << "only under the character";
}

TEST_F(FrameTest, PropertiesReachTheShaderByNameAndAnimationCurvesDriveThem) {
    // Black, so that any colour seen comes from the emission and not from lit paint.
    ShapeRenderer* crate = MakeShape("Crate", RenderShape::Box, {0, 0.5f, 0}, {2, 1, 2}, Color::Black());
    MaterialPropertyBlock block;
    block.SetColor("_EmissionColor", Color(0, 0, 1, 1));
    block.SetVector("_Unknown", glm::vec4(1.0f));  // kept, but no uniform of that name
    crate->SetPropertyBlock(block);
    EXPECT_PRED1(Bluish, Shot("emission").Under(*camera, {0, 1, 0}));

    // Curves name a float property, or one channel of a colour.
    ASSERT_TRUE(AnimatedProperties::HasWriter());
    // A suffix picks one channel and leaves the others alone: (0, 0, 1, 1) becomes (1, 0, 1, 1)
    // here and (1, 0, 0, 1) after the next line.
    AnimatedProperties::Write(*crate->gameObject(), "_EmissionColor.r", 1.0f);
    AnimatedProperties::Write(*crate->gameObject(), "_EmissionColor.b", 0.0f);
    AnimatedProperties::Write(*crate->gameObject(), "_Alpha", 1.0f);
    // The local block still holds the old values, so it is fetched again to see what the curves
    // wrote.
    crate->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_EmissionColor"), Color(1, 0, 0, 1));
    EXPECT_EQ(block.GetFloat("_Alpha"), 1.0f);
    EXPECT_PRED1(Reddish, Shot("animated").Under(*camera, {0, 1, 0}));
}

}  // namespace
}  // namespace engine
