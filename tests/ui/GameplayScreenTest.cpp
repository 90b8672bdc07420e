#include <gtest/gtest.h>

#include <functional>

#include "HudFixture.h"
#include "flow/TimeController.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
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
    ASSERT_NE(running, paused);
    EXPECT_EQ(icon->sprite, running);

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

}  // namespace
