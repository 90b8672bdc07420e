/*
 * Takes the level-up orb from its pool through its rise, flight and touch to the ability offer.
 * MoveToPlayer admits one orb at a time by scanning the static _all list for one in flight.
 * Touching the hero pauses the game and starts the fly-up clip; the clip's events then raise the
 * offer, and later release the pause and despawn the orb. The pause is held in the orb's own name,
 * so both ends of it must pass the same object.
 */
#include "pickups/LevelUpPickableBonus.h"

#include "characters/PlayerCharacter.h"
#include "flow/GameManager.h"
#include "flow/GameSettings.h"
#include "flow/LevelController.h"
#include "flow/TimeController.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/pool/Pools.h"
#include "presentation/PlayerCharacterVfx.h"
#include "util/Utils.h"

struct LevelUpPickableBonusReset {
    static void Reset() {
        LevelUpPickableBonus::_all.clear();
        LevelUpPickableBonus::OnPlayerCanTakeNewAbility.Clear();
    }
};

namespace {
const bool g_registered = [] {
    engine::Engine::RegisterStaticReset(&LevelUpPickableBonusReset::Reset);
    return true;
}();
}  // namespace

int LevelUpPickableBonus::FlyUp() {
    // Hashed on the first call and kept for later ones.
    static const int id = engine::Animator::StringToHash("FlyUp");
    return id;
}

LevelUpPickableBonus* LevelUpPickableBonus::SpawnLevelUpPickableBonus(const engine::Vector3& position) {
    const GameSettings* settings = GameManager::GameSettings();
    if (!settings || !settings->LevelUpPickableBonusTemplate()) return nullptr;
    return engine::Pools::SpawnAs<LevelUpPickableBonus>(settings->LevelUpPickableBonusTemplate(), position,
                                                        engine::Quat::Identity());
}

void LevelUpPickableBonus::CollectAll() {
    const std::vector<LevelUpPickableBonus*> orbs = _all;
    for (LevelUpPickableBonus* orb : orbs) orb->MoveToPlayer(false);
}

bool LevelUpPickableBonus::AnyMoving() {
    for (const LevelUpPickableBonus* orb : _all) {
        if (orb->isMovingToPlayer) return true;
    }
    return false;
}

void LevelUpPickableBonus::MoveToPlayer(bool withRandomDelay) {
    // Set before the check, so a refused orb stays marked and the base Update calls MoveToPlayer
    // again until the way is free.
    isNeedMoveToPlayer = true;
    // One orb at a time: the others ask again every frame.
    if (AnyMoving()) return;
    PickableBonus::MoveToPlayer(withRandomDelay);
    ShowTrail(false);
}

void LevelUpPickableBonus::Activate() {
    if (::PlayerCharacter* player = LevelController::PlayerCharacter())
        if (PlayerCharacterVfx* vfx = player->PlayerCharacterVfx()) vfx->PlayerCanTakeNewAbility();
    ShowTrail(false);
    if (animator) animator->SetBool(FlyUp(), true);
    // isMovingToPlayer stays set here, so AnyMoving() keeps the next orb waiting until this one
    // leaves _all on despawn. The pause also holds this orb's own flight routine where it is.
    TimeController::PauseGame(this);
}

void LevelUpPickableBonus::ShowPickAbilityPopup() {
    // With no subscriber only a log line appears; the end of the clip still lets go of the pause.
    if (OnPlayerCanTakeNewAbility.HasSubscribers())
        OnPlayerCanTakeNewAbility.Raise();
    else
        engine::Debug::Log("LevelUpPickableBonus: nothing offers abilities yet");
}

void LevelUpPickableBonus::OnFlyAnimationEnd() {
    // Drops only the orb's own hold. If the offer holds a pause too, the game stays paused until
    // that is released.
    TimeController::UnpauseGame(this);
    RemoveBonusFromScene();
}

void LevelUpPickableBonus::OnSpawnAnimationEnd() {
    _isSpawnAnimation = false;
}

void LevelUpPickableBonus::OnSpawn() {
    PickableBonus::OnSpawn();
    _all.push_back(this);
    // Replaces the base class's hop check: while this is true, neither Update nor MoveToPlayer
    // starts a flight. OnSpawnAnimationEnd clears it.
    _isSpawnAnimation = true;
    ShowTrail(true);
}

void LevelUpPickableBonus::OnDespawn() {
    PickableBonus::OnDespawn();
    Utils::RemoveIfContains(_all, this);
}

void LevelUpPickableBonus::ShowTrail(bool shown) {
    if (onGroundTrail) onGroundTrail->SetActive(shown);
}

void LevelUpPickableBonus::DescribeFields(engine::FieldTable<LevelUpPickableBonus>& f) {
    f.Field("animator", &LevelUpPickableBonus::animator)
        .Field("onGroundTrail", &LevelUpPickableBonus::onGroundTrail);
}

HM_REGISTER_DERIVED(LevelUpPickableBonus, PickableBonus);
HM_ANIMATION_EVENT(LevelUpPickableBonus, OnSpawnAnimationEnd);
HM_ANIMATION_EVENT(LevelUpPickableBonus, ShowPickAbilityPopup);
HM_ANIMATION_EVENT(LevelUpPickableBonus, OnFlyAnimationEnd);
