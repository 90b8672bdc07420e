/*
 * Feeds authored JSON into GameSettings and checks what comes back out of its getters. Two tests
 * build the fields in memory and pass them through Read, which binds them by name through the type
 * registry. The last one loads the settings asset from the content directory, places it in
 * GameManager and asks LayerUtils for the resulting masks. Expected layer numbers are looked up by
 * name through LayerMask, so no test hard-codes an index.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "flow/GameManager.h"
#include "flow/GameSettings.h"
#include "platform/assets/LoadContext.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "support/EngineFixture.h"
#include "util/LayerUtils.h"

namespace {

class GameSettingsTest : public engine::testing::EngineFixture {
protected:
    std::string contentDir() const override { return RealContentDir(); }

    // Fields absent from the JSON keep the value they already had. The layer test relies on this:
    // its read names walls and obstacles, and spikes still resolve as before.
    void Read(GameSettings& settings, const nlohmann::json& fields) {
        engine::LoadContext context("test");
        engine::TypeRegistry::ReadFields(settings, *engine::TypeRegistry::Of(settings), fields, context);
    }
};

// Every value differs from its default and from the others, so a field bound to the wrong member
// or a getter reading the wrong one shows.
TEST_F(GameSettingsTest, EachAuthoredFieldReachesItsGetter) {
    // One authored field with the getter that should expose it. The getter's result is wrapped as
    // JSON so that numbers, flags, strings, vectors and masks can share one table and one
    // comparison.
    struct Row {
        const char* field;
        nlohmann::json value;
        std::function<nlohmann::json(const GameSettings&)> read;
        // The two mask rows need this, because a mask is authored as a list of layer names but
        // read back as an integer.
        nlohmann::json expected = nullptr;  // null: the value itself
    };
    using engine::LayerMask;
    // The fractions are sums of powers of two, such as 0.375 = 1/4 + 1/8, so a float holds them
    // exactly and they still compare equal to the JSON double. A value like 0.1 would change when
    // narrowed to float and fail the exact comparison.
    const std::vector<Row> rows = {
        {"_gap", 2.5, [](const GameSettings& s) { return s.Gap(); }},
        {"_playerScreenPosition", 0.25, [](const GameSettings& s) { return s.PlayerScreenPosition(); }},
        {"_cameraFollowSpeed", 0.75, [](const GameSettings& s) { return s.CameraFollowSpeed(); }},
        {"_hardSnapCamera", false, [](const GameSettings& s) { return s.HardSnapCamera(); }},
        {"_joystickSensitivity", 0.125, [](const GameSettings& s) { return s.JoystickSensitivity(); }},
        {"_pickableScatterRadius",
         {1.5, 2.5},
         [](const GameSettings& s) {
             // Two numbers in braces make a JSON array, the same shape as the authored value, so
             // the vector can be compared directly.
             return nlohmann::json{s.PickableScatterRadius().x, s.PickableScatterRadius().y};
         }},
        {"_pickableJumpPower", 5.5, [](const GameSettings& s) { return s.PickableJumpPower(); }},
        {"_pickableJumpDuration", 0.375, [](const GameSettings& s) { return s.PickableJumpDuration(); }},
        {"oneHeartValue", 0.0625, [](const GameSettings& s) { return s.OneHeartValue(); }},
        {"_isShowCharge", false, [](const GameSettings& s) { return s.IsShowCharge(); }},
        {"_isShowCoins", false, [](const GameSettings& s) { return s.IsShowCoins(); }},
        {"_showingCoinsCount", 7, [](const GameSettings& s) { return s.ShowingCoinsCount(); }},
        {"_playerStartLevelLockWeaponsTime", 3.5,
         [](const GameSettings& s) { return s.PlayerStartLevelLockWeaponsTime(); }},
        {"_superModeTime", 6.25, [](const GameSettings& s) { return s.SuperModeTime(); }},
        {"_playerProjectilesLayerMask",
         {"Enemy"},
         [](const GameSettings& s) { return s.PlayerProjectilesLayerMask().value; },
         LayerMask::GetMask({"Enemy"})},
        {"_enemiesProjectilesLayerMask",
         {"Player", "Wall"},
         [](const GameSettings& s) { return s.EnemiesProjectilesLayerMask().value; },
         LayerMask::GetMask({"Player", "Wall"})},
        {"_obstaclesLayerName", "Soar", [](const GameSettings& s) { return s.ObstaclesLayerName(); }},
        {"_wallsLayerName", "Ground", [](const GameSettings& s) { return s.WallsLayerName(); }},
        {"_spikesLayerName", "Water", [](const GameSettings& s) { return s.SpikesLayerName(); }},
        {"_waterLayerName", "Spikes", [](const GameSettings& s) { return s.WaterLayerName(); }},
        {"_minDistanceToOccupiedPoint", 1.75,
         [](const GameSettings& s) { return s.MinDistanceToOccupiedPoint(); }},
    };
    // All rows go into a single object and are read together, so a field that lands in another
    // row's member makes a row fail even if its own getter is right.
    nlohmann::json fields = nlohmann::json::object();
    for (const Row& row : rows) fields[row.field] = row.value;
    GameSettings settings;
    Read(settings, fields);
    // EXPECT rather than ASSERT lets the loop go on, so one run names each field that is wrong.
    for (const Row& row : rows)
        EXPECT_EQ(row.read(settings), row.expected.is_null() ? row.value : row.expected) << row.field;
}

// The indices and masks are checked before and after a read on the same object, so a value worked
// out once and kept from the default names would fail the second half.
TEST_F(GameSettingsTest, LayerPropertiesFollowTheLayerNames) {
    GameSettings settings;
    EXPECT_EQ(settings.WallsLayerIndex(), engine::LayerMask::NameToLayer("Wall"));
    EXPECT_EQ(settings.ObstaclesLayerIndex(), engine::LayerMask::NameToLayer("Obstacle"));
    // A mask has one bit per layer, at the position given by the index: layer 3 would give 1 << 3
    // = 8.
    EXPECT_EQ(settings.ObstaclesLayerMask().value, 1 << engine::LayerMask::NameToLayer("Obstacle"));
    EXPECT_EQ(settings.SpikesLayerIndex(), engine::LayerMask::NameToLayer("Spikes"));
    EXPECT_EQ(settings.WaterLayerIndex(), engine::LayerMask::NameToLayer("Water"));

    // Nested pairs that start with a string become a JSON object, here with two fields.
    Read(settings, {{"_wallsLayerName", "Ground"}, {"_obstaclesLayerName", "Teleport"}});
    EXPECT_EQ(settings.WallsLayerIndex(), engine::LayerMask::NameToLayer("Ground"));
    EXPECT_EQ(settings.ObstaclesLayerMask().value, 1 << engine::LayerMask::NameToLayer("Teleport"));
    EXPECT_EQ(settings.SpikesLayerIndex(), engine::LayerMask::NameToLayer("Spikes"));
}

TEST_F(GameSettingsTest, TheAuthoredSettingsGiveEachSideItsTargets) {
    // LayerUtils receives no settings argument, so the loaded asset has to be in GameManager
    // before the masks are requested.
    GameManager::SetGameSettings(engine::Resources::Load<GameSettings>(GameManager::SettingsPath));
    ASSERT_NE(GameManager::GameSettings(), nullptr);
    using engine::LayerMask;
    // True selects the side that hits enemies and false the side that hits the player. Both masks
    // include walls and obstacles, and neither includes the shooter's own side.
    EXPECT_EQ(LayerUtils::GetProjectilesLayerMask(true).value,
              LayerMask::GetMask({"Enemy", "Wall", "Obstacle"}));
    EXPECT_EQ(LayerUtils::GetProjectilesLayerMask(false).value,
              LayerMask::GetMask({"Player", "Wall", "Obstacle"}));
}

}  // namespace
