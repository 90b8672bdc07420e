#pragma once

#include <limits>

#include "characters/Enemy.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Routine.h"

class WeaponBase;

// An enemy whose decisions its behaviour tree takes: the queries and actions the tree's tasks
// call, and the children released at death by enemies that split.
class EnemyAIBase : public Enemy {
public:
    // A move-away stops once the away point is closer than this.
    static constexpr float MoveAwayReachedDistance = 0.5f;
    // The player's position this long ago counts for where it comes from.
    static constexpr float PlayerHistoryTime = 0.25f;
    // The facing counts as on the player within this many degrees.
    static constexpr float AimedAngle = 0.5f;

    float WanderAreaRadius();
    void WanderAreaRadius(float value) { _wanderAreaRadius = value; }
    const engine::Vector3& WanderAreaStartPoint() const { return _wanderAreaStartPoint; }
    float MinDistanceToAnyPoint() const;
    float MainWeaponAttackDistance();
    bool StopWanderingWhenPlayerFound();
    bool IsPlayerAlive() const;
    bool IsPlayerFoundAndAlive() const;
    bool IsPlayerInAttackRange(WeaponBase* weapon = nullptr);
    bool IsPlayerFarEnough();
    bool IsAngleToPlayerZero() const;
    bool CanWeaponReachPlayer(WeaponBase* weapon = nullptr);
    bool IsFiringAnyWeapon() const;
    bool CanMoveAway();
    bool IsMovingAway() const { return static_cast<bool>(_moveAwayRoutine); }
    engine::Vector3 GetVectorAwayFromPlayer() const;
    engine::Vector3 GetPositionAwayFromPlayer();
    engine::Vector3 PickRandomWanderPosition();
    engine::Vector3 PickPointAroundPlayerByWalkTime(float travelTime);
    float GetRandomWalkAroundTime();
    float GetRandomWalkAroundPauseTime();
    float GetRandomWanderTime();
    float GetRandomWanderPauseTime();

    void Idle();
    void StopMoving();
    void MoveToPlayer();
    void TurnToPlayer();
    void CancelTurning();
    void MoveToSafePosition() {}
    void AttackPlayer();
    void MoveAwayFromPlayer();

    void Start() override;

    static void DescribeFields(engine::FieldTable<EnemyAIBase>& f);

protected:
    EnemyAIBase() = default;

    void Die() override;
    virtual void AttackPlayerImplementation() = 0;

private:
    engine::Routine MoveAwayRoutine();
    void SpawnChildren();

    engine::Vector3 _wanderAreaStartPoint{0.0f};
    float _moveAwayTimeStart = -std::numeric_limits<float>::infinity();
    float _wanderAreaRadius = -1.0f;
    engine::RoutineHandle _moveAwayRoutine;
};
