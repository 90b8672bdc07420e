/*
 * Checks pausing by holders and the timestamp source. PauseGame and UnpauseGame add and remove an
 * object as holder, and the game stands still while at least one remains. The fixture records what
 * OnGamePauseChanged reports, so tests can check that it fires on a change of state and not on
 * each request. The last test compares GetCurrentTimestamp with the system clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "flow/TimeController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace {

using engine::LogLevel;

class TimeControllerTest : public engine::testing::EngineFixture {
protected:
    // Subscribing after the base set-up keeps events raised during it out of the record.
    void SetUp() override {
        EngineFixture::SetUp();
        TimeController::OnGamePauseChanged.Subscribe([this](bool paused) { changes.push_back(paused); });
    }
    std::vector<bool> changes;
};

TEST_F(TimeControllerTest, TheGameRunsAgainOnlyWhenTheLastHolderLetsGo) {
    auto* first = engine::GameObject::Create("First");
    auto* second = engine::GameObject::Create("Second");
    TimeController::PauseGame(first);
    TimeController::PauseGame(second);
    EXPECT_TRUE(TimeController::IsGamePaused());
    EXPECT_EQ(engine::Time::timeScale, 0.0f);

    TimeController::UnpauseGame(first);
    EXPECT_TRUE(TimeController::IsGamePaused());
    // Two pauses and one release have produced a single event, because the game's state has
    // changed only once.
    EXPECT_EQ(changes, std::vector<bool>{true});

    TimeController::UnpauseGame(second);
    EXPECT_FALSE(TimeController::IsGamePaused());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(TimeControllerTest, ASecondRequestIsRefusedAndOneReleaseSuffices) {
    auto* popup = engine::GameObject::Create("Popup");
    TimeController::PauseGame(popup);
    // Holders form a set, not a count: the repeat logs a warning and changes nothing, so the one
    // release below is enough to resume.
    TimeController::PauseGame(popup);
    EXPECT_EQ(log().CountOf(LogLevel::Warning), 1);
    EXPECT_TRUE(log().Contains("Object Popup (GameObject) already holds pause", LogLevel::Warning));
    EXPECT_EQ(TimeController::PauseObjects().size(), 1u);

    TimeController::UnpauseGame(engine::GameObject::Create("Stranger"));  // holds nothing: ignored
    EXPECT_TRUE(TimeController::IsGamePaused());
    TimeController::UnpauseGame(popup);
    EXPECT_FALSE(TimeController::IsGamePaused());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(TimeControllerTest, PausedObjectsAreListedAndEveryBootStartsRunning) {
    TimeController::PauseGame(engine::GameObject::Create("Orb"));
    // Pausing may log too, so the line found below must come from ShowPausedObjects.
    log().Clear();
    TimeController::ShowPausedObjects();
    EXPECT_TRUE(log().Contains("Orb (GameObject)", LogLevel::Info));
    // The orb never releases its hold, so it is the restart that empties the list.
    Restart();
    EXPECT_FALSE(TimeController::IsGamePaused());
    EXPECT_TRUE(TimeController::PauseObjects().empty());
}

// Timed rewards count real days: the stamp follows the wall clock, not game time, which a
// headless run races through far faster.
TEST_F(TimeControllerTest, TheTimestampFollowsTheWallClockNotGameTime) {
    using namespace std::chrono;
    // Whole seconds since the epoch, rounded down, which is the unit the stamp is compared in.
    const auto wallClock = [] {
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    };
    // The stamps are taken between two clock readings, before <= start and end <= the last one, so
    // the bounds need no tolerance however slow the run is.
    const auto before = wallClock();
    const int start = TimeController::GetCurrentTimestamp();
    // Advances game time by two minutes in far less real time. A stamp tied to game time would
    // grow by about 120 and fail the last check.
    Seconds(120.0f);
    const int end = TimeController::GetCurrentTimestamp();
    // One second of slack covers rounding in the summed frame times. The check proves that game
    // time really advanced.
    EXPECT_GE(engine::Time::time, 119.0f);
    EXPECT_GE(start, before);
    EXPECT_LE(end, wallClock());
    EXPECT_LT(end - start, 120);
}

}  // namespace
