/*
 * Checks the player's progress through a run: experience and levels, then the charge meter and the
 * super mode it starts. The first group feeds a small experience table to bare player data through
 * the gameplay controller and records the events raised. The second boots a real level without
 * enemies and works on the live data, since super mode changes weapon modifiers and drains only
 * while enemies are present. Tests there add enemies themselves when they need the meter to move
 * or experience to be paid.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/Enemy.h"
#include "characters/PlayerCharacter.h"
#include "characters/PlayerCharacterData.h"
#include "combat/Weapon_MushroomHand.h"
#include "combat/Weapon_MushroomHat.h"
#include "enemies/EnemyAIDummy.h"
#include "flow/Episode.h"
#include "flow/GameBoot.h"
#include "flow/GameManager.h"
#include "flow/GameplayController.h"
#include "flow/LevelController.h"
#include "flow/TimeController.h"
#include "leveling/LevelingExperienceData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {

// A run through an episode whose experience table is given as a sheet.
class PlayerExperienceTest : public engine::testing::EngineFixture {
protected:
    std::string contentDir() const override { return RealContentDir(); }

    // Makes a one-table episode current and ties the data to it. Entry i of the list becomes the
    // row for level i, below a header row. Reaching the next level from level n costs entry n + 1,
    // so level 1 uses entry 2, and entries 0 and 1 are not used as thresholds.
    PlayerCharacterData& StartRun(std::vector<std::string> entries) {
        LevelingExperienceData::Table sheet{{"level", "xp"}};
        for (size_t i = 0; i < entries.size(); ++i) sheet.push_back({std::to_string(i), entries[i]});
        table.OnTableParsed(0, sheet);
        episode.LevelingExperienceData = &table;
        GameplayController::CurrentEpisode(&episode);
        data.OnExperienceChanged.Subscribe(
            [this](int xp, int next) { experienceEvents.emplace_back(xp, next); });
        data.OnLevelChanged.Subscribe([this](int level) { levelEvents.push_back(level); });
        GameplayController::UpdatePlayerLevelingData(&data);
        // Drops whatever the setup itself reported, so that tests count only their own experience
        // events.
        experienceEvents.clear();
        return data;
    }

    LevelingExperienceData table;
    Episode episode;
    PlayerCharacterData data;
    std::vector<std::pair<int, int>> experienceEvents;
    std::vector<int> levelEvents;
};

TEST_F(PlayerExperienceTest, TheTableGivesEachLevelsThresholdUpToItsLastLevel) {
    StartRun({"0", "100", "200", "300"});
    struct Step {
        int level, needed;
    };
    // With four entries the last level is 4. Level 1 needs entry 2, which is 200, and level 2
    // needs entry 3, which is 300. Levels 3 and 4 have no entry of their own and keep the last
    // one.
    const Step steps[] = {{1, 200}, {2, 300}, {3, 300}, {4, 300}};
    for (const Step& step : steps) {
        EXPECT_EQ(data.CurrentLevel(), step.level);
        EXPECT_EQ(data.NextLevelExperience(), step.needed) << step.level;
        // Each step pays exactly the threshold, which is enough to level up. At level 4 the same
        // payment returns false.
        EXPECT_EQ(data.AddExperience(step.needed), step.level < 4) << step.level;
    }
    EXPECT_EQ(data.CurrentLevel(), 4);
}

TEST_F(PlayerExperienceTest, ALevelUpCarriesTheSurplusAndTakesTheNextThreshold) {
    StartRun({"0", "50", "100", "100", "250"});
    ASSERT_EQ(data.MaxLevel(), 5);
    ASSERT_EQ(data.NextLevelExperience(), 100);
    EXPECT_TRUE(data.AddExperience(100));
    EXPECT_FALSE(data.AddExperience(90));
    experienceEvents.clear();

    // 90 + 30 is 120, and the threshold of 100 is subtracted, so 20 carries over into level 3,
    // whose threshold is 250.
    EXPECT_TRUE(data.AddExperience(30));  // 90/100 at level 2 of 5
    EXPECT_EQ(data.CurrentLevel(), 3);
    EXPECT_EQ(data.CurrentExperience(), 20);
    EXPECT_EQ(data.NextLevelExperience(), 250);
    // One level-up raises two experience events. Both already hold the carried surplus and the new
    // threshold, so a listener does not see the old pair.
    EXPECT_EQ(experienceEvents, (std::vector<std::pair<int, int>>{{20, 250}, {20, 250}}));
    EXPECT_EQ(levelEvents, (std::vector<int>{2, 3}));
    // The episode total ignores level-ups and just adds the payments: 100 + 90 + 30.
    EXPECT_EQ(data.CollectedEpisodeExperience(), 220);
}

TEST_F(PlayerExperienceTest, OneLevelPerCallEvenWhenTheSurplusWouldReachTheNext) {
    StartRun({"0", "50", "100", "120", "250"});
    // 250 against a threshold of 100 leaves 150, already more than the 120 that level 2 needs. The
    // surplus waits for the next call.
    EXPECT_TRUE(data.AddExperience(250));
    EXPECT_EQ(data.CurrentLevel(), 2);
    EXPECT_EQ(data.CurrentExperience(), 150);
    EXPECT_EQ(data.NextLevelExperience(), 120);
    // Even one point triggers the waiting level-up: 151 - 120 leaves 31.
    EXPECT_TRUE(data.AddExperience(1));
    EXPECT_EQ(data.CurrentLevel(), 3);
    EXPECT_EQ(data.CurrentExperience(), 31);
}

TEST_F(PlayerExperienceTest, AtTheLastLevelExperienceGrowsWithoutEvents) {
    StartRun({"0", "10", "10", "10", "10"});
    // Four payments of 10 climb from level 1 to level 5, the last one with five entries.
    for (int level = 2; level <= 5; ++level) ASSERT_TRUE(data.AddExperience(10)) << level;
    ASSERT_EQ(data.CurrentLevel(), 5);
    experienceEvents.clear();
    levelEvents.clear();
    // Below the threshold of 10, experience still reports a change at the last level. The next
    // payment takes it to 24, beyond the threshold, and is stored silently.
    EXPECT_FALSE(data.AddExperience(4));
    EXPECT_EQ(experienceEvents.size(), 1u);
    EXPECT_FALSE(data.AddExperience(20));  // past the threshold: no level and no event
    EXPECT_EQ(data.CurrentExperience(), 24);
    EXPECT_EQ(data.CurrentLevel(), 5);
    EXPECT_EQ(experienceEvents.size(), 1u);
    EXPECT_TRUE(levelEvents.empty());
}

// The running level's player data on a real level, with its hat and hand weapons.
class SuperModeTest : public flowtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Starting without enemies keeps the meter from draining until a test adds one.
        BootWithoutEnemies("Level_1_1");
        Frames(1);
        data = LevelController::PlayerCharacterData();
        player = LevelController::PlayerCharacter();
        // A fatal failure during setup makes the framework skip the test body, so the tests can
        // use these pointers without checking them again.
        ASSERT_NE(data, nullptr);
        ASSERT_NE(player, nullptr);
        ASSERT_NE(player->MushroomHandWeapon(), nullptr);
        ASSERT_NE(player->MushroomHatWeapon(), nullptr);
        settings = GameManager::GameSettings();
    }

    static void AddEnemy() { engine::GameObject::Create("Dummy")->AddComponent<EnemyAIDummy>(); }

    // Counts how often the wanted modifiers occur on a weapon, compared by address. The result
    // equals the size of the wanted list when each is present once, and is 0 when all are gone.
    size_t CountOf(const WeaponBase* weapon, const ModifierList& wanted) const {
        const ModifierList all = weapon->GetModifiers();
        size_t found = 0;
        for (const auto& modifier : wanted) found += std::count(all.begin(), all.end(), modifier);
        return found;
    }

    PlayerCharacterData* data = nullptr;
    PlayerCharacter* player = nullptr;
    const GameSettings* settings = nullptr;
};

TEST_F(SuperModeTest, TheMeterIsClampedAndAFullOneStartsSuperMode) {
    data->Charge(-5);
    EXPECT_EQ(data->Charge(), 0);
    EXPECT_FALSE(data->IsChargeSpending());
    data->AddCharge(40);
    EXPECT_FLOAT_EQ(data->Charge01(), 0.4f);
    // The meter stops at 100 however much is set, and reaching that is what starts super mode.
    data->Charge(150);
    EXPECT_EQ(data->Charge(), 100);
    EXPECT_TRUE(data->IsChargeSpending());
    data->AddCharge(-50);  // lost while spending
    EXPECT_EQ(data->Charge(), 100);
}

TEST_F(SuperModeTest, SuperModeDrainsOverItsTimeOfUnpausedPlayWithEnemiesPresent) {
    AddEnemy();
    const float superModeTime = settings->SuperModeTime();
    ASSERT_GT(superModeTime, 0.0f);
    const ModifierList& hand = settings->SuperPowerHandModifiers();
    const ModifierList& hat = settings->SuperPowerHatModifiers();
    std::vector<int> charges;
    data->OnChargeChanged.Subscribe([&](int charge) { charges.push_back(charge); });

    data->Charge(100);
    EXPECT_EQ(CountOf(player->MushroomHandWeapon(), hand), hand.size());
    EXPECT_EQ(CountOf(player->MushroomHatWeapon(), hat), hat.size());
    // Each weapon gets its own list, so none of the hat's modifiers may land on the hand.
    EXPECT_EQ(CountOf(player->MushroomHandWeapon(), hat), 0u);

    Seconds(superModeTime / 2);
    const int halfway = data->Charge();
    // The range is wide because the drain moves in whole points on frame boundaries.
    EXPECT_GT(halfway, 35);
    EXPECT_LT(halfway, 65);

    engine::GameObject* popup = engine::GameObject::Create("Popup");
    // The pause is held in the name of the popup object, and the same object has to release it
    // below.
    TimeController::PauseGame(popup);
    // A full super mode's length passes while paused. If paused time counted, the meter would be
    // empty afterwards.
    Seconds(superModeTime);
    EXPECT_EQ(data->Charge(), halfway);
    TimeController::UnpauseGame(popup);

    // Waits end on frame boundaries, so the drain takes a little longer than the nominal time.
    Seconds(superModeTime * 0.4f);
    EXPECT_GT(data->Charge(), 0);
    // Unpaused time now adds up to 1.2 of the nominal length, past the end even with the drain
    // running slightly late. At 0.9, one check earlier, some charge was still left.
    Seconds(superModeTime * 0.3f);
    EXPECT_EQ(data->Charge(), 0);
    EXPECT_FALSE(data->IsChargeSpending());
    EXPECT_EQ(CountOf(player->MushroomHandWeapon(), hand), 0u);
    EXPECT_EQ(CountOf(player->MushroomHatWeapon(), hat), 0u);
    // Leaves room for a report at each point from 99 down to 0 and the repeated 0 at the end. It
    // also guards the index of the second-last entry below.
    ASSERT_GE(charges.size(), 101u);
    EXPECT_EQ(charges.back(), 0);  // the end of super mode tells the meter again
    EXPECT_EQ(charges[charges.size() - 2], 0);
}

TEST_F(SuperModeTest, WithoutEnemiesTheMeterWaitsForThem) {
    ASSERT_TRUE(LevelController::Enemies().empty());
    data->Charge(100);
    Seconds(3.0f);
    // Super mode is active but stands still, so the player loses none of it in an empty level.
    EXPECT_EQ(data->Charge(), 100);
    EXPECT_TRUE(data->IsChargeSpending());
    AddEnemy();
    Seconds(2.5f);
    EXPECT_LT(data->Charge(), 100);
}

TEST_F(SuperModeTest, AnEnemysDeathPaysItsExperienceToTheRun) {
    ASSERT_EQ(data->NextLevelExperience(), 100);  // episode 1: level 1 needs entry 2
    // The first reward gives 70 of 100. The second makes 110, which is a level-up with 10 left
    // over.
    for (int reward : {70, 40}) {
        auto* enemy = engine::GameObject::Create("Bat")->AddComponent<EnemyAIDummy>();
        auto enemyData = std::make_unique<CharacterData>();
        enemyData->_maxHealth = 10;
        enemy->CharacterDataInstance(std::move(enemyData));
        // The reward has to be in place before the lethal hit, because the death is what pays it
        // out.
        enemy->ExperienceReward(reward);
        enemy->TakeDamage(player, 10, {}, false);
    }
    EXPECT_EQ(data->CurrentLevel(), 2);
    EXPECT_EQ(data->CurrentExperience(), 10);
    EXPECT_EQ(data->NextLevelExperience(), 140);
    EXPECT_EQ(data->Charge(), 0);  // charge comes as pick-ups in this episode's settings
}

TEST_F(SuperModeTest, TheRunsDataCarriesOverAndANewEpisodeStartsAfresh) {
    data->SetCurrentHealth(123);
    EXPECT_EQ(player->Health(), 123);
    engine::SceneManager::LoadSceneNow("Level_1_2");
    Frames(1);
    EXPECT_EQ(LevelController::PlayerCharacterData(), data);
    // The player is fetched again, since loading a scene brings in a new one; the data is the same
    // object as before.
    EXPECT_EQ(LevelController::PlayerCharacter()->Health(), 123);

    LevelController::ResetPlayerCharacterData();
    // Fetched anew after the reset, as the earlier pointer belongs to the finished run.
    PlayerCharacterData* fresh = LevelController::PlayerCharacterData();
    EXPECT_EQ(fresh->CurrentHealth(), fresh->_maxHealth);
    EXPECT_EQ(fresh->CurrentLevel(), 1);
}

}  // namespace
