/*
 * Tests the save manager directly on the file, without the player profile above it: defaults,
 * exact layout, files that cannot be used and writes that fail. A test puts text in the file's
 * place, calls `Read` or `Write`, and compares the file, the returned records and the log. `Read`
 * can write too: it stores the defaults at once if there is no file or if the file is not a valid
 * save. The save time changes with each write, so comparisons of whole files replace it with a
 * fixed word first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "flow/TimeController.h"
#include "platform/core/FileUtil.h"
#include "progression/SaveData.h"
#include "progression/SaveManager.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using Hollowmere::SaveSystem::SaveManager;
using Hollowmere::SaveSystem::V1::SaveData;
using Json = nlohmann::ordered_json;

// The exact text of a default profile, with TIME where `WithoutSaveTime` puts that word. Key
// order, the lack of spaces, the blank at the end of "equipment " and the difference between null
// and an empty list are all compared, so a change to the records' layout has to be made here as
// well.
constexpr const char* kDefaultFile =
    R"({"saveVersion":1,"player":{"equipment ":{"inventory":[],"on_player_items":null},"saveTime":TIME,)"
    R"("wallet":{"coins":1000},"progress":{"levels":[],"currentLevel":"Level_1_1","openedChests":[],"keys":[],)"
    R"("penaltyTime":0.0,"gameplaySessionStarted":false,"gameplaySessionStartTime":0,)"
    R"("gameplaySession":{"haveSession":false,"levelId":null,"roundIndex":0}},)"
    R"("leveling":{"experience":0,"level":1,"Abilities":[]}}})";

// Every record filled, with values unlike the defaults, and keys the records do not know.
constexpr const char* kFullFile =
    R"({"saveVersion":1,"player":{"equipment ":{"inventory":[{"name_key":"Bow","level":2},)"
    R"({"name_key":"Hat","level":1}],"on_player_items":[{"name_key":"Bow","level":2}]},"saveTime":1700000000,)"
    R"("wallet":{"coins":37},"progress":{"levels":[{"id":"Level_1_1","stars":3},{"id":"Level_1_2","stars":1}],)"
    R"("currentLevel":"Level_1_3","openedChests":["c1"],"keys":["k1","k2"],"penaltyTime":2.5,)"
    R"("gameplaySessionStarted":true,"gameplaySessionStartTime":1699999000,)"
    R"("gameplaySession":{"haveSession":true,"levelId":"Level_1_2","roundIndex":4}},)"
    R"("leveling":{"experience":250,"level":3,"Abilities":["MultiShot","MultiShot"]}}})";

class SaveFileTest : public engine::testing::EngineFixture {
protected:
    std::string Path() const { return dataDir() + "/Save.json"; }

    // Binary mode keeps the bytes as given, and truncation leaves nothing of a longer earlier
    // file. The stream is closed when the method returns, so the text is complete before a manager
    // reads it.
    void Store(const std::string& text) const {
        std::ofstream out(Path(), std::ios::binary | std::ios::trunc);
        out << text;
    }

    std::string Stored() const { return engine::ReadFile(Path()).value_or("<no file>"); }

    // The names come in whatever order the folder is listed, so a caller comparing several has to
    // sort.
    std::vector<std::string> SetAsideFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dataDir())) {
            std::string name = entry.path().filename().string();
            if (name.starts_with("Save.json.corrupt-")) names.push_back(name);
        }
        return names;
    }

    // In `"saveTime":1700000000,"wallet"` the digits start right after the colon and end at the
    // comma, which gives `"saveTime":TIME,"wallet"`. A minus sign counts as part of the number.
    // Only the first such key is changed, and text without it comes back as it was.
    static std::string WithoutSaveTime(std::string text) {
        const std::string key = R"("saveTime":)";
        const size_t start = text.find(key);
        if (start == std::string::npos) return text;
        const size_t digits = start + key.size();
        const size_t end = text.find_first_not_of("-0123456789", digits);
        return text.replace(digits, end - digits, "TIME");
    }
};

TEST_F(SaveFileTest, AFirstStartWritesTheDefaultFileAtOnce) {
    // The path is static, so it has to point into this test's folder before a manager is used;
    // otherwise the helpers would look at a different file.
    EXPECT_EQ(SaveManager::PATH, Path());
    // The exact time of the write is unknown, so it is bracketed by clock readings taken before
    // and after.
    const int before = TimeController::GetCurrentTimestamp();
    SaveManager manager;
    SaveData data = manager.Read();
    const int after = TimeController::GetCurrentTimestamp();

    const std::string text = Stored();
    EXPECT_EQ(WithoutSaveTime(text), kDefaultFile);
    const int saveTime = Json::parse(text)["player"]["saveTime"].get<int>();
    EXPECT_GE(saveTime, before);
    EXPECT_LE(saveTime, after);
    EXPECT_EQ(data.Player.SaveTime, saveTime);
    EXPECT_EQ(data.Player.Wallet.Coins, 1000);
    EXPECT_EQ(data.Player.Leveling.Level, 1);
    // `Read` made this write itself; it counts like one made through `Write`.
    EXPECT_EQ(manager.WritesDone(), 1);
}

TEST_F(SaveFileTest, WritingWhatWasReadGivesTheSameFileApartFromTheTime) {
    Store(kFullFile);
    SaveManager manager;
    SaveData data = manager.Read();
    EXPECT_TRUE(log().Contains("Save version: 1", LogLevel::Info));
    EXPECT_EQ(data.Player.Wallet.Coins, 37);
    EXPECT_EQ(data.Player.Equipment._playerItemsInventory.size(), 2u);
    // The level id is optional and is null in a default profile, so this has to stop the test
    // before the next line dereferences it.
    ASSERT_TRUE(data.Player.Progress.GameplaySession.LevelId);
    EXPECT_EQ(*data.Player.Progress.GameplaySession.LevelId, "Level_1_2");

    ASSERT_TRUE(manager.Write(data));
    // Both sides are masked because a write sets a new time. Equal text then means that nothing
    // was lost, reordered or formatted differently; the ability listed twice stays listed twice.
    EXPECT_EQ(WithoutSaveTime(Stored()), WithoutSaveTime(kFullFile));
}

TEST_F(SaveFileTest, MissingRecordsKeepTheirDefaultsAndUnknownKeysAreDroppedAtTheNextWrite) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"no wallet", R"({"saveVersion":1,"player":{"leveling":{"experience":5,"level":2}}})"},
        {"no leveling", R"({"saveVersion":1,"player":{"wallet":{"coins":5}}})"},
        {"no equipment", R"({"saveVersion":1,"player":{"wallet":{"coins":5},"leveling":{"level":2}}})"},
        // Without its trailing blank the key is an unknown one.
        {"equipment without the blank",
         R"({"saveVersion":1,"player":{"equipment":{"inventory":[{"name_key":"Bow","level":2}]}}})"},
        {"no player", R"({"saveVersion":1,"extra":{"a":1}})"},
        {"unknown keys everywhere",
         R"({"saveVersion":1,"x":1,"player":{"y":[1],"wallet":{"coins":1000,"gems":9},"progress":{"z":null}}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(c.text);
        SaveManager manager;
        SaveData data = manager.Read();
        const Json stored = Json::parse(c.text);
        // Both branches give a temporary, whose life the reference extends to the end of this
        // pass. Expected values are taken from the case's own text, so a new case needs no extra
        // columns.
        const Json& player = stored.contains("player") ? stored["player"] : Json::object();
        // A case that has a wallet must also give its coins, because looking up a key in a const
        // JSON value requires the key to exist.
        EXPECT_EQ(data.Player.Wallet.Coins,
                  player.contains("wallet") ? player["wallet"]["coins"].get<int>() : 1000);
        if (!player.contains("leveling")) {
            EXPECT_EQ(data.Player.Leveling.Level, 1);
            EXPECT_EQ(data.Player.Leveling.Experience, 0);
        }
        // This looks for the key with its trailing blank, so the case spelled without it comes
        // here as well, and its Bow must not turn up in the inventory.
        if (!player.contains("equipment ")) {
            EXPECT_TRUE(data.Player.Equipment._playerItemsInventory.empty());
            EXPECT_FALSE(data.Player.Equipment._onPlayerItems);
        }

        ASSERT_TRUE(manager.Write(data));
        const Json written = Json::parse(Stored());
        // The written file has exactly the layout's keys, in its order.
        std::vector<std::string> rootKeys, playerKeys, walletKeys;
        for (const auto& item : written.items()) rootKeys.push_back(item.key());
        for (const auto& item : written["player"].items()) playerKeys.push_back(item.key());
        for (const auto& item : written["player"]["wallet"].items()) walletKeys.push_back(item.key());
        EXPECT_EQ(rootKeys, (std::vector<std::string>{"saveVersion", "player"}));
        EXPECT_EQ(playerKeys,
                  (std::vector<std::string>{"equipment ", "saveTime", "wallet", "progress", "leveling"}));
        EXPECT_EQ(walletKeys, std::vector<std::string>{"coins"});
        // The eight keys under "progress" in `kDefaultFile`; a new one changes this number too.
        EXPECT_EQ(written["player"]["progress"].size(), 8u);
        // Gaps and unknown keys do not make a file invalid, so it must not be set aside.
        EXPECT_TRUE(SetAsideFiles().empty());
    }
}

TEST_F(SaveFileTest, AnotherVersionIsReadLikeAnyOtherAndOnlyLogged) {
    Store(R"({"saveVersion":7,"player":{"wallet":{"coins":12}}})");
    SaveManager manager;
    // The version number does not change how the records are read: the same layout applies and no
    // defaults replace the 12 coins.
    EXPECT_EQ(manager.Read().Player.Wallet.Coins, 12);
    EXPECT_TRUE(log().Contains("Save version: 7", LogLevel::Info));
    EXPECT_EQ(log().CountOf(LogLevel::Error), 0);
}

TEST_F(SaveFileTest, AFileThatIsNotAValidSaveIsKeptAsideAndTheProfileStartsFromDefaults) {
    struct Case {
        const char* name;
        const char* text;
        const char* pointer;  // named in the error, when the fault has a place
    };
    // A pointer names the keys and list indexes down to the bad value, so `/inventory/0/name_key`
    // is the first item's name. The number 4294967296 is 2^32 and would become 0 if cut to 32
    // bits; it is refused instead. A wallet that is null is refused too, although a missing one
    // takes its defaults.
    const Case cases[] = {
        {"empty", "", nullptr},
        {"torn", R"({"saveVersion":1,"player":{"wallet":{"coi)", nullptr},
        {"an array", "[1,2]", nullptr},
        {"no version", R"({"player":{"wallet":{"coins":5}}})", nullptr},
        {"a text version", R"({"saveVersion":"1"})", nullptr},
        {"coins as text", R"({"saveVersion":1,"player":{"wallet":{"coins":"lots"}}})",
         "/player/wallet/coins"},
        {"coins beyond 32 bits", R"({"saveVersion":1,"player":{"wallet":{"coins":4294967296}}})",
         "/player/wallet/coins"},
        {"levels not a list", R"({"saveVersion":1,"player":{"progress":{"levels":{}}}})",
         "/player/progress/levels"},
        {"a bad item", R"({"saveVersion":1,"player":{"equipment ":{"inventory":[{"name_key":3}]}}})",
         "/player/equipment /inventory/0/name_key"},
        {"wallet null", R"({"saveVersion":1,"player":{"wallet":null}})", "/player/wallet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases left their files in the same folder. Without this the count of exactly one
        // below would fail from the second case on, and an old log entry could satisfy the error
        // checks if the log were not cleared too.
        for (const auto& name : SetAsideFiles()) fs::remove(dataDir() + "/" + name);
        log().Clear();
        Store(c.text);
        SaveManager manager;
        SaveData data = manager.Read();

        // Nothing is salvaged from a refused file: the case without a version holds 5 coins, yet
        // the profile gets 1000.
        EXPECT_EQ(data.Player.Wallet.Coins, 1000);
        EXPECT_EQ(data.Player.Leveling.Level, 1);
        EXPECT_TRUE(log().Contains("is not a valid save", LogLevel::Error));
        if (c.pointer) {
            EXPECT_TRUE(log().Contains(c.pointer, LogLevel::Error));
        }
        const auto aside = SetAsideFiles();
        // Has to be fatal, as the lines below index the first name.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(engine::ReadFile(dataDir() + "/" + aside[0]), std::string(c.text));
        EXPECT_TRUE(log().Contains(aside[0], LogLevel::Error));
        // The defaults are written in its place at once.
        EXPECT_EQ(WithoutSaveTime(Stored()), kDefaultFile);
    }
}

TEST_F(SaveFileTest, AFileSetAsideNeverReplacesOneSetAsideBefore) {
    for (const char* text : {"first", "second", "third"}) {
        // None of these texts is JSON, so each read sets one file aside. Each pass also overwrites
        // the defaults that the read before it wrote. No time passes on purpose between the
        // passes, so the names have to differ even in quick succession.
        Store(text);
        SaveManager().Read();
    }
    std::vector<std::string> kept;
    for (const auto& name : SetAsideFiles()) kept.push_back(*engine::ReadFile(dataDir() + "/" + name));
    // The order of the names need not follow the order of the reads, so only the contents are
    // compared, sorted.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(SaveFileTest, AFailedWriteKeepsTheOldFileLogsOnceAndALaterWriteSucceeds) {
    SaveManager manager;
    SaveData data = manager.Read();
    // The read above found no file and has already written once; this is the time that failed
    // writes must leave in the record.
    const int firstSaveTime = data.Player.SaveTime;
    // A folder in the file's place makes the rename fail, for root too.
    fs::remove(Path());
    fs::create_directory(Path());
    log().Clear();

    data.Player.Wallet.Coins = 5;
    EXPECT_FALSE(manager.Write(data));
    data.Player.Wallet.Coins = 6;
    // A second failure in a row stays out of the log, so the count of errors below is 1 and not 2.
    EXPECT_FALSE(manager.Write(data));
    EXPECT_EQ(log().CountOf(LogLevel::Error), 1);
    EXPECT_TRUE(log().Contains("could not be written", LogLevel::Error));
    // The record keeps the time of the last write that reached the disk.
    EXPECT_EQ(data.Player.SaveTime, firstSaveTime);
    EXPECT_TRUE(fs::is_directory(Path()));
    // The new text goes into a file beside the save before it takes the save's name; after a
    // failure that file must not be left behind.
    EXPECT_FALSE(fs::exists(Path() + ".tmp"));

    fs::remove(Path());
    // The same data is written again unchanged, so the newest 6 coins arrive. The count of 2 is
    // the first write of the defaults plus this one, as failed writes are not counted.
    ASSERT_TRUE(manager.Write(data));
    EXPECT_EQ(Json::parse(Stored())["player"]["wallet"]["coins"], 6);
    EXPECT_TRUE(log().Contains("written again", LogLevel::Info));
    EXPECT_EQ(manager.WritesDone(), 2);
}

}  // namespace
