/*
 * Boots a level with a real hero and watches three outputs of its effects: the audio play log, the
 * particle systems among the hero's children, and the texture in the hat renderer's property
 * block. A test causes a moment through ordinary game objects, runs a few frames and then
 * compares. The frames matter, because the outputs are checked only after the hero has had time to
 * react. The play log gathers entries over a whole test, so one test compares counts before and
 * after while the other expects a total of one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "characters/PlayerCharacter.h"
#include "characters/PlayerCharacterData.h"
#include "flow/GameBoot.h"
#include "pickups/LevelUpPickableBonus.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioModule.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/Texture.h"
#include "presentation/PlayerCharacterVfx.h"
#include "presentation/SoundNames.h"
#include "ui/PickAbilityPopup.h"

namespace {

class PlayerCharacterVfxTest : public flowtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot("Level_1_1");
        Frames(1);
        player = LevelController::PlayerCharacter();
        // A fatal failure in `SetUp` skips the test body, so the tests use `player` without a null
        // check.
        ASSERT_NE(player, nullptr);
        ASSERT_NE(player->PlayerCharacterVfx(), nullptr) << "the hero's template carries its effects";
    }

    static int PlaysOf(const std::string& clip) {
        int count = 0;
        for (const engine::AudioPlay& play : engine::AudioModule::Get().plays().Entries())
            if (play.clip == clip) ++count;
        return count;
    }

    // A missing child, or one without a particle system, gives false just like a stopped one. A
    // false result alone does not show that the name is right; the later check for true on the
    // same name does.
    static bool Playing(PlayerCharacter* hero, const std::string& child) {
        engine::Transform* found = hero->transform()->Find(child);
        auto* system = found ? found->gameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
        return system && system->isPlaying();
    }

    // Reads the texture from the property block, not from the material: a hat whose texture was
    // never set there gives "none", so even the normal look has to be set explicitly.
    static std::string HatTexture(PlayerCharacter* hero) {
        engine::Transform* hat = hero->transform()->Find("Model/Hat");
        if (!hat) return "no hat";
        engine::MaterialPropertyBlock block;
        hat->gameObject()->GetComponent<engine::ShapeRenderer>()->GetPropertyBlock(block);
        engine::Texture* texture = block.GetTexture(PlayerCharacterVfx::MaterialPropertyHatTexture());
        return texture ? texture->name() : "none";
    }

    PlayerCharacter* player = nullptr;
};

// What sets each effect off, and the sound and particles it gives.
TEST_F(PlayerCharacterVfxTest, EachMomentPlaysItsSoundAndItsParticles) {
    struct Case {
        const char* moment;
        std::function<void(PlayerCharacter*)> cause;
        const char* sound;
        const char* particles;
    };
    // The cases run in turn on one hero, so each names a particle child of its own; one shared
    // with an earlier case could still be playing when the loop expects it idle.
    const Case cases[] = {
        {"a level-up orb touches the hero",
         [](PlayerCharacter* hero) {
             // Spawned right on the hero, so the touch needs no walking and fits into the two
             // frames that follow.
             LevelUpPickableBonus::SpawnLevelUpPickableBonus(hero->transform()->position())->Activate();
         },
         SoundNames::NewAbilityAvailable, "AbilityGetParticles"},
        {"the ability choice closes",
         [](PlayerCharacter*) {
             engine::GameObject* object = engine::GameObject::Create("Popup");
             object->AddComponent<PickAbilityPopup>()->OnClose();
         },
         SoundNames::AbilityPicked, "LevelChangedParticles"},
        {"the charge fills up",
         [](PlayerCharacter* hero) {
             PlayerCharacterData* data = hero->PlayerCharacterData();
             data->Charge(data->MaxCharge());
         },
         SoundNames::SuperModeStarted, "SpendChargeParticles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        EXPECT_FALSE(Playing(player, c.particles));
        const int before = PlaysOf(c.sound);
        c.cause(player);
        Frames(2);
        EXPECT_EQ(PlaysOf(c.sound), before + 1);
        EXPECT_TRUE(Playing(player, c.particles));
    }
}

// Super mode: the hat glows and flames circle the hero until the charge is spent; a hero made
// meanwhile (the next level's) takes the look up without the start's sound.
TEST_F(PlayerCharacterVfxTest, TheSuperLookLastsAsLongAsTheChargeAndComesBackOnANewHero) {
    EXPECT_EQ(HatTexture(player), "HatNormal");
    PlayerCharacterData* data = player->PlayerCharacterData();
    data->Charge(data->MaxCharge());
    Frames(2);
    EXPECT_EQ(HatTexture(player), "HatSuper");

    auto* prefab = engine::Resources::Load<engine::Prefab>("Prefabs/Player");
    // This hero is created after the charge filled, so its look has to come from the state it
    // finds and not from that moment.
    auto* another =
        engine::Instantiate(prefab, {3, 0, -6}, engine::Quat::Identity())->GetComponent<PlayerCharacter>();
    Frames(2);
    EXPECT_EQ(HatTexture(another), "HatSuper");
    EXPECT_TRUE(Playing(another, "SpendChargeParticles"));
    // A total, not a difference: the first hero's start accounts for the one play, and a sound
    // from the second hero would make it two.
    EXPECT_EQ(PlaysOf(SoundNames::SuperModeStarted), 1) << "only the start of super mode sounds";
    engine::DestroyImmediate(another->gameObject());

    ASSERT_TRUE(FramesUntil([&] { return !data->IsChargeSpending(); }, 60 * 60));
    // The wait stops as soon as the charge is no longer being spent; one more frame lets the hero
    // react to that.
    Frames(1);
    EXPECT_EQ(HatTexture(player), "HatNormal");
    EXPECT_FALSE(Playing(player, "SpendChargeParticles"));
}

}  // namespace
