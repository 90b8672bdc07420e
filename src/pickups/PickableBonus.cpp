/*
 * Gives pick-ups their shared life: a scatter hop, a wait on the ground, a flight to the hero and
 * collection on contact. Update asks for the flight when the hero is near or an earlier request is
 * still open, and MoveToPlayerRoutine then steps the object towards him. The trigger contact calls
 * the virtual Activate, where derived classes hand out their reward. OnSpawn must run before each
 * use to reset flags left from the last one, and OnDespawn stops whatever still moves the object.
 */
#include "pickups/PickableBonus.h"

#include <algorithm>

#include "characters/PlayerCharacter.h"
#include "flow/GameManager.h"
#include "flow/GameSettings.h"
#include "flow/LevelController.h"
#include "flow/TimeController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/pool/Pools.h"
#include "platform/tween/Tweens.h"
#include "util/DVector3.h"
#include "util/Utils.h"

namespace {
constexpr const char* kPickupLayer = "Pickup";
constexpr const char* kPlayerLayer = "Player";
constexpr int kLayerCount = 32;
// The stagger of pick-ups gathered together.
constexpr float kMinRandomDelay = 0.2f;
constexpr float kMaxRandomDelay = 0.5f;

// The settings' construction values, for a level run without settings.
constexpr float kDefaultScatterRadiusX = 4.0f;
constexpr float kDefaultScatterRadiusY = 6.0f;
constexpr float kDefaultJumpPower = 4.0f;
constexpr float kDefaultJumpDuration = 0.7f;

// Pick-ups only ever meet the hero: their triggers skip the ground, the walls and each other,
// which a field full of coins would otherwise report every physics step.
void MeetOnlyThePlayer() {
    const int pickup = engine::LayerMask::NameToLayer(kPickupLayer);
    const int player = engine::LayerMask::NameToLayer(kPlayerLayer);
    // A negative index means the project has no such layer, and there is nothing to set up.
    if (pickup < 0) return;
    for (int layer = 0; layer < kLayerCount; ++layer)
        engine::Physics::IgnoreLayerCollision(pickup, layer, layer != player);
}

const bool g_registered = [] {
    engine::Engine::RegisterStartup(engine::StartupPhase::BeforeFirstScene, &MeetOnlyThePlayer);
    return true;
}();
}  // namespace

// The getters here ask for the settings on each call, so they follow the settings once these exist
// and use the defaults until then.
float PickableBonus::ScatterRadiusX() {
    const GameSettings* settings = GameManager::GameSettings();
    return settings ? settings->PickableScatterRadius().x : kDefaultScatterRadiusX;
}

float PickableBonus::ScatterRadiusY() {
    const GameSettings* settings = GameManager::GameSettings();
    return settings ? settings->PickableScatterRadius().y : kDefaultScatterRadiusY;
}

float PickableBonus::JumpPower() {
    const GameSettings* settings = GameManager::GameSettings();
    return settings ? settings->PickableJumpPower() : kDefaultJumpPower;
}

float PickableBonus::JumpDuration() {
    const GameSettings* settings = GameManager::GameSettings();
    return settings ? settings->PickableJumpDuration() : kDefaultJumpDuration;
}

PlayerCharacter* PickableBonus::PlayerCharacter() {
    return LevelController::PlayerCharacter();
}

// True while the hop is running. Update and MoveToPlayer both hold back on it, so the hop and the
// flight don't move the object at once.
bool PickableBonus::IsSpawnAnimation() const {
    return Utils::ExistAndActive(_spawnSequence);
}

bool PickableBonus::IsDistanceToMove() const {
    ::PlayerCharacter* player = PlayerCharacter();
    // Without a hero this is false, so a pick-up does not set off by itself.
    return player && DVector3::Distance(this, player) < _distanceToCollect;
}

void PickableBonus::PlaySpawnAnimation() {
    const engine::Vector3 from = transform()->position();
    const float dx = engine::Random::Range(-ScatterRadiusX(), ScatterRadiusX());
    // The settings' y radius is a spread along world z, as the scatter lies in the ground plane.
    const float dz = engine::Random::Range(-ScatterRadiusY(), ScatterRadiusY());
    const engine::Vector3& min = LevelController::LevelSizeMin;
    const engine::Vector3& max = LevelController::LevelSizeMax;
    // Clamping keeps the landing point inside the level: from x 9 with an offset of 3 and a
    // maximum of 10, it lands at 10. The height is left as it was.
    const engine::Vector3 target(std::clamp(from.x + dx, min.x, max.x), from.y,
                                 std::clamp(from.z + dz, min.z, max.z));
    _spawnSequence = engine::Tweens::Sequence().Append(
        engine::Tweens::Jump(transform(), target, JumpPower(), 1, JumpDuration()));
}

void PickableBonus::MoveToPlayer(bool withRandomDelay) {
    // Update repeats its request every frame, so this stops a second routine from being started on
    // top of the first.
    if (isMovingToPlayer) return;
    isNeedMoveToPlayer = true;
    // The per-frame check starts the flight once the pick-up has landed.
    if (IsSpawnAnimation()) return;
    // Must be set before the routine starts, because its loop ends as soon as it finds the flag
    // down.
    isMovingToPlayer = true;
    StartRoutine(MoveToPlayerRoutine(withRandomDelay));
}

engine::Routine PickableBonus::MoveToPlayerRoutine(bool withRandomDelay) {
    co_await engine::WaitUntil{[] { return !TimeController::IsGamePaused(); }};
    // The hop is ended first, or it would pull against the flight's own position changes.
    Utils::TryKill(_spawnSequence);
    _isCollecting = true;
    if (withRandomDelay)
        co_await engine::WaitSeconds{engine::Random::Range(kMinRandomDelay, kMaxRandomDelay)};
    // OnSpawn switched the collider off, so a lying pick-up cannot be taken by contact; from here
    // on it can.
    if (_collider) _collider->SetEnabled(true);
    for (int frame = 1;;) {
        // A paused game holds the flight where it is; it goes on from the same step.
        if (TimeController::IsGamePaused()) {
            co_await engine::NextFrame{};
            continue;
        }
        ::PlayerCharacter* player = PlayerCharacter();
        // Checked on every step, since the hero is looked up anew each time and may be gone by
        // then.
        if (!isMovingToPlayer || !_canMove || !player) co_return;
        // The step grows with each frame flown. With acceleration 0.01, speed 5 and a frame time
        // of 0.02, the first step is 0.11 and the tenth 0.2.
        const float step =
            _acceleration * static_cast<float>(frame) + _collectSpeed * engine::Time::deltaTime;
        transform()->SetPosition(
            engine::Vec3::MoveTowards(transform()->position(), player->transform()->position(), step));
        ++frame;
        co_await engine::NextFrame{};
    }
}

void PickableBonus::Update() {
    if (IsSpawnAnimation()) return;
    // The distance counts only until collecting has begun, while an open request counts at any
    // distance. The request flag stays set until the next OnSpawn.
    if ((IsDistanceToMove() && !_isCollecting) || isNeedMoveToPlayer) MoveToPlayer(false);
}

void PickableBonus::OnTriggerEnter(engine::Collider& other) {
    // Contacts with objects that carry no PlayerCharacter component are ignored.
    if (other.gameObject()->GetComponent<::PlayerCharacter>()) Activate();
}

void PickableBonus::Activate() {
    isMovingToPlayer = false;
    RemoveBonusFromScene();
}

void PickableBonus::RemoveBonusFromScene() {
    engine::Pools::Despawn(gameObject());
}

void PickableBonus::OnSpawn() {
    isMovingToPlayer = false;
    // A reused pick-up starts over: lying, not asked to fly.
    _isCollecting = false;
    isNeedMoveToPlayer = false;
    // The collider is optional. It is made a trigger so that contact reports to OnTriggerEnter,
    // and stays off until the flight.
    if (_collider) {
        _collider->SetIsTrigger(true);
        _collider->SetEnabled(false);
    }
}

void PickableBonus::OnDespawn() {
    // OnSpawn does not touch this flag, so a pick-up that was held still must get it back here for
    // its next use.
    if (!_canMove) _canMove = true;
    StopAllRoutines();
    // The hop must not go on moving the pick-up while it waits in its pool.
    Utils::TryKill(_spawnSequence);
}

void PickableBonus::OnDestroy() {
    // A virtual call: derived overrides run too, which takes a destroyed coin, heart or orb out of
    // its class's list.
    OnDespawn();
}

void PickableBonus::DescribeFields(engine::FieldTable<PickableBonus>& f) {
    f.Field("_distanceToCollect", &PickableBonus::_distanceToCollect)
        .Field("_collectSpeed", &PickableBonus::_collectSpeed)
        .Field("_acceleration", &PickableBonus::_acceleration)
        .Field("_collider", &PickableBonus::_collider);
}

HM_REGISTER(PickableBonus);
