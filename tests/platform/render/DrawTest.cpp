/*
 * Draws small scenes without a window and checks the pixels of the saved screenshots. The fixture
 * opens a small headless display and a tilted camera; a test adds shapes, takes a shot, and asks
 * for the pixel under a world point, which the camera projects into the picture. Shaded surfaces
 * are checked loosely by hue because light changes their exact colour, while the background and a
 * full flash are compared exactly. Many tests change a shape or camera between shots, so each shot
 * must show the state at that moment.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ShapeRenderer.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing::Bluish;
using testing::Greenish;
using testing::MakeShape;
using testing::MakeTiltedCamera;
using testing::Picture;
using testing::Reddish;
using testing::Rgba;

const Color kBackground(0.2f, 0.4f, 0.6f, 1.0f);
// The same colour in bytes: 0.2, 0.4 and 0.6 times 255 give 51, 102 and 153. The background is not
// shaded, so tests can compare it exactly.
const Rgba kBackgroundPixel{51, 102, 153, 255};

class DrawTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        // Has to come first, as the engine must be running before a display is opened and a camera
        // made.
        EngineFixture::SetUp();
        ASSERT_TRUE(Display::Open(90, 160, true));
        camera = MakeTiltedCamera(4, kBackground);
    }
    // Draws the scene as it stands, so a test need not run a frame first. The picture is read back
    // from the saved file, which puts the saving under test as well.
    Picture Shot(const std::string& name) {
        const std::string path = testing::ScreenshotPath(dataDir(), name);
        // An EXPECT and not an ASSERT, because gtest's ASSERT macros return without a value and
        // cannot be used in a function that returns a picture.
        EXPECT_TRUE(Display::SaveScreenshot(path));
        Picture picture(path);
        EXPECT_TRUE(picture.ok());
        return picture;
    }
    Camera* camera = nullptr;
};

TEST_F(DrawTest, HeadlessScreenshotShowsTheBoxOverTheBackground) {
    MakeShape("Crate", RenderShape::Box, {0, 0, 0}, {2, 2, 2}, Color::Red());
    Frames(1);
    Picture picture = Shot("crate");
    ASSERT_EQ(picture.width, 90);
    ASSERT_EQ(picture.height, 160);
    EXPECT_PRED1(Reddish, picture.Under(*camera, {0, 0, 0}));
    EXPECT_EQ(picture.At(2, 2), kBackgroundPixel);
    // The box ends at x = 1 and the view at 4 x 0.5625 = 2.25, so 1.8 is beside the box but still
    // in the picture.
    EXPECT_EQ(picture.Under(*camera, {1.8f, 0, 0}), kBackgroundPixel);
}

TEST_F(DrawTest, FacesAreShadedSoTheBoxReadsAsSolid) {
    MakeShape("Crate", RenderShape::Box, {0, 0, 0}, {2, 2, 2}, Color::White());
    Picture picture = Shot("faces");
    // This point is on the top face and the next on the front face, so the two differ only in how
    // the light falls on them.
    const Rgba top = picture.Under(*camera, {0, 1, 0.5f});
    const Rgba front = picture.Under(*camera, {0, 0, -1});
    EXPECT_GT(top.r, front.r + 20) << top << " " << front;  // the light comes from above
    EXPECT_EQ(top.r, top.g);                                // light is white
}

TEST_F(DrawTest, NearerShapesCoverFartherOnesWhateverTheirOrderOfCreation) {
    // The near box is made first; a far box peeks out behind it, up the screen.
    MakeShape("Near", RenderShape::Box, {0, 0, -1}, {2, 2, 2}, Color::Red());
    ShapeRenderer* far = MakeShape("Far", RenderShape::Box, {0, 0, 1}, {2, 2, 2}, Color(0, 0, 1, 1));
    // The line of sight drops about 0.58 for each unit of z, so past this point it would meet the
    // far box's front, at z = 0, at a height of about 0.42.
    const Vector3 overlap(0, 1, -1);  // the near box's top, with the far box's front face behind it
    Picture picture = Shot("order");
    EXPECT_PRED1(Reddish, picture.Under(*camera, overlap));
    EXPECT_PRED1(Bluish, picture.Under(*camera, {0, 1, 1.5f}));

    far->sortingOrder = 1;  // depth decides between solids, whatever their order
    EXPECT_PRED1(Reddish, Shot("sorted").Under(*camera, overlap));
}

TEST_F(DrawTest, SortingOrderDecidesBetweenDecalsAtOneDepth) {
    ShapeRenderer* first = MakeShape("Puddle", RenderShape::Decal, {0, 0, 0}, {3, 1, 3}, Color::Red());
    ShapeRenderer* second = MakeShape("Mark", RenderShape::Decal, {0, 0, 0}, {3, 1, 3}, Color(0, 0, 1, 1));
    // The decals share place and size, so only the order can decide. The test swaps it afterwards,
    // so creation order alone cannot satisfy both checks.
    first->sortingOrder = 1;
    EXPECT_PRED1(Reddish, Shot("first-on-top").Under(*camera, {0, 0, 0}));
    first->sortingOrder = 0;
    second->sortingOrder = 1;
    EXPECT_PRED1(Bluish, Shot("second-on-top").Under(*camera, {0, 0, 0}));
}

TEST_F(DrawTest, DecalsLieUnderWhatStandsOnThemEvenWhenNearer) {
    MakeShape("Crate", RenderShape::Box, {0, 1, 0}, {1, 2, 1}, Color::Red());
    // The centre of this decal is nearer to the camera than the crate's, so sorting by distance
    // alone would paint the ground over the crate.
    MakeShape("Ground", RenderShape::Decal, {0, 0, -3}, {8, 1, 12}, Color(0, 1, 0, 1));
    Picture picture = Shot("decal");
    EXPECT_PRED1(Reddish, picture.Under(*camera, {0, 1, -0.5f}));
    EXPECT_PRED1(Greenish, picture.Under(*camera, {2, 0, -4}));
}

TEST_F(DrawTest, PropertyBlockTintsAndFlashesTheShape) {
    ShapeRenderer* crate = MakeShape("Crate", RenderShape::Box, {0, 0, 0}, {2, 2, 2}, Color::White());
    MaterialPropertyBlock block;
    crate->GetPropertyBlock(block);
    // A shape without a block hands back an empty one.
    EXPECT_TRUE(block.isEmpty());
    block.SetColor("_Color", Color(0, 1, 0, 1));
    crate->SetPropertyBlock(block);
    EXPECT_PRED1(Greenish, Shot("tinted").Under(*camera, {0, 0, 0}));

    // A full flash shows the flash colour alone; the tint stays underneath.
    block.SetColor("_FlashColor", Color(0, 0, 1, 1));
    block.SetFloat("_FlashAmount", 1.0f);
    crate->SetPropertyBlock(block);
    // Exact, unlike the tint above: at full amount the flash replaces the shaded colour, so no
    // lighting is left in it.
    EXPECT_EQ(Shot("flash").Under(*camera, {0, 0, 0}), (Rgba{0, 0, 255, 255}));

    MaterialPropertyBlock readBack;
    crate->GetPropertyBlock(readBack);
    EXPECT_EQ(readBack.GetFloat("_FlashAmount"), 1.0f);
    EXPECT_EQ(readBack.GetColor("_Color"), Color(0, 1, 0, 1));

    // Setting an empty block counts as removing it.
    crate->SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(crate->HasPropertyBlock());
    const Rgba plain = Shot("plain").Under(*camera, {0, 0, 0});
    // Bright with equal channels: neither the green tint nor the blue flash has left a trace on
    // the white box.
    EXPECT_TRUE(plain.r > 150 && plain.r == plain.g && plain.g == plain.b) << plain;
}

TEST_F(DrawTest, CullingMaskAndDisabledRenderersHideShapes) {
    ShapeRenderer* enemy = MakeShape("Enemy", RenderShape::Box, {0, 0, 0}, {2, 2, 2}, Color::Red());
    enemy->gameObject()->SetLayer(LayerMask::NameToLayer("Enemy"));
    camera->cullingMask = LayerMask::GetMask({"Default"});
    // Asked before any shot is taken, so the answer must come from the camera's present settings
    // and not from the last picture drawn.
    EXPECT_FALSE(enemy->isVisible());
    EXPECT_EQ(Shot("masked").Under(*camera, {0, 0, 0}), kBackgroundPixel);

    // All bits set, so every layer is drawn.
    camera->cullingMask = -1;
    EXPECT_TRUE(enemy->isVisible());
    enemy->SetEnabled(false);
    EXPECT_FALSE(enemy->isVisible());
    EXPECT_EQ(Shot("disabled").Under(*camera, {0, 0, 0}), kBackgroundPixel);

    enemy->SetEnabled(true);
    enemy->transform()->SetPosition({40, 0, 0});  // far off to the side
    EXPECT_FALSE(enemy->isVisible());
}

TEST_F(DrawTest, LaterCamerasDrawOverEarlierOnesByDepthAndStack) {
    // A second camera draws the UI layer over the first without clearing it.
    const int ui = LayerMask::NameToLayer("UI");
    MakeShape("World", RenderShape::Box, {0, 0, 0}, {2, 2, 2}, Color::Red());
    ShapeRenderer* badge = MakeShape("Badge", RenderShape::Box, {2, 0, 0}, {1, 1, 1}, Color(0, 0, 1, 1));
    badge->gameObject()->SetLayer(ui);
    // The two masks split the layers, so the badge can reach the picture only through the second
    // camera.
    camera->cullingMask = ~(1 << ui);
    // Same tilt and size as the first camera, so a world point falls on the same pixel in both and
    // one camera can serve for all lookups.
    Camera* interface = MakeTiltedCamera(4, Color(0, 1, 0, 1), "Interface");
    interface->cullingMask = 1 << ui;
    interface->depth = 5;
    // Clears depth only and leaves the colours drawn so far, which keeps the red box in the
    // picture.
    interface->clearFlags = CameraClearFlags::Depth;
    {
        Picture picture = Shot("two-bases");
        EXPECT_PRED1(Reddish, picture.Under(*camera, {0, 0, 0}));
        EXPECT_PRED1(Bluish, picture.Under(*camera, {2, 0, 0}));
    }
    interface->clearFlags = CameraClearFlags::Color;  // now it wipes the first camera's picture
    EXPECT_PRED1(Greenish, Shot("cleared").Under(*camera, {0, 0, 0}));

    // As an overlay it draws only through a base camera's stack, and never clears.
    interface->renderType = CameraRenderType::Overlay;
    {
        Picture picture = Shot("unstacked");
        EXPECT_PRED1(Reddish, picture.Under(*camera, {0, 0, 0}));
        // The badge's layer is masked out of the base camera, so with the overlay in no stack
        // nobody draws it.
        EXPECT_EQ(picture.Under(*camera, {2, 0, 0}), kBackgroundPixel);
    }
    camera->AddToStack(interface);
    {
        Picture picture = Shot("stacked");
        // The overlay's clear flags still ask for a colour wipe, yet the red box stays.
        EXPECT_PRED1(Reddish, picture.Under(*camera, {0, 0, 0}));
        EXPECT_PRED1(Bluish, picture.Under(*camera, {2, 0, 0}));
    }
}

TEST_F(DrawTest, CameraDrawsIntoARenderTextureOthersCanShow) {
    // A preview camera films a green box; a sprite on screen shows its picture.
    RenderTexture preview(64, 64, 16);
    const int ui = LayerMask::NameToLayer("UI");
    Camera* previewCamera = MakeTiltedCamera(2, Color::Black(), "Preview");
    previewCamera->targetTexture = &preview;
    previewCamera->cullingMask = 1 << ui;
    ShapeRenderer* model = MakeShape("Model", RenderShape::Box, {0, 0, 0}, {3, 3, 3}, Color(0, 1, 0, 1));
    model->gameObject()->SetLayer(ui);
    // Model and screen stand in the same place. Without this mask the main camera could show the
    // green box directly, and the test would pass without the texture being used.
    camera->cullingMask = ~(1 << ui);
    ShapeRenderer* screen = MakeShape("Screen", RenderShape::Sprite, {0, 0, 0}, {3, 3, 1}, Color::White());
    screen->sprite = &preview;
    int hookCalls = 0;
    // Runs once per camera drawn. For the preview camera the context gives the texture's width of
    // 64, not the display's 90.
    RenderModule::Get().onCameraRendered.Subscribe([&](const RenderContext& context) {
        if (context.camera == previewCamera) {
            EXPECT_TRUE(context.offscreen);
            EXPECT_EQ(context.width, 64);
        }
        ++hookCalls;
    });
    // A single shot has to be enough, so the preview must be drawn before the camera that shows
    // it. The hook then counts two calls, one per camera.
    EXPECT_PRED1(Greenish, Shot("preview").Under(*camera, {0, 0, 0}));
    EXPECT_EQ(hookCalls, 2);
    previewCamera->targetTexture = nullptr;
}

TEST_F(DrawTest, SpriteUsesItsTextureAndMainTexOverride) {
    // Pixels are written red first and alpha last: 0xFF0000FF is opaque red and 0x0000FFFF opaque
    // blue.
    auto red = Texture::FromPixels(2, 2, std::vector<uint32_t>(4, 0xFF0000FFu));
    auto blue = Texture::FromPixels(2, 2, std::vector<uint32_t>(4, 0x0000FFFFu));
    ShapeRenderer* sprite = MakeShape("Coin", RenderShape::Sprite, {0, 1, 0}, {2, 2, 1}, Color::White());
    sprite->sprite = red.get();
    EXPECT_PRED1(Reddish, Shot("sprite").Under(*camera, {0, 1, 0}));
    MaterialPropertyBlock block;
    // The block's texture wins over the sprite's own, which stays assigned.
    block.SetTexture("_MainTex", blue.get());
    sprite->SetPropertyBlock(block);
    EXPECT_PRED1(Bluish, Shot("swapped").Under(*camera, {0, 1, 0}));
    // The textures belong to this test's locals, so the sprite that points at them goes first.
    DestroyImmediate(sprite->gameObject());
}

TEST_F(DrawTest, ScreenshotWorksWithoutADisplayAtTheScreenSize) {
    Display::Close();
    EXPECT_FALSE(Display::IsOpen());
    EXPECT_EQ(Display::width(), 90);  // the size last asked for
    MakeShape("Crate", RenderShape::Box, {0, 0, 0}, {2, 2, 2}, Color::Red());
    Picture picture = Shot("closed");
    EXPECT_EQ(picture.height, 160);
    EXPECT_PRED1(Reddish, picture.Under(*camera, {0, 0, 0}));
}

// Uses the plain engine fixture, because the display must still be closed when the test begins.
class DisplayTest : public testing::EngineFixture {};

TEST_F(DisplayTest, EveryBootStartsClosedAndHeadlessFramesDrawNothing) {
    EXPECT_EQ(Display::width(), 540);
    EXPECT_EQ(Display::height(), 960);
    ASSERT_TRUE(Display::Open(64, 64, true));
    EXPECT_TRUE(Display::isHeadless());
    MakeTiltedCamera(4, kBackground);
    MakeShape("Crate", RenderShape::Box, {0, 0, 0}, {2, 2, 2}, Color::Red());
    Frames(1);
    EXPECT_EQ(RenderModule::Get().lastDrawCalls(), 0);  // headless frames are drawn on demand
    Display::RenderNow();
    EXPECT_GT(RenderModule::Get().lastDrawCalls(), 0);
    Restart();
    EXPECT_FALSE(Display::IsOpen());
    // A restart also forgets the requested size of 64, whereas closing the display alone keeps it.
    EXPECT_EQ(Display::width(), 540);
}

}  // namespace
}  // namespace engine
