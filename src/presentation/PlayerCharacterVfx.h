#pragma once

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace engine {
class ParticleSystem;
class Renderer;
class Texture;
}  // namespace engine

// The hero's own effects: the sparkle of a level-up orb, the burst of a picked ability and the
// super-mode look (flames and the glowing hat) while charge is spent.
class PlayerCharacterVfx : public engine::Component {
public:
    // The hat material's texture slot. Our shape shader has one texture, its main one.
    static int MaterialPropertyHatTexture();

    void PlayerCanTakeNewAbility();
    void PlayerPickNewAbility();
    void PlayerStartSpendCharge(bool playSound);
    void PlayerStopSpendCharge();

    // A hero made while super mode runs (the next level's) takes the look up again, silently.
    void Start() override;

    static void DescribeFields(engine::FieldTable<PlayerCharacterVfx>& f);

private:
    void SetHatTexture(engine::Texture* texture);

    engine::ObjectRef<engine::ParticleSystem> _levelChangedParticles;
    engine::ObjectRef<engine::ParticleSystem> _abilityGet;
    engine::ObjectRef<engine::ParticleSystem> _spendCharge;
    engine::Texture* _hatTextureNormal = nullptr;
    engine::Texture* _hatTextureSuper = nullptr;
    engine::ObjectRef<engine::Renderer> _hatRenderer;
};
