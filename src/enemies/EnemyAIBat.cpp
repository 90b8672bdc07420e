/*
 * Moves the model between a flying and a walking height and picks the walking speed. Init
 * subscribes to the movement's type changes and OnDestroy ends that subscription; in between, each
 * change becomes a request for a model height, which starts a tween. The speed is worked out on
 * every call from the time of the last successful melee attack.
 */
#include "enemies/EnemyAIBat.h"

#include <cmath>

#include "characters/CharacterMovement.h"
#include "characters/Enemy_BatData.h"
#include "characters/PlayerCharacter.h"
#include "combat/Weapon_Melee.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "util/Utils.h"

void EnemyAIBat::DescribeFields(engine::FieldTable<EnemyAIBat>& f) {
    f.Field("_modelTransform", &EnemyAIBat::_modelTransform);
}

void EnemyAIBat::Init() {
    batCharacterData = dynamic_cast<Enemy_BatData*>(CharacterDataInstance());
    // The flag keeps a repeated Init from subscribing twice. The callback captures this, so the
    // subscription must not outlive the object.
    if (CharacterMovement* movement = GetCharacterMovement(); movement && !_subscribed) {
        _movingTypeToken = movement->OnMovingTypeChanged.Subscribe(
            [this](CharacterData::MovingType type) { MovingTypeChanged(type); });
        _subscribed = true;
    }
}

void EnemyAIBat::MovingTypeChanged(CharacterData::MovingType type) {
    if (!batCharacterData) return;
    // Only Free lifts the model. Soar, which a rush sets, gets the walking height like every other
    // type.
    SetModelHeight(type == CharacterData::MovingType::Free ? batCharacterData->flyModelY
                                                           : batCharacterData->walkModelY);
}

void EnemyAIBat::SetModelHeight(float height) {
    // The target starts at minus infinity, so the first finite request always passes this test.
    if (std::abs(height - targetHeight) <= HeightTolerance) return;
    targetHeight = height;
    // The running tween goes first, or two tweens would pull the same local Y to different
    // heights.
    Utils::TryKill(_heightTween);
    engine::Transform* model = _modelTransform.get();
    if (!model || !batCharacterData) return;
    _heightTween = engine::Tweens::LocalMoveY(model, height, batCharacterData->changeYDuration);
}

float EnemyAIBat::GetMoveSpeed() {
    // With an attack that ended at 10.0 and a duration of 1.5, the special speed holds at 11.4 and
    // the base speed is back at 11.6.
    Weapon_Melee* melee = MeleeWeapon();
    if (batCharacterData && melee &&
        engine::Time::time - melee->LastSuccessfulAttackEndTime <
            batCharacterData->walkSpeedAfterAttackDuration)
        return batCharacterData->walkSpeedAfterAttack;
    return EnemyAIActionsBase::GetMoveSpeed();
}

void EnemyAIBat::SetRushMode(bool rush) {
    MovingType(rush ? CharacterData::MovingType::Soar : CharacterData::MovingType::Free);
}

void EnemyAIBat::AttackPlayerImplementation() {
    if (Dead) return;
    if (Weapon_Melee* melee = MeleeWeapon()) melee->PrepareToFire(PlayerCharacter());
}

void EnemyAIBat::OnDestroy() {
    if (_subscribed) {
        if (CharacterMovement* movement = GetCharacterMovement())
            movement->OnMovingTypeChanged.Unsubscribe(_movingTypeToken);
        _subscribed = false;
    }
    EnemyAIActionsBase::OnDestroy();
    Utils::TryKill(_heightTween);
}

HM_REGISTER_DERIVED(EnemyAIBat, EnemyAIActionsBase);
