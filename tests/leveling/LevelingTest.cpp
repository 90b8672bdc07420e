/*
 * Covers the experience table, the service that changes a player's leveling record, and the tables
 * attached to the authored episodes. The table and service tests run without an engine and work on
 * objects built in place. The episode test needs the engine fixture, because it loads assets from
 * the real content directory.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "flow/Episode.h"
#include "leveling/LevelingExperienceData.h"
#include "leveling/LevelingService.h"
#include "platform/assets/Resources.h"
#include "support/EngineFixture.h"

namespace {

TEST(LevelingExperienceDataTest, TheNextThresholdIsTheEntryAfterTheLevel) {
    const LevelingExperienceData table;  // 0, 100, 200, 300
    EXPECT_EQ(table.MaxLevel(), 4);
    struct Case {
        int fromLevel;
        bool found;
        int needed;
    };
    // The level is used as an index and the entry after it is returned: level 2 gives entry 3,
    // which is 300. Level 3 would need entry 4, past the end, so the call fails, as it does for 7.
    const Case cases[] = {{0, true, 100}, {1, true, 200}, {2, true, 300}, {3, false, -1}, {7, false, -1}};
    for (const Case& c : cases) {
        // A value no case expects, so the -1 after a failed lookup must have been written by the
        // call.
        int needed = 12345;
        EXPECT_EQ(table.TryGetNextLevelExperienceAmount(c.fromLevel, needed), c.found) << c.fromLevel;
        EXPECT_EQ(needed, c.needed) << c.fromLevel;
    }
    // Reads the entry at the level itself, without the step to the next: entry 2 is 200.
    EXPECT_EQ(table.GetMaxExperienceAt(2), 200);
    EXPECT_EQ(table.GetAbilitiesCountOnLevel(3), 3);
}

TEST(LevelingExperienceDataTest, ASheetReplacesTheTable) {
    LevelingExperienceData table;
    // The first row is a header and the second column holds the value. Spaces around a number are
    // accepted, further cells are ignored, and the old four entries are replaced, not extended.
    table.OnTableParsed(0, {{"level", "xp"}, {"1", "50"}, {"2", " 120 "}, {"3", "200", "ignored"}});
    EXPECT_EQ(table.LevelExperience(), (std::vector<int>{50, 120, 200}));

    // A row too short to have a value is rejected, and so is text that is not a number.
    EXPECT_THROW(table.OnTableParsed(0, {{"level", "xp"}, {"1"}}), std::invalid_argument);
    EXPECT_THROW(table.OnTableParsed(0, {{"level", "xp"}, {"1", "fifty"}}), std::invalid_argument);
}

TEST(LevelingServiceTest, ChangesAreClampedAnnouncedWithTheirDifferenceAndSaved) {
    LevelingData record;
    record.Experience = 40;
    // The service works on the caller's record, as the check on record.Experience shows, so the
    // record must outlive it.
    LevelingService service(record);
    std::vector<int> experienceChanges, levelChanges;
    service.OnExperienceChanged.Subscribe([&](int d) { experienceChanges.push_back(d); });
    service.OnLevelChanged.Subscribe([&](int d) { levelChanges.push_back(d); });

    // Sets the amount instead of adding to it: -5 is clamped to 0, and the change announced is 0 -
    // 40 = -40.
    service.Experience(-5);
    EXPECT_EQ(record.Experience, 0);
    service.Experience(-5);  // already 0: nothing
    service.Level(3);
    service.Level(3);
    EXPECT_EQ(experienceChanges, std::vector<int>{-40});
    EXPECT_EQ(levelChanges, std::vector<int>{3});
    // Four calls but two real changes, one of experience and one of level; setting the same value
    // again neither announces nor saves.
    EXPECT_EQ(service.SaveRequests(), 2);

    std::vector<std::string> added;
    service.OnAbilityAdded.Subscribe([&](const std::string& name) { added.push_back(name); });
    service.AddAbility("Bloodthirst");
    // Abilities are not checked for duplicates: the second add is announced and saved like the
    // first.
    service.AddAbility("Bloodthirst");
    service.Abilities({"Heal"});
    EXPECT_EQ(added, (std::vector<std::string>{"Bloodthirst", "Bloodthirst"}));
    EXPECT_EQ(service.Abilities(), std::vector<std::string>{"Heal"});
    // Two earlier saves, two adds and one replacement make 5. Replacing the whole list saves but
    // announces nothing.
    EXPECT_EQ(service.SaveRequests(), 5);
}

class EpisodeTablesTest : public engine::testing::EngineFixture {
protected:
    std::string contentDir() const override { return RealContentDir(); }
};

TEST_F(EpisodeTablesTest, EveryEpisodeHasAnExperienceTable) {
    const auto episodes = engine::Resources::LoadAll<Episode>("Episodes/");
    // Without this an empty folder would skip the loop and the test would pass without checking
    // anything.
    ASSERT_FALSE(episodes.empty());
    for (const Episode* episode : episodes) {
        ASSERT_NE(episode->LevelingExperienceData, nullptr) << episode->name();
        EXPECT_GE(episode->LevelingExperienceData->MaxLevel(), 3) << episode->name();
    }
}

}  // namespace
