/*
 * Checks two things about the top of the gameplay screen: the pause button's picture and the
 * placement of the top row. The picture test pauses and resumes the game in several ways and
 * compares the icon with the two loaded textures. The layout test sets a safe area with a notch
 * and compares screen rectangles in pixels.
 */
#include <gtest/gtest.h>

#include <functional>

#include "HudFixture.h"
#include "flow/TimeController.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "ui/PausePopup.h"
#include "ui/SettingsPopup.h"

namespace {

class GameplayScreenTest : public uitest::HudFixture {};

TEST_F(GameplayScreenTest, ThePauseButtonShowsItsPausedPictureWhateverPausesTheGame) {
    BootLevel();
    auto* icon = OnScreen<engine::Image>("Safe Area/Pause Button/Icon");
    ASSERT_NE(icon, nullptr);
    engine::Texture* running = engine::Resources::Load<engine::Texture>("UI/Sprites/Pause");
    engine::Texture* paused = engine::Resources::Load<engine::Texture>("UI/Sprites/Pause Pressed");
    ASSERT_NE(paused, nullptr);
    // If both paths gave the same texture, the picture checks below would pass without showing
    // anything.
    ASSERT_NE(running, paused);
    EXPECT_EQ(icon->sprite, running);

    // Declared outside the table because one lambda creates it and another releases the pause with
    // it. A pause belongs to its holder, so both calls need the same object.
    engine::GameObject* orb = nullptr;
    struct Source {
        const char* what;
        std::function<void()> pause;
        std::function<void()> resume;
    };
    const Source sources[] = {
        {"the pause button", [&] { Tap("Pause Button"); }, [&] { Tap("Resume"); }},
        {"a popup", [] { UIController::ShowPopup<SettingsPopup>(); }, [] { UIController::CloseAllPopups(); }},
        {"another holder (a level-up orb)",
         [&] {
             orb = engine::GameObject::Create("Level-Up Orb");
             TimeController::PauseGame(orb);
         },
         [&] { TimeController::UnpauseGame(orb); }},
    };
    // Each source must leave the game running again, since the next one starts from the running
    // picture.
    for (const Source& source : sources) {
        SCOPED_TRACE(source.what);
        source.pause();
        Frames(2);
        ASSERT_TRUE(TimeController::IsGamePaused());
        EXPECT_EQ(icon->sprite, paused);
        source.resume();
        Frames(2);
        ASSERT_FALSE(TimeController::IsGamePaused());
        EXPECT_EQ(icon->sprite, running);
    }
}

// The top row keeps inside a phone's safe area and out of the middle of the screen, where the
// fight is.
TEST_F(GameplayScreenTest, TheTopRowStaysInsideTheSafeAreaAndOutOfTheMiddle) {
    BootLevel();
    constexpr float kNotch = 60.0f;
    // The y axis points up, so a height of 960 - 60 = 900 cuts the notch off the top edge.
    engine::Screen::SetSafeArea(engine::UiRect{0, 0, 540, 960 - kNotch});
    Frames(2);
    for (const char* path :
         {"Safe Area/Money Panel", "Safe Area/Experience Panel", "Safe Area/Pause Button"}) {
        SCOPED_TRACE(path);
        const engine::UiRect rect = OnScreen<engine::RectTransform>(path)->screenRect();
        EXPECT_LE(rect.yMax(), 960 - kNotch);
        EXPECT_GE(rect.x, 0.0f);
        EXPECT_LE(rect.xMax(), 540.0f);
        // 960 * 2 / 3 = 640, so the row has to fit between 640 and 900.
        EXPECT_GT(rect.y, 960 * 2.0f / 3.0f);  // the top third of the screen
    }
    // The three do not overlap each other.
    const engine::UiRect money = OnScreen<engine::RectTransform>("Safe Area/Money Panel")->screenRect();
    const engine::UiRect experience =
        OnScreen<engine::RectTransform>("Safe Area/Experience Panel")->screenRect();
    const engine::UiRect pause = OnScreen<engine::RectTransform>("Safe Area/Pause Button")->screenRect();
    // The order from left to right is money, experience, pause, so comparing neighbours is enough.
    EXPECT_LE(money.xMax(), experience.x);
    EXPECT_LE(experience.xMax(), pause.x);
    // The safe area is set through a static call and not on this fixture's engine, so it is
    // cleared here for later tests.
    engine::Screen::SetSafeArea(std::nullopt);
}

}  // namespace
