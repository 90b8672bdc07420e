/*
 * Turns the hero's ability and charge events into particles, sounds, a camera shake and a change
 * of hat texture. Starting to spend charge sets the flames and the super hat, and stopping undoes
 * both. Start picks one of the two looks from the current player data, so a new hero matches the
 * charge state.
 */
#include "presentation/PlayerCharacterVfx.h"

#include "characters/PlayerCharacterData.h"
#include "flow/LevelController.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "presentation/AudioController.h"
#include "presentation/CameraController.h"
#include "presentation/CameraShakePresets.h"
#include "presentation/SoundNames.h"

namespace {

// Our hat is a shape of its own, so its material is that shape's one material.
constexpr int kHatMaterialIndex = 0;

// Particle references may be empty, and this check lets each effect be left out on its own.
void Play(engine::ParticleSystem* system) {
    if (system) system->Play();
}

}  // namespace

void PlayerCharacterVfx::DescribeFields(engine::FieldTable<PlayerCharacterVfx>& f) {
    f.Field("_levelChangedParticles", &PlayerCharacterVfx::_levelChangedParticles)
        .Field("_abilityGet", &PlayerCharacterVfx::_abilityGet)
        .Field("_spendCharge", &PlayerCharacterVfx::_spendCharge)
        .Field("_hatTextureNormal", &PlayerCharacterVfx::_hatTextureNormal)
        .Field("_hatTextureSuper", &PlayerCharacterVfx::_hatTextureSuper)
        .Field("_hatRenderer", &PlayerCharacterVfx::_hatRenderer);
}

int PlayerCharacterVfx::MaterialPropertyHatTexture() {
    // The id is looked up on the first call and kept for later ones.
    static const int id = engine::Shader::PropertyToID("_MainTex");
    return id;
}

void PlayerCharacterVfx::Start() {
    const PlayerCharacterData* data = LevelController::PlayerCharacterData();
    // Missing data counts as not spending, so the hat gets its normal texture.
    if (data && data->IsChargeSpending())
        PlayerStartSpendCharge(false);
    else
        SetHatTexture(_hatTextureNormal);  // our shapes take textures only through their blocks
}

void PlayerCharacterVfx::PlayerCanTakeNewAbility() {
    AudioController::PlaySound(SoundNames::NewAbilityAvailable);
    Play(_abilityGet.get());
}

void PlayerCharacterVfx::PlayerPickNewAbility() {
    AudioController::PlaySound(SoundNames::AbilityPicked);
    Play(_levelChangedParticles.get());
}

void PlayerCharacterVfx::PlayerStartSpendCharge(bool playSound) {
    // The flag covers the camera shake as well as the sound, so Start can restore the look without
    // either.
    if (playSound) {
        AudioController::PlaySound(SoundNames::SuperModeStarted);
        CameraController::Shake(CameraShakePresets::ShakeType::Charge);
    }
    Play(_spendCharge.get());
    SetHatTexture(_hatTextureSuper);
}

void PlayerCharacterVfx::PlayerStopSpendCharge() {
    if (engine::ParticleSystem* system = _spendCharge.get()) system->Stop();
    SetHatTexture(_hatTextureNormal);
}

void PlayerCharacterVfx::SetHatTexture(engine::Texture* texture) {
    engine::Renderer* renderer = _hatRenderer.get();
    if (!renderer) return;
    engine::MaterialPropertyBlock block;
    // Setting a block replaces the renderer's earlier one for that material, so the current values
    // are read first; otherwise properties set elsewhere would be lost with each hat change.
    renderer->GetPropertyBlock(block, kHatMaterialIndex);
    block.SetTexture(MaterialPropertyHatTexture(), texture);
    renderer->SetPropertyBlock(block, kHatMaterialIndex);
}

HM_REGISTER(PlayerCharacterVfx);
