#pragma once

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace engine {
template <typename T>
class FieldTable;
class Collider;
class GameObject;
class Transform;
class WorldText;
}  // namespace engine

// The level's exit: closed until the fight is over; the player walking into the open exit
// completes the level, once.
class LevelEnder : public engine::Component {
public:
    bool Open() const { return _open; }
    // A change shows or hides the open effect; setting the same value does nothing.
    void SetOpen(bool open);
    // Shows the current level number (0 for an episode's first level).
    void UpdateLevelNum();
    void TurnOffCollider();

    void Awake() override;
    // While open: the player's body shows the exit's pull, from 0 at the edge of the range to 1 at
    // the effect point.
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // Also while the player stays inside, so a player already standing in the exit when it opens
    // leaves on the next physics step.
    void OnTriggerStay(engine::Collider& other) override;

    static void DescribeFields(engine::FieldTable<LevelEnder>& f);

private:
    void TryExit(engine::Collider& other);

    engine::ObjectRef<engine::GameObject> _openEffect;
    engine::ObjectRef<engine::Collider> _collider;
    engine::ObjectRef<engine::Transform> _vfxPoint;
    float _vfxRange = 3.0f;
    bool _open = false;
    engine::ObjectRef<engine::WorldText> _levelNumText;
};
