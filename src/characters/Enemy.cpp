/*
 * Runs the frame-by-frame life of an enemy, leaving the kind's own actions to UpdateBehaviour.
 * Each update first advances a knock-back, then looks for the player, then lets the kind act
 * unless it is still being pushed, and last applies contact damage. Hits feed back into this loop:
 * TakeDamage starts the knock-back, and damage from the player also makes the enemy notice it.
 * Start must run first, since it fetches the player reference the other steps depend on.
 */
#include "characters/Enemy.h"

#include "characters/CharacterMovement.h"
#include "characters/EnemyCharacterData.h"
#include "characters/PlayerCharacter.h"
#include "characters/TriggerZone.h"
#include "combat/WeaponBase.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "platform/animation/Animator.h"
#include "platform/behavior/BehaviorTree.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeNames.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ControllerColliderHit.h"
#include "util/DVector3.h"

// Lists the tuning values and object references by name; running state such as _isImpacted or the
// melee timer is not listed and begins from its member initialiser.
void Enemy::DescribeFields(engine::FieldTable<Enemy>& f) {
    f.Field("_experienceReward", &Enemy::_experienceReward)
        .Field("_chargeReward", &Enemy::_chargeReward)
        .Field("_coinsReward", &Enemy::_coinsReward)
        .Field("_recoveryHealthPart", &Enemy::_recoveryHealthPart)
        .Field("_hasExclamationMark", &Enemy::_hasExclamationMark)
        .Field("_exclamationMark", &Enemy::_exclamationMark)
        .Field("_triggerZone", &Enemy::_triggerZone)
        .Field("_hitImpact", &Enemy::_hitImpact)
        .Field("_impactPower", &Enemy::_impactPower)
        .Field("_impactDuration", &Enemy::_impactDuration);
}

EnemyCharacterData* Enemy::GetEnemyCharacterData() {
    return dynamic_cast<EnemyCharacterData*>(CharacterDataInstance());
}

std::string Enemy::Kind() {
    CharacterData* data = CharacterDataInstance();
    if (!data) return "Enemy";
    std::string kind = engine::TypeNames::Of(typeid(*data));
    // The prefixes are tried in turn and the suffix is cut afterwards: "EnemyAICactusData" becomes
    // "CactusData", then "Cactus". A name that is just "Data" would stay whole, because the suffix
    // goes only when something remains before it.
    for (const char* prefix : {"EnemyAI", "Enemy_"}) {
        const std::string p(prefix);
        if (kind.rfind(p, 0) == 0) kind.erase(0, p.size());
    }
    const std::string suffix = "Data";
    if (kind.size() > suffix.size() && kind.compare(kind.size() - suffix.size(), suffix.size(), suffix) == 0)
        kind.erase(kind.size() - suffix.size());
    return kind;
}

float Enemy::DistanceToPlayer() const {
    // The 0 returned without a player would pass any range test, so callers check the player
    // reference before comparing.
    return playerCharacter ? DVector3::Distance(this, playerCharacter.get()) : 0.0f;
}

TriggerZone* Enemy::EnemyTriggerZone() const {
    return _triggerZone.get();
}

void Enemy::EnemyTriggerZone(TriggerZone* zone) {
    _triggerZone = zone;
}

// ---- lifecycle ----

void Enemy::Start() {
    playerCharacter = LevelController::PlayerCharacter();
    _behaviorTree = GetComponent<engine::BehaviorTree>();
    if (_triggerZone) triggerRadius = _triggerZone->TriggerRadius();
    Character::Start();
}

void Enemy::Update() {
    // Comes before the tests below so that the behaviour resumes in the same frame in which the
    // knock-back ends.
    if (_isImpacted) ImpactStep();
    if (Dead) return;
    SearchPlayer();
    if (!_isImpacted) UpdateLoop();
    if (playerCharacter && !playerCharacter->Dead) HandlePlayerMeleeAttack();
}

void Enemy::Die() {
    Character::Die();
}

void Enemy::UpdateLoop() {
    ::PlayerCharacter* player = playerCharacter.get();
    if (player && !player->Dead) {
        UpdateBehaviour();
        return;
    }
    // The enemies stop acting for good once the player is dead.
    if (player && _behaviorTree && _behaviorTree->enabled()) _behaviorTree->SetEnabled(false);
}

// ---- noticing the player ----

void Enemy::SearchPlayer() {
    if (!playerCharacter || isPlayerFound) return;
    if (DistanceToPlayer() < triggerRadius) TriggerOnPlayer(playerCharacter.get());
}

void Enemy::TriggerOnPlayer(Character* character) {
    // Only the player fetched in Start counts, and repeated calls stop here, so the mark's
    // animation is not restarted.
    if (isPlayerFound || !character || character != playerCharacter.get()) return;
    SetPlayerFound();
}

void Enemy::SetPlayerFound() {
    isPlayerFound = true;
    if (_hasExclamationMark && _exclamationMark) _exclamationMark->Play("Appear");
}

// ---- damage ----

void Enemy::TakeDamage(Character* source, int amount, const engine::Vector3& hitVector, bool critical) {
    // The base call goes first, so HitEffect tests Dead after the hit has been handled.
    Character::TakeDamage(source, amount, hitVector, critical);
    HitEffect();
    if (_hitImpact) TakeImpact(hitVector);
}

void Enemy::OnDamageTaken(Character* source) {
    if (source && source == playerCharacter.get()) TriggerOnPlayer(source);
    for (const auto& weapon : Weapons()) {
        if (weapon) weapon->OnCharacterDamageTaken();
    }
}

void Enemy::HitEffect() {
    if (Dead) return;
    PlayDamageEffect();
}

// ---- knock-back ----

void Enemy::TakeImpact(const engine::Vector3& hitVector) {
    _isImpacted = true;
    // A new hit replaces what is left of the previous push; the two do not add up.
    _impactVector = hitVector * _impactPower;
}

void Enemy::ImpactStep() {
    if (Dead) return;
    if (engine::CharacterController* controller = Controller()) controller->Move(_impactVector);
    // _impactDuration is a per-frame factor, not a time, and must be below 1 for the push to fade.
    // With a first step of 1 and a factor of 0.7, the steps run 1, 0.7, 0.49 and so on to about
    // 0.118; the next, 0.082, is under MinImpactStep, so seven moves are made.
    _impactVector *= _impactDuration;
    if (engine::Vec3::Magnitude(_impactVector) < MinImpactStep) {
        _impactVector = engine::Vector3(0.0f);
        _isImpacted = false;
    }
}

void Enemy::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    engine::GameObject* object = hit.gameObject();
    const GameSettings* settings = GameManager::GameSettings();
    if (object && settings && object->layer() == settings->ObstaclesLayerIndex()) OnHitObstacle();
}

void Enemy::OnHitObstacle() {
    if (!_isImpacted) return;
    _impactVector = engine::Vector3(0.0f);
    _isImpacted = false;
}

// ---- contact and walking ----

void Enemy::HandlePlayerMeleeAttack() {
    EnemyCharacterData* data = GetEnemyCharacterData();
    ::PlayerCharacter* player = playerCharacter.get();
    if (!data || !player) return;
    // The timer runs down in or out of range and starts at 0, so the first contact hurts at once.
    // With a cooldown of 3, the next hit comes about three seconds later if the player is still
    // near.
    if (_meleeWeaponCooldownLeft > 0.0f) _meleeWeaponCooldownLeft -= engine::Time::deltaTime;
    if (_meleeWeaponCooldownLeft <= 0.0f && DistanceToPlayer() < data->meleeWeaponRange) {
        player->TakeDamage(this, data->meleeWeaponDamage, engine::Vector3(0.0f), false);
        _meleeWeaponCooldownLeft = data->meleeWeaponCooldown;
    }
}

void Enemy::MoveToCharacter(Character* character) {
    if (!character) return;
    if (CharacterMovement* movement = GetCharacterMovement())
        movement->PathMove(GetMoveSpeed(), GetTurnMovingSpeed(), character->transform()->position());
    AnimWalk(true);
}
#include "platform/assets/TypeRegistry.h"

HM_REGISTER_DERIVED(Enemy, Character);
