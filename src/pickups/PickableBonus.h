#pragma once

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/pool/IPoolable.h"
#include "platform/tween/SequenceHandle.h"

namespace engine {
class BoxCollider;
class Collider;
}  // namespace engine

class PlayerCharacter;

// Something the hero collects by touching it: it hops out where it was dropped, lies until the
// hero comes near (or everything is gathered), then flies to the hero ever faster. The kinds only
// say what they give.
class PickableBonus : public engine::Component, public engine::IPoolable {
public:
    // Shared drop tuning from the settings, read at each use.
    static float ScatterRadiusX();
    static float ScatterRadiusY();  // along the level's z axis
    static float JumpPower();
    static float JumpDuration();
    static ::PlayerCharacter* PlayerCharacter();

    // True while the drop hop plays; a pick-up never flies before it has landed.
    virtual bool IsSpawnAnimation() const;
    // The hero is within the collect distance (distorted: along z counts half).
    bool IsDistanceToMove() const;

    // The hop to a random spot around where it was dropped, inside the level's ground.
    void PlaySpawnAnimation();
    // Asks for the flight to the hero; it starts once the hop is over. With a random delay,
    // pick-ups sent off together leave one after another.
    virtual void MoveToPlayer(bool withRandomDelay);
    // What touching the hero gives; the base just takes it off the field.
    virtual void Activate();
    // Back to its pool at once.
    void RemoveBonusFromScene();

    // While false a flight stops and none starts; a despawn lifts the lock.
    bool CanMove() const { return _canMove; }
    void CanMove(bool value) { _canMove = value; }

    bool IsMovingToPlayer() const { return isMovingToPlayer; }
    bool IsCollecting() const { return _isCollecting; }

    virtual void OnSpawn();
    virtual void OnDespawn();

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;
    void OnSpawned() final { OnSpawn(); }
    void OnDespawned() final { OnDespawn(); }

    static void DescribeFields(engine::FieldTable<PickableBonus>& f);

protected:
    engine::Routine MoveToPlayerRoutine(bool withRandomDelay);

    float _distanceToCollect = 5.0f;
    float _collectSpeed = 0.1f;
    // Added to the flight step with every frame of flight (units per frame per frame).
    float _acceleration = 0.0f;
    engine::ObjectRef<engine::BoxCollider> _collider;
    bool _canMove = true;
    bool isMovingToPlayer = false;
    engine::SequenceHandle _spawnSequence;
    bool _isCollecting = false;
    bool isNeedMoveToPlayer = false;
};
