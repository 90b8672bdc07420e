/*
 * Keeps the waiting instances of one template and takes part in the template lookup done by Pools.
 * Awake settles the name, registers the pool, builds an inactive storage child and fills it; from
 * then on Spawn goes through Pools, which draws on TakeFree and returns objects by PutBack.
 * OnDestroy undoes the registration and drops the storage.
 */
#include "platform/pool/ObjectPool.h"

#include <filesystem>

#include "platform/assets/Prefab.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/pool/Pools.h"

namespace engine {

HM_REGISTER(ObjectPool);

void ObjectPool::DescribeFields(FieldTable<ObjectPool>& fields) {
    fields.Field("template", &ObjectPool::_template)
        .Field("preload", &ObjectPool::_preload)
        .Field("poolName", &ObjectPool::_poolName)
        .Field("dontDestroyOnLoad", &ObjectPool::_dontDestroyOnLoad);
}

void ObjectPool::Configure(const Prefab* templateAsset, int preload, std::string poolName,
                           bool dontDestroyOnLoad) {
    _template = templateAsset;
    _preload = preload;
    _poolName = std::move(poolName);
    _dontDestroyOnLoad = dontDestroyOnLoad;
}

void ObjectPool::Awake() {
    if (!_template) {
        Debug::LogError("ObjectPool on '" + gameObject()->name() + "' has no template; it pools nothing.");
        return;
    }
    if (_poolName.empty()) {
        const std::string& path = _template->resourcePath();
        _poolName = path.empty() ? _template->name() : std::filesystem::path(path).filename().string();
    }
    // A refused pool gets neither storage nor instances, and OnDestroy then has nothing to undo.
    if (!Pools::Register(this)) return;
    _registered = true;
    if (_dontDestroyOnLoad) DontDestroyOnLoad(gameObject());

    GameObject* storage = GameObject::Create(_poolName + " (despawned)");
    storage->SetActive(false);
    storage->transform()->SetParent(transform(), false);
    _storage = storage;

    // Preloaded instances are built under the inactive storage, so they wake on their first spawn.
    for (int i = 0; i < _preload; ++i) {
        GameObject* instance = MakeInstance(storage->transform());
        if (!instance) break;
        // Also inactive in its own right, so leaving the storage does not wake it before SpawnFrom
        // has placed it.
        instance->SetActive(false);
        _free.emplace_back(instance);
    }
}

void ObjectPool::OnDestroy() {
    if (!_registered) return;
    _registered = false;
    Pools::Unregister(this);
    // Waiting instances go with the pool (they already do when its whole object is destroyed).
    if (_storage) Destroy(_storage.get());
}

GameObject* ObjectPool::MakeInstance(Transform* parent) {
    GameObject* instance = Instantiate(_template, parent);
    if (instance) Pools::Track(instance, this);
    return instance;
}

GameObject* ObjectPool::Spawn(const Vector3& position, const Quaternion& rotation, Transform* parent) {
    // Going by template lets an unregistered pool use whichever pool holds that template.
    if (!_registered) return Pools::Spawn(_template, position, rotation, parent);
    return Pools::SpawnFrom(this, position, rotation, parent);
}

GameObject* ObjectPool::TakeFree() {
    // Works as a stack: the instance returned last goes out first. References whose object has
    // been destroyed are discarded on the way.
    while (!_free.empty()) {
        ObjectRef<GameObject> candidate = _free.back();
        _free.pop_back();
        if (candidate) return candidate.get();
    }
    return nullptr;
}

void ObjectPool::PutBack(GameObject* instance) {
    // Needs a live storage object; Pools::Despawn checks for it and deactivates the instance
    // beforehand.
    instance->transform()->SetParent(_storage->transform(), false);
    _free.emplace_back(instance);
}

int ObjectPool::CountSpawned() const {
    return Pools::CountSpawnedOf(this);
}

int ObjectPool::CountDespawned() const {
    int count = 0;
    // Destroyed instances stay listed until TakeFree reaches them, so the vector's size could be
    // too high.
    for (const auto& instance : _free) {
        if (instance) ++count;
    }
    return count;
}

Transform* ObjectPool::storage() const {
    return _storage ? _storage->transform() : nullptr;
}

}  // namespace engine
