#include "characters/Character.h"

#include "characters/PlayerCharacter.h"
#include "flow/LevelController.h"
#include "platform/animation/Animator.h"
#include "platform/assets/TypeRegistry.h"

namespace {
const int AnimTeleportVFX = engine::Animator::StringToHash("TeleportVFX");
}

bool Character::IsPlayer() const {
    return dynamic_cast<const PlayerCharacter*>(this) != nullptr;
}

void Character::SetTeleportVFX(float value) {
    if (_bodyAnimator) _bodyAnimator->SetFloat(AnimTeleportVFX, value);
}

void Character::Awake() {
    LevelController::AddCharacter(this);
}

void Character::OnDestroy() {
    OnCharacterDestroy.Raise(this);
}

void Character::DescribeFields(engine::FieldTable<Character>& f) {
    f.Field("_bodyAnimator", &Character::_bodyAnimator);
}

HM_REGISTER(Character);
