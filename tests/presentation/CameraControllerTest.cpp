/*
 * Checks the camera rig in a booted level without enemies: how it frames the level, slides in,
 * shakes and survives scene loads. Movement is split over separate transforms: the rig follows the
 * player's depth, the camera's parent carries the slide, and the camera's own local position
 * carries the shake. Tests that change settings or level bounds call Refresh before they read the
 * framing.
 */
#include <gtest/gtest.h>

#include "characters/PlayerCharacter.h"
#include "flow/GameBoot.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "platform/assets/LoadContext.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "presentation/CameraController.h"

namespace {

using engine::Vector3;
using ShakeType = CameraShakePresets::ShakeType;

class CameraControllerTest : public flowtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        BootWithoutEnemies("Level_1_1");
        rig = CameraController::Instance();
        // A fatal failure during setup keeps the test body from running, so tests can use the rig
        // without checking it for null.
        ASSERT_NE(rig, nullptr);
    }

    // Writes the named fields into the live game settings by reflection. Fields not named keep
    // their values, which lets a later call change the screen position and still rely on the gap
    // set earlier.
    static void Settings(const nlohmann::json& fields) {
        GameSettings* settings = GameManager::GameSettings();
        engine::LoadContext context("test settings");
        engine::TypeRegistry::ReadFields(*settings, *engine::TypeRegistry::Of(*settings), fields, context);
    }

    CameraController* rig = nullptr;
};

TEST_F(CameraControllerTest, TheLevelsWidthAndTheGapFillTheScreensWidth) {
    ASSERT_NE(rig->Target(), nullptr);  // the level's player
    EXPECT_NE(engine::Camera::main(), nullptr);
    EXPECT_EQ(engine::Camera::main(), rig->Camera());

    Settings({{"_gap", 2}, {"_playerScreenPosition", 0.5}});
    LevelController::LevelSizeMin = {-10, 0, -20};
    LevelController::LevelSizeMax = {10, 0, 20};
    rig->Camera()->SetAspect(0.5f);
    CameraController::Refresh(rig->Target());
    // The orthographic size is half the visible height, so 22 shows 44 units of height and, at an
    // aspect of 0.5, 22 of width: the level's 20 plus the gap of 2.
    EXPECT_FLOAT_EQ(rig->Camera()->orthographicSize, 22.0f);
    EXPECT_FLOAT_EQ(rig->OffsetSize(), 0.0f);
    const Vector3 target = rig->Target()->position();
    const Vector3 at = rig->transform()->position();
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.y, target.y + CameraController::HEIGHT);
    EXPECT_NEAR(at.z, target.z - 86.60254f, 1e-3f);

    Settings({{"_playerScreenPosition", 0.25}});
    CameraController::Refresh(rig->Target());
    EXPECT_FLOAT_EQ(rig->OffsetSize(), 22.0f);

    // Only the depth follows the player.
    rig->Target()->SetPosition(target + Vector3(3, 0, 5));
    Frames(1);
    EXPECT_FLOAT_EQ(rig->transform()->position().x, 0.0f);
    // The rig catches up within a frame, without a Refresh. The player's step of 5 and the offset
    // of 22 put it 59.60254 behind the old target depth, while the step of 3 sideways is ignored.
    EXPECT_NEAR(rig->transform()->position().z, target.z + 5 - 86.60254f + 22.0f, 1e-3f);
}

TEST_F(CameraControllerTest, EveryLevelStartSlidesTheCameraInOnRealTime) {
    engine::Transform* slide = rig->Camera()->transform()->parent();
    ASSERT_NE(slide, rig->transform());
    // Lets the slide begun by booting the level finish, so the one seen below comes from Refresh
    // alone.
    Seconds(2.0f);
    ASSERT_EQ(slide->localPosition(), Vector3(0.0f));
    CameraController::Refresh(rig->Target());
    EXPECT_FLOAT_EQ(slide->localPosition().z, CameraController::SlideInDistance);
    engine::Time::timeScale = 0.0f;  // it slides in a paused game too
    // The extra tenth of a second leaves room for time moving in whole frames.
    Seconds(CameraController::SlideInDuration + 0.1f);
    engine::Time::timeScale = 1.0f;
    EXPECT_NEAR(slide->localPosition().z, 0.0f, 1e-4f);
}

TEST_F(CameraControllerTest, PresetsAreFoundByKindNameAndNearestForce) {
    CameraShakePresets presets;
    // Deliberately unsorted, so the nearest force cannot be found by relying on the order of the
    // list.
    const float forces[] = {0.3f, 0.7f, 0.5f};
    for (float force : forces) {
        CameraShakePresets::ShakePreset preset(0.2f, {1, 1, 0}, 10, 90);
        preset._force = force;
        preset._name = "p" + std::to_string(static_cast<int>(force * 10));
        preset._shakeType = force < 0.4f ? ShakeType::Light : ShakeType::Hard;
        presets._shakePresets.push_back(preset);
    }
    EXPECT_FLOAT_EQ(presets.GetPreset(0.5f)->_force, 0.5f);
    // 0.58 is 0.08 away from 0.5 but 0.12 away from 0.7.
    EXPECT_FLOAT_EQ(presets.GetPreset(0.58f)->_force, 0.5f);
    // Both 0.7 and 0.5 are Hard; the one listed first is returned.
    EXPECT_EQ(presets.GetPreset(ShakeType::Hard)->_name, "p7");
    EXPECT_EQ(presets.GetPreset(std::string("p3"))->_force, 0.3f);
    // Removes 0.5, leaving 0.3 and 0.7 equally far from the force asked for.
    presets._shakePresets.pop_back();
    EXPECT_FLOAT_EQ(presets.GetPreset(0.5f)->_force, 0.3f) << "equally near: the first listed";

    EXPECT_EQ(presets.GetPreset(ShakeType::BossKill), nullptr);
    EXPECT_TRUE(log().Contains("Cannot find shake preset by type BossKill", engine::LogLevel::Warning));
    EXPECT_EQ(presets.GetPreset(std::string("nope")), nullptr);
    EXPECT_TRUE(log().Contains("Cannot find shake preset by name nope", engine::LogLevel::Warning));
}

TEST_F(CameraControllerTest, EveryKindHasAPresetAndANewShakeStartsFromRest) {
    // Walks the kinds by number up to Charge, so a kind added after it is covered only if this
    // bound moves too.
    for (int kind = 0; kind <= static_cast<int>(ShakeType::Charge); ++kind)
        EXPECT_NE(rig->GetPreset(static_cast<ShakeType>(kind)), nullptr) << kind;

    engine::Transform* camera = rig->Camera()->transform();
    CameraController::Shake(ShakeType::BossKill);
    Frames(5);
    EXPECT_NE(camera->localPosition(), Vector3(0.0f));
    CameraController::Shake(0.25f);  // replaces it, from the rest position
    // Checked before another frame runs, so the new shake itself must have cleared the offset left
    // by the old one.
    EXPECT_EQ(camera->localPosition(), Vector3(0.0f));
    Seconds(1.0f);
    EXPECT_EQ(camera->localPosition(), Vector3(0.0f));
}

TEST_F(CameraControllerTest, OneRigLivesAcrossLevelsAndKeepsItsPlaceWithoutAPlayer) {
    engine::SceneManager::LoadSceneNow("Level_1_2");
    Frames(1);
    EXPECT_EQ(CameraController::Instance(), rig);
    // Together with the pointer check this shows that the second level neither replaced the rig
    // nor added another.
    EXPECT_EQ(engine::FindObjectsOfType<CameraController>().size(), 1u);
    EXPECT_EQ(rig->Target(), LevelController::PlayerCharacter()->transform());

    const Vector3 at = rig->transform()->position();
    engine::SceneManager::LoadSceneNow("MainMenu");
    Frames(2);
    EXPECT_EQ(rig->transform()->position(), at);
}

}  // namespace
