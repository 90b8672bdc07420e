#include <gtest/gtest.h>

#include "characters/PlayerCharacter.h"
#include "flow/GameBoot.h"
#include "flow/LevelController.h"
#include "platform/core/Transform.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/WorldText.h"
#include "ui/CharacterCanvas.h"

namespace {

class CharacterCanvasTest : public flowtest::GameFixture {};

TEST_F(CharacterCanvasTest, TheBarAboveThePlayerFollowsItsHealth) {
    Boot("Level_1_1");
    PlayerCharacter* player = LevelController::PlayerCharacter();
    auto* canvas = player->GetComponentInChildren<CharacterCanvas>();
    ASSERT_NE(canvas, nullptr);
    auto* fill = canvas->transform()->Find("HealthFill")->GetComponent<engine::ShapeRenderer>();
    auto* text = canvas->transform()->Find("HealthText")->GetComponent<engine::WorldText>();
    EXPECT_FLOAT_EQ(canvas->ShownFraction(), 1.0f);
    EXPECT_EQ(text->text, "500");
    const float fullWidth = fill->size.x;

    player->TakeDamage(nullptr, 125, {}, false);
    EXPECT_FLOAT_EQ(canvas->ShownFraction(), 0.75f);
    EXPECT_EQ(text->text, "375");
    EXPECT_FLOAT_EQ(fill->size.x, 0.75f * fullWidth);
    EXPECT_FLOAT_EQ(fill->offset.x, -0.125f * fullWidth);  // the bar empties from the right

    player->TakeDamage(nullptr, 1000, {}, false);
    EXPECT_EQ(text->text, "0");
    EXPECT_FALSE(fill->enabled());
}

TEST_F(CharacterCanvasTest, TheBarFacesTheCameraWhenItsCharacterTurns) {
    BootWithoutEnemies("Level_1_1");
    PlayerCharacter* player = LevelController::PlayerCharacter();
    auto* canvas = player->GetComponentInChildren<CharacterCanvas>();
    player->transform()->SetEulerAngles({0, 90, 0});
    Frames(1);
    EXPECT_LT(engine::Quat::Angle(canvas->transform()->rotation(), engine::Quat::Identity()), 0.01f);
    EXPECT_GT(engine::Quat::Angle(player->transform()->rotation(), engine::Quat::Identity()), 89.0f);
}

}  // namespace
