#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing::MakeBox;
using testing::MakeCanvas;
using testing::MakeRect;

class LayoutTest : public testing::EngineFixture {
protected:
    void Layout(Vector2 screen) {
        Input::SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        UiModule::Get().LayoutAll();
    }
};

void ExpectRect(const UiRect& actual, const UiRect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

TEST(CanvasScaleTest, ReferenceScalerMatchesWidthHeightOrBetween) {
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {{{1080, 1920}, 0.0f, 1.0f},
                          {{540, 960}, 0.0f, 0.5f},
                          {{540, 960}, 1.0f, 0.5f},
                          {{1080, 2340}, 0.0f, 1.0f},
                          {{1080, 2340}, 1.0f, 1.21875f},
                          // Half-way in log space: twice as wide and equally high is sqrt(2).
                          {{2160, 1920}, 0.5f, 1.41421f},
                          {{720, 1280}, 0.25f, 0.666667f}};
    for (const Case& c : cases) {
        Canvas canvas;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFor(c.screen), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " " << c.match;
    }
    Canvas fixed;
    fixed.scaleWithScreenSize = false;
    fixed.constantScale = 2.0f;
    EXPECT_FLOAT_EQ(fixed.ScaleFor({540, 960}), 2.0f);
}

// Screen rectangles (pixels from the bottom-left) of one child of a full-screen canvas on a
// 540 x 960 screen, where a canvas unit is half a pixel.
TEST_F(LayoutTest, AnchorsPivotsAndOffsetsPlaceChildrenOnTheScreen) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        UiRect screen;
    };
    const Case cases[] = {
        {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {220, 455, 100, 50}},
        {"moved box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -200}, {200, 100}, {270, 355, 100, 50}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -40}, {300, 80}, {10, 900, 150, 40}},
        {"bottom-right pivot", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {400, 200}, {340, 0, 200, 100}},
        {"stretched full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 540, 960}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {25, 50, 490, 860}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 150}, {0, 880, 540, 75}},
        {"left half", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {0, 0, 270, 960}},
    };
    Canvas* canvas = MakeCanvas();
    for (const Case& c : cases) {
        RectTransform* rect =
            MakeRect(c.what, canvas->transform(), c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        Layout({540, 960});
        SCOPED_TRACE(c.what);
        ExpectRect(rect->screenRect(), c.screen);
        DestroyImmediate(rect->gameObject());
    }
}

TEST_F(LayoutTest, NestedRectanglesFollowTheirParentsAndTheTransform) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel =
        MakeRect("Panel", canvas->transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 400});
    RectTransform* inner =
        MakeRect("Inner", panel->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
    RectTransform* badge = MakeRect("Badge", inner->transform(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {60, 60});
    Layout({540, 960});
    ExpectRect(panel->screenRect(), {0, 50, 540, 200});
    ExpectRect(inner->screenRect(), {10, 60, 520, 180});
    ExpectRect(badge->screenRect(), {500, 210, 30, 30});
    // The Transform tells where the pivot sits relative to the parent's pivot.
    EXPECT_NEAR(badge->transform()->localPosition().x, 520.0f, 0.01f);
    EXPECT_NEAR(badge->transform()->localPosition().y, 180.0f, 0.01f);

    // A local move of the Transform (a tween) moves the rectangle and becomes its anchored position.
    badge->transform()->SetLocalPosition({480, 180, 0});
    Layout({540, 960});
    EXPECT_NEAR(badge->anchoredPosition.x, -40.0f, 0.01f);
    ExpectRect(badge->screenRect(), {480, 210, 30, 30});
    // Its scale shrinks it about the pivot.
    badge->transform()->SetLocalScale({0.5f, 0.5f, 1});
    Layout({540, 960});
    ExpectRect(badge->screenRect(), {495, 225, 15, 15});
    // A changed anchored position wins over the Transform it wrote itself.
    badge->anchoredPosition = {0, 0};
    Layout({540, 960});
    ExpectRect(badge->screenRect(), {515, 225, 15, 15});

    // A larger screen scales the whole canvas.
    badge->transform()->SetLocalScale({1, 1, 1});
    Layout({1080, 1920});
    ExpectRect(badge->screenRect(), {1000, 420, 60, 60});
}

TEST_F(LayoutTest, LayoutGroupsStackAndGridTheirActiveChildren) {
    Canvas* canvas = MakeCanvas();
    Input::SetScreenSize(1080, 1920);  // one canvas unit per pixel
    RectTransform* list = MakeRect("List", canvas->transform(), {0, 1}, {0, 1}, {0, 1}, {0, 0}, {400, 10});
    auto* vertical = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    vertical->padding = {10, 10, 20, 20};
    vertical->spacing = 5;
    vertical->fitHeight = true;
    RectTransform* first = MakeBox("First", list->transform(), {0, 0}, {100, 50});
    RectTransform* hidden = MakeBox("Hidden", list->transform(), {0, 0}, {100, 70});
    RectTransform* second = MakeBox("Second", list->transform(), {0, 0}, {100, 30});
    hidden->gameObject()->SetActive(false);
    UiModule::Get().LayoutAll();
    // The list grew to its items and kept its top edge at the screen's top.
    ExpectRect(list->screenRect(), {0, 1920 - 125, 400, 125});
    ExpectRect(first->screenRect(), {10, 1920 - 70, 380, 50});
    ExpectRect(second->screenRect(), {10, 1920 - 105, 380, 30});

    RectTransform* grid = MakeRect("Grid", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {330, 500});
    auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
    layout->cellSize = {100, 80};
    layout->spacing = {10, 20};
    layout->childAlignment = TextAnchor::UpperCenter;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 4; ++i) cells.push_back(MakeBox("Cell", grid->transform(), {0, 0}, {1, 1}));
    UiModule::Get().LayoutAll();
    // Three columns (320 units) fit 330, centred; the fourth cell starts the second row.
    ExpectRect(cells[0]->screenRect(), {5, 420, 100, 80});
    ExpectRect(cells[2]->screenRect(), {225, 420, 100, 80});
    ExpectRect(cells[3]->screenRect(), {5, 320, 100, 80});
    layout->columns = 2;
    UiModule::Get().LayoutAll();
    ExpectRect(cells[0]->screenRect(), {60, 420, 100, 80});
    ExpectRect(cells[3]->screenRect(), {170, 320, 100, 80});
}

}  // namespace
}  // namespace engine
