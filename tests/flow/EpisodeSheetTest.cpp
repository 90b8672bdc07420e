/*
 * Checks how an episode takes its level values from a parsed sheet: rows find their level by scene
 * name, cells become numbers, and the episode's totals are summed again from its levels.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "flow/Episode.h"

namespace {

void Fill(Episode& episode) {
    for (const char* scene : {"Level_A", "Level_B"}) {
        Level level;
        level.sceneName = scene;
        level.SetCoinsValue(10);
        level.SetExperienceValue(20);
        level.SetChargeValue(30);
        episode.Levels.push_back(level);
    }
}

TEST(EpisodeSheetTest, RowsFillTheirLevelsAndTheTotalsFollow) {
    Episode episode;
    Fill(episode);
    // Column order differs from Fill: charge comes before coins. A row for an unknown or empty
    // scene is passed over before its cells are read, so "x" does no harm there.
    episode.OnTableParsed(0, {{"scene", "charge", "coins", "xp", "hp mult", "recovery"},
                              {"Level_B", " 5", "+7", "-2 ", "1,5", "0.25\r"},
                              {"Unknown", "x"},
                              {""}});
    const Level& b = episode.Levels[1];
    EXPECT_EQ(b.ChargeValue(), 5);
    EXPECT_EQ(b.CoinsValue(), 7);
    EXPECT_EQ(b.ExperienceValue(), -2);
    EXPECT_FLOAT_EQ(b.EnemyMaxHealthMultiplier(), 1.5f);
    EXPECT_FLOAT_EQ(b.HealthRecovery(), 0.25f);
    EXPECT_EQ(episode.Levels[0].CoinsValue(), 10);  // untouched
    // Level_A keeps its 10, 20 and 30, so the totals are 10 + 7, 20 - 2 and 30 + 5.
    EXPECT_EQ(episode.totalCoins, 17);
    EXPECT_EQ(episode.totalExperience, 18);
    EXPECT_EQ(episode.totalCharge, 35);
}

TEST(EpisodeSheetTest, AHeaderAloneOnlyRecomputesTheTotals) {
    Episode episode;
    Fill(episode);
    // A stale total shows that the sum is built afresh, 10 + 10, and not added to the old value.
    episode.totalCoins = 999;
    episode.OnTableParsed(3, {{"scene", "charge", "coins", "xp", "hp mult", "recovery"}});
    EXPECT_EQ(episode.Levels[0].CoinsValue(), 10);
    EXPECT_EQ(episode.totalCoins, 20);
    EXPECT_EQ(episode.totalExperience, 40);
    EXPECT_EQ(episode.totalCharge, 60);
}

TEST(EpisodeSheetTest, AShortRowOrABadCellAbortsTheParse) {
    Episode episode;
    Fill(episode);
    EXPECT_THROW(episode.OnTableParsed(0, {{"h"}, {"Level_A", "1", "2"}}), std::invalid_argument);
    // 1.5 fails as a charge, which must be whole, though the multiplier column takes fractions.
    EXPECT_THROW(episode.OnTableParsed(0, {{"h"}, {"Level_A", "1.5", "2", "3", "1", "0"}}),
                 std::invalid_argument);
    EXPECT_THROW(episode.OnTableParsed(0, {{"h"}, {"Level_A", "1", "2", "3", "two", "0"}}),
                 std::invalid_argument);
}

TEST(EpisodeSheetTest, DecimalCellsAreReadLeniently) {
    struct Case {
        const char* cell;
        float value;
    };
    // A comma is a decimal point, never a thousands mark, so "2,5E-1" is 0.25 and "1,2,3" below is
    // refused. Brackets or a trailing minus make a number negative.
    const Case cases[] = {{"1,5", 1.5f},  {"1.5", 1.5f},   {" 2 ", 2.0f},     {"-0,25", -0.25f},
                          {"(3)", -3.0f}, {"1e2", 100.0f}, {"2,5E-1", 0.25f}, {"$4", 4.0f},
                          {"7-", -7.0f},  {"+.5", 0.5f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Episode::ParseSheetDecimal(c.cell), c.value) << c.cell;
    for (const char* bad : {"", "1,2,3", "abc", "1e", "--1"})
        EXPECT_THROW(Episode::ParseSheetDecimal(bad), std::invalid_argument) << bad;
}

}  // namespace
