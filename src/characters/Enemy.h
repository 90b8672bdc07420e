#pragma once

#include <string>

#include "characters/Character.h"
#include "platform/core/MathUtil.h"
#include "platform/core/ObjectRef.h"

namespace engine {
class Animator;
class BehaviorTree;
}  // namespace engine
class EnemyCharacterData;
class PlayerCharacter;
class TriggerZone;

// A character on the enemies' side: it notices the player, is knocked back by hits, flashes, hurts
// the player on contact at a fixed rate, runs its kind's behaviour while the player lives and
// carries the rewards the running level pays out at its death.
class Enemy : public Character {
public:
    // The knock-back ends once its per-frame step is shorter than this.
    static constexpr float MinImpactStep = 0.1f;

    // The live data as enemy data, or null when it is of another type.
    EnemyCharacterData* GetEnemyCharacterData();
    // The kind's name from its data's type ("Bat" for Enemy_BatData); "Enemy" without data.
    std::string Kind();

    ::PlayerCharacter* PlayerCharacter() const { return playerCharacter.get(); }
    float DistanceToPlayer() const;
    bool IsPlayerFound() const { return isPlayerFound; }
    bool IsImpacted() const { return _isImpacted; }
    const engine::Vector3& ImpactVector() const { return _impactVector; }
    float TriggerRadius() const { return triggerRadius; }
    TriggerZone* EnemyTriggerZone() const;
    void EnemyTriggerZone(TriggerZone* zone);

    // What the running level pays out when this enemy dies.
    int ExperienceReward() const { return _experienceReward; }
    void ExperienceReward(int value) { _experienceReward = value; }
    int ChargeReward() const { return _chargeReward; }
    void ChargeReward(int value) { _chargeReward = value; }
    int CoinsReward() const { return _coinsReward; }
    void CoinsReward(int value) { _coinsReward = value; }
    float RecoveryHealthPart() const { return _recoveryHealthPart; }
    void RecoveryHealthPart(float value) { _recoveryHealthPart = value; }

    void TakeDamage(Character* source, int amount, const engine::Vector3& hitVector, bool critical) override;
    void SetPlayerFound();
    void TriggerOnPlayer(Character* character);
    virtual void MoveToCharacter(Character* character);
    virtual void HitEffect();
    virtual void OnHitObstacle();

    void Start() override;
    void Update() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

    static void DescribeFields(engine::FieldTable<Enemy>& f);

protected:
    Enemy() = default;

    void Die() override;
    void OnDamageTaken(Character* source) override;
    // The kind's own per-frame behaviour while the player lives.
    virtual void UpdateBehaviour() = 0;
    virtual void UpdateLoop();
    virtual void HandlePlayerMeleeAttack();
    // Where the damage flash joins; the enemies' effects fill this in.
    virtual void PlayDamageEffect() {}

    engine::ObjectRef<::PlayerCharacter> playerCharacter;
    engine::ObjectRef<engine::BehaviorTree> _behaviorTree;
    bool isPlayerFound = false;
    float triggerRadius = 5.0f;

private:
    void TakeImpact(const engine::Vector3& hitVector);
    void ImpactStep();
    void SearchPlayer();

    int _experienceReward = 25;
    int _chargeReward = 1;
    int _coinsReward = 1;
    float _recoveryHealthPart = 0.0f;
    bool _hasExclamationMark = false;
    engine::ObjectRef<engine::Animator> _exclamationMark;
    engine::ObjectRef<TriggerZone> _triggerZone;
    bool _hitImpact = true;
    float _impactPower = 1.0f;
    float _impactDuration = 0.7f;
    bool _isImpacted = false;
    engine::Vector3 _impactVector{0.0f};
    float _meleeWeaponCooldownLeft = 0.0f;
};
