#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/HeadshotToken.h"
#include "combat/ModifierBase.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/MathUtil.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"

namespace engine {
class AudioClip;
class Prefab;
class Transform;
}  // namespace engine
class Character;
class ProjectileBase;
class WeaponAnimator;

// A weapon of a character; it belongs to the nearest Character above it. One firing cycle: the
// owner asks it to prepare, the owner's fire animation raises the event that fires it, the volley's
// projectiles come entirely from the modifiers in force, then it cools down.
class WeaponBase : public engine::Component {
public:
    // Raised at the end of every fire attempt.
    engine::Event<> OnFiredEvent;

    const std::string& WeaponName() const { return _weaponName; }
    const ModifierList& BaseModifiers() const { return modifiers; }
    float CooldownTimeMultiplier() const { return _cooldownTimeMultiplier; }
    Character* Owner() const { return character.get(); }
    ::WeaponAnimator* WeaponAnimator() const { return _weaponAnimator.get(); }
    // The super projectile while the player's super mode spends charge, else the normal one.
    const engine::Prefab* ProjectileTemplate() const;
    bool IsCoolingDown() const { return CooldownTimeLeft > 0.0f; }
    bool PreparingOrFiring() const;
    float AttackDistance() const { return _attackDistance; }
    int Damage() const { return _damage; }
    engine::Transform* ProjectileSource() const { return _projectileSource.get(); }

    bool CanFire() const { return _canFire; }
    void CanFire(bool value);

    // The owner's modifiers followed by this weapon's record (seeded on first use): a fresh list.
    ModifierList GetModifiers() const;
    // The same, into the weapon's own buffer (valid until the next call).
    const ModifierList& CurrentModifiers() const;
    void AddModifiers(const ModifierList& added);
    void RemoveModifiers(const ModifierList& removed);
    virtual void RefreshModifiers();
    void ApplyAttackSpeedMultiplier(float multiplier);

    virtual void PrepareToFire(Character* target);
    virtual void CancelFire();
    virtual bool Fire();
    // Called when the fire animation reaches its firing moment.
    virtual void TriggerFire() = 0;

    virtual bool CanReachTarget(Character* target);
    bool IsTargetTooFar(Character* target) const;
    bool IsTargetTooFar() const { return IsTargetTooFar(Target.get()); }
    bool IsObstacleBetweenMeAndTarget(Character* target, bool canPassObstacles) const;
    bool IsAnythingBetweenMeAndProjectileSource() const;
    engine::Vector3 GetDirectionToTarget(const Character* target) const;
    engine::Vector3 GetDirectionToTarget(const engine::Vector3& point) const;

    float GetCooldownTime(bool success) const;
    virtual void SetCooldown(bool success);
    virtual void RefreshCooldown();
    void SetLastAttackStartTime();
    void SetLastAttackEndTime(bool success);

    void AddModifiersToProjectile(ProjectileBase& projectile) const;
    ProjectileBase* CreateProjectile(const engine::Prefab* projectileTemplate,
                                     const engine::Vector3& direction, const engine::Vector3& sourceOffset);
    // The projectiles made, in a list the weapon reuses (valid until its next volley).
    const std::vector<ProjectileBase*>& CreateProjectilesInDirectionFromForward(float angle, int count);
    engine::Vector3 GetProjectileSourceOffset(int index, int count) const;
    void CreateHeadshotToken();
    // A token no projectile holds any more, made fresh, or a new one when all are held.
    std::shared_ptr<HeadshotToken> FreeHeadshotToken();
    void OnCharacterDamageTaken();

    engine::ObjectRef<Character> Target;
    bool UserIsPlayer = false;
    float CooldownTimeLeft = 0.0f;
    bool Preparing = false;
    float LastAttackStartTime = 0.0f;
    float LastSuccessfulAttackEndTime = 0.0f;
    float LastUnsuccessfulAttackEndTime = 0.0f;
    std::shared_ptr<HeadshotToken> headshotToken;

    void Awake() override;
    void Update() override;

    static void DescribeFields(engine::FieldTable<WeaponBase>& f);

protected:
    WeaponBase() = default;

    virtual void OnPreFire() {}
    virtual void OnFire() {}
    virtual void OnFired();
    void PerformFiring(float debuffDamageMultiplier);
    engine::Routine PerformFiringDelayed(float delay, float debuffDamageMultiplier);

    std::string _weaponName;
    bool _cancelIfHitImpact = false;
    float _cooldownTime = 1.0f;
    float _unsuccessfulAttackCooldownTime = 0.5f;
    float _attackDistance = 20.0f;
    int _damage = 25;
    int _projectileSpeed = 50;
    float _projectileHitImpactForce = 0.1f;
    float _additionalProjectilesOffset = 0.25f;
    engine::ObjectRef<engine::Transform> _projectileSource;
    engine::AudioClip* _onFireSound = nullptr;
    // Tokens this weapon has handed out; reused once their projectiles have let go of them.
    std::vector<std::shared_ptr<HeadshotToken>> _headshotTokens;
    engine::Prefab* _projectileBase = nullptr;
    engine::Prefab* _projectileSuper = nullptr;
    ModifierList modifiers;
    float _cooldownTimeMultiplier = 0.0f;
    engine::ObjectRef<::WeaponAnimator> _weaponAnimator;
    engine::ObjectRef<Character> character;
    bool _canFire = true;

private:
    mutable ModifierList _modifierScratch;
    std::vector<ProjectileBase*> _volleyScratch;
    ModifierList _volleyModifiers;
};
