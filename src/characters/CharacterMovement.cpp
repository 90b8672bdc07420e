/*
 * Turns requests for a destination into throttled path searches and walks the character along the
 * latest path that succeeded. PathMove drives this each frame: it asks for a path, checks that the
 * one in hand still leads to the target, then turns and moves one step towards the current
 * waypoint. Answers come back through OnPathCalculated, which picks the first waypoint, while
 * Update retries a request that had to wait. Separately, FixedUpdate records positions in a ring
 * buffer for looking back in time, and SetMovingType chooses the graph and the layers that are
 * passed through.
 */
#include "characters/CharacterMovement.h"

#include <cmath>
#include <string>

#include "characters/Character.h"
#include "flow/GameManager.h"
#include "flow/GameSettings.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/navigation/Path.h"
#include "platform/navigation/Seeker.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "util/DVector3.h"

namespace {

// The layer names when no settings are loaded (they are the settings' defaults).
const GameSettings& Settings() {
    // Built once, on the first call, and kept for the whole run, so the returned reference stays
    // valid. The loaded settings are asked for again on each call and win once they exist.
    static const GameSettings defaults;
    const GameSettings* loaded = GameManager::GameSettings();
    return loaded ? *loaded : defaults;
}

struct MovingTypeRules {
    const char* graph;
    bool ignoreObstacles, ignoreSpikes, ignoreWater;
};

// Returns null for a number outside the enum, which SetMovingType relies on to reject it. The
// tables are static so that the pointer outlives the call.
const MovingTypeRules* RulesOf(CharacterData::MovingType type) {
    static const MovingTypeRules walk{"GroundGraph", false, false, false};
    static const MovingTypeRules soar{"SoarGraph", false, true, true};
    static const MovingTypeRules free{"FreeGraph", true, true, true};
    switch (type) {
        case CharacterData::MovingType::Walk:
            return &walk;
        case CharacterData::MovingType::Soar:
            return &soar;
        case CharacterData::MovingType::Free:
            return &free;
    }
    return nullptr;
}

}  // namespace

void CharacterMovement::DescribeFields(engine::FieldTable<CharacterMovement>& f) {
    f.Field("_drawGizmosPrevPositions", &CharacterMovement::_drawGizmosPrevPositions)
        .Field("_backTime", &CharacterMovement::_backTime)
        .Field("_positionRecordMaxCount", &CharacterMovement::_positionRecordMaxCount)
        .Field("_positionRecordDelay", &CharacterMovement::_positionRecordDelay);
}

void CharacterMovement::Awake() {
    _characterController = GetComponent<engine::CharacterController>();
    _seeker = GetComponent<engine::Seeker>();
    // At least one slot, whatever the configured count, because the ring indices are taken modulo
    // this size and a size of zero would divide by zero.
    _positions.assign(static_cast<size_t>(std::max(_positionRecordMaxCount, 1)), engine::Vector3(0.0f));
}

// Drops only the waiting retry. A request already in flight is not cancelled here, but in
// OnDestroy.
void CharacterMovement::OnDisable() {
    CancelDelayedDestination();
}

void CharacterMovement::OnDestroy() {
    // The seeker may outlive this component; its answer must not reach it.
    if (_seeker && _seeker->IsAlive()) _seeker->CancelCurrentPathRequest();
}

engine::Vector3 CharacterMovement::Position() const {
    return transform()->position();
}

void CharacterMovement::Update() {
    if (_repathCooldown > 0.0f) _repathCooldown -= engine::Time::deltaTime;
    if (_delayedDestinationPending && engine::Time::timeAsDouble >= _delayedDestinationTime) {
        // Cleared before the retry, because the retry may have to wait again and set the flag
        // anew; clearing it afterwards would lose that request.
        _delayedDestinationPending = false;
        SetDelayedDestination();
    }
}

// The last record time starts at minus infinity, so the first step records at once. Later records
// fall on the first fixed step after the delay has passed, so their spacing can be a little longer
// than the delay.
void CharacterMovement::FixedUpdate() {
    if (engine::Time::time > _lastPositionRecordTime + _positionRecordDelay) RecordPosition();
}

void CharacterMovement::RecordPosition() {
    _lastPositionRecordTime = engine::Time::time;
    const int capacity = static_cast<int>(_positions.size());
    // The slot just past the newest record. It is free because the count is kept below the
    // capacity.
    _positions[(_positionStart + _positionCount) % capacity] = Position();
    ++_positionCount;
    // The bound counts the newest record too: at most max - 1 stay.
    if (_positionCount >= _positionRecordMaxCount) {
        // Forgets the oldest record by moving the start on; no element is shifted or erased.
        _positionStart = (_positionStart + 1) % capacity;
        --_positionCount;
    }
}

// The index counts from the oldest record and must lie in 0 to PositionCount() - 1. It is not
// checked, and the modulo would turn a larger one into some other slot.
engine::Vector3 CharacterMovement::PositionAt(int index) const {
    return _positions[(_positionStart + index) % static_cast<int>(_positions.size())];
}

// Rounds the time down to whole record delays and steps back that many records from the newest.
// With a delay of 0.1, a time of 0.25 leaves t = 0.2, so two steps back. A time longer than the
// history gives the oldest record, and an empty history the present position.
engine::Vector3 CharacterMovement::GetPositionBackInTime(float time) const {
    if (_positionCount == 0) return Position();
    const float remainder = std::fmod(time, _positionRecordDelay);
    const float t = time - remainder;
    // Steps of one delay each while t > 0; counted by division so float dust is not a step.
    const long steps = t > 0.0f ? std::lround(t / _positionRecordDelay) : 0;
    int index = _positionCount - 1;
    for (long i = 0; i < steps && index > 0; ++i) --index;
    return PositionAt(index);
}

void CharacterMovement::PathSetDestination(const Character& target) {
    PathSetDestination(target.transform()->position());
}

void CharacterMovement::PathSetDestination(const engine::Vector3& target) {
    // The newest target replaces one still waiting, so retries never pile up.
    CancelDelayedDestination();
    if (_repathCooldown <= 0.0f && _seeker && _seeker->IsDone()) {
        _repathCooldown = RepathRate;
        // Kept in a member for the callback. It cannot change while the search runs, since a new
        // one starts only when the seeker is done.
        _requestedTarget = target;
        _seeker->StartPath(Position(), target,
                           [this](engine::Path& path) { OnPathCalculated(_requestedTarget, path); });
        return;
    }
    _nextDestination = target;
    _delayedDestinationPending = true;
    // The extra millisecond puts the retry just after the cooldown ends. If the cooldown is over
    // but the seeker is still busy, this comes to a try on about every frame until it is free.
    _delayedDestinationTime = engine::Time::timeAsDouble + std::max(_repathCooldown, 0.0f) + 0.001;
}

void CharacterMovement::SetDelayedDestination() {
    PathSetDestination(_nextDestination);
}

void CharacterMovement::OnPathCalculated(const engine::Vector3& target, engine::Path& path) {
    _destinationReached = false;
    // Set for failed searches too, while _followedDestination below changes only on success.
    // PathMove compares its target with both, so after a failure for a point 5 units from the old
    // path's end the character stands still.
    _destination = target;
    if (path.error) return;
    _path = path.shared_from_this();
    _followedDestination = target;

    const auto& points = _path->vectorPath;
    const int last = static_cast<int>(points.size()) - 1;
    _currentWaypoint = 0;
    // Stops at the last point at the latest, so a short path keeps a valid waypoint. With points
    // 0.3, 0.4 and 1.2 away, walking starts at the third. An empty path leaves the index at 0, and
    // PathMove checks for that before using it.
    while (_currentWaypoint < last &&
           engine::Vec3::Distance(Position(), points[_currentWaypoint]) < NextWaypointDistance)
        ++_currentWaypoint;
    // The path starts at the node under the point it was asked from; by the time it arrives the
    // character may have crossed into the next cell. A start node it is already past (along the
    // path's first step) is not walked back to: with paths asked for every 0.15 s, walking back
    // to it next to a cell border makes the character swing between two nodes for ever.
    if (_currentWaypoint == 1 && last > 1) {
        // A positive dot product on the ground plane means the character is already beyond
        // points[1] in the direction of points[2]. Example: with points (0,0,1), (0,0,0), (1,0,0)
        // and the character at (0.2,0,0.6), the first is 0.45 away and skipped, the second is 0.63
        // away and kept by the loop, but the product is 0.2, so walking starts at the third.
        const engine::Vector3 step = points[2] - points[1];
        const engine::Vector3 along = Position() - points[1];
        if (step.x * along.x + step.z * along.z > 0.0f) _currentWaypoint = 2;
    }
}

void CharacterMovement::HandleDestinationReached() {
    _destinationReached = true;
    OnDestinationReached.Raise();
}

void CharacterMovement::PathMove(float moveSpeed, float turnSpeed, const engine::Vector3& target) {
    if (!_characterController || !_characterController->enabled()) return;
    PathSetDestination(target);
    // No step is taken while the path in hand leads elsewhere or has been walked to its end. The
    // reached flag is lowered again by the next answer from the seeker, so walking resumes only
    // after that.
    if (DVector3::Distance(target, _destination) > MinDistanceToNewPoint ||
        DVector3::Distance(target, _followedDestination) > MinDistanceToNewPoint || !_path ||
        _destinationReached)
        return;
    const auto& points = _path->vectorPath;
    if (points.empty()) return;

    const engine::Vector3 position = Position();
    // At most one waypoint is passed per call. At the last one the index stays put, so the lookup
    // below remains in range even in the call that reports the arrival.
    if (engine::Vec3::Distance(position, points[_currentWaypoint]) < MinDistanceToWaypoint) {
        if (_currentWaypoint + 1 < static_cast<int>(points.size()))
            ++_currentWaypoint;
        else
            HandleDestinationReached();
    }
    const engine::Vector3 waypoint = points[_currentWaypoint];
    const engine::Vector3 direction = engine::Vec3::Normalized(waypoint - position);
    TurnTo(waypoint, turnSpeed);
    Move(direction, moveSpeed);
}

void CharacterMovement::Move(const engine::Vector3& direction, float moveSpeed) {
    if (!_characterController || !_characterController->enabled()) return;
    // Normalised first, so the length of the direction passed in does not affect the speed.
    _characterController->SimpleMove(DVector3::Distorted(engine::Vec3::Normalized(direction)) * moveSpeed);
}

void CharacterMovement::TurnTo(const Character& target, float turnSpeed) {
    TurnTo(target.transform()->position(), turnSpeed);
}

void CharacterMovement::TurnTo(const engine::Transform& target, float turnSpeed) {
    TurnTo(target.position(), turnSpeed);
}

void CharacterMovement::TurnTo(const engine::Vector3& target, float turnSpeed) {
    TurnToDirection(target - Position(), turnSpeed);
}

void CharacterMovement::TurnToDirection(const engine::Vector3& direction, float turnSpeed) {
    if (!_characterController || !_characterController->enabled()) return;
    engine::Transform* own = transform();
    // Stored before the early return below, so CancelTurning after a turn without a heading does
    // not bring back an older rotation.
    _startRotationThisFrame = own->rotation();
    // A direction with no heading (zero or straight up) has nothing to turn to.
    if (direction.x * direction.x + direction.z * direction.z < engine::Mathf::Epsilon) return;
    const engine::Quaternion look = engine::Quat::LookRotation(direction, engine::Axis::Up);
    // The step scales with the frame time: 720 degrees per second over a 0.02 s frame allows 14.4
    // degrees.
    const engine::Quaternion turned =
        engine::Quat::RotateTowards(own->localRotation(), look, turnSpeed * engine::Time::deltaTime);
    // Only the yaw is kept, so a target above or below does not tilt the character.
    own->SetLocalRotation(engine::Quat::Euler(0.0f, engine::Quat::ToEuler(turned).y, 0.0f));
}

void CharacterMovement::CancelTurning() {
    transform()->SetRotation(_startRotationThisFrame);
}

// An unknown type is logged and changes nothing: collisions, graph and current type stay, and no
// event is raised. Listeners are told last, when all of these are in place.
void CharacterMovement::SetMovingType(CharacterData::MovingType type) {
    const MovingTypeRules* rules = RulesOf(type);
    if (!rules) {
        engine::Debug::LogError(
            fmt::format("{0} unable to set moving type: {1}", name(), static_cast<int>(type)));
        return;
    }
    const GameSettings& settings = Settings();
    SetIgnoreCollision(settings.ObstaclesLayerIndex(), rules->ignoreObstacles);
    SetIgnoreCollision(settings.SpikesLayerIndex(), rules->ignoreSpikes);
    SetIgnoreCollision(settings.WaterLayerIndex(), rules->ignoreWater);
    if (_seeker) _seeker->SetGraph(rules->graph);
    _currentMovingType = type;
    OnMovingTypeChanged.Raise(type);
}

void CharacterMovement::SwitchCanPassObstacles() {
    SetMovingType(_currentMovingType == CharacterData::MovingType::Walk ? CharacterData::MovingType::Free
                                                                        : CharacterData::MovingType::Walk);
}

void CharacterMovement::SetIgnoreCollision(int layerIndex, bool ignore) {
    // A negative index means there is no such layer to switch, so the call does nothing.
    if (layerIndex < 0) return;
    engine::Physics::IgnoreLayerCollision(gameObject()->layer(), layerIndex, ignore);
}

HM_REGISTER(CharacterMovement);
