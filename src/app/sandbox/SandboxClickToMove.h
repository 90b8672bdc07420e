#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/MathUtil.h"

namespace engine {
class Seeker;
struct PointerEvent;
template <typename T>
class FieldTable;
}  // namespace engine

namespace app {

class SandboxWalker;

// Click (or tap) the ground and the walker finds its way there around the obstacles: the click is
// cast from the main camera onto the ground plane, the seeker asks the path service for a route,
// and the walker follows it. Scans the navigation graphs once, when it starts.
class SandboxClickToMove : public engine::Component {
public:
    static void DescribeFields(engine::FieldTable<SandboxClickToMove>& fields);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // The ground point under a window pixel (y down), if the main camera sees the ground there.
    static bool GroundPointUnder(const engine::Vector2& pixel, engine::Vector3& point);
    void GoTo(const engine::Vector3& target);

    bool scanOnStart = true;

private:
    void OnPointer(const engine::PointerEvent& event);

    engine::Seeker* _seeker = nullptr;
    SandboxWalker* _walker = nullptr;
    engine::SubscriptionToken _subscription = 0;
};

}  // namespace app
