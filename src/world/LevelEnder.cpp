/*
 * Runs the level's exit: an open flag gates it, the player's teleport effect follows the distance
 * to it, and a player's contact is reported to LevelController. Enter and stay contacts both pass
 * through TryExit, which disables the collider and then treats a disabled collider as an exit
 * already used.
 */
#include "world/LevelEnder.h"

#include <string>

#include "characters/PlayerCharacter.h"
#include "flow/GameplayController.h"
#include "flow/LevelController.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/WorldText.h"
#include "util/DVector3.h"

void LevelEnder::Awake() {
    // SetOpen ignores a value that is already set, so SetOpen(false) on a closed exit would not
    // hide the effect.
    if (_openEffect) _openEffect->SetActive(false);
}

void LevelEnder::Update() {
    if (!_open || !_vfxPoint) return;
    PlayerCharacter* player = LevelController::PlayerCharacter();
    if (!player) return;
    const float distance = DVector3::Distance(_vfxPoint.get(), player);
    // With the default range of 3, a distance of 1.5 gives 0.5, and 3 or more gives 0. The
    // distance is the distorted one, so the range reaches twice as far in depth. A distance below
    // the range also means the divisor is above zero.
    player->SetTeleportVFX(distance < _vfxRange ? (_vfxRange - distance) / _vfxRange : 0.0f);
}

void LevelEnder::SetOpen(bool open) {
    if (open == _open) return;
    _open = open;
    if (_openEffect) _openEffect->SetActive(open);
}

void LevelEnder::UpdateLevelNum() {
    if (_levelNumText) _levelNumText->text = std::to_string(GameplayController::LevelNum);
}

void LevelEnder::TurnOffCollider() {
    if (_collider) _collider->SetEnabled(false);
}

void LevelEnder::OnTriggerEnter(engine::Collider& other) {
    TryExit(other);
}

void LevelEnder::OnTriggerStay(engine::Collider& other) {
    TryExit(other);
}

void LevelEnder::TryExit(engine::Collider& other) {
    if (!_open || !other.gameObject()->GetComponent<PlayerCharacter>()) return;
    // Callbacks already due in this physics step must not complete the level a second time.
    if (_collider && !_collider->enabled()) return;
    // Off first: the completion may load the next scene.
    TurnOffCollider();
    LevelController::OnPlayerTriedExitLevel();
}

void LevelEnder::DescribeFields(engine::FieldTable<LevelEnder>& f) {
    f.Field("_openEffect", &LevelEnder::_openEffect)
        .Field("_collider", &LevelEnder::_collider)
        .Field("_vfxPoint", &LevelEnder::_vfxPoint)
        .Field("_vfxRange", &LevelEnder::_vfxRange)
        .Field("_open", &LevelEnder::_open)
        .Field("_levelNumText", &LevelEnder::_levelNumText);
}

HM_REGISTER(LevelEnder);
