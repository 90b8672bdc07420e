/*
 * Exercises the widgets of one menu prefab by handing pointer events to their handlers and reading
 * back positions, angles and scales. Step keeps one shared event and moves it on with each call,
 * so a test builds a drag in the order begin, drag, end, and later steps add to earlier ones. The
 * click alone goes through scripted input, which needs frames to take effect, as do the scale
 * changes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/PageSwipeView.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "ui/ScaleWithRectSize.h"
#include "ui/ScrollDelegate.h"
#include "ui/SwipeRotate.h"

namespace {

class MenuWidgetsTest : public engine::testing::EngineFixture {
protected:
    std::string contentDir() const override { return FixturePath("ui"); }
    void SetUp() override {
        EngineFixture::SetUp();
        // The size is set before the prefab is instantiated, so its widgets start up on a 540 x
        // 960 screen.
        engine::Input::SetScreenSize(540, 960);
        menu = engine::Instantiate(engine::Resources::Load<engine::Prefab>("Menu/Menu Widgets"));
        Frames(2);
        delegate = Get<ScrollDelegate>("Delegate");
        content = Get<engine::RectTransform>("Content");
    }
    template <typename T>
    T* Get(const std::string& name) {
        // The name has to exist in the instantiated prefab, since the result of Find is used
        // directly.
        return engine::GameObject::Find(name)->GetComponent<T>();
    }
    // One drag step of `delta` pixels from the last position.
    engine::PointerEventData Step(engine::Vector2 delta) {
        event.delta = delta;
        event.position += delta;
        return event;
    }

    engine::GameObject* menu = nullptr;
    ScrollDelegate* delegate = nullptr;
    engine::RectTransform* content = nullptr;
    // Step leaves pressPosition alone, so position minus pressPosition is the whole drag so far:
    // after {-60, -10} it is {340, 470} against {400, 480}.
    engine::PointerEventData event{.position = {400.0f, 480.0f}, .pressPosition = {400.0f, 480.0f}};
};

TEST_F(MenuWidgetsTest, ADragGoesToTheSwipeOnlyOnceItsDirectionIsClear) {
    delegate->OnBeginDrag(Step({0.0f, 0.0f}));
    delegate->OnDrag(Step({-60.0f, -10.0f}));
    EXPECT_FALSE(delegate->IsNeedResolve());
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0.0f);

    // Now 80 pixels left and 10 down in total, which settles the direction; 60 and 10 did not.
    delegate->OnDrag(Step({-20.0f, 0.0f}));
    EXPECT_TRUE(delegate->IsNeedResolve());
    EXPECT_EQ(delegate->ResolveTo(), ScrollDelegate::ResolveType::Horizontal);
    // The held begin event came first, so the swipe follows the whole 80 pixels.
    EXPECT_LT(content->anchoredPosition.x, -100.0f);
    delegate->OnEndDrag(Step({0.0f, 0.0f}));
    EXPECT_EQ(delegate->Delta(), engine::Vector2(0.0f));
}

TEST_F(MenuWidgetsTest, AShortDragEndsWithItsDominantDirection) {
    delegate->OnBeginDrag(Step({0.0f, 0.0f}));
    // Too short to settle, but 30 up outweighs 5 right, so the drag counts as vertical and the
    // horizontal swipe must stay put.
    delegate->OnDrag(Step({5.0f, 30.0f}));
    EXPECT_FALSE(delegate->IsNeedResolve());
    EXPECT_EQ(delegate->ResolveTo(), ScrollDelegate::ResolveType::Vertical);
    delegate->OnEndDrag(Step({0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0.0f);
}

TEST_F(MenuWidgetsTest, AClickWithNothingClickableUnderneathIsRaised) {
    int clicks = 0;
    delegate->OnClick.Subscribe([&clicks] { ++clicks; });
    engine::Input::ScriptClick({270.0f, 480.0f});
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(MenuWidgetsTest, TenPixelsRightTurnThePreviewThreeDegreesBack) {
    Get<SwipeRotate>("Rotator")->OnDrag(Step({10.0f, 0.0f}));
    engine::Transform* figure = engine::GameObject::Find("Figure")->transform();
    // remainder maps 357 to -3, so the check holds whichever of the two the angle comes back as.
    EXPECT_NEAR(std::remainder(figure->localEulerAngles().y, 360.0f), -3.0f, 1e-3f);
}

TEST_F(MenuWidgetsTest, TheScaleFollowsTheRectangleButNotAZeroOne) {
    auto* scaler = Get<ScaleWithRectSize>("Scaler");
    Frames(2);
    EXPECT_EQ(scaler->transform()->localScale(), engine::Vector3(1.0f));
    scaler->GetComponent<engine::RectTransform>()->sizeDelta = {20.0f, 20.0f};
    Frames(2);
    EXPECT_NEAR(scaler->transform()->localScale().x, 2.0f, 1e-4f);
}

}  // namespace
