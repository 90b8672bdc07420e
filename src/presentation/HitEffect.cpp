/*
 * Plays its particles when the pool hands it out, books its own return and raises OnEffectDespawn
 * when it goes back.
 */
#include "presentation/HitEffect.h"

#include "platform/core/GameObject.h"
#include "platform/pool/Pools.h"
#include "platform/render/ParticleSystem.h"

void HitEffect::DescribeFields(engine::FieldTable<HitEffect>& f) {
    f.Field("lifetime", &HitEffect::lifetime).Field("ParticleSystem", &HitEffect::ParticleSystem);
}

HitEffect::HitEffect() {
    OnEffectDespawn.Subscribe([] {});
}

void HitEffect::OnSpawned() {
    if (ParticleSystem) ParticleSystem->Play();
    // This is booked even without a particle system, so the object still returns.
    engine::Pools::Despawn(gameObject(), lifetime);
}

void HitEffect::OnDespawned() {
    OnEffectDespawn.Raise();
}

HM_REGISTER(HitEffect);
