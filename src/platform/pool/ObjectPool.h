#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/core/ObjectRef.h"

namespace engine {
template <typename T>
class FieldTable;

class Prefab;

// A pool of instances of one template. Placed in content ({"type": "ObjectPool", "template":
// {"asset": "Prefabs/Coin"}, "preload": 10, "poolName": "Coins"}) or made with Pools::CreatePool;
// either way it registers itself in Awake, so Pools::Spawn of that template uses it.
// Despawned instances wait, inactive, under a child object of the pool. With dontDestroyOnLoad
// (the default) the pool's whole object tree is kept across scene loads; a pool that belongs to
// a scene goes with it, and its despawned instances with it.
class ObjectPool : public Component {
public:
    static void DescribeFields(FieldTable<ObjectPool>& fields);

    // Sets up a pool made in code; call before the component awakes (Pools::CreatePool does).
    void Configure(const Prefab* templateAsset, int preload, std::string poolName, bool dontDestroyOnLoad);

    const Prefab* templateAsset() const { return _template; }
    const std::string& poolName() const { return _poolName; }
    int preload() const { return _preload; }
    bool dontDestroyOnLoad() const { return _dontDestroyOnLoad; }
    // False for a pool that could not register (no template, or another pool has its template).
    bool registered() const { return _registered; }

    // Same as Pools::Spawn with this pool's template.
    GameObject* Spawn(const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr);

    // Instances of this pool that are out (spawned and not destroyed) and that wait to be reused.
    int CountSpawned() const;
    int CountDespawned() const;
    // Where despawned instances wait (inactive).
    Transform* storage() const;

    void Awake() override;
    void OnDestroy() override;

private:
    friend class Pools;

    GameObject* TakeFree();
    void PutBack(GameObject* instance);
    GameObject* MakeInstance(Transform* parent);

    const Prefab* _template = nullptr;
    int _preload = 0;
    std::string _poolName;
    bool _dontDestroyOnLoad = true;

    bool _registered = false;
    ObjectRef<GameObject> _storage;
    std::vector<ObjectRef<GameObject>> _free;
};

}  // namespace engine
