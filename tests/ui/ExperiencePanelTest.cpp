/*
 * Checks the experience bar, the level badge and the ability announcement against the hero's data
 * over time. BootPanel starts a level through HudFixture, which also picks an ability, then finds
 * the widgets and sets a small levelling table. The tests add experience, run a known number of
 * seconds and compare the slider with the data's fraction. They also cover a pause in the middle
 * of a fill and a restart that replaces the data under a panel that stays.
 */
#include <gtest/gtest.h>

#include <string>

#include "HudFixture.h"
#include "characters/PlayerCharacterData.h"
#include "combat/AbilityBase.h"
#include "flow/TimeController.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/ExperiencePanel.h"
#include "ui/LoaderScreen.h"

namespace {

class ExperiencePanelTest : public uitest::HudFixture {
protected:
    // Must run before the fields below are used, and returns void because the ASSERT macros need
    // that.
    void BootPanel() {
        BootLevel();
        data = LevelController::PlayerCharacterData();
        ASSERT_NE(data, nullptr);
        panel = OnScreen<ExperiencePanel>("Safe Area/Experience Panel");
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->Data(), data);
        slider = OnScreen<engine::Slider>("Safe Area/Experience Panel/Experience");
        level = OnScreen<engine::Text>("Safe Area/Experience Panel/Level Badge/Level");
        ASSERT_NE(slider, nullptr);
        ASSERT_NE(level, nullptr);
        // A table of five levels, 100 experience to the next one.
        data->SetLevelingData(5, 100);
        // Longer than the quarter second a drop takes, so the tests start from a bar at rest.
        Seconds(0.3f);
    }
    // Points at the data of the first episode. A restart makes new data, which has to be fetched
    // again from LevelController.
    PlayerCharacterData* data = nullptr;
    ExperiencePanel* panel = nullptr;
    engine::Slider* slider = nullptr;
    engine::Text* level = nullptr;
};

TEST_F(ExperiencePanelTest, TheBarFillsInASecondAndDropsToTheNewFractionInAQuarterAfterALevelUp) {
    BootPanel();
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(level->text, "1");
    struct Case {
        const char* what;
        int gain;
        float seconds;
        int levelAfter;
    };
    // The cases build on each other and their order matters: the totals are 50, 90 and 120. With
    // 100 to a level, the last one reaches level 2 with 20 left over.
    const Case cases[] = {
        {"a gain fills", 50, 1.0f, 1},
        {"a second gain fills on from where the bar stands", 40, 1.0f, 1},
        {"crossing a level drops the bar to the new fraction", 30, 0.25f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read before the gain, so that the distance covered can be measured from it.
        const float start = slider->value();
        data->AddExperience(c.gain);
        const float target = data->CurrentExperienceNormalized();
        Seconds(c.seconds * 0.8f);
        const float partWay = slider->value();
        EXPECT_GT(std::abs(partWay - start), 0.5f * std::abs(target - start));  // eased out: most of it early
        EXPECT_GT(std::abs(target - partWay), 1e-4f);                           // not there yet
        // The remaining fifth plus two frames of slack. A one-second fill gets 48 + 14 = 62
        // frames, and a quarter-second drop 12 + 5 = 17.
        Seconds(c.seconds * 0.2f + 2.0f / 60.0f);
        EXPECT_NEAR(slider->value(), target, 1e-4f);
        EXPECT_EQ(level->text, std::to_string(c.levelAfter));
    }
    EXPECT_EQ(data->CurrentLevel(), 2);
}

TEST_F(ExperiencePanelTest, TheBarHaltsWhileTheGameIsPaused) {
    BootPanel();
    data->AddExperience(60);
    Seconds(0.5f);
    const float halfWay = slider->value();
    EXPECT_GT(halfWay, 0.0f);
    // The target is 60 / 100 = 0.6. The bar must still be short of it here, or the halt below
    // would prove nothing.
    EXPECT_LT(halfWay, 0.6f - 1e-4f);
    engine::GameObject* holder = engine::GameObject::Create("Pause Holder");
    TimeController::PauseGame(holder);
    // Twice the length of a whole fill, so a bar that ran on in real time would have arrived.
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(slider->value(), halfWay);
    TimeController::UnpauseGame(holder);
    // The second half of the fill with two frames of slack: it goes on from where it stood.
    Seconds(0.5f + 2.0f / 60.0f);
    EXPECT_NEAR(slider->value(), 0.6f, 1e-4f);
}

TEST_F(ExperiencePanelTest, APickedAbilityIsAnnouncedWithItsNameAndDescription) {
    BootPanel();
    const AbilityBase* picked = data->pickedAbilities.at(0);
    EXPECT_EQ(OnScreen<engine::Text>("Safe Area/Experience Panel/Announcement/Ability Name")->text,
              picked->name());
    EXPECT_EQ(OnScreen<engine::Text>("Safe Area/Experience Panel/Announcement/Ability Description")->text,
              picked->description);
    auto* animator = panel->GetComponent<engine::Animator>();
    auto* announcement = OnScreen<engine::CanvasGroup>("Safe Area/Experience Panel/Announcement");
    // The ability was taken during BootPanel, a fraction of a second ago, so its announcement is
    // still up. Three seconds later it must have gone by itself.
    EXPECT_TRUE(animator->IsInState("Show"));
    EXPECT_GT(announcement->alpha, 0.9f);
    Seconds(3.0f);
    EXPECT_TRUE(animator->IsInState("Hidden"));
    EXPECT_FLOAT_EQ(announcement->alpha, 0.0f);
}

// A restart from the pause keeps this screen but starts the episode on new data: the panel
// follows the new data, not the old one.
TEST_F(ExperiencePanelTest, ARestartedEpisodeIsFollowedOnItsNewData) {
    BootPanel();
    data->AddExperience(90);
    // Lets the bar reach 0.9 on the old data, so the zero expected after the restart can't be a
    // leftover.
    Seconds(1.1f);
    Tap("Pause Button");
    Tap("Restart");
    // Wait for the cover first, then for its end. The second wait alone could succeed before the
    // loader had appeared.
    ASSERT_TRUE(FramesUntil([] { return LoaderScreen::Instance()->Covering(); }, 10));
    ASSERT_TRUE(FramesUntil([] { return !LoaderScreen::Instance()->Covering(); }, 120));
    Frames(2);
    // The same panel object must survive, which also keeps the stored slider pointer usable below.
    ASSERT_EQ(OnScreen<ExperiencePanel>("Safe Area/Experience Panel"), panel);
    PlayerCharacterData* fresh = LevelController::PlayerCharacterData();
    EXPECT_EQ(panel->Data(), fresh);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);  // no threshold yet: empty, never NaN
    fresh->SetLevelingData(5, 100);
    fresh->AddExperience(30);
    Seconds(1.1f);
    EXPECT_NEAR(slider->value(), 0.3f, 1e-4f);
}

}  // namespace
