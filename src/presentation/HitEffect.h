#pragma once

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "platform/pool/IPoolable.h"

namespace engine {
class ParticleSystem;
}

// A pooled burst where something was hit: plays when handed out and goes back by itself.
class HitEffect : public engine::Component, public engine::IPoolable {
public:
    engine::Event<> OnEffectDespawn;

    HitEffect();

    void OnSpawned() override;
    void OnDespawned() override;

    static void DescribeFields(engine::FieldTable<HitEffect>& f);

protected:
    float lifetime = 0.1f;
    engine::ObjectRef<engine::ParticleSystem> ParticleSystem;
};
