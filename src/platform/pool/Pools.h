#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"

namespace engine {

class ObjectPool;
class Prefab;
class Transform;

// Object pools by template. Spawn reuses a despawned instance of the template or, when none
// waits, instantiates a new one; a template that has no pool yet gets one on its first spawn
// (kept across scene loads, nothing preloaded), so whatever Spawn hands out can be despawned.
//
// A spawned object is placed (world position and rotation; under `parent`, or at the root of
// the current scene), activated, and then its IPoolable components get OnSpawned. Despawn calls
// OnDespawned, deactivates the object and parks it under its pool. Despawning an object that is
// not out of a pool (already despawned) does nothing; despawning an object no pool made destroys
// it, as a plain Destroy would.
class Pools {
public:
    static GameObject* Spawn(const Prefab* prefab, const Vector3& position, const Quaternion& rotation,
                             Transform* parent = nullptr);
    // The spawned root's component of type T (null if it has none).
    template <typename T>
    static T* SpawnAs(const Prefab* prefab, const Vector3& position, const Quaternion& rotation,
                      Transform* parent = nullptr) {
        GameObject* spawned = Spawn(prefab, position, rotation, parent);
        return spawned ? spawned->GetComponent<T>() : nullptr;
    }

    static void Despawn(GameObject* object);
    // Despawns after `delay` seconds of game time, unless the object has been despawned (and maybe
    // spawned again) in the meantime. A delay of 0 or less despawns at once.
    static void Despawn(GameObject* object, float delay);

    // True while the object is out of its pool.
    static bool IsSpawned(const GameObject* object);
    // The pool the object belongs to (spawned or waiting), or null.
    static ObjectPool* PoolOf(const GameObject* object);

    // A pool for `prefab` made in code; the existing one if the template already has a pool.
    static ObjectPool* CreatePool(const Prefab* prefab, int preload = 0, const std::string& poolName = "",
                                  bool dontDestroyOnLoad = true);
    static ObjectPool* GetPool(const Prefab* prefab);
    static ObjectPool* GetPool(const std::string& poolName);

private:
    friend class ObjectPool;
    static bool Register(ObjectPool* pool);
    static void Unregister(ObjectPool* pool);
    static void Track(GameObject* instance, ObjectPool* pool);
    static GameObject* SpawnFrom(ObjectPool* pool, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent);
    static int CountSpawnedOf(const ObjectPool* pool);
};

}  // namespace engine
