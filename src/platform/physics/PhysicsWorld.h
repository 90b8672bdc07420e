#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/LayerMask.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/CollisionFlags.h"
#include "platform/physics/WorldShape.h"

namespace engine {

class CharacterController;
class Collider;
struct RaycastHit;

// The engine's physics module: a Bullet collision world (no dynamics) holding every enabled
// collider, the layer collision matrix, and the trigger contacts. Made on first use through
// Engine::Module<PhysicsWorld>(); game code goes through Physics and the components.
class PhysicsWorld final : public EngineModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // After the fixed step's FixedUpdates: colliders follow their transforms, then trigger
    // enter/stay/exit callbacks are raised.
    void FixedStep() override;
    void Shutdown() override;

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersCollide(int layerA, int layerB) const {
        return (_collides[layerA & LayerMask::kMaxLayer] >> (layerB & LayerMask::kMaxLayer)) & 1u;
    }

    // Brings colliders whose transform (or a parent) changed up to date; `fields` also looks at
    // their shape fields, which setters otherwise report.
    void SyncTransforms(bool fields = false);

    // `direction` of unit length.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 bool hitTriggers, RaycastHit* hit);
    // Colliders overlapping `shape`, in creation order; `first` stops at the first one found.
    std::vector<Collider*> Overlap(const WorldShape& shape, int layerMask, bool hitTriggers, bool first = false);

    int colliderCount() const;

private:
    friend class Collider;
    friend class CharacterController;
    struct Impl;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void MarkShapeChanged(Collider& collider);
    void ColliderDestroyed(Collider& collider);

    // Character controllers: sweeps and pushes out their capsule, ignoring themselves, triggers and
    // the layers their own layer does not collide with.
    struct SweepHit {
        Collider* collider = nullptr;
        float fraction = 1.0f;
        Vector3 point{0.0f};
        Vector3 normal{0.0f};
    };
    // `skip`: colliders the sweep need not test (the motion runs along or away from their contact
    // plane, which separates them from the capsule).
    bool SweepController(CharacterController& controller, const Vector3& from, const Vector3& to, SweepHit& hit,
                         const std::vector<const Collider*>& skip = {});
    // Moves `center` out of whatever the controller's capsule overlaps there; true when it moved.
    bool Depenetrate(CharacterController& controller, Vector3& center, float gap);
    // Rebuilds the controller's body from its transform and fields.
    void PlaceController(CharacterController& controller);

    std::unique_ptr<Impl> _impl;
    std::array<uint32_t, LayerMask::kLayerCount> _collides;
};

}  // namespace engine
