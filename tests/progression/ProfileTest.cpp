/*
 * Drives the player profile through its wallet, leveling and progress parts and compares the
 * values in memory, the parsed `Save.json` and the number of writes. A change only marks the
 * profile; the next frame pass, a loss of focus or a quit writes it, so tests run a frame before
 * they read the file. With no file present `Player::Init` writes the defaults at once, which is
 * why counts start at 1 on a new profile and at 0 after a restart. The startup test at the end
 * boots the whole game instead and leaves loading the profile to it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "flow/GameBoot.h"
#include "flow/Level.h"
#include "flow/TimeController.h"
#include "leveling/LevelingService.h"
#include "platform/core/Component.h"
#include "platform/core/FileUtil.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateDump.h"
#include "progression/EquipmentData.h"
#include "progression/Player.h"
#include "progression/ProgressDataManager.h"
#include "progression/WalletDataManager.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using Hollowmere::Player;
using Json = nlohmann::ordered_json;

class ProfileTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Player::Init();
    }

    // `Restart` keeps the data folder, so `Init` finds the file of the run before. The order
    // matters: the old run has to write its waiting change before the new one reads.
    void RestartGame() {
        Restart();
        Player::Init();
    }

    // A missing file is parsed as "null", so a lookup by key gives null and the comparison fails;
    // text that is not JSON makes the parser throw.
    Json Stored() const { return Json::parse(engine::ReadFile(dataDir() + "/Save.json").value_or("null")); }

    // Looked up on each call, so a test can go on using these after `RestartGame` without holding
    // a reference from the run before.
    static Hollowmere::WalletDataManager& Wallet() { return *Player::Wallet(); }
    static Hollowmere::ProgressDataManager& Progress() { return *Player::Progress(); }
};

// Changes coins and experience in the same frame, as a reward would.
class Rewarder : public engine::Component {
public:
    // Runs in each frame while its object lives, so every further frame brings a new change to
    // save.
    void Update() override {
        Player::Wallet()->Coins(Player::Wallet()->Coins() + 5);
        Player::Leveling()->Experience(Player::Leveling()->Experience() + 10);
    }
};

TEST_F(ProfileTest, TheProfileStartsWithTheDefaultsAndKeepsItsChangesAcrossARestart) {
    EXPECT_EQ(Wallet().Coins(), 1000);
    EXPECT_EQ(Player::Leveling()->Level(), 1);
    EXPECT_EQ(Player::SaveWrites(), 1);
    EXPECT_EQ(Player::LastSaveTime(), Stored()["player"]["saveTime"].get<int>());
    EXPECT_TRUE(Player::EquipmentRecord()->_playerItemsInventory.empty());

    Wallet().Coins(40);
    Player::Leveling()->Level(3);
    Player::Leveling()->AddAbility("MultiShot");
    // Only the id is filled in; it is enough to store the stars and to find them again after the
    // restart.
    Level level;
    level.Id = "Level_1_2";
    Progress().UpdateLevelStars(level, 2);
    Frames(1);

    RestartGame();
    EXPECT_EQ(Wallet().Coins(), 40);
    EXPECT_EQ(Player::Leveling()->Level(), 3);
    EXPECT_EQ(Player::Leveling()->Abilities(), std::vector<std::string>{"MultiShot"});
    EXPECT_EQ(Progress().GetLevelStars(level), 2);
    EXPECT_EQ(Player::SaveWrites(), 0);  // a stored file is only read
}

TEST_F(ProfileTest, ChangesAreWrittenInTheNextFramePassAndChangesOfOneFrameInOneWrite) {
    Wallet().Coins(7);
    Wallet().Coins(8);
    EXPECT_EQ(Stored()["player"]["wallet"]["coins"], 1000);  // only marked so far
    // `Init` made the first write and this frame makes the second. The 7 was replaced before the
    // frame and never reaches the file.
    Frames(1);
    EXPECT_EQ(Player::SaveWrites(), 2);
    EXPECT_EQ(Stored()["player"]["wallet"]["coins"], 8);

    engine::GameObject::Create("Rewards")->AddComponent<Rewarder>();
    // The write comes after the components' updates of the same frame: 8 + 5 = 13 coins and 0 + 10
    // = 10 experience are both in the file after one frame and one write.
    Frames(1);
    EXPECT_EQ(Player::SaveWrites(), 3);
    EXPECT_EQ(Stored()["player"]["wallet"]["coins"], 13);
    EXPECT_EQ(Stored()["player"]["leveling"]["experience"], 10);

    // The component is still there and changes both values again, hence the fourth write.
    Frames(1);
    EXPECT_EQ(Player::SaveWrites(), 4);
}

// A change made in the last frame before the game goes to the background or quits is not lost.
TEST_F(ProfileTest, AWaitingChangeIsWrittenWhenTheGameLosesFocusOrQuits) {
    Wallet().Coins(21);
    // No frame runs after the change, so only the focus message can have caused the write.
    engine().SendApplicationFocus(false);
    EXPECT_EQ(Stored()["player"]["wallet"]["coins"], 21);

    Wallet().Coins(22);
    RestartGame();
    EXPECT_EQ(Wallet().Coins(), 22);
}

TEST_F(ProfileTest, ALevelingChangeAloneIsWritten) {
    // The wallet stays untouched, so leveling has to mark the profile by itself. The count of 3 at
    // the end is `Init`'s write plus one for each of the two changes.
    Player::Leveling()->Level(2);
    Frames(1);
    EXPECT_EQ(Stored()["player"]["leveling"]["level"], 2);
    Player::Leveling()->Abilities({"Bloodthirst"});
    Frames(1);
    EXPECT_EQ(Stored()["player"]["leveling"]["Abilities"], Json::array({"Bloodthirst"}));
    EXPECT_EQ(Player::SaveWrites(), 3);
}

TEST_F(ProfileTest, NothingChangedMeansNothingWritten) {
    // Each setter gets the value it already holds, 1000 coins and level 1, so the profile is not
    // marked and `Init`'s write stays the only one.
    Wallet().Coins(1000);
    Wallet().Coins(Wallet().Coins() + 0);
    Player::Leveling()->Level(1);
    Frames(3);
    EXPECT_EQ(Player::SaveWrites(), 1);
}

TEST_F(ProfileTest, AFailedWriteIsLoggedOnceAndTriedAgainOnTheNextChange) {
    const std::string path = dataDir() + "/Save.json";
    fs::remove(path);
    fs::create_directory(path);  // fails the write for root too
    log().Clear();
    Wallet().Coins(10);
    // The three frames after each change give a failing write room to repeat its error, yet one
    // error covers both changes. `SaveWrites` counts only writes that succeeded, so it stays at 1.
    Frames(3);
    Wallet().Coins(11);
    Frames(3);
    EXPECT_EQ(log().CountOf(LogLevel::Error), 1);
    EXPECT_EQ(Player::SaveWrites(), 1);
    EXPECT_EQ(Wallet().Coins(), 11);  // kept in memory

    fs::remove(path);
    // The save needs a new change to be tried again; the write then carries the newest value and
    // the count goes from 1 to 2.
    Wallet().Coins(12);
    Frames(1);
    EXPECT_EQ(Player::SaveWrites(), 2);
    EXPECT_EQ(Stored()["player"]["wallet"]["coins"], 12);
}

TEST_F(ProfileTest, CoinsNeverGoBelowZeroAndTheEventCarriesOldMinusNew) {
    struct Case {
        int stored, set, expected;
        std::vector<int> events;
    };
    // The event is computed after the limit at zero: 10 set to -5 is stored as 0 and announces 10
    // - 0 = 10, not 15, while 10 set to 25 announces -15. If the limited value equals the old one,
    // as with 0 set to -3, there is neither an event nor a write.
    const Case cases[] = {
        {10, -5, 0, {10}}, {10, 4, 4, {6}}, {10, 25, 25, {-15}}, {10, 10, 10, {}}, {0, -3, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " set to " + std::to_string(c.set));
        Wallet().Coins(c.stored);
        // Storing the starting value may itself cause a write; this frame gets it done before the
        // writes are counted and the subscription starts.
        Frames(1);
        const int writes = Player::SaveWrites();
        std::vector<int> events;
        auto token = Wallet().OnCoinsChanged.Subscribe([&](int difference) { events.push_back(difference); });
        Wallet().Coins(c.set);
        // The handler refers to `events`, which ends with this pass of the loop, so it must not
        // stay subscribed.
        Wallet().OnCoinsChanged.Unsubscribe(token);
        Frames(1);
        EXPECT_EQ(Wallet().Coins(), c.expected);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(Player::SaveWrites(), writes + (c.events.empty() ? 0 : 1));
    }
}

TEST_F(ProfileTest, StarsNeverDecreaseNorExceedThreeAndTheEventCarriesTheStarsAsked) {
    struct Case {
        const char* id;
        int stars, stored;
    };
    // In order, on one profile: later cases meet the records of earlier ones.
    const Case cases[] = {
        {"Level_1_1", 3, 3}, {"Level_1_1", 2, 3},  {"Level_1_2", 5, 3}, {"Level_1_3", 1, 1},
        {"Level_1_3", 2, 2}, {"Level_1_4", -1, 0}, {"Level_1_5", 0, 0},
    };
    std::vector<std::pair<std::string, int>> events;
    Progress().OnLevelStarsUpdated.Subscribe(
        [&](const Level& level, int stars) { events.emplace_back(level.Id, stars); });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " given " + std::to_string(c.stars));
        Level level;
        level.Id = c.id;
        events.clear();
        Progress().UpdateLevelStars(level, c.stars);
        EXPECT_EQ(Progress().GetLevelStars(level), c.stored);
        EXPECT_EQ(Progress().GetIsLevelCompleted(level), c.stored > 0);
        // Each call gives exactly one event with the number asked, even if the record ends up
        // different or unchanged: 5 is announced as 5 although 3 is stored, and 2 is announced
        // although the record stays at 3.
        EXPECT_EQ(events, (std::vector<std::pair<std::string, int>>{{c.id, c.stars}}));
    }
    // Level_1_4 and Level_1_5 have records of 0 stars and do not count.
    EXPECT_EQ(Progress().LevelsCompleted(), 3);
    Frames(1);
    const Json levels = Stored()["player"]["progress"]["levels"];
    // Seven calls used five ids: a repeated id updates its record, and an id given 0 or -1 stars
    // still gets one. Records keep the order of their first update, so index 1 is Level_1_2.
    EXPECT_EQ(levels.size(), 5u);
    EXPECT_EQ(levels[1], (Json{{"id", "Level_1_2"}, {"stars", 3}}));
}

TEST_F(ProfileTest, StartingAGameplaySessionRecordsItsStartTime) {
    const int before = TimeController::GetCurrentTimestamp();
    Progress().GameplaySessionStarted(true);
    // Ending the session in the same frame clears the flag but must leave the start time in place.
    // Both calls share one write, which with `Init`'s makes 2.
    Progress().GameplaySessionStarted(false);
    Frames(1);
    const Json progress = Stored()["player"]["progress"];
    EXPECT_EQ(progress["gameplaySessionStarted"], false);
    EXPECT_GE(progress["gameplaySessionStartTime"].get<int>(), before);
    EXPECT_EQ(Player::SaveWrites(), 2);
}

TEST_F(ProfileTest, TheNameStartsAsGuestOnEveryStartAndOnlyAChangeIsAnnounced) {
    int announced = 0;
    Player::OnNameChanged.Subscribe([&] { ++announced; });
    EXPECT_EQ(Player::Name(), "Guest");
    Player::HandleNameLoaded("Ada");
    // The name is already "Ada" from the call before, so this one is silent and the count stays at
    // 1.
    Player::Name("Ada");
    EXPECT_EQ(Player::Name(), "Ada");
    EXPECT_EQ(announced, 1);
    RestartGame();
    EXPECT_EQ(Player::Name(), "Guest");
}

TEST_F(ProfileTest, TheStateDumpShowsTheWallet) {
    Wallet().Coins(321);
    Json root = Json::object();
    // The writers each add to one shared root; only the wallet's entry is compared, so other
    // writers do not affect the result.
    for (const auto& writer : engine::StateDump::Writers()) writer(root);
    EXPECT_EQ(root["wallet"], (Json{{"coins", 321}}));
}

// Built on the game fixture and not on `ProfileTest`, so no test code calls `Init`: booting has to
// bring the profile up.
class ProfileStartupTest : public flowtest::GameFixture {};

TEST_F(ProfileStartupTest, TheGameReadsTheProfileBeforeItsFirstSceneAndKeepsItAcrossScenes) {
    Boot();
    ASSERT_NE(Player::Wallet(), nullptr);
    Player* profile = Player::Instance();
    EXPECT_EQ(profile->gameObject()->name(), "Player(Singleton)");
    EXPECT_TRUE(fs::exists(dataDir() + "/Save.json"));

    Player::Wallet()->Coins(55);
    ASSERT_TRUE(FramesUntil([] { return SceneName() == "MainMenu"; }, 10));
    Frames(1);
    // The same pointer after the scene change shows that the profile object outlived the first
    // scene and was not created again.
    EXPECT_EQ(Player::Instance(), profile);

    Restart();
    Boot();
    // The default is 1000, so 55 can only have come from the file.
    EXPECT_EQ(Player::Wallet()->Coins(), 55);
}

}  // namespace
