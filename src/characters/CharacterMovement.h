#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "characters/CharacterData.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/MathUtil.h"

namespace engine {
class CharacterController;
class Path;
class Seeker;
}  // namespace engine
class Character;

// Walks a character along paths of the level's navigation graphs, turns it towards targets and
// sets what it may pass through by its moving type. Path requests are throttled: at most one in
// flight and one per RepathRate seconds, and the latest target asked for is retried. Also keeps a
// short history of the character's positions.
class CharacterMovement : public engine::Component {
public:
    static constexpr float TurnAngleEpsilon = 0.5f;
    // A path is followed only while it ends this close (distorted) to the point asked for.
    static constexpr float MinDistanceToNewPoint = 1.0f;
    static constexpr float MinDistanceToWaypoint = 0.1f;
    static constexpr float RepathRate = 0.15f;
    // Waypoints this close are skipped when a new path arrives.
    static constexpr float NextWaypointDistance = 0.5f;

    // Raised by every successful SetMovingType, also when the type stays.
    engine::Event<CharacterData::MovingType> OnMovingTypeChanged;
    engine::Event<> OnDestinationReached;

    const engine::Vector3& Destination() const { return _destination; }
    bool DestinationReached() const { return _destinationReached; }
    const engine::Vector3& NextDestination() const { return _nextDestination; }
    void NextDestination(const engine::Vector3& value) { _nextDestination = value; }
    CharacterData::MovingType CurrentMovingType() const { return _currentMovingType; }
    // The path being followed (null before the first that succeeded) and the waypoint walked to.
    const engine::Path* CurrentPath() const { return _path.get(); }
    int CurrentWaypoint() const { return _currentWaypoint; }

    // Requests a path to `target` (throttled), then walks one frame along the path if it still
    // leads there. Meant to be called every frame while the character walks.
    void PathMove(float moveSpeed, float turnSpeed, const engine::Vector3& target);
    void PathSetDestination(const Character& target);
    void PathSetDestination(const engine::Vector3& target);
    void SetDelayedDestination();
    void OnPathCalculated(const engine::Vector3& target, engine::Path& path);
    void HandleDestinationReached();

    // One step of walking: the distorted direction times the speed, as the controller's velocity.
    void Move(const engine::Vector3& direction, float moveSpeed);
    void TurnTo(const Character& target, float turnSpeed);
    void TurnTo(const engine::Transform& target, float turnSpeed);
    void TurnTo(const engine::Vector3& target, float turnSpeed);
    // Turns by at most turnSpeed degrees per second, about the vertical axis only.
    void TurnToDirection(const engine::Vector3& direction, float turnSpeed);
    // Back to the rotation held before the latest turn.
    void CancelTurning();

    // Picks the type's graph and its collisions with obstacles, spikes and water.
    void SetMovingType(CharacterData::MovingType type);
    // Walk becomes Free; Soar and Free become Walk.
    void SwitchCanPassObstacles();
    // Switches the pair (own layer, layerIndex): every object on the own layer is affected alike.
    void SetIgnoreCollision(int layerIndex, bool ignore);

    // Where the character was about `time` seconds ago, from the history.
    engine::Vector3 GetPositionBackInTime(float time) const;
    // The history, oldest first.
    int PositionCount() const { return _positionCount; }
    engine::Vector3 PositionAt(int index) const;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<CharacterMovement>& f);

private:
    engine::Vector3 Position() const;
    void RecordPosition();
    void CancelDelayedDestination() { _delayedDestinationPending = false; }

    bool _drawGizmosPrevPositions = false;
    float _backTime = 1.0f;
    engine::Vector3 _destination{0.0f};
    // The target of the path being followed. It differs from _destination after a failed request,
    // which leaves the old path in use: then the character walks on only while it is asked for a
    // point near the old path's end.
    engine::Vector3 _followedDestination{0.0f};
    bool _destinationReached = false;
    engine::CharacterController* _characterController = nullptr;
    engine::Seeker* _seeker = nullptr;
    // Held while followed; a shared pointer is how the path service lets one keep a path.
    std::shared_ptr<engine::Path> _path;
    int _currentWaypoint = 0;
    float _repathCooldown = 0.0f;
    engine::Quaternion _startRotationThisFrame{1, 0, 0, 0};
    int _positionRecordMaxCount = 50;
    float _positionRecordDelay = 0.1f;
    float _lastPositionRecordTime = -std::numeric_limits<float>::infinity();
    // A ring over a buffer sized once, so recording allocates nothing.
    std::vector<engine::Vector3> _positions;
    int _positionStart = 0;
    int _positionCount = 0;
    CharacterData::MovingType _currentMovingType = CharacterData::MovingType::Walk;
    engine::Vector3 _nextDestination{0.0f};

    // The delayed retry: a timer on game time checked each frame, so no call is queued per frame.
    bool _delayedDestinationPending = false;
    double _delayedDestinationTime = 0.0;
    // The target of the request in flight (there is at most one).
    engine::Vector3 _requestedTarget{0.0f};
};
