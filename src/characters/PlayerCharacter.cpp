/*
 * Turns input into movement and picks which of two weapons may fire at which enemy. Each update
 * moves first and attacks second, because the attack step reads the walking flags and stop time
 * that the movement step has just set. Init finds the two weapons, and Start links them so that a
 * shot from the hand puts the hat on cooldown. Attacking waits for _movedOnce, set by the first
 * walk or by a timed routine, whichever comes first.
 */
#include "characters/PlayerCharacter.h"

#include <limits>

#include "characters/CharacterMovement.h"
#include "characters/Enemy.h"
#include "characters/PlayerCharacterData.h"
#include "combat/AbilityExtensions.h"
#include "combat/ModifierShootThroughObstacles.h"
#include "combat/Weapon_MushroomHand.h"
#include "combat/Weapon_MushroomHat.h"
#include "enemies/EnemyPointer.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "presentation/PlayerCharacterVfx.h"
#include "ui/Joystick.h"
#include "util/DQuaternion.h"
#include "util/DVector3.h"

void PlayerCharacter::DescribeFields(engine::FieldTable<PlayerCharacter>& f) {
    f.Field("_maxDirectionHelperDistance", &PlayerCharacter::_maxDirectionHelperDistance)
        .Field("_playerCharacterVfx", &PlayerCharacter::_playerCharacterVfx);
}

::PlayerCharacterData* PlayerCharacter::PlayerCharacterData() {
    return dynamic_cast<::PlayerCharacterData*>(CharacterDataInstance());
}

void PlayerCharacter::IsWalking(bool value) {
    // Repeating the same value must not touch the times: StoppedWalkingAt has to keep the moment
    // of the stop for the weapon switch to measure from.
    if (value == _isWalking) return;
    _isWalking = value;
    (value ? StartedWalkingAt : StoppedWalkingAt) = engine::Time::time;
}

int PlayerCharacter::Charge() {
    ::PlayerCharacterData* data = PlayerCharacterData();
    return data ? data->Charge() : 0;
}

void PlayerCharacter::Charge(int value) {
    if (::PlayerCharacterData* data = PlayerCharacterData()) data->Charge(value);
}

void PlayerCharacter::Init() {
    // A later match replaces an earlier one.
    for (const auto& weapon : Weapons()) {
        if (auto* hat = dynamic_cast<Weapon_MushroomHat*>(weapon.get())) _mushroomHatWeapon = hat;
        if (auto* hand = dynamic_cast<Weapon_MushroomHand*>(weapon.get())) _mushroomHandWeapon = hand;
    }
}
#include "platform/assets/TypeRegistry.h"

void PlayerCharacter::Start() {
    Character::Start();
    _enemyPointer = EnemyPointer::Create();
    if (EnemyPointer* pointer = _enemyPointer.get()) pointer->Hide();
    if (Weapon_MushroomHand* hand = MushroomHandWeapon()) {
        // The handler captures this, so the token is kept for OnDestroy to unsubscribe with. The
        // hat is looked up at each shot, not when subscribing.
        _handFiredToken = hand->OnFiredEvent.Subscribe([this] {
            if (Weapon_MushroomHat* hat = MushroomHatWeapon()) hat->SetCooldown(true);
        });
    }
    StartRoutine(UnlockWeapons());
}

void PlayerCharacter::OnDestroy() {
    // A zero token means that Start never subscribed, so there is nothing to undo.
    if (Weapon_MushroomHand* hand = MushroomHandWeapon(); hand && _handFiredToken)
        hand->OnFiredEvent.Unsubscribe(_handFiredToken);
    Character::OnDestroy();
}

engine::Routine PlayerCharacter::UnlockWeapons() {
    const GameSettings* settings = GameManager::GameSettings();
    // Without settings the wait is zero seconds, so the weapons are not held back by a missing
    // configuration.
    co_await engine::WaitSeconds{settings ? settings->PlayerStartLevelLockWeaponsTime() : 0.0f};
    _movedOnce = true;
}

void PlayerCharacter::Update() {
    if (Dead) return;
    HandleMoving();
    if (_movedOnce) HandleAttacking();
}

void PlayerCharacter::HandleMoving() {
    engine::Vector2 input(engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical"));
    // The joystick is read only when both axes are exactly zero; the two inputs are never added
    // together.
    if (input == engine::Vector2(0.0f)) input = JoystickDirection();
    const float deflection = glm::length(input);
    const GameSettings* settings = GameManager::GameSettings();
    if (deflection > (settings ? settings->JoystickSensitivity() : 0.0f)) {
        // Normalising drops the deflection, so a slight push and a full one give the same speed.
        // With a threshold of zero or more the input has some length here, which normalize needs.
        const engine::Vector3 step = DVector3::Distorted(DVector3::ToXZVector3(glm::normalize(input)));
        const engine::Vector3 displacement = step * GetMoveSpeed() * engine::Time::deltaTime;
        engine::Transform* own = transform();
        own->SetLocalRotation(engine::Quat::RotateTowards(own->localRotation(),
                                                          engine::Quat::LookRotation(step, own->up()),
                                                          GetTurnMovingSpeed() * engine::Time::deltaTime));
        if (engine::CharacterController* controller = Controller()) controller->Move(displacement);
        // The direction marker at input × deflection × _maxDirectionHelperDistance joins with the
        // player's effects.
    }
    IsWalking(deflection > 0.0f);
    StartedWalkingThisFrame = false;
    StoppedWalkingThisFrame = false;
    // Compares with the previous frame before WasWalkingLastFrame is overwritten below; in the
    // other order no change would ever be seen. Each flag therefore holds for a single update.
    SwitchedWalkingThisFrame = _isWalking != WasWalkingLastFrame;
    if (SwitchedWalkingThisFrame) {
        StartedWalkingThisFrame = _isWalking;
        StoppedWalkingThisFrame = !_isWalking;
    }
    WasWalkingLastFrame = _isWalking;
    AnimWalk(_isWalking);
    if (_isWalking) _movedOnce = true;
}

void PlayerCharacter::HandleAttacking() {
    Enemy* target = ChooseTarget();
    // Stored only after ChooseTarget returns, since that method reads the previous target to
    // decide whether to keep it.
    _lastEnemy = target;
    if (EnemyPointer* pointer = _enemyPointer.get()) {
        if (target)
            pointer->PointTo(*target);
        else
            pointer->Hide();
    }
    if (!target) return;
    Weapon_MushroomHand* hand = MushroomHandWeapon();
    Weapon_MushroomHat* hat = MushroomHatWeapon();
    // After a stop at 10.00 the hand takes over once the time is past 10.05; until then control
    // falls through to the hat below, so a very short halt does not switch weapons.
    if (!_isWalking && engine::Time::time - StoppedWalkingAt > WeaponSwitchTime) {
        // Turning and firing are independent here: the hand may prepare its shot while the body is
        // still turning.
        if (DQuaternion::Angle(transform(), target) > AimedAngle && characterMovement)
            characterMovement->TurnTo(*target, GetTurnAttackSpeed());
        if (hat) hat->CanFire(false);
        if (hand && hand->CanReachTarget(target)) {
            hand->CanFire(true);
            hand->PrepareToFire(target);
        }
        return;
    }
    if (hat && hat->CanReachTarget(target)) {
        hat->CanFire(true);
        hat->PrepareToFire(target);
        if (hand) hand->CanFire(false);
    }
}

Enemy* PlayerCharacter::ChooseTarget() {
    Weapon_MushroomHand* hand = MushroomHandWeapon();
    // Targets are judged by the hand's line of fire, so without a hand there is no target for the
    // hat either.
    if (!hand) return nullptr;
    ModifierShootThroughObstacles* through = nullptr;
    const bool shootThrough = AbilityExtensions::TryGetByType(hand->CurrentModifiers(), through);

    Enemy* last = _lastEnemy.get();
    const bool lastAlive = last && !last->Dead;
    // With no living previous target this counts as blocked, which also avoids passing a null
    // target to the obstacle check.
    const bool blocked = lastAlive ? hand->IsObstacleBetweenMeAndTarget(last, shootThrough) : true;
    WeaponBase* main = MainWeapon();
    // The old target is kept only while standing, so a slightly nearer enemy does not draw the aim
    // away. Walking, or the very frame of stopping, forces a fresh choice.
    if (!StoppedWalkingThisFrame && !_isWalking && lastAlive && !blocked && main &&
        !main->IsTargetTooFar(last))
        return last;

    Enemy* nearestClear = nullptr;
    Enemy* nearestLiving = nullptr;
    float clearDistance = std::numeric_limits<float>::max();
    float livingDistance = std::numeric_limits<float>::max();
    for (const auto& entry : LevelController::Enemies()) {
        Enemy* enemy = entry.get();
        if (!enemy) continue;
        const float distance = DVector3::Distance(this, enemy);
        // The distance is compared first, so the obstacle check runs only for enemies that could
        // replace the current best.
        if (distance < clearDistance && !hand->IsObstacleBetweenMeAndTarget(enemy, shootThrough)) {
            nearestClear = enemy;
            clearDistance = distance;
        }
        if (!enemy->Dead && distance < livingDistance) {
            nearestLiving = enemy;
            livingDistance = distance;
        }
    }
    // An unblocked enemy wins even when farther away: with a blocked one at 3 and a clear one at
    // 8, the one at 8 is chosen. If both are blocked, the nearest living one is returned.
    return nearestClear ? nearestClear : nearestLiving;
}

engine::Vector2 PlayerCharacter::JoystickDirection() const {
    return Joystick::Direction();
}

HM_REGISTER_DERIVED(PlayerCharacter, Character);
