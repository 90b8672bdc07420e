#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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

    void Read(GameSettings& settings, const nlohmann::json& fields) {
        engine::LoadContext context("test");
        engine::TypeRegistry::ReadFields(settings, *engine::TypeRegistry::Of(settings), fields, context);
    }
};

TEST_F(GameSettingsTest, ConstructionValues) {
    GameSettings settings;
    EXPECT_FLOAT_EQ(settings.Gap(), 1.0f);
    EXPECT_FLOAT_EQ(settings.PlayerScreenPosition(), 0.4f);
    EXPECT_EQ(settings.PickableScatterRadius(), engine::Vector2(4, 6));
    EXPECT_FLOAT_EQ(settings.OneHeartValue(), 0.05f);
    EXPECT_EQ(settings.ShowingCoinsCount(), 2);
    EXPECT_TRUE(settings.IsShowCoins());
    EXPECT_EQ(settings.WallsLayerName(), "Wall");
    EXPECT_EQ(settings.PlayerProjectilesLayerMask().value, 0);
    EXPECT_TRUE(settings.Pools().empty());
}

TEST_F(GameSettingsTest, LayerPropertiesFollowTheLayerNames) {
    GameSettings settings;
    EXPECT_EQ(settings.WallsLayerIndex(), engine::LayerMask::NameToLayer("Wall"));
    EXPECT_EQ(settings.ObstaclesLayerIndex(), engine::LayerMask::NameToLayer("Obstacle"));
    EXPECT_EQ(settings.ObstaclesLayerMask().value, 1 << engine::LayerMask::NameToLayer("Obstacle"));
    EXPECT_EQ(settings.SpikesLayerIndex(), engine::LayerMask::NameToLayer("Spikes"));
    EXPECT_EQ(settings.WaterLayerIndex(), engine::LayerMask::NameToLayer("Water"));

    Read(settings, {{"_wallsLayerName", "Ground"}, {"_obstaclesLayerName", "Teleport"}});
    EXPECT_EQ(settings.WallsLayerIndex(), engine::LayerMask::NameToLayer("Ground"));
    EXPECT_EQ(settings.ObstaclesLayerMask().value, 1 << engine::LayerMask::NameToLayer("Teleport"));
    EXPECT_EQ(settings.SpikesLayerIndex(), engine::LayerMask::NameToLayer("Spikes"));
}

TEST_F(GameSettingsTest, TheAuthoredSettingsGiveEachSideItsTargets) {
    GameManager::SetGameSettings(engine::Resources::Load<GameSettings>(GameManager::SettingsPath));
    ASSERT_NE(GameManager::GameSettings(), nullptr);
    using engine::LayerMask;
    EXPECT_EQ(LayerUtils::GetProjectilesLayerMask(true).value,
              LayerMask::GetMask({"Enemy", "Wall", "Obstacle"}));
    EXPECT_EQ(LayerUtils::GetProjectilesLayerMask(false).value,
              LayerMask::GetMask({"Player", "Wall", "Obstacle"}));
}

}  // namespace
