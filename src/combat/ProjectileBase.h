#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/AbilityExtensions.h"
#include "combat/HeadshotToken.h"
#include "combat/ModifierBase.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/core/MathUtil.h"
#include "platform/core/ObjectRef.h"
#include "platform/pool/IPoolable.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Prefab;
}  // namespace engine
class Character;
class ProjectileEnemyRicochet;
class ProjectileWallRicochet;

// A shot in flight: it moves straight ahead, line-casts the step in front of it, damages (or
// headshots) the characters it meets, ricochets off walls and on to other enemies, passes through
// or dies. Its damage is fixed at creation except for the multipliers gathered in flight.
// Weapons take projectiles from the object pools: every flight starts from the state a fresh
// instance has (OnSpawned), and a death puts the projectile back once its trails have faded.
class ProjectileBase : public engine::Component, public engine::IPoolable {
public:
    static constexpr int MaxWallRicochets = 4;
    static constexpr int DefaultInitialDamage = 10;
    static constexpr float DefaultHitImpactForce = 1.0f;

    void Init(Character* characterSource, const engine::Vector3& direction, int initialDamage,
              float initialSpeed, float hitImpactForce, std::shared_ptr<HeadshotToken> headshotToken);
    void AddModifiers(const ModifierList& modifiers);
    void RefreshModifiers();
    // Multipliers add their excess over 1; the factor never drops below 0.
    void ApplyDamageMultiplier(float multiplier);
    // Nearest integer, halves to even.
    int GetFinalDamage() const;

    virtual void SetDirection(const engine::Vector3& direction);
    // True: the projectile stops at the hit point this frame (it died or ricocheted).
    virtual bool OnSomethingHit(engine::GameObject* hitObject, const engine::Vector3& point,
                                const engine::Vector3& normal);
    bool HandleWallRicochet(engine::GameObject* hitObject, const engine::Vector3& point,
                            const engine::Vector3& normal, const ProjectileWallRicochet& ricochet);
    bool HandleEnemyRicochet(const engine::Vector3& point, Character* hit,
                             const ProjectileEnemyRicochet& ricochet);
    // Orders by the whole part of the straight distance to `point`.
    static bool AvailableTargetsComparison(const engine::Vector3& point, Character* a, Character* b);
    void Die(const engine::Vector3& point);
    void Die();
    virtual void DestroyProjectile();
    virtual void Move();
    virtual void HandleLifetime();

    static engine::LayerMask GetProjectileMask(bool userIsPlayer, bool canPassObstacles);

    template <typename T>
    bool TryGetModifier(T*& found) const {
        return AbilityExtensions::TryGetByType(ModifiersList, found);
    }

    const engine::Vector3& Direction() const { return _direction; }
    void Direction(const engine::Vector3& direction);
    float MoveSpeedThisFrame() const;
    engine::Vector3 CurrentPos() const;
    engine::Vector3 NextMovePos() const;
    engine::Vector3 NextCheckPos() const;

    Character* CharacterSource() const { return _characterSource.get(); }
    bool UserIsPlayer = false;
    bool IsCritical = false;
    ModifierList ModifiersList;
    bool CanPassObstacles = false;
    std::vector<engine::ObjectRef<Character>> lastHitCharacters;
    std::vector<engine::ObjectRef<engine::GameObject>> lastHitObjects;

    int InitialDamage() const { return _initialDamage; }
    int WallRicochets() const { return _wallRicochets; }
    int EnemyRicochets() const { return _enemyRicochets; }
    bool IsDead() const { return _dead; }
    float LifetimeLeft() const { return _lifetimeLeft; }
    const HeadshotToken* Token() const { return _headshotToken.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnSpawned() override;
    void OnDespawned() override;

    static void DescribeFields(engine::FieldTable<ProjectileBase>& f);

protected:
    ProjectileBase() = default;

private:
    friend struct ProjectileBaseState;
    static inline int _id = 0;

    // A trail and where it sits on the projectile, to bring it back after a detached fade.
    struct TrailHome {
        engine::ObjectRef<engine::GameObject> trail;
        engine::Vector3 localPosition{0.0f};
        engine::Quaternion localRotation{1, 0, 0, 0};
    };

    void DetachTrails();
    void BringTrailsHome();
    void RestartTrails();
    void ResetFlight();
    void ReseedParticles();
    void SetDebugName();
    void SpawnHitEffect(const engine::Vector3& point);

    float _lifetime = 3.0f;
    float _radius = 0.1f;
    std::vector<engine::ObjectRef<engine::GameObject>> _trails;
    engine::Prefab* _hitTemplate = nullptr;
    std::vector<TrailHome> _trailHomes;
    std::shared_ptr<HeadshotToken> _headshotToken;
    int _initialDamage = DefaultInitialDamage;
    int _wallRicochets = 0;
    int _enemyRicochets = 0;
    float _damageCriticalMultiplier = 1.0f;
    float _damageBuffsMultiplier = 1.0f;
    float _initialSpeed = 0.0f;
    float _hitImpactForce = DefaultHitImpactForce;
    float _lifetimeLeft = 0.0f;
    bool _dead = false;
    engine::ObjectRef<Character> _characterSource;
    engine::Vector3 _direction{0.0f};
    // Seconds the detached trails of a dead pooled projectile still fade.
    float _trailsFadeLeft = 0.0f;
    // Reused by the enemy ricochet's search and the debug name.
    std::vector<Character*> _candidates;
    std::string _nameScratch;
    std::vector<engine::ParticleSystem*> _particleScratch;
    bool _reused = false;
    int _debugNumber = -1;  // taken from _id when the shot is made
    bool _named = false;    // it has been back in its pool at least once
};
