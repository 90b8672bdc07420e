#pragma once

#include <vector>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

// One end of a teleport pair: a character that reaches its centre is moved to the partner, and
// must step out of the partner's trigger before it can be sent back.
class Teleport : public engine::Component {
public:
    // Closer than this (distorted distance) to the centre to be sent.
    static constexpr float ReachDistance = 1.4f;

    engine::ObjectRef<Teleport> connectedTeleport;
    // Objects that have just arrived here.
    std::vector<engine::ObjectRef<engine::Transform>> teleportedItems;

    // Checks the set-up when the teleport is loaded: a trigger box, a partner that points back.
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void DescribeFields(engine::FieldTable<Teleport>& f) {
        f.Field("connectedTeleport", &Teleport::connectedTeleport);
    }

private:
    bool HasArrived(const engine::Transform* transform) const;
};
