/*
 * Checks text placed in the world: where it lands on screen, how its rendered images are shared
 * and dropped, and what happens when the display closes first. The fixture opens a small headless
 * display and a camera, and tests add texts through MakeText. Placement is judged by counting
 * yellow pixels in screenshots, while caching is judged by the image pointers and the number of
 * images in the cache. Images are made when a picture is rendered and trimmed as frames pass, so
 * the order of RenderNow and Frames matters.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/render/Display.h"
#include "platform/render/RenderModule.h"
#include "platform/render/TextCache.h"
#include "platform/render/WorldText.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing::MakeTiltedCamera;
using testing::Picture;

class WorldTextTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // camera without checking it.
        ASSERT_TRUE(Display::Open(180, 320, true));
        camera = MakeTiltedCamera(4, Color::Black());
    }
    WorldText* MakeText(const std::string& content, const Vector3& position = {0, 0, 0}) {
        GameObject* object = GameObject::Create("Text");
        object->transform()->SetPosition(position);
        auto* text = object->AddComponent<WorldText>();
        text->text = content;
        text->fontSize = 40;
        text->color = Color::Yellow();
        return text;
    }
    // Yellow pixels in a box around a screen point.
    int YellowAround(const Picture& picture, const Vector3& screen, int reach) {
        int count = 0;
        for (int y = -reach; y <= reach; ++y) {
            for (int x = -reach; x <= reach; ++x) {
                auto c = picture.AtScreen(screen + Vector3(x, y, 0));
                // The loose limits accept partly blended glyph edges against the black background.
                // Points outside the picture read as zeros and are not counted.
                if (c.r > 120 && c.g > 120 && c.b < 60) ++count;
            }
        }
        return count;
    }
    Picture Shot(const std::string& name) {
        const std::string path = testing::ScreenshotPath(dataDir(), name);
        EXPECT_TRUE(Display::SaveScreenshot(path));
        return Picture(path);
    }
    Camera* camera = nullptr;
};

TEST_F(WorldTextTest, TextShowsAtItsProjectedPositionAndAlignsToIt) {
    WorldText* text = MakeText("HEADSHOT", {0, 2, 0});
    const Vector3 anchor = camera->WorldToScreenPoint({0, 2, 0});
    {
        Picture picture = Shot("centred");
        // A reach of 6 covers 13 x 13 = 169 pixels, of which more than 10 must be yellow. The same
        // box 60 pixels higher must hold none.
        EXPECT_GT(YellowAround(picture, anchor, 6), 10);
        EXPECT_EQ(YellowAround(picture, anchor + Vector3(0, 60, 0), 6), 0);
    }
    // Left-aligned text starts at the anchor: nothing to its left.
    text->alignment = TextAlignment::Left;
    {
        Picture picture = Shot("left");
        // This box spans 18 to 42 pixels left of the anchor; the one below spans 28 to 52 to its
        // right.
        EXPECT_EQ(YellowAround(picture, anchor - Vector3(30, 0, 0), 12), 0);
        EXPECT_GT(YellowAround(picture, anchor + Vector3(40, 0, 0), 12), 10);
    }
    // A scale of zero hides the text, wherever it is aligned.
    text->transform()->SetLocalScale(Vector3(0.0f));
    EXPECT_EQ(YellowAround(Shot("hidden"), anchor, 40), 0);
}

TEST_F(WorldTextTest, UnchangedTextKeepsItsImageAndOldImagesAreDropped) {
    WorldText* text = MakeText("12");
    Display::RenderNow();
    const TextImage* first = text->image();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pixelSize, 13);  // 40 px on a 960-pixel screen, this one is 320 high
    // Colour is not part of the cached image, so changing it must keep the same pointer, even
    // after further frames.
    text->color = Color::Red();
    Frames(3);
    Display::RenderNow();
    EXPECT_EQ(text->image(), first);

    // A second text with the same string shares the image.
    WorldText* same = MakeText("12", {1, 0, 0});
    Display::RenderNow();
    EXPECT_EQ(same->image(), first);

    TextCache& cache = RenderModule::Get().textCache();
    // Each value is a new string and needs its own image, which leaves 49 unused ones for the trim
    // to remove.
    for (int value = 0; value < 50; ++value) {
        text->text = std::to_string(100 + value);
        Display::RenderNow();
    }
    EXPECT_EQ(text->image()->text, "149");
    Frames(130);                        // past a trim
    EXPECT_EQ(cache.imageCount(), 2u);  // "149" and the shared "12"

    text->text.clear();
    Display::RenderNow();
    EXPECT_EQ(text->image(), nullptr);
    // With one text emptied and the other destroyed, neither "149" nor "12" has a user, so the
    // next trim must empty the cache.
    DestroyImmediate(same->gameObject());
    Frames(120);
    EXPECT_EQ(cache.imageCount(), 0u);
}

TEST_F(WorldTextTest, TextsSurviveTheDisplayClosingUnderThem) {
    // Shutdown order: the display closes, then the objects go; the leak checker watches.
    for (int i = 0; i < 5; ++i) MakeText("Run and kill! " + std::to_string(i), {0, float(i), 0});
    Display::RenderNow();
    Display::Close();
    // Rendering with no display open has to be harmless even though the text objects still exist.
    Display::RenderNow();
    EXPECT_TRUE(Display::SaveScreenshot(testing::ScreenshotPath(dataDir(), "after-close")));
    // Reopening at another size makes the surviving texts draw again, now 40 * 160 / 960, or about
    // 6.7 pixels high.
    ASSERT_TRUE(Display::Open(90, 160, true));
    Display::RenderNow();
}

}  // namespace
}  // namespace engine
