#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "UiTestSupport.h"
#include "platform/render/Display.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBatch.h"
#include "platform/ui/UiModule.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing::AddImage;
using testing::MakeBox;
using testing::MakeCanvas;
using testing::MakeRect;
using testing::Picture;
using testing::Rgba;

// A 270 x 480 headless screen: a canvas unit is a quarter pixel.
class UiDrawTest : public testing::EngineFixture {
protected:
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;

    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(Display::Open(kWidth, kHeight, true));
        GameObject* object = GameObject::Create("Main Camera");
        object->transform()->SetPosition({0, 0, -10});
        world = object->AddComponent<Camera>();
        world->backgroundColor = Color::Black();
        world->cullingMask = ~(1 << kUiLayer);
        canvas = MakeCanvas();
    }
    Picture Shot(const std::string& name) {
        const std::string path = testing::ScreenshotPath(dataDir(), name);
        EXPECT_TRUE(Display::SaveScreenshot(path));
        return Picture(path);
    }
    // Pixel at a point given from the top-left, as pictures are stored.
    static Rgba At(const Picture& picture, float x, float y) {
        return picture.At(static_cast<int>(x), static_cast<int>(y));
    }
    static bool Bright(const Rgba& c) { return c.r > 200 && c.g > 200 && c.b > 200; }

    static constexpr int kUiLayer = 5;
    Camera* world = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(UiDrawTest, ImagesShowAtTheirAnchoredPlaceOverTheWorldFromTheInterfaceCamera) {
    // The world: a red wall over the whole view.
    testing::MakeShape("Wall", RenderShape::Box, {0, 0, 0}, {40, 40, 1}, Color::Red());
    GameObject* uiCamera = GameObject::Create("Interface Camera");
    uiCamera->SetLayer(kUiLayer);
    auto* overlay = uiCamera->AddComponent<Camera>();
    overlay->renderType = CameraRenderType::Overlay;
    overlay->clearFlags = CameraClearFlags::Depth;
    overlay->cullingMask = 1 << kUiLayer;
    world->AddToStack(overlay);
    canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    canvas->worldCamera = overlay;

    // A blue button in the top-right corner, 40 units in from each edge, 400 x 200 units.
    RectTransform* corner =
        MakeRect("Corner", canvas->transform(), {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {400, 200});
    AddImage(corner, Color(0, 0, 1, 1));
    corner->gameObject()->AddComponent<Button>();
    Frames(1);
    Picture picture = Shot("corner");
    ASSERT_TRUE(picture.ok());
    // In pixels: x 160..260, y 10..60 from the top.
    EXPECT_TRUE(testing::Bluish(At(picture, 210, 35))) << At(picture, 210, 35);
    EXPECT_TRUE(testing::Bluish(At(picture, 161, 11)));
    EXPECT_TRUE(testing::Bluish(At(picture, 259, 59)));
    EXPECT_TRUE(testing::Reddish(At(picture, 158, 35))) << At(picture, 158, 35);
    EXPECT_TRUE(testing::Reddish(At(picture, 210, 62)));
    EXPECT_TRUE(testing::Reddish(At(picture, 264, 35)));
    EXPECT_TRUE(testing::Reddish(At(picture, 135, 240)));

    // The camera gone from the stack: its canvas goes with it; a disabled camera falls back to an
    // overlay and the canvas is drawn after everything.
    world->RemoveFromStack(overlay);
    EXPECT_TRUE(testing::Reddish(At(Shot("unstacked"), 210, 35)));
    overlay->SetEnabled(false);
    EXPECT_TRUE(testing::Bluish(At(Shot("fallback"), 210, 35)));

    // A transparent canvas group hides it.
    corner->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.0f;
    EXPECT_TRUE(testing::Reddish(At(Shot("faded"), 210, 35)));
}

// Which of sixteen sample points (4 x 4 over the image, rows from the top) a filled image covers.
TEST_F(UiDrawTest, FilledImagesShowTheirFillAmount) {
    RectTransform* rect = MakeRect("Fill", canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Image* image = AddImage(rect, Color::Green());
    image->type = ImageType::Filled;
    struct Case {
        const char* what;
        FillMethod method;
        int origin;
        float amount;
        bool clockwise;
        const char* covered;  // '#' filled
    };
    const Case cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, 0.5f, true, "##.. ##.. ##.. ##.."},
        {"horizontal from the right", FillMethod::Horizontal, 1, 0.3f, true, "...# ...# ...# ...#"},
        {"vertical from the bottom", FillMethod::Vertical, 0, 0.5f, true, ".... .... #### ####"},
        {"vertical from the top", FillMethod::Vertical, 1, 0.3f, true, "#### .... .... ...."},
        {"empty", FillMethod::Horizontal, 0, 0.0f, true, ".... .... .... ...."},
        {"radial quarter from the top, clockwise", FillMethod::Radial360, 2, 0.25f, true,
         "..## ..## .... ...."},
        {"radial quarter from the top, anticlockwise", FillMethod::Radial360, 2, 0.25f, false,
         "##.. ##.. .... ...."},
        {"radial half from the bottom", FillMethod::Radial360, 0, 0.5f, true, "##.. ##.. ##.. ##.."},
        {"radial three quarters from the right", FillMethod::Radial360, 1, 0.75f, true,
         "##.. ##.. #### ####"},
        {"radial full", FillMethod::Radial360, 0, 1.0f, true, "#### #### #### ####"},
    };
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        image->fillClockwise = c.clockwise;
        Picture picture = Shot("fill");
        std::string covered;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                const float x = kWidth * (column * 2 + 1) / 8.0f, y = kHeight * (row * 2 + 1) / 8.0f;
                covered += testing::Greenish(At(picture, x, y)) ? '#' : '.';
            }
            if (row < 3) covered += ' ';
        }
        EXPECT_EQ(covered, c.covered) << c.what;
    }
}

TEST_F(UiDrawTest, TextsAreRasterisedCrispAtTheScreenSizeWithColourTags) {
    canvas->transform()->SetLocalScale({1, 1, 1});
    RectTransform* rect = MakeRect("Title", canvas->transform(), {0, 1}, {1, 1}, {0, 1}, {0, 0}, {0, 300});
    auto* text = rect->gameObject()->AddComponent<Text>();
    text->text = "<color=#FF0000>HOLLOW</color> MERE";
    text->fontSize = 120;  // 30 pixels here
    text->fontStyle = FontStyle::Bold;
    text->alignment = TextAnchor::MiddleCenter;
    text->wrap = false;
    text->color = Color(0, 0, 1, 1);
    Picture picture = Shot("text");
    EXPECT_EQ(text->rasterPixelSize(), 30);
    // The band the text takes, 0..75 pixels from the top: the red word, then the blue one.
    int red = 0, blue = 0, partial = 0, solid = 0, redEnd = 0, blueStart = kWidth;
    for (int y = 0; y < 75; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgba c = picture.At(x, y);
            const int level = std::max(c.r, c.b);
            if (c.r > 200 && c.b < 40) {
                ++red;
                redEnd = std::max(redEnd, x);
            }
            if (c.b > 200 && c.r < 40) {
                ++blue;
                blueStart = std::min(blueStart, x);
            }
            if (level > 230)
                ++solid;
            else if (level > 20)
                ++partial;
        }
    }
    EXPECT_GT(red, 300);
    EXPECT_GT(blue, 200);
    EXPECT_LT(redEnd, blueStart);
    // Drawn one texel per pixel, strokes are solid; a stretched picture would be mostly blur.
    EXPECT_GT(solid, partial);
    // Nothing below the text's rectangle.
    for (int x = 0; x < kWidth; ++x) EXPECT_FALSE(Bright(picture.At(x, 100)));

    // Unchanged text is not made again, nor sent to the GPU again; a fade does not make it again;
    // a new text does.
    const int made = text->rasterCount();
    const int uploads = canvas->batch().uploadCount();
    Frames(3);
    Shot("again");
    EXPECT_EQ(canvas->batch().uploadCount(), uploads);
    text->color.a = 0.5f;
    Shot("faded");
    EXPECT_EQ(text->rasterCount(), made);
    text->text = "MERE";
    Shot("changed");
    EXPECT_EQ(text->rasterCount(), made + 1);
}

TEST_F(UiDrawTest, LongTextsWrapInsideTheirRectangle) {
    RectTransform* rect =
        MakeRect("Body", canvas->transform(), {0, 1}, {0, 1}, {0, 1}, {40, -40}, {600, 1000});
    auto* text = rect->gameObject()->AddComponent<Text>();
    text->text = "one two three four five six seven eight nine ten";
    text->fontSize = 64;  // 16 pixels
    Shot("wrapped");
    ASSERT_GT(text->imageHeight(), 0);
    EXPECT_LE(text->imageWidth(), 150);  // 600 units = 150 pixels
    EXPECT_GE(text->imageHeight(), 16 * 3);
    text->wrap = false;
    Shot("unwrapped");
    EXPECT_GT(text->imageWidth(), 150);
    EXPECT_LT(text->imageHeight(), 16 * 2);
}

TEST_F(UiDrawTest, RawImagesShowACamerasPictureTheRightWayUp) {
    // A preview camera sees red above and blue below; the screen's camera sees nothing.
    testing::MakeShape("Top", RenderShape::Box, {0, 2, 30}, {8, 4, 1}, Color::Red());
    testing::MakeShape("Bottom", RenderShape::Box, {0, -2, 30}, {8, 4, 1}, Color(0, 0, 1, 1));
    world->cullingMask = 0;
    GameObject* eye = GameObject::Create("Preview Camera");
    eye->transform()->SetPosition({0, 0, 20});
    auto* preview = eye->AddComponent<Camera>();
    preview->orthographicSize = 4;
    RenderTexture target(64, 64, 16);
    preview->targetTexture = &target;
    RectTransform* rect =
        MakeRect("Preview", canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* image = rect->gameObject()->AddComponent<RawImage>();
    image->texture = &target;
    Picture picture = Shot("preview");
    EXPECT_TRUE(testing::Reddish(At(picture, kWidth / 2, kHeight / 4)))
        << At(picture, kWidth / 2, kHeight / 4);
    EXPECT_TRUE(testing::Bluish(At(picture, kWidth / 2, kHeight * 3 / 4)));
    preview->targetTexture = nullptr;
    preview->SetEnabled(false);
}

TEST_F(UiDrawTest, WorldCanvasesStandInTheSceneAndBehindWhatIsInFront) {
    canvas->renderMode = CanvasRenderMode::WorldSpace;
    // A 200 x 40 unit bar scaled to 2 x 0.4 world units, at the world's origin.
    RectTransform* root = canvas->rectTransform();
    root->sizeDelta = {200, 40};
    canvas->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    RectTransform* bar = MakeRect("Bar", canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    AddImage(bar, Color(0, 0, 1, 1));
    const Vector3 centre = world->WorldToScreenPoint({0, 0, 0});
    EXPECT_TRUE(testing::Bluish(Shot("bar").AtScreen(centre)));
    EXPECT_FALSE(testing::Bluish(Shot("bar").AtScreen(world->WorldToScreenPoint({1.3f, 0, 0}))));
    // A wall in front hides it.
    testing::MakeShape("Wall", RenderShape::Box, {0, 0, -2}, {1, 1, 0.2f}, Color::Red());
    EXPECT_TRUE(testing::Reddish(Shot("hidden").AtScreen(centre)));
}

// A world canvas of a 100 x 20 unit blue bar at `position`, a hundredth of a unit per canvas unit.
Canvas* MakeWorldBar(const std::string& name, Vector3 position, bool faceCamera) {
    Canvas* bar = MakeCanvas(name);
    bar->renderMode = CanvasRenderMode::WorldSpace;
    bar->faceCamera = faceCamera;
    bar->rectTransform()->sizeDelta = {100, 20};
    bar->transform()->SetPosition(position);
    bar->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    RectTransform* fill = MakeRect("Fill", bar->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    AddImage(fill, Color(0, 0, 1, 1));
    return bar;
}

TEST_F(UiDrawTest, ACanvasFacingTheCameraShowsSquareToATiltedViewHoweverItsObjectTurns) {
    canvas->SetEnabled(false);
    // The game's view: tilted 30 degrees down.
    world->transform()->SetPosition({0, 5, -8.66f});
    world->transform()->SetEulerAngles({30, 0, 0});
    world->orthographicSize = 2;
    Canvas* facing = MakeWorldBar("Facing", {-1, 0, 0}, true);
    Canvas* fixed = MakeWorldBar("Fixed", {1, 0, 0}, false);
    // Edge-on to the camera: only the facing one can still be seen.
    facing->transform()->SetEulerAngles({0, 90, 0});
    fixed->transform()->SetEulerAngles({0, 90, 0});
    Picture picture = Shot("turned");
    EXPECT_TRUE(testing::Bluish(picture.AtScreen(world->WorldToScreenPoint({-1, 0, 0}))));
    EXPECT_FALSE(testing::Bluish(picture.AtScreen(world->WorldToScreenPoint({1.3f, 0, 0}))));
    // Drawn in the camera's own axes at full size: 1 x 0.2 units on screen, not foreshortened.
    const CameraView view = world->View();
    const glm::mat4 m = facing->WorldMatrix(&view);
    EXPECT_NEAR(glm::length(Vector3(m * glm::vec4(0, 20, 0, 0))), 0.2f, 1e-4f);
    EXPECT_NEAR(glm::dot(Vector3(m[1]), view.forward), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(Vector3(m[0]), view.forward), 0.0f, 1e-5f);
    // Laid out for the camera, it knows where its points land (texts snap to whole pixels by it).
    Vector2 pixel;
    ASSERT_TRUE(facing->TargetPixel({-0.7f, 0.05f, 0}, pixel));
    const Vector3 expected = world->WorldToScreenPoint({-0.7f, 0.05f, 0});
    EXPECT_NEAR(pixel.x, expected.x, 1e-3f);
    EXPECT_NEAR(pixel.y, expected.y, 1e-3f);
    EXPECT_FALSE(fixed->TargetPixel({1, 0, 0}, pixel));
    const float pixelsPerUnit = view.pixelsPerUnit();
    int blueRows = 0;
    const Vector3 centre = world->WorldToScreenPoint({-1, 0, 0});
    for (int y = 0; y < kHeight; ++y)
        if (testing::Bluish(At(picture, centre.x, static_cast<float>(y)))) ++blueRows;
    EXPECT_NEAR(blueRows, 0.2f * pixelsPerUnit, 2.0f);
}

TEST_F(UiDrawTest, ManyWorldCanvasesDrawInOneBatchAndThoseOutOfViewAreLeftOut) {
    canvas->SetEnabled(false);
    world->orthographicSize = 5;
    constexpr int kColumns = 5, kRows = 8;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            MakeWorldBar("Bar", {-2.4f + 1.2f * column, -4.2f + 1.2f * row, static_cast<float>(row)}, true);
    MakeWorldBar("Far Off", {40, 0, 0}, true);
    Picture picture = Shot("many");
    EXPECT_EQ(UiModule::Get().lastWorldCanvasCount(), static_cast<size_t>(kColumns * kRows));
    EXPECT_EQ(UiModule::Get().worldBatch().quadCount(), static_cast<size_t>(kColumns * kRows));
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const Vector3 at{-2.4f + 1.2f * column, -4.2f + 1.2f * row, static_cast<float>(row)};
            EXPECT_TRUE(testing::Bluish(picture.AtScreen(world->WorldToScreenPoint(at))))
                << row << ", " << column;
        }
    // A still scene sends its quads once.
    const int uploads = UiModule::Get().worldBatch().uploadCount();
    Shot("many again");
    EXPECT_EQ(UiModule::Get().worldBatch().uploadCount(), uploads);
}

}  // namespace
}  // namespace engine
