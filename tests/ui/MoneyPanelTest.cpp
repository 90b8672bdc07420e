/*
 * Checks the money panel on a booted level: its coin text mirrors the wallet, and quick taps on
 * the coin button toggle the cheats console. Each test starts with BootPanel, which loads the
 * level before looking up the panel. The tap cases replay a list of pauses and then compare three
 * views of the console: the instance itself, the controller's flag and the state dump.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "HudFixture.h"
#include "devtools/CheatsConsoleController.h"
#include "platform/console/DebugConsole.h"
#include "platform/core/StateDump.h"
#include "platform/ui/Text.h"
#include "progression/Player.h"
#include "progression/WalletDataManager.h"
#include "ui/MoneyPanel.h"

namespace {

class MoneyPanelTest : public uitest::HudFixture {
protected:
    void BootPanel() {
        BootLevel();
        panel = OnScreen<MoneyPanel>("Safe Area/Money Panel");
        ASSERT_NE(panel, nullptr);
    }
    static bool ConsoleShown() {
        const engine::DebugConsole* console = CheatsConsoleController::ConsoleInstance();
        // A null console counts as hidden.
        return console && console->isVisible();
    }
    MoneyPanel* panel = nullptr;
};

TEST_F(MoneyPanelTest, TheCoinsShowTheWalletAndFollowItsChanges) {
    BootPanel();
    auto* coins = OnScreen<engine::Text>("Safe Area/Money Panel/Coins");
    Hollowmere::WalletDataManager* wallet = Hollowmere::Player::Wallet();
    EXPECT_EQ(coins->text, std::to_string(wallet->Coins()));
    wallet->Coins(wallet->Coins() + 1234);
    // No frame runs between the write and this check, so the label has to change within the setter
    // call itself.
    EXPECT_EQ(coins->text, std::to_string(wallet->Coins()));
    wallet->Coins(0);
    EXPECT_EQ(coins->text, "0");
}

// Taps on the coin with the game time between them; the fifth tap of a quick series (its fourth
// quick one) opens the console and every further quick tap toggles it.
TEST_F(MoneyPanelTest, AQuickSeriesOfTapsOnTheCoinTogglesTheConsoleAndASlowTapStartsAgain) {
    constexpr float kQuick = 0.2f, kSlow = 1.0f;
    struct Case {
        const char* what;
        std::vector<float> gaps;  // before each tap after the first
        bool shown;
    };
    // With the slow gap in fourth place, seven gaps hold two runs of three quick taps, neither
    // reaching four, so the console stays shut; an eighth gap completes the second run.
    const Case cases[] = {
        {"three quick taps after the first do nothing", {kQuick, kQuick, kQuick}, false},
        {"the fourth quick tap opens the console", {kQuick, kQuick, kQuick, kQuick}, true},
        {"the next quick tap of the series closes it", {kQuick, kQuick, kQuick, kQuick, kQuick}, false},
        {"and the one after opens it again", {kQuick, kQuick, kQuick, kQuick, kQuick, kQuick}, true},
        {"a slow tap starts the count again", {kQuick, kQuick, kQuick, kSlow, kQuick, kQuick, kQuick}, false},
        {"so four quick taps after it are needed",
         {kQuick, kQuick, kQuick, kSlow, kQuick, kQuick, kQuick, kQuick},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BootPanel();
        Tap("Coin Button", 0);
        for (float gap : c.gaps) {
            Seconds(gap);
            Tap("Coin Button", 0);
        }
        Frames(2);  // a scripted click presses and releases over the next frames
        EXPECT_EQ(ConsoleShown(), c.shown);
        EXPECT_EQ(CheatsConsoleController::ConsoleActive(), c.shown);
        nlohmann::ordered_json root;
        for (const auto& writer : engine::StateDump::Writers()) writer(root);
        EXPECT_EQ(root["console"]["visible"], c.shown);
        // Without a fresh start, the tap count and an open console could carry over into the next
        // case.
        Restart();
    }
}

}  // namespace
