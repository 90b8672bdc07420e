#pragma once

#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Collider;

// Queries and settings of the current engine's physics world. Layer masks are 32-bit sets of
// layers; a collider's layer is its object's layer. Casts report the nearest hit and do not see
// colliders that contain their start point. Trigger colliders count when `q` says so
// (UseGlobal: queriesHitTriggers).
class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
    static constexpr int AllLayers = -1;

    // Both reset to these values at each engine boot.
    static inline bool queriesHitTriggers = true;
    static inline Vector3 gravity{0.0f, -9.81f, 0.0f};
    // When true every query first brings colliders up to date with moved transforms; when false
    // they are brought up to date at each fixed step, by SyncTransforms, and when they are
    // enabled or (controllers) moved.
    static inline bool autoSyncTransforms = true;

    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit* hit = nullptr,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit = nullptr,
                        float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    // Colliders overlapping the shape (touching counts), in creation order.
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quaternion(1, 0, 0, 0),
                                             int layerMask = AllLayers,
                                             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool CheckBox(const Vector3& center, const Vector3& halfExtents,
                         const Quaternion& orientation = Quaternion(1, 0, 0, 0),
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& center, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    // The layer-pair collision switches: an ignored pair neither blocks character controllers nor
    // raises trigger callbacks. Queries are not affected (they use their masks).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Brings every collider up to date with its transform now.
    static void SyncTransforms();

    static constexpr float kInfinity = 3.402823466e+38f;
};

}  // namespace engine
