/*
 * Drives the interface from the menu into a level and back, mostly by tapping buttons by name and
 * stepping frames. The helpers build on each other: BootToMenu starts the game, StartLevel goes on
 * through the loader, and TakeTheStartOffer clears the first popup. The tests then check which
 * screen and popup are current, whether the game is paused, what the state dump and log say, and
 * how long loads and fades take. The joystick test at the end reuses the helpers and steers the
 * hero with scripted pointer input.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "characters/PlayerCharacter.h"
#include "characters/PlayerCharacterData.h"
#include "combat/AbilityBase.h"
#include "flow/GameBoot.h"
#include "flow/GameplayController.h"
#include "flow/TimeController.h"
#include "platform/console/ConsoleCommands.h"
#include "platform/core/StateDump.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiModule.h"
#include "presentation/AudioController.h"
#include "presentation/CameraController.h"
#include "ui/CommonButton.h"
#include "ui/ExitFromEpisodePopup.h"
#include "ui/GameplayScreen.h"
#include "ui/Joystick.h"
#include "ui/LoaderScreen.h"
#include "ui/MainMenuScreen.h"
#include "ui/PausePopup.h"
#include "ui/PickAbilityButton.h"
#include "ui/PickAbilityPopup.h"
#include "ui/SettingsPopup.h"
#include "ui/UIController.h"

namespace {

using engine::LogLevel;

// The game's real interface on its real content, at phone size.
class InterfaceTest : public flowtest::GameFixture {
protected:
    // The base SetUp comes first; the screen size is then in place before a test boots a scene.
    void SetUp() override {
        GameFixture::SetUp();
        engine::Input::SetScreenSize(540, 960);
    }
    void BootToMenu() {
        Boot("Bootstrap", true);
        ASSERT_TRUE(FramesUntil([] { return SceneName() == "MainMenu"; }, 5));
        Frames(2);
    }
    // Returns once the loader has uncovered the screen, not merely once the scene has changed: the
    // cover outlasts the scene change.
    void StartLevel() {
        BootToMenu();
        Tap("Start");
        ASSERT_TRUE(FramesUntil([] { return SceneName() == "Level_1_1"; }, 120));
        ASSERT_TRUE(FramesUntil([] { return !LoaderScreen::Instance()->Covering(); }, 120));
    }
    // Takes the first ability of the start-of-episode offer.
    void TakeTheStartOffer() {
        // The offer comes two seconds into the episode, so 2.1 s is just enough. Tapping earlier
        // would find no card.
        Seconds(2.1f);
        Tap("Ability 1");
        Tap("Accept");
    }
    void Tap(const std::string& name) {
        // An empty result means that the tap worked; other text makes the assertion fail and is
        // printed with the name.
        ASSERT_EQ(engine::UiModule::Get().Tap(name), "") << name;
        Frames(2);
    }
    // Sends a pointer click to the middle of the target's rectangle instead of tapping by name, so
    // the target needs a RectTransform.
    void Click(engine::Component* target) {
        engine::Input::ScriptClick(target->GetComponent<engine::RectTransform>()->screenRect().center());
        Frames(3);
    }
    // Runs the registered writers in turn on one JSON root, so a test can read the sections of
    // different writers from one object.
    static nlohmann::ordered_json Dump() {
        nlohmann::ordered_json root;
        for (const auto& writer : engine::StateDump::Writers()) writer(root);
        return root;
    }
    // Gives null when no object has the name or when it lacks the component. The search goes by
    // name alone, not by a path under a screen.
    template <typename T>
    static T* Find(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
};

TEST_F(InterfaceTest, TheMenuShowsOneScreenAndAScreenOfTheShownClassIsKept) {
    BootToMenu();
    auto* menu = dynamic_cast<MainMenuScreen*>(UIController::CurrentScreen());
    ASSERT_NE(menu, nullptr);
    // Asking for the class already shown must return the same object, and the count after it shows
    // that no second one was made.
    EXPECT_EQ(UIController::ShowScreen<MainMenuScreen>(), menu);
    EXPECT_EQ(engine::FindObjectsOfType<MainMenuScreen>().size(), 1u);
    EXPECT_EQ(Dump()["screen"], "MainMenuScreen");
    EXPECT_EQ(Dump()["popup"], nullptr);

    GameplayScreen* gameplay = UIController::ShowScreen<GameplayScreen>();
    Frames(1);
    EXPECT_EQ(UIController::CurrentScreen(), gameplay);
    EXPECT_TRUE(engine::FindObjectsOfType<MainMenuScreen>().empty());
    EXPECT_EQ(log().CountOf(LogLevel::Error), 0);
}

TEST_F(InterfaceTest, AReplacedPopupGoesWithoutItsClosingWorkAndThePauseHoldsThroughout) {
    BootToMenu();
    std::vector<bool> pauseChanges;
    TimeController::OnGamePauseChanged.Subscribe([&](bool paused) { pauseChanges.push_back(paused); });

    // The episode summary's closing work loads the menu; a replacement must not run it.
    auto* summary = UIController::ShowPopup<ExitFromEpisodePopup>();
    ASSERT_NE(summary, nullptr);
    // A raw pointer can't tell whether its object still exists. This reference turns false once
    // the popup is destroyed, which is checked a frame after the replacement.
    const engine::ObjectRef<ExitFromEpisodePopup> summaryAlive(summary);
    EXPECT_TRUE(TimeController::IsGamePaused());
    auto* pause = UIController::ShowPopup<PausePopup>();
    Frames(1);
    EXPECT_FALSE(summaryAlive);
    EXPECT_EQ(UIController::CurrentPopup(), pause);
    EXPECT_EQ(engine::FindObjectsOfType<Popup>().size(), 1u);
    EXPECT_TRUE(TimeController::IsGamePaused());
    // Exactly one change: the new popup takes over the pause without a moment in which the game
    // runs. An unpause and a new pause would give true, false, true.
    EXPECT_EQ(pauseChanges, std::vector<bool>{true});
    EXPECT_FALSE(log().Contains("Load scene: MainMenu", LogLevel::Info));
    EXPECT_EQ(Dump()["popup"], "PausePopup");

    pause->CloseWithAnimation();
    Frames(1);
    EXPECT_EQ(UIController::CurrentPopup(), nullptr);
    EXPECT_FALSE(TimeController::IsGamePaused());
    EXPECT_EQ(pauseChanges, (std::vector<bool>{true, false}));
    // Asks for the holders too, since one left behind would show up here.
    EXPECT_EQ(engine::ConsoleCommands::Execute("po"), "0 objects hold the pause");
}

TEST_F(InterfaceTest, ClosingTheSummaryAnyWayReturnsToTheMenu) {
    StartLevel();
    TakeTheStartOffer();
    Tap("Pause Button");
    // Menu does not leave the level directly. It opens the summary, and closing that loads the
    // menu.
    Tap("Menu");
    EXPECT_EQ(Dump()["popup"], "ExitFromEpisodePopup");
    Tap("Continue");
    ASSERT_TRUE(FramesUntil([] { return SceneName() == "MainMenu"; }, 5));
    Frames(1);
    EXPECT_EQ(Dump()["screen"], "MainMenuScreen");
    EXPECT_FALSE(TimeController::IsGamePaused());
    // Back in the menu only the menu's camera draws; the level's rig is gone.
    EXPECT_EQ(engine::FindObjectOfType<CameraController>(), nullptr);
}

TEST_F(InterfaceTest, TheLoaderCoversTheLoadForItsTimesOnRealSeconds) {
    BootToMenu();
    LoaderScreen* loader = LoaderScreen::Instance();
    ASSERT_NE(loader, nullptr);
    EXPECT_FALSE(loader->Covering());
    // A paused game must not hold the load back.
    TimeController::PauseGame(loader);
    LoaderScreen::LoadScene("Level_1_1", true);
    EXPECT_TRUE(loader->Covering());
    // Taken right after the call, so both phases are measured from the start of the cover.
    // Unscaled time is used because the game is paused.
    const double start = engine::Time::unscaledTimeAsDouble;
    ASSERT_TRUE(FramesUntil([] { return SceneName() == "Level_1_1"; }, 120));
    const double loadedAfter = engine::Time::unscaledTimeAsDouble - start;
    // The scene must change once the cover has fully appeared. The tolerance of 0.05 s is three
    // frames of 1/60 s.
    EXPECT_NEAR(loadedAfter, LoaderScreen::AppearSeconds, 0.05);
    EXPECT_TRUE(loader->Covering());
    ASSERT_TRUE(FramesUntil([loader] { return !loader->Covering(); }, 120));
    // Subtracting the first phase leaves the time from the scene change to the end of the cover.
    EXPECT_NEAR(engine::Time::unscaledTimeAsDouble - start - loadedAfter, LoaderScreen::DisappearSeconds,
                0.05);
    TimeController::UnpauseGame(loader);
}

TEST_F(InterfaceTest, TheStartButtonStartsEpisodeOneWhoseOfferComesTwoRealSecondsIn) {
    StartLevel();
    EXPECT_EQ(GameplayController::CurrentEpisode()->index, 1);
    EXPECT_EQ(Dump()["screen"], "GameplayScreen");
    EXPECT_EQ(UIController::CurrentPopup(), nullptr);
    // The two waits bracket the two-second delay: no popup at 1.5 s, the offer at 2.1 s.
    Seconds(1.5f);
    EXPECT_EQ(UIController::CurrentPopup(), nullptr);
    Seconds(0.6f);
    auto* offer = dynamic_cast<PickAbilityPopup*>(UIController::CurrentPopup());
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(TimeController::IsGamePaused());
    ASSERT_EQ(offer->Buttons().size(), 3u);

    // Nothing to accept until a card is chosen; choosing another moves the highlight.
    Frames(1);
    EXPECT_FALSE(offer->AcceptShown());
    Tap("Ability 1");
    PickAbilityButton* first = offer->Buttons()[0].get();
    EXPECT_TRUE(offer->AcceptShown());
    EXPECT_TRUE(first->Selected());
    Tap("Ability 2");
    PickAbilityButton* second = offer->Buttons()[1].get();
    EXPECT_FALSE(first->Selected());
    EXPECT_TRUE(second->Selected());
    EXPECT_EQ(Find<engine::Text>("Description")->text, second->Modifier()->description);

    // Copied before Accept, because the popup that holds the card is closed by that tap.
    const std::string chosen = second->Modifier()->name();
    Tap("Accept");
    EXPECT_EQ(UIController::CurrentPopup(), nullptr);
    EXPECT_FALSE(TimeController::IsGamePaused());
    // The second card was chosen last, so it alone must be in the list; the first was merely
    // highlighted for a while.
    EXPECT_EQ(Dump()["player"]["abilities"], nlohmann::ordered_json::array({chosen}));
    EXPECT_TRUE(log().Contains("Player picked ability: " + chosen, LogLevel::Info));
}

TEST_F(InterfaceTest, ThePauseButtonListsThePicksAndResumeLetsTheGameRun) {
    StartLevel();
    TakeTheStartOffer();
    Tap("Pause Button");
    auto* pause = dynamic_cast<PausePopup*>(UIController::CurrentPopup());
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(TimeController::IsGamePaused());
    const AbilityBase* picked = LevelController::PlayerCharacterData()->pickedAbilities.at(0);
    // An object carrying the ability's name stands for its entry in the list of picks.
    EXPECT_NE(engine::GameObject::Find(picked->name()), nullptr);
    Tap("Resume");
    EXPECT_EQ(UIController::CurrentPopup(), nullptr);
    EXPECT_FALSE(TimeController::IsGamePaused());
}

TEST_F(InterfaceTest, RestartingFromThePauseLoadsTheFirstLevelAgainWithoutAnotherOffer) {
    StartLevel();
    TakeTheStartOffer();
    Tap("Pause Button");
    Tap("Restart");
    EXPECT_TRUE(log().Contains("Load scene: Level_1_1", LogLevel::Info));
    EXPECT_EQ(UIController::CurrentPopup(), nullptr);
    // An empty list of picks is the sign that the new episode's data is in place, as the old data
    // still holds the ability taken above.
    ASSERT_TRUE(
        FramesUntil([] { return LevelController::PlayerCharacterData()->pickedAbilities.empty(); }, 120));
    // The restart does not offer the start abilities again.
    Seconds(2.5f);
    EXPECT_EQ(UIController::CurrentPopup(), nullptr);
}

TEST_F(InterfaceTest, AButtonPressShrinksAndTintsItAlsoWhilePaused) {
    BootToMenu();
    auto* start = Find<CommonButton>("Start");
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(start->Tweens());
    TimeController::PauseGame(start);
    // Taken before the press, while the button still has its full size.
    const engine::Vector2 centre = start->GetComponent<engine::RectTransform>()->screenRect().center();
    engine::Input::ScriptPointerDown(centre);
    // Long enough for the press to settle at 95 % of the size. The game is paused, so the tween
    // has to run on real time.
    Seconds(0.4f);
    auto* image = start->GetComponent<engine::Image>();
    EXPECT_NEAR(image->transform()->localScale().x, 0.95f, 0.005f);
    EXPECT_LT(image->tint.r, 1.0f);
    engine::Input::ScriptPointerUp();
    Seconds(0.4f);
    EXPECT_NEAR(image->transform()->localScale().x, 1.0f, 0.005f);
    TimeController::UnpauseGame(start);
}

TEST_F(InterfaceTest, SettingsOpenInTheStoredStateAndApplyAtOnce) {
    BootToMenu();
    // The two settings get opposite values, so toggles wired to the wrong setting would be
    // noticed.
    AudioController::SetIsMusicOn(false);
    AudioController::SetIsSoundOn(true);
    Tap("Settings");
    ASSERT_NE(dynamic_cast<SettingsPopup*>(UIController::CurrentPopup()), nullptr);
    Tap("Close");
    // Opened a second time after a close, so the state is read from a popup that was built anew.
    UIController::ShowPopup<SettingsPopup>();
    Frames(2);
    auto* music = Find<engine::Toggle>("Music");
    auto* sounds = Find<engine::Toggle>("Sounds");
    ASSERT_TRUE(music && sounds);
    EXPECT_FALSE(music->isOn());
    EXPECT_TRUE(sounds->isOn());
    // Each click flips one setting: sound goes from on to off, music from off to on. The
    // controller is asked before the popup closes, so the change can't be waiting for Close.
    Click(sounds);
    EXPECT_FALSE(AudioController::IsSoundOn());
    Click(music);
    EXPECT_TRUE(AudioController::IsMusicOn());
    Tap("Close");
    EXPECT_EQ(UIController::CurrentPopup(), nullptr);
}

}  // namespace

namespace {

// Adds nothing to the fixture; it gives the joystick its own suite name.
class JoystickTest : public InterfaceTest {};

TEST_F(JoystickTest, ADragInTheLowerHalfSteersTheHeroAndTheRingFollowsTheFinger) {
    StartLevel();
    TakeTheStartOffer();
    Joystick* stick = Joystick::Live();
    ASSERT_NE(stick, nullptr);
    auto* background = Find<engine::RectTransform>("Background");
    ASSERT_NE(background, nullptr);
    // Later distances are multiples of this measured radius, so the test does not depend on the
    // ring's size in pixels.
    const float radius = background->screenRect().width * 0.5f;
    ASSERT_GT(radius, 10.0f);
    EXPECT_FLOAT_EQ(stick->Alpha(), 0.0f);

    // The middle of the 540 wide screen and a quarter of its 960 height, which is in the lower
    // half where a drag steers.
    const engine::Vector2 press{270.0f, 240.0f};
    engine::Input::ScriptPointerDown(press);
    Frames(2);
    EXPECT_FLOAT_EQ(stick->Alpha(), 1.0f);
    EXPECT_NEAR(background->screenRect().center().x, press.x, 1.0f);
    // Inside the dead zone nothing moves.
    engine::Input::ScriptPointerMove(press + engine::Vector2(0.05f * radius, 0.0f));
    Frames(2);
    EXPECT_EQ(Joystick::Direction(), engine::Vector2(0.0f));

    // Twice the ring's radius up: the ring follows so the finger stays on its rim.
    const engine::Vector3 start = LevelController::PlayerCharacter()->transform()->position();
    // Traced with a radius of 100: the finger goes from y 240 to 440. A ring with the finger on
    // its rim then has its centre at 340, which is finger.y - radius.
    const engine::Vector2 finger = press + engine::Vector2(0.0f, 2.0f * radius);
    engine::Input::ScriptPointerMove(finger);
    Frames(2);
    // The pull is twice the radius, but the direction's length stays at 1.
    EXPECT_NEAR(glm::length(Joystick::Direction()), 1.0f, 1e-3f);
    EXPECT_GT(Joystick::Direction().y, 0.99f);
    EXPECT_NEAR(background->screenRect().center().y, finger.y - radius, 1.5f);
    Seconds(1.0f);
    const engine::Vector3 moved = LevelController::PlayerCharacter()->transform()->position() - start;
    // Up on the screen is forward along z in the world, so x should hardly change.
    EXPECT_GT(moved.z, 1.0f);
    EXPECT_LT(std::abs(moved.x), 0.5f);

    // Released while paused, it still fades on real time.
    TimeController::PauseGame(stick);
    engine::Input::ScriptPointerUp();
    Frames(1);
    // Steering stops within a frame of the release, while the ring is still fading.
    EXPECT_EQ(Joystick::Direction(), engine::Vector2(0.0f));
    // The fade is bracketed: the ring is still visible about 0.12 s after the release and gone by
    // about 0.27 s.
    Seconds(0.1f);
    EXPECT_GT(stick->Alpha(), 0.0f);
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(stick->Alpha(), 0.0f);
    TimeController::UnpauseGame(stick);
}

}  // namespace
