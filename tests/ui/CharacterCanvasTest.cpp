/*
 * Checks that the health bars over the hero and the enemies, and the hero's charge gauge, follow
 * the character data. The tests start a level without its enemies, so damage and charge come from
 * the test's own calls. They change the data or hit the character, then read fill amounts, text
 * and active flags from the canvas found among the character's children. The hero's canvas has a
 * number and a gauge besides the bar.
 */
#include <gtest/gtest.h>

#include <string>

#include "characters/Enemy.h"
#include "characters/PlayerCharacter.h"
#include "characters/PlayerCharacterData.h"
#include "flow/GameBoot.h"
#include "flow/LevelController.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/PlayerCharacterCanvas.h"

namespace {

class CharacterCanvasTest : public flowtest::GameFixture {
protected:
    // Returns null both when the path is missing and when the object there has no Image, so
    // callers can assert on one pointer.
    static engine::Image* Image(const engine::Component* canvas, const std::string& path) {
        engine::Transform* found = canvas->transform()->Find(path);
        return found ? found->GetComponent<engine::Image>() : nullptr;
    }
};

TEST_F(CharacterCanvasTest, TheHerosBarAndNumberFollowItsHealth) {
    BootWithoutEnemies("Level_1_1");
    PlayerCharacter* player = LevelController::PlayerCharacter();
    auto* canvas = player->GetComponentInChildren<PlayerCharacterCanvas>();
    ASSERT_NE(canvas, nullptr);
    // Compares pointers: the canvas must hold the same data object as the hero, since a copy would
    // miss later hits.
    EXPECT_EQ(canvas->Data(), player->PlayerCharacterData());
    engine::Image* bar = Image(canvas, "HealthBack/HealthBar");
    auto* text = canvas->transform()->Find("HealthText")->GetComponent<engine::Text>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
    EXPECT_EQ(text->text, "500");

    // 500 - 125 leaves 375, and 375 / 500 is a fill of 0.75. No frame runs between the hit and the
    // checks, so the canvas must update within the call.
    player->TakeDamage(nullptr, 125, {}, false);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.75f);
    EXPECT_EQ(text->text, "375");
    // More damage than the 375 left: health stops at 0, so neither the text nor the fill goes
    // negative.
    player->TakeDamage(nullptr, 1000, {}, false);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.0f);
    EXPECT_EQ(text->text, "0");
}

// Enemies carry the bar alone: no text to make again each hit.
TEST_F(CharacterCanvasTest, EveryEnemyKindCarriesABarWithoutTextThatFollowsItsHealth) {
    BootWithoutEnemies("Level_1_1");
    for (const char* kind : {"Bat", "Bat Small", "Ghost", "Cactus", "Skeleton Archer", "Dummy"}) {
        SCOPED_TRACE(kind);
        auto* prefab = engine::Resources::Load<engine::Prefab>(std::string("Prefabs/Enemies/") + kind);
        auto* enemy = engine::Instantiate(prefab, engine::Vector3(0, 0, 5), engine::Quat::Identity())
                          ->GetComponent<Enemy>();
        Frames(1);
        auto* canvas = enemy->GetComponentInChildren<CharacterCanvas>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->Data(), enemy->CharacterDataInstance());
        EXPECT_EQ(canvas->GetComponentInChildren<engine::Text>(true), nullptr);
        auto* world = canvas->GetComponent<engine::Canvas>();
        ASSERT_NE(world, nullptr);
        EXPECT_EQ(world->renderMode, engine::CanvasRenderMode::WorldSpace);
        EXPECT_TRUE(world->faceCamera);
        engine::Image* bar = Image(canvas, "HealthBack/HealthBar");
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->type, engine::ImageType::Filled);
        EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);

        CharacterData* data = enemy->CharacterDataInstance();
        const int quarter = data->_maxHealth / 4;
        enemy->TakeDamage(nullptr, quarter, {}, false);
        // Compared with the data's own fraction, not 0.75, because the integer division above can
        // round the quarter down: a maximum of 30 gives 7, which leaves 23 / 30. The next check
        // proves that the bar moved at all.
        EXPECT_FLOAT_EQ(bar->fillAmount, data->Health01());
        EXPECT_LT(bar->fillAmount, 1.0f);
        // Removed at once, so the next kind is made at the same spot without this one there.
        engine::DestroyImmediate(enemy->gameObject());
    }
}

TEST_F(CharacterCanvasTest, TheChargeGaugeFillsToTheMeterAndShowsItsActiveLookWhileSpending) {
    BootWithoutEnemies("Level_1_1");
    // Super mode drains only while an enemy is about.
    engine::Instantiate(engine::Resources::Load<engine::Prefab>("Prefabs/Enemies/Dummy"),
                        engine::Vector3(0, 0, 15), engine::Quat::Identity());
    Frames(1);
    PlayerCharacter* player = LevelController::PlayerCharacter();
    PlayerCharacterData* data = player->PlayerCharacterData();
    auto* canvas = player->GetComponentInChildren<PlayerCharacterCanvas>();
    engine::Transform* charge = canvas->transform()->Find("Charge");
    engine::GameObject* idle = charge->Find("Default")->gameObject();
    engine::GameObject* active = charge->Find("Active")->gameObject();
    engine::Image* idleFill = Image(canvas, "Charge/Default/Fill");
    engine::Image* activeFill = Image(canvas, "Charge/Active/Fill");
    // Both fills must match in either state, though one of the two looks is hidden, so that
    // switching looks shows no jump. The flags must be opposite: one look is active at a time.
    auto expect = [&](float fill, bool spending) {
        EXPECT_FLOAT_EQ(idleFill->fillAmount, fill);
        EXPECT_FLOAT_EQ(activeFill->fillAmount, fill);
        EXPECT_EQ(active->activeSelf(), spending);
        EXPECT_EQ(idle->activeSelf(), !spending);
    };
    expect(0.0f, false);
    // 40 points show as 0.4, so a full meter is 100 points.
    data->Charge(40);
    expect(0.4f, false);
    // A full meter starts super mode: the active look drains with the meter.
    data->Charge(100);
    EXPECT_FLOAT_EQ(idleFill->fillAmount, 1.0f);
    Seconds(0.5f);
    EXPECT_TRUE(data->IsChargeSpending());
    // The expected fill is read from the data at this moment, so the test does not depend on the
    // drain rate. The check after it makes sure that some charge has gone.
    expect(data->Charge01(), true);
    EXPECT_LT(idleFill->fillAmount, 1.0f);
    // Spent: the idle look again.
    data->Charge(1);
    ASSERT_TRUE(FramesUntil([&] { return !data->IsChargeSpending(); }, 120));
    Frames(1);
    expect(0.0f, false);
}

}  // namespace
