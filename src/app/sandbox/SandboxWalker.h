#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace engine {
class CharacterController;
template <typename T>
class FieldTable;
}  // namespace engine

namespace app {

// The sandbox's figure: walks on the ground with the movement axes through its character
// controller (so it stops at boxes and slides along them) and faces where it goes. Given a path,
// it walks along it until the axes take over.
class SandboxWalker : public engine::Component {
public:
    static void DescribeFields(engine::FieldTable<SandboxWalker>& fields);

    void Awake() override;
    void Update() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

    // Walks through `points` in order (the first may be where it stands).
    void FollowPath(const std::vector<engine::Vector3>& points);
    bool hasPath() const { return _next < _path.size(); }
    int hits() const { return _hits; }
    const std::string& lastHit() const { return _lastHit; }

    float speed = 3.0f;
    float turnSpeed = 720.0f;  // degrees per second
    // A path point closer than this counts as reached.
    float arriveDistance = 0.1f;

private:
    void Walk(const engine::Vector3& direction, float distance);

    engine::CharacterController* _controller = nullptr;
    std::vector<engine::Vector3> _path;
    size_t _next = 0;
    int _hits = 0;
    std::string _lastHit;
};

}  // namespace app
