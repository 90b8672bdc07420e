/*
 * Supplies the decisions and moves an enemy's behaviour is built from: range and aim checks,
 * wandering, retreating and spawning children on death. Tuning values come from the enemy's
 * character data, with a neutral fallback when there is none. Positions for wandering pass through
 * EnemiesNavigationController, so enemies spread out. A retreat runs as a routine over several
 * frames, and its start time is shared with CanMoveAway, which uses it to hold back the next one.
 */
#include "enemies/EnemyAIBase.h"

#include <algorithm>
#include <limits>

#include "characters/CharacterMovement.h"
#include "characters/EnemyCharacterData.h"
#include "characters/PlayerCharacter.h"
#include "characters/TriggerZone.h"
#include "combat/WeaponBase.h"
#include "enemies/EnemiesNavigationController.h"
#include "platform/assets/Prefab.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "util/DQuaternion.h"
#include "util/DVector3.h"
#include "util/Extensions.h"

namespace {
// A uniform point of the unit ball.
engine::Vector3 RandomInUnitBall() {
    // Draws from the enclosing cube and rejects points outside the ball, which keeps the spread
    // even. About 52 percent of draws pass, so two tries are typical.
    for (;;) {
        const engine::Vector3 p(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                                engine::Random::Range(-1.0f, 1.0f));
        if (engine::Vec3::SqrMagnitude(p) <= 1.0f) return p;
    }
}
}  // namespace

void EnemyAIBase::DescribeFields(engine::FieldTable<EnemyAIBase>& f) {
    f.Field("_wanderAreaRadius", &EnemyAIBase::_wanderAreaRadius);
}

void EnemyAIBase::Start() {
    Enemy::Start();
    // The wander area is centred on the trigger zone when there is one, else on the spot where the
    // enemy starts.
    TriggerZone* zone = EnemyTriggerZone();
    _wanderAreaStartPoint = zone ? zone->transform()->position() : transform()->position();
}

// ---- queries ----

float EnemyAIBase::WanderAreaRadius() {
    // A negative field hands the choice to the character data; 0 is a real value and keeps the
    // picked point at the area's centre.
    if (_wanderAreaRadius >= 0.0f) return _wanderAreaRadius;
    EnemyCharacterData* data = GetEnemyCharacterData();
    return data ? data->wanderAreaRadius : 0.0f;
}

float EnemyAIBase::MinDistanceToAnyPoint() const {
    engine::CharacterController* controller = Controller();
    // The extra 0.01 keeps the result above zero even without a controller.
    return (controller ? controller->radius() : 0.0f) + 0.01f;
}

float EnemyAIBase::MainWeaponAttackDistance() {
    WeaponBase* main = MainWeapon();
    return main ? main->AttackDistance() : 0.0f;
}

bool EnemyAIBase::StopWanderingWhenPlayerFound() {
    EnemyCharacterData* data = GetEnemyCharacterData();
    return data && data->stopWanderingWhenPlayerFound;
}

bool EnemyAIBase::IsPlayerAlive() const {
    return PlayerCharacter() && !PlayerCharacter()->Dead;
}

bool EnemyAIBase::IsPlayerFoundAndAlive() const {
    return IsPlayerAlive() && IsPlayerFound();
}

// Measures from the weapon, not the enemy, to the player's centre. A null weapon means the main
// one. This is distance alone; CanWeaponReachPlayer asks the weapon itself.
bool EnemyAIBase::IsPlayerInAttackRange(WeaponBase* weapon) {
    if (!weapon) weapon = MainWeapon();
    if (!weapon || !PlayerCharacter()) return false;
    return DVector3::Distance(weapon->transform()->position(), PlayerCharacter()->Center()) <
           weapon->AttackDistance();
}

bool EnemyAIBase::IsPlayerFarEnough() {
    EnemyCharacterData* data = GetEnemyCharacterData();
    // An enemy with no safe distance set is far enough wherever the player is.
    if (!data || !data->hasSafeDistanceToPlayer) return true;
    return DistanceToPlayer() > data->safeDistanceToPlayer;
}

// Zero here means within AimedAngle, since an exact match would rarely occur while turning.
bool EnemyAIBase::IsAngleToPlayerZero() const {
    return PlayerCharacter() && DQuaternion::Angle(transform(), PlayerCharacter()) < AimedAngle;
}

bool EnemyAIBase::CanWeaponReachPlayer(WeaponBase* weapon) {
    if (!weapon) weapon = MainWeapon();
    return weapon && weapon->CanReachTarget(PlayerCharacter());
}

bool EnemyAIBase::IsFiringAnyWeapon() const {
    return std::any_of(Weapons().begin(), Weapons().end(),
                       [](const auto& weapon) { return weapon && weapon->PreparingOrFiring(); });
}

// The wait counts from the start of the last retreat, so it covers the retreat's full time plus
// the cooldown. With a start at 10, a time of 2 and a cooldown of 3, the next is allowed once the
// clock has passed 15, even if the retreat broke off early.
bool EnemyAIBase::CanMoveAway() {
    EnemyCharacterData* data = GetEnemyCharacterData();
    const float wait = data ? data->moveAwayTime + data->moveAwayCooldown : 0.0f;
    return engine::Time::time - (_moveAwayTimeStart + wait) > 0.0f;
}

// Points away from the middle between the player's present and recent positions, which steadies
// the direction when the player moves. With the player now at x 4 and earlier at x 0, the enemy
// backs away from x 2. Without a movement component both positions are the same.
engine::Vector3 EnemyAIBase::GetVectorAwayFromPlayer() const {
    ::PlayerCharacter* player = PlayerCharacter();
    if (!player) return engine::Vector3(0.0f);
    engine::Vector3 past = player->transform()->position();
    if (CharacterMovement* movement = player->GetCharacterMovement())
        past = movement->GetPositionBackInTime(PlayerHistoryTime);
    const engine::Vector3 middle = (player->transform()->position() + past) * 0.5f;
    return engine::Vec3::Normalized(transform()->position() - middle);
}

engine::Vector3 EnemyAIBase::GetPositionAwayFromPlayer() {
    // The step is what is missing to full weapon range: with a range of 10 and the player at 4, it
    // is 6. A player beyond the range gives 0, not a step towards them.
    const float d =
        std::clamp(MainWeaponAttackDistance() - DistanceToPlayer(), 0.0f, std::numeric_limits<float>::max());
    // A gap under 1 is ignored and the enemy's own position returned, so it does not shuffle at
    // the edge of its range.
    if (d < 1.0f) return transform()->position();
    return transform()->position() + GetVectorAwayFromPlayer() * d;
}

engine::Vector3 EnemyAIBase::PickRandomWanderPosition() {
    engine::Vector3 point = _wanderAreaStartPoint + RandomInUnitBall() * WanderAreaRadius();
    // Flattens the point to the enemy's own height, so the ball's vertical part is dropped and
    // points gather somewhat towards the centre. The search below may still shift the result up to
    // 2 units, even past the radius.
    point.y = transform()->position().y;
    return EnemiesNavigationController::GetClosestNotOccupiedPoint(this, point, 0, 1.0f);
}

engine::Vector3 EnemyAIBase::PickPointAroundPlayerByWalkTime(float travelTime) {
    const engine::Vector3 own = transform()->position();
    const engine::Vector3 r = RandomInUnitBall();
    const engine::Vector3 direction =
        engine::Vec3::Normalized(engine::Vector3(r.x - own.x, 0.0f, r.z - own.z));
    const engine::Vector3 point = own + direction * (GetMoveSpeed() * travelTime);
    return EnemiesNavigationController::GetClosestNotOccupiedPoint(this, point, 0, 1.0f);
}

// This and the three pickers below draw a new value on each call, so a caller that needs a steady
// duration must keep the result.
float EnemyAIBase::GetRandomWalkAroundTime() {
    EnemyCharacterData* data = GetEnemyCharacterData();
    return data ? Hollowmere::Extensions::RandomBetween(data->_minMaxWalkAroundTime) : 0.0f;
}

float EnemyAIBase::GetRandomWalkAroundPauseTime() {
    EnemyCharacterData* data = GetEnemyCharacterData();
    return data ? Hollowmere::Extensions::RandomBetween(data->_minMaxWalkAroundPauseTime) : 0.0f;
}

float EnemyAIBase::GetRandomWanderTime() {
    EnemyCharacterData* data = GetEnemyCharacterData();
    return data ? Hollowmere::Extensions::RandomBetween(data->minMaxWanderTime) : 0.0f;
}

float EnemyAIBase::GetRandomWanderPauseTime() {
    EnemyCharacterData* data = GetEnemyCharacterData();
    return data ? Hollowmere::Extensions::RandomBetween(data->minMaxWanderPauseTime) : 0.0f;
}

// ---- actions ----

void EnemyAIBase::Idle() {
    AnimWalk(false);
}

void EnemyAIBase::StopMoving() {
    AnimWalk(false);
}

void EnemyAIBase::MoveToPlayer() {
    MoveToCharacter(PlayerCharacter());
}

void EnemyAIBase::TurnToPlayer() {
    if (CharacterMovement* movement = GetCharacterMovement(); movement && PlayerCharacter())
        movement->TurnTo(*PlayerCharacter(), GetTurnMovingSpeed());
    // Turning happens on the spot, so the walk animation is switched off even when there is no
    // player to turn to.
    AnimWalk(false);
}

void EnemyAIBase::CancelTurning() {
    if (CharacterMovement* movement = GetCharacterMovement()) movement->CancelTurning();
}

void EnemyAIBase::AttackPlayer() {
    AttackPlayerImplementation();
}

void EnemyAIBase::MoveAwayFromPlayer() {
    // A retreat still running is stopped first, or two routines would both issue moves. The new
    // one restarts the clock.
    if (_moveAwayRoutine) StopRoutine(_moveAwayRoutine);
    _moveAwayRoutine = {};
    _moveAwayRoutine = StartRoutine(MoveAwayRoutine());
}

engine::Routine EnemyAIBase::MoveAwayRoutine() {
    // Stamped before the first move, as both the loop below and CanMoveAway measure from it.
    _moveAwayTimeStart = engine::Time::time;
    EnemyCharacterData* data = GetEnemyCharacterData();
    const float duration = data ? data->moveAwayTime : 0.0f;
    // Checked again each frame, so the retreat ends when either side dies or the time is up.
    // Without character data the duration is 0 and no step is taken.
    while (!Dead && IsPlayerAlive() && engine::Time::time - _moveAwayTimeStart < duration) {
        // Recomputed each frame, so the goal follows the player and shrinks to the enemy's own
        // position as the gap reaches weapon range.
        const engine::Vector3 away = GetPositionAwayFromPlayer();
        if (DVector3::Distance(transform()->position(), away) < MoveAwayReachedDistance) break;
        MoveTo(away);
        co_await engine::NextFrame{};
    }
    // Clears the handle so that MoveAwayFromPlayer does not try to stop a finished routine.
    _moveAwayRoutine = {};
}

// ---- death ----

void EnemyAIBase::Die() {
    Enemy::Die();
    SpawnChildren();
}

void EnemyAIBase::SpawnChildren() {
    EnemyCharacterData* data = GetEnemyCharacterData();
    // Spawning is opt-in, so a missing template is reported as an error only for enemies that ask
    // for children.
    if (!data || !data->spawnChildrenOnDeath) return;
    if (!data->spawnChildTemplate) {
        engine::Debug::LogError(gameObject()->name() +
                                ": no child template is assigned for spawning on death");
        return;
    }
    // Children become siblings of the dying enemy, not its children, so they do not depend on its
    // object.
    engine::Transform* parent = transform()->parent();
    for (int i = 0; i < data->spawnChildCount; ++i) {
        const engine::Vector3 u = RandomInUnitBall();
        const float d = data->spawnChildRandomOffsetDistance;
        const engine::Vector3 position = transform()->position() + engine::Vector3(u.x / d, 0.0f, u.z / d);
        engine::GameObject* child =
            engine::Instantiate(data->spawnChildTemplate, position, engine::Quat::Identity(), parent);
        // A failed spawn skips that child and the loop goes on with the rest.
        if (!child) continue;
        child->transform()->Rotate({0.0f, engine::Random::Range(0.0f, 360.0f), 0.0f});
        // An enemy child takes over the parent's trigger zone and starts with the player already
        // found, so it need not discover them itself. A template without an Enemy on its top
        // object is still spawned and turned, just without this.
        if (auto* enemy = child->GetComponent<Enemy>()) {
            enemy->EnemyTriggerZone(EnemyTriggerZone());
            enemy->SetPlayerFound();
        }
    }
}

HM_REGISTER_DERIVED(EnemyAIBase, Enemy);
