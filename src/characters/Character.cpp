#include "characters/Character.h"

#include "characters/PlayerCharacter.h"
#include "flow/LevelController.h"

bool Character::IsPlayer() const { return dynamic_cast<const PlayerCharacter*>(this) != nullptr; }

void Character::Awake() { LevelController::AddCharacter(this); }

void Character::OnDestroy() { OnCharacterDestroy.Raise(this); }

HM_REGISTER(Character);
