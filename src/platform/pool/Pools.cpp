/*
 * Hands out pooled instances by template and takes them back, with the bookkeeping in a registry
 * module that belongs to the current engine. Spawn finds or creates the pool, reuses a waiting
 * object or instantiates one, marks it spawned and then runs its OnSpawned hooks; Despawn runs the
 * OnDespawned hooks, deactivates the object and puts it back. Hooks can spawn, despawn or destroy,
 * so table entries and liveness are checked again after they run. Delayed despawns wait in a queue
 * that AfterRoutines works through.
 */
#include "platform/pool/Pools.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/assets/Prefab.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineModule.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/ScratchStack.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/pool/IPoolable.h"
#include "platform/pool/ObjectPool.h"

namespace engine {
namespace {

// The record stays in the table while its object waits in the pool, so `spawned` is what separates
// an object in use from a waiting one.
struct Instance {
    ObjectRef<GameObject> object;
    ObjectRef<ObjectPool> pool;
    bool spawned = false;
    bool notifying = false;       // OnSpawned calls are running
    bool despawnPending = false;  // a despawn asked for while they ran
    uint32_t use = 0;             // bumped on every spawn, so a late delayed despawn can tell
};

struct DelayedDespawn {
    ObjectRef<GameObject> object;
    uint32_t use;
    double due;
    uint64_t order;  // ties on `due` go in the order asked
};

// Per-engine pool state, so every boot starts without pools.
class PoolRegistry : public EngineModule {
public:
    std::unordered_map<int, Instance> instances;
    std::unordered_map<const Prefab*, ObjectRef<ObjectPool>> byTemplate;
    std::vector<DelayedDespawn> delayed;
    std::vector<DelayedDespawn> ready;  // the due ones of one pass, kept for the next
    size_t trackedSinceSweep = 0;
    uint64_t delayedAsked = 0;
    ScratchStack<std::pair<ObjectRef<Component>, IPoolable*>> receivers;
    ScratchStack<IPoolable*> receiverSearch;

    // Erases an entry whose object has died, so a non-null result refers to a live object. The
    // pointer holds only until that entry is erased, which is why callers search again after
    // running hooks.
    Instance* Find(const GameObject* object) {
        if (!object) return nullptr;
        auto found = instances.find(object->GetInstanceID());
        if (found == instances.end()) return nullptr;
        if (!found->second.object) {
            instances.erase(found);
            return nullptr;
        }
        return &found->second;
    }

    // Instances destroyed with their scene (or by game code) leave dead entries behind.
    void Sweep() {
        trackedSinceSweep = 0;
        std::erase_if(instances, [](const auto& entry) { return !entry.second.object; });
        std::erase_if(byTemplate, [](const auto& entry) { return !entry.second; });
    }

    void AfterRoutines() override {
        if (delayed.empty()) return;
        const double now = Time::timeAsDouble;
        // Entries still waiting move to the front, so the due ones form a tail that can be cut off
        // in one erase. Partitioning may shuffle them, hence the sort below.
        auto due = std::partition(delayed.begin(), delayed.end(),
                                  [now](const DelayedDespawn& entry) { return entry.due > now; });
        if (due == delayed.end()) return;
        // A despawn hook may ask for more delayed despawns (or run this again): work on a list
        // of our own, swapped out so the nested pass sees an empty one.
        std::vector<DelayedDespawn> batch;
        // Takes over the buffer of an earlier pass, so a steady load needs no new allocation.
        batch.swap(ready);
        batch.assign(std::make_move_iterator(due), std::make_move_iterator(delayed.end()));
        delayed.erase(due, delayed.end());
        // Not stable_sort: its buffer comes from the heap on every pass.
        std::sort(batch.begin(), batch.end(), [](const DelayedDespawn& a, const DelayedDespawn& b) {
            // Entries (due 2.0, order 5), (2.0, 3) and (1.5, 9) run as 1.5, then 2.0 with order 3,
            // then 2.0 with order 5.
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        for (auto& entry : batch) {
            GameObject* object = entry.object.get();
            if (!object) continue;
            Instance* info = Find(object);
            // A request made during use 3 is dropped if the object has since come back and gone
            // out again as use 4; otherwise it would end the new use early.
            if (info && info->spawned && info->use == entry.use) Pools::Despawn(object);
        }
        batch.clear();
        // A nested pass may have left its own buffer in `ready`; the larger of the two is kept.
        if (batch.capacity() >= ready.capacity()) ready.swap(batch);
    }
};

PoolRegistry& Registry() {
    return Engine::Current().Module<PoolRegistry>();
}

using ReceiverList = std::vector<std::pair<ObjectRef<Component>, IPoolable*>>;

// The object's receivers, in a list leased for this call: hooks may spawn and despawn again.
void CollectReceivers(GameObject* object, ReceiverList& receivers) {
    // The search yields bare interface pointers. Each is paired with a reference to its component,
    // so that the callers can tell before a call whether an earlier hook destroyed it.
    ScratchStack<IPoolable*>::Lease found(Registry().receiverSearch);
    object->AppendComponentsInChildren(found.list(), true);
    for (IPoolable* receiver : found.list())
        receivers.emplace_back(dynamic_cast<Component*>(receiver), receiver);
}

std::string DefaultPoolName(const Prefab* prefab) {
    const std::string& path = prefab->resourcePath();
    return path.empty() ? prefab->name() : std::filesystem::path(path).filename().string();
}

}  // namespace

// ---- pools ----

ObjectPool* Pools::CreatePool(const Prefab* prefab, int preload, const std::string& poolName,
                              bool dontDestroyOnLoad) {
    if (!prefab) {
        Debug::LogError("Pools.CreatePool: no template given.");
        return nullptr;
    }
    // An existing pool is returned as it is; the preload, name and dontDestroyOnLoad arguments
    // then have no effect.
    if (ObjectPool* existing = GetPool(prefab)) return existing;
    const std::string name = poolName.empty() ? DefaultPoolName(prefab) : poolName;
    // Inactive while it is set up, so that Awake sees the configuration.
    GameObject* object = GameObject::Create("Pool " + name);
    object->SetActive(false);
    auto* pool = object->AddComponent<ObjectPool>();
    pool->Configure(prefab, preload, name, dontDestroyOnLoad);
    object->SetActive(true);
    // Activation runs Awake, where the pool registers, so the outcome is known by now.
    return pool->registered() ? pool : nullptr;
}

ObjectPool* Pools::GetPool(const Prefab* prefab) {
    if (!prefab) return nullptr;
    auto& registry = Registry();
    auto found = registry.byTemplate.find(prefab);
    // Can be null even for a found entry, when the pool it refers to has been destroyed.
    return found == registry.byTemplate.end() ? nullptr : found->second.get();
}

ObjectPool* Pools::GetPool(const std::string& poolName) {
    // Names need not be unique: among pools that share one, the map's unspecified order decides
    // which is returned.
    for (auto& [prefab, pool] : Registry().byTemplate) {
        if (pool && pool->poolName() == poolName) return pool.get();
    }
    return nullptr;
}

bool Pools::Register(ObjectPool* pool) {
    auto& registry = Registry();
    // Indexing adds an empty slot for a new template. A slot left by a destroyed pool can be taken
    // over, and registering the same pool twice succeeds.
    ObjectRef<ObjectPool>& slot = registry.byTemplate[pool->templateAsset()];
    if (slot && slot.get() != pool) {
        Debug::LogWarning("ObjectPool '" + pool->poolName() + "': the template already has the pool '" +
                          slot->poolName() + "'; this one stays unused.");
        return false;
    }
    slot = pool;
    return true;
}

void Pools::Unregister(ObjectPool* pool) {
    // With no engine or no registry there is no entry to remove, and FindModule's result is
    // checked for that case.
    if (!Engine::HasCurrent()) return;
    auto* registry = Engine::Current().FindModule<PoolRegistry>();
    if (!registry) return;
    auto found = registry->byTemplate.find(pool->templateAsset());
    // Erases only its own entry or a dead one, so another pool that holds the template keeps its
    // place.
    if (found != registry->byTemplate.end() && (!found->second || found->second.get() == pool))
        registry->byTemplate.erase(found);
}

void Pools::Track(GameObject* instance, ObjectPool* pool) {
    auto& registry = Registry();
    Instance& info = registry.instances[instance->GetInstanceID()];
    // Starts from a blank record, so no flags or use count carry over from an earlier entry under
    // the same ID.
    info = Instance{};
    info.object = instance;
    info.pool = pool;
    // Sweeping walks the whole table, so it waits until more objects were tracked than the table
    // holds, and at least 65. This spreads the cost over many calls. `info` must not be used
    // afterwards, since a sweep can erase entries.
    if (++registry.trackedSinceSweep > std::max<size_t>(64, registry.instances.size())) registry.Sweep();
}

int Pools::CountSpawnedOf(const ObjectPool* pool) {
    if (!Engine::HasCurrent()) return 0;
    auto* registry = Engine::Current().FindModule<PoolRegistry>();
    if (!registry) return 0;
    int count = 0;
    // Walks the instances of all pools, so the cost grows with the whole table rather than with
    // this pool.
    for (const auto& [id, info] : registry->instances) {
        if (info.spawned && info.object && info.pool.get() == pool) ++count;
    }
    return count;
}

// ---- spawn ----

GameObject* Pools::Spawn(const Prefab* prefab, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    if (!prefab) {
        Debug::LogError("Pools.Spawn: no template given.");
        return nullptr;
    }
    ObjectPool* pool = GetPool(prefab);
    if (!pool) pool = CreatePool(prefab);
    if (!pool) return nullptr;
    return SpawnFrom(pool, position, rotation, parent);
}

GameObject* Pools::SpawnFrom(ObjectPool* pool, const Vector3& position, const Quaternion& rotation,
                             Transform* parent) {
    GameObject* instance = pool->TakeFree();
    if (instance) {
        Transform* transform = instance->transform();
        if (parent) {
            transform->SetParent(parent, false);
        } else {
            // The object was under the pool's storage, which may be kept across scene loads; a
            // spawn without a parent belongs to the active scene instead.
            transform->SetParent(nullptr, false);
            Engine::Current().MoveToActiveScene(instance);
        }
        // Placed while still inactive, so code that runs on activation already sees the final
        // position.
        transform->SetPositionAndRotation(position, rotation);
        instance->SetActive(true);
    } else {
        instance = Instantiate(pool->templateAsset(), position, rotation, parent);
        if (!instance) return nullptr;
        Track(instance, pool);
    }
    ObjectRef<GameObject> spawned(instance);
    if (!spawned) return nullptr;  // a hook destroyed it on activation

    // Read now because a hook may destroy the object, after which the raw pointer can no longer be
    // asked for its ID.
    const int id = instance->GetInstanceID();
    {
        Instance* info = Registry().Find(instance);
        if (!info) return nullptr;
        info->spawned = true;
        // While this is set, Despawn only notes the request, so every receiver gets its OnSpawned
        // before any OnDespawned.
        info->notifying = true;
        info->despawnPending = false;
        // Makes delayed despawns from earlier uses stale.
        ++info->use;
    }
    ScratchStack<std::pair<ObjectRef<Component>, IPoolable*>>::Lease receivers(Registry().receivers);
    CollectReceivers(instance, receivers.list());
    for (auto& [component, receiver] : receivers.list()) {
        // Two separate checks: the whole object may be gone, which ends the loop, or just this
        // component, which skips one call.
        if (!spawned) break;
        if (component) Debug::GuardedCall([&] { receiver->OnSpawned(); });
    }
    // Callbacks may have spawned more and grown the table: look the entry up again.
    auto& instances = Registry().instances;
    auto found = instances.find(id);
    if (!spawned || found == instances.end()) return nullptr;
    found->second.notifying = false;
    if (found->second.despawnPending) {
        found->second.despawnPending = false;
        // Despawn goes through now that `notifying` is cleared. The caller receives the object
        // already despawned, or null if it was destroyed on the way.
        Despawn(instance);
        return spawned.get();
    }
    return instance;
}

// ---- despawn ----

void Pools::Despawn(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    auto& registry = Registry();
    Instance* info = registry.Find(object);
    if (!info) {
        Destroy(object);  // not from a pool
        return;
    }
    // A second despawn of the same use does nothing, so the object cannot enter the free list
    // twice.
    if (!info->spawned) return;
    if (info->notifying) {
        info->despawnPending = true;
        return;
    }
    // Cleared ahead of the hooks, so a Despawn call from inside OnDespawned returns at the check
    // above instead of recursing.
    info->spawned = false;
    ObjectRef<GameObject> despawned(object);
    ObjectRef<ObjectPool> pool = info->pool;

    ScratchStack<std::pair<ObjectRef<Component>, IPoolable*>>::Lease receivers(registry.receivers);
    CollectReceivers(object, receivers.list());
    for (auto& [component, receiver] : receivers.list()) {
        if (!despawned) return;
        if (component) Debug::GuardedCall([&] { receiver->OnDespawned(); });
    }
    if (!despawned) return;
    info = registry.Find(object);
    if (!info || info->spawned) return;  // spawned again from inside a callback
    object->SetActive(false);
    // Deactivation can run game code too, so the object may have been destroyed by it.
    if (!despawned) return;
    if (!pool || !pool->storage()) {
        // Its pool went with its scene: nothing to return to.
        registry.instances.erase(object->GetInstanceID());
        Destroy(object);
        return;
    }
    // Comes last on purpose: until here the object is not in the free list, so a hook that spawns
    // from the same pool cannot be given the one being despawned.
    pool->PutBack(object);
}

void Pools::Despawn(GameObject* object, float delay) {
    if (delay <= 0.0f) {
        Despawn(object);
        return;
    }
    if (!object || !object->IsAlive()) return;
    auto& registry = Registry();
    Instance* info = registry.Find(object);
    if (!info) {
        Destroy(object, delay);
        return;
    }
    if (!info->spawned) return;
    // The object stays spawned until the request falls due on the same clock AfterRoutines reads.
    // Asked at 10.0 with a delay of 0.5, it goes in the first pass at 10.5 or later, provided the
    // use count still matches.
    registry.delayed.push_back(
        {ObjectRef<GameObject>(object), info->use, Time::timeAsDouble + delay, registry.delayedAsked++});
}

bool Pools::IsSpawned(const GameObject* object) {
    if (!object || !object->IsAlive()) return false;
    Instance* info = Registry().Find(object);
    return info && info->spawned;
}

ObjectPool* Pools::PoolOf(const GameObject* object) {
    if (!object || !object->IsAlive()) return nullptr;
    Instance* info = Registry().Find(object);
    // Null both for an object that no pool made and for one whose pool has been destroyed.
    return info ? info->pool.get() : nullptr;
}

}  // namespace engine
