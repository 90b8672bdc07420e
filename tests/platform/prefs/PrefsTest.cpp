/*
 * Checks that preferences written in one run are read back in the next, with the fixture's Restart
 * as the border between runs. The values travel through prefs.json in the data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/prefs/Prefs.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

class PrefsTest : public testing::EngineFixture {};

TEST_F(PrefsTest, ValuesSurviveARestart) {
    Prefs::SetInt("IS_MUSIC_ON", 0);
    Prefs::SetFloat("volume", 1.0f);
    Prefs::SetString("name", "Hero");
    Prefs::SetInt("removed", 3);
    Prefs::DeleteKey("removed");
    Prefs::Save();
    Restart();
    // The default differs from the stored 0, so a lost value cannot pass for a kept one.
    EXPECT_EQ(Prefs::GetInt("IS_MUSIC_ON", 1), 0);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("volume", 0.5f), 1.0f);
    EXPECT_EQ(Prefs::GetString("name"), "Hero");
    EXPECT_FALSE(Prefs::HasKey("removed"));
}

TEST_F(PrefsTest, UnsavedValuesAreWrittenAtShutdown) {
    Prefs::SetInt("counter", 7);
    Restart();
    EXPECT_EQ(Prefs::GetInt("counter"), 7);
}

TEST_F(PrefsTest, ValuesOfAnotherTypeReadAsTheDefault) {
    Prefs::SetString("key", "text");
    EXPECT_EQ(Prefs::GetInt("key", 5), 5);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("key", 2.0f), 2.0f);
    Prefs::SetInt("whole", 2);
    // Even a whole number is not converted: read as a float, the stored 2 gives the default 9.
    EXPECT_FLOAT_EQ(Prefs::GetFloat("whole", 9.0f), 9.0f);
}

TEST_F(PrefsTest, CorruptFileIsSetAsideAndDefaultsAreUsed) {
    Prefs::SetInt("x", 1);
    Prefs::Save();
    // Leaves nothing unsaved, so the shutdown in the next Restart does not write good values over
    // the broken file.
    Restart();
    {
        std::ofstream out(dataDir() + "/prefs.json", std::ios::trunc);
        out << "{ not json";
    }
    Restart();
    EXPECT_EQ(Prefs::GetInt("x", 42), 42);
    EXPECT_TRUE(log().Contains("could not be read", LogLevel::Error));
    bool setAside = false;
    for (const auto& entry : fs::directory_iterator(dataDir())) {
        // Only the start of the name is compared, as the rest varies.
        if (entry.path().filename().string().starts_with("prefs.json.corrupt-")) setAside = true;
    }
    EXPECT_TRUE(setAside);
}

}  // namespace
}  // namespace engine
