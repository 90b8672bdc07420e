/*
 * Checks how the time a player spends away is measured, both between runs and while the game is
 * out of focus. The tests replace the controller's clock, subscribe to its two events before
 * booting, and compare the seconds those events collect in the fixture's vectors.
 */
#include <gtest/gtest.h>

#include "flow/BackgroundController.h"
#include "flow/GameBoot.h"
#include "progression/Player.h"

namespace {

class BackgroundControllerTest : public flowtest::GameFixture {
protected:
    // The clock `offset` seconds from the profile's save time, as read when it is asked.
    void BootAway(int offset) {
        // The save time is read inside the lambda because the profile is only loaded during the
        // boot that follows.
        BackgroundController::Clock = [offset] { return Hollowmere::Player::LastSaveTime() + offset; };
        Subscribe();
        Boot();
        // Counted before the two frames run, so a save made in them shows up as one more write.
        writesAtBoot = Hollowmere::Player::SaveWrites();
        Frames(2);
    }
    void BootAt(int now) {
        clock = now;
        // Captures this, not a value, so a test can move the clock after the boot.
        BackgroundController::Clock = [this] { return clock; };
        Subscribe();
        Boot();
        Frames(1);
    }
    void Subscribe() {
        BackgroundController::OnTimeSinceLastLaunchCalculated.Subscribe(
            [this](int s) { sinceLaunch.push_back(s); });
        BackgroundController::OnTimeSinceLastPauseCalculated.Subscribe(
            [this](int s) { sincePause.push_back(s); });
    }
    void Focus(bool focused) {
        engine().SendApplicationFocus(focused);
        Frames(1);
    }

    int clock = 0;
    int writesAtBoot = 0;
    std::vector<int> sinceLaunch;
    std::vector<int> sincePause;
};

TEST_F(BackgroundControllerTest, TheTimeSinceTheLastSaveIsReportedOnceAtStart) {
    BootAway(300);
    EXPECT_EQ(sinceLaunch, std::vector<int>{300});
    EXPECT_EQ(Hollowmere::Player::SaveWrites(), writesAtBoot);
}

TEST_F(BackgroundControllerTest, AClockMovedBackReportsZeroAndStoresTheProfileAgain) {
    BootAway(-1000);
    EXPECT_EQ(sinceLaunch, std::vector<int>{0});
    EXPECT_EQ(Hollowmere::Player::SaveWrites(), writesAtBoot + 1);
}

// Comparing the whole list also shows that each return adds one report, the second being 50
// seconds back raised to 0.
TEST_F(BackgroundControllerTest, NinetySecondsAwayAreReportedOnReturn) {
    BootAt(1'000'000);
    Focus(false);
    clock += 90;
    Focus(true);
    EXPECT_EQ(sincePause, std::vector<int>{90});
    // A clock that went back while away reports nothing negative.
    Focus(false);
    clock -= 50;
    Focus(true);
    EXPECT_EQ(sincePause, (std::vector<int>{90, 0}));
}

}  // namespace
