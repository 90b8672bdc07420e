/*
 * Keeps one Bullet collision object per added collider and answers casts, overlaps, trigger
 * callbacks and controller sweeps from them. Bullet's broadphase narrows the candidates; rays and
 * overlaps are then decided on each body's own WorldShape, while controller sweeps and contacts
 * use the Bullet shape. A sync rebuilds bodies whose transform versions or shape fields changed,
 * so queries see the poses of the last sync. FixedStep syncs, collects overlapping trigger pairs,
 * merges them with the previous step's and only then calls handlers. A collider keeps its world
 * pointer while it has a body or an open trigger pair.
 */
#include "platform/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/ScratchStack.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

// One collider in the Bullet world, with what it was built from.
struct PhysicsBody {
    Collider* collider = nullptr;
    int id = 0;  // the collider's instance id: a stable order and the trigger pair keys
    bool controller = false;
    int index = 0;  // slot in Impl::bodies and Impl::slots
    btCollisionObject object;
    // Used for Bullet's bounds, controller sweeps and contact tests. The object holds a raw
    // pointer to it, so the two have to be replaced together, as Refresh does.
    std::unique_ptr<btConvexInternalShape> shape;
    WorldShape world;
    // The collider's fields as of the last Refresh; a full sync compares them with the current
    // ones to notice edits.
    Collider::LocalShape local;
    // Ancestors beyond what a sync slot holds, with their versions.
    std::vector<std::pair<const Transform*, uint32_t>> deepChain;

    // A controller is never treated as a trigger, whatever its isTrigger says, so it stays visible
    // to queries that leave triggers out.
    bool IsTrigger() const { return !controller && collider->isTrigger(); }
    // Read from the object at each use, so a layer change takes effect without a sync.
    int layer() const { return collider->gameObject()->layer(); }
};

namespace {

btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

PhysicsBody* BodyOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
}
PhysicsBody* BodyOf(const btBroadphaseProxy* proxy) {
    return BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Smallest size handed to Bullet: a box with a half extent of 0 gets 0.0001 there. The WorldShape
// kept in the body is not clamped.
constexpr float kMinSize = 1e-4f;
// Default casts pass a maximum near 3.4e38; cutting it to 100000 keeps the computed end point
// within float range.
constexpr float kMaxRayLength = 1e5f;

// Leaves out centre and rotation on purpose: a body that only moved keeps its Bullet shape and
// just gets a new pose.
bool SameShapeSize(const WorldShape& a, const WorldShape& b) {
    return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius && a.halfHeight == b.halfHeight;
}

std::unique_ptr<btConvexInternalShape> MakeShape(const WorldShape& shape) {
    switch (shape.kind) {
    case WorldShape::Kind::Box: {
        // No margin: boxes keep sharp edges, so contacts and sweeps match the exact queries.
        auto box = std::make_unique<btBoxShape>(ToBullet(glm::max(shape.halfExtents, Vector3(kMinSize))));
        box->setMargin(0.0f);
        return box;
    }
    case WorldShape::Kind::Sphere:
        return std::make_unique<btSphereShape>(std::max(shape.radius, kMinSize));
    case WorldShape::Kind::Capsule:
        // Bullet's capsule height is the distance between the centres of the two caps, without the
        // radii: a halfHeight of 0.5 gives 1.0.
        return std::make_unique<btCapsuleShape>(std::max(shape.radius, kMinSize), shape.halfHeight * 2.0f);
    }
    return nullptr;
}

btTransform PoseOf(const WorldShape& shape) {
    const Quaternion& q = shape.rotation;
    // Bullet's quaternion constructor takes w last.
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(shape.center));
}

// Gives the same key for both argument orders: ids 7 and 3 both ways give 3 in the upper half and
// 7 in the lower. The upper half thus belongs to side a of a pair, the one with the smaller id.
uint64_t PairKey(int a, int b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

bool KeyHas(uint64_t key, int id) {
    const auto value = static_cast<uint32_t>(id);
    return static_cast<uint32_t>(key >> 32) == value || static_cast<uint32_t>(key) == value;
}

struct AabbCollector : btBroadphaseAabbCallback {
    std::vector<PhysicsBody*>& found;
    explicit AabbCollector(std::vector<PhysicsBody*>& out) : found(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        if (PhysicsBody* body = BodyOf(proxy)) found.push_back(body);
        return true;
    }
};

enum class TriggerPhase { Enter, Stay, Exit };

// A handler may destroy or deactivate anything, this object included: everything is looked at
// through handles, and exceptions are logged as for the other hooks.
void Deliver(ScratchStack<ObjectRef<Component>>& lists, TriggerPhase phase, Collider& self, Collider& other) {
    ObjectRef<GameObject> object(self.gameObject());
    if (!object || !object->activeInHierarchy()) return;
    ScratchStack<ObjectRef<Component>>::Lease lease(lists);
    std::vector<ObjectRef<Component>>& receivers = lease.list();
    // Handles to the components are copied first, so a handler that adds or removes components
    // can't disturb the loop. Components added meanwhile don't hear this callback.
    for (const auto& component : object->components()) receivers.emplace_back(component.get());
    ObjectRef<Collider> otherRef(&other);
    for (auto& receiver : receivers) {
        Component* component = receiver.get();
        if (!component) continue;
        Collider* argument = otherRef.get();
        // A destroyed receiver is only skipped, but once the other collider is gone or the object
        // is inactive, the remaining receivers hear nothing either.
        if (!argument || !object || !object->activeInHierarchy()) return;
        Debug::GuardedCall([&] {
            switch (phase) {
                case TriggerPhase::Enter:
                    component->OnTriggerEnter(*argument);
                    break;
                case TriggerPhase::Stay:
                    component->OnTriggerStay(*argument);
                    break;
                case TriggerPhase::Exit:
                    component->OnTriggerExit(*argument);
                    break;
            }
        });
    }
}

}  // namespace

struct PhysicsWorld::Impl {
    // A trigger contact that lasts from step to step. Side a has the smaller id, matching PairKey,
    // and each live side counts the pair in its _triggerContacts.
    struct TriggerPair {
        uint64_t key = 0;
        ObjectRef<Collider> a, b;
        // Each side has heard the enter (it was active then); only such a side hears stay and exit.
        bool enteredA = false, enteredB = false;
    };
    // A callback to make after the merge. It holds copies and handles instead of pointers into
    // `pairs`, because handlers can change that list while the events are being worked through.
    struct TriggerEvent {
        bool exit;
        uint64_t key;
        ObjectRef<Collider> a, b;
        bool enteredA, enteredB;  // of an exit
    };
    struct Found {
        uint64_t key;
        PhysicsBody* a;
        PhysicsBody* b;
    };

    // The members below take the addresses of earlier ones, so their order has to stay:
    // configuration, dispatcher and pair cache before the broadphase and world that use them.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btNullPairCache pairCache;  // overlaps are found by the queries below, never by pair tracking
    btDbvtBroadphase broadphase{&pairCache};
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};

    // What a sync looks at for one body, kept apart and packed so that checking hundreds of
    // unmoved colliders stays cheap: the transform and its parents with the versions the body was
    // built at. Reparenting bumps the reparented transform's version, so equal versions from the
    // collider's transform upwards mean the same chain in the same pose; the walk stops at the first
    // difference and never reaches an ancestor that may be gone.
    struct SyncSlot {
        static constexpr int kDepth = 6;
        std::array<const Transform*, kDepth> transforms;
        std::array<uint32_t, kDepth> versions;
        uint8_t depth = 0;
        bool deeper = false;        // more ancestors, in the body's deepChain
        bool shapeChanged = false;  // a setter changed a field
    };

    // Held by pointer so that a body's address survives growth of the vector; Bullet's user
    // pointer and the collider's _body both refer to it.
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    std::vector<SyncSlot> slots;  // parallel to bodies
    std::vector<TriggerPair> pairs;  // sorted by key
    std::vector<PhysicsBody*> candidates;
    std::vector<Found> found;
    std::vector<PhysicsBody*> matches;  // of one overlap query
    // The deepest contact with each collider a controller overlaps or nears: a direction out of it
    // and the depth (negative when apart). Near ones matter too: pushing out of one collider must
    // not push into its neighbour.
    struct Contact {
        const btCollisionObject* object;
        Vector3 normal;
        float depth;
    };
    std::vector<Contact> contacts;
    // Scratch of the trigger step, kept between steps so that a steady step allocates nothing.
    std::vector<TriggerPair> nextPairs;
    std::vector<TriggerEvent> events;
    std::vector<ObjectRef<Collider>> released;
    ScratchStack<ObjectRef<Component>> receivers;  // of one trigger callback, per nesting level
    bool shuttingDown = false;
    bool anyShapeChanged = true;
    uint64_t syncedTransformsVersion = 0;
    size_t syncedBodyCount = 0;

    // With this set, the broadphase does not look for overlapping pairs each time an object is
    // inserted or moved; nothing here reads such pairs.
    Impl() { broadphase.m_deferedcollide = true; }

    // Binary search, so `pairs` has to stay sorted by key. The returned pointer is good only until
    // `pairs` changes, which a handler can cause.
    TriggerPair* FindPair(uint64_t key) {
        auto at = std::lower_bound(pairs.begin(), pairs.end(), key,
                                   [](const TriggerPair& pair, uint64_t k) { return pair.key < k; });
        return at != pairs.end() && at->key == key ? &*at : nullptr;
    }

    bool Moved(size_t index) const {
        const SyncSlot& slot = slots[index];
        for (int i = 0; i < slot.depth; ++i) {
            if (slot.transforms[i]->version() != slot.versions[i]) return true;
        }
        if (slot.deeper) {
            for (const auto& [transform, version] : bodies[index]->deepChain) {
                if (transform->version() != version) return true;
            }
        }
        return false;
    }

    // Rebuilds the body from its collider's transform and fields.
    void Refresh(PhysicsBody& body, bool inWorld) {
        // Records the versions of the whole parent chain along with the new pose. The first six
        // transforms fit in the slot; with eight in the chain, the last two go to deepChain and
        // `deeper` is set.
        SyncSlot& slot = slots[body.index];
        slot.depth = 0;
        slot.deeper = false;
        slot.shapeChanged = false;
        body.deepChain.clear();
        for (const Transform* t = body.collider->transform(); t; t = t->parent()) {
            if (slot.depth < SyncSlot::kDepth) {
                slot.transforms[slot.depth] = t;
                slot.versions[slot.depth] = t->version();
                ++slot.depth;
            } else {
                slot.deeper = true;
                body.deepChain.emplace_back(t, t->version());
            }
        }
        body.local = body.collider->localShape();
        const WorldShape next = body.collider->worldShape();
        if (!body.shape || !SameShapeSize(body.world, next)) {
            // The new shape is attached before the move assignment frees the old one, so the
            // object never points to a freed shape.
            auto shape = MakeShape(next);
            body.object.setCollisionShape(shape.get());
            body.shape = std::move(shape);
        }
        body.world = next;
        body.object.setWorldTransform(PoseOf(next));
        // The broadphase finds bodies by their stored bounds, so these have to follow the new
        // pose. Add passes false because its object is not in the world yet and gets its bounds
        // when it is added.
        if (inWorld) world.updateSingleAabb(&body.object);
    }

    // Fills `candidates` with the bodies whose bounds meet the given ones. It is shared scratch
    // that the next call overwrites, and its members still need an exact shape test.
    void Candidates(const Bounds& bounds) {
        candidates.clear();
        AabbCollector collector(candidates);
        broadphase.aabbTest(ToBullet(bounds.min()), ToBullet(bounds.max()), collector);
    }
};

// All bits set: every layer collides with every other until a pair is ignored.
PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) { _collides.fill(~0u); }

PhysicsWorld::~PhysicsWorld() {
    // The bodies are freed before the Bullet world, which is declared earlier, and that world's
    // destructor walks the objects it still holds. So each one is taken out here first.
    for (auto& body : _impl->bodies) {
        _impl->world.removeCollisionObject(&body->object);
        body->collider->_body = nullptr;
        body->collider->_world = nullptr;
    }
    // Colliders that were removed while still in a trigger pair have no body any more but still
    // point to this world; they are reached through the pairs.
    for (auto& pair : _impl->pairs) {
        for (Collider* collider : {pair.a.get(), pair.b.get()}) {
            if (!collider) continue;
            collider->_world = nullptr;
            collider->_triggerContacts = 0;
        }
    }
}

// Silences the exit callbacks of ColliderDestroyed; the pairs and contact counts there are still
// kept up.
void PhysicsWorld::Shutdown() { _impl->shuttingDown = true; }

int PhysicsWorld::colliderCount() const { return static_cast<int>(_impl->bodies.size()); }

// ---- layers ----

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The numbers serve as index and as shift count below, so an invalid one is logged and changes
    // nothing.
    if (!LayerMask::IsLayer(layerA) || !LayerMask::IsLayer(layerB)) {
        Debug::LogError(fmt::format("Layer numbers must be between 0 and {} (got {} and {}).",
                                    LayerMask::kMaxLayer, layerA, layerB));
        return;
    }
    if (ignore) {
        // Both rows are written to keep the table symmetric: ignoring 3 and 8 clears bit 8 of row
        // 3 and bit 3 of row 8.
        _collides[layerA] &= ~(1u << layerB);
        _collides[layerB] &= ~(1u << layerA);
    } else {
        _collides[layerA] |= 1u << layerB;
        _collides[layerB] |= 1u << layerA;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (!LayerMask::IsLayer(layerA) || !LayerMask::IsLayer(layerB)) return false;
    return !LayersCollide(layerA, layerB);
}

// ---- membership ----

void PhysicsWorld::Add(Collider& collider) {
    // Adding a collider that already has a body does nothing.
    if (collider._body) return;
    auto body = std::make_unique<PhysicsBody>();
    body->collider = &collider;
    body->id = collider.GetInstanceID();
    body->controller = dynamic_cast<CharacterController*>(&collider) != nullptr;
    body->object.setUserPointer(body.get());
    body->index = static_cast<int>(_impl->bodies.size());
    PhysicsBody& added = *body;
    _impl->bodies.push_back(std::move(body));
    // The slot has to exist before Refresh, which writes to slots[index]. Refresh in turn has to
    // run before addCollisionObject, which computes the bounds from shape and pose.
    _impl->slots.emplace_back();
    _impl->Refresh(added, false);
    _impl->world.addCollisionObject(&added.object, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    collider._body = &added;
    collider._world = this;
    _impl->anyShapeChanged = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    PhysicsBody* body = collider._body;
    if (body) {
        _impl->world.removeCollisionObject(&body->object);
        auto& bodies = _impl->bodies;
        const int index = body->index;
        // Swapping with the last entry keeps both arrays dense and parallel: removing slot 1 of 4
        // puts the body of slot 3 there and corrects its index. If the body is already last, the
        // swap changes nothing.
        std::swap(bodies[index], bodies.back());
        std::swap(_impl->slots[index], _impl->slots.back());
        bodies[index]->index = index;
        bodies.pop_back();  // frees the body
        _impl->slots.pop_back();
        collider._body = nullptr;
    }
    // With trigger pairs still open the world pointer stays, so that the next FixedStep, or the
    // collider's destruction, can close them and clear it.
    if (collider._triggerContacts == 0) collider._world = nullptr;
}

void PhysicsWorld::MarkShapeChanged(Collider& collider) {
    // Only flags the body; the next sync rebuilds it. A collider without a body needs no flag,
    // since Add reads its current fields.
    if (collider._body) {
        _impl->slots[collider._body->index].shapeChanged = true;
        _impl->anyShapeChanged = true;
    }
}

void PhysicsWorld::ColliderDestroyed(Collider& collider) {
    if (collider._triggerContacts > 0) {
        // The other sides hear of the exit now: after this the collider is gone.
        const int id = collider.GetInstanceID();
        auto& pairs = _impl->pairs;
        // A stable partition keeps the remaining pairs in key order, which FindPair and the merge
        // in FixedStep depend on.
        auto split = std::stable_partition(pairs.begin(), pairs.end(),
                                           [&](const Impl::TriggerPair& pair) { return !KeyHas(pair.key, id); });
        std::vector<Impl::TriggerPair> gone(std::make_move_iterator(split), std::make_move_iterator(pairs.end()));
        pairs.erase(split, pairs.end());
        collider._triggerContacts = 0;
        // A local list, filled while all counts and pairs are brought in order. The handlers run
        // after that, as they may destroy further colliders and enter this method again.
        std::vector<ObjectRef<Collider>> exits;
        for (auto& pair : gone) {
            const bool otherIsA = pair.a.get() != &collider;
            Collider* other = otherIsA ? pair.a.get() : pair.b.get();
            if (!other) continue;
            if (--other->_triggerContacts == 0 && !other->_body) other->_world = nullptr;
            // Only a side that has heard the enter gets an exit.
            if (otherIsA ? pair.enteredA : pair.enteredB) exits.emplace_back(other);
        }
        if (!_impl->shuttingDown) {
            for (auto& other : exits) {
                if (other && collider.IsAlive())
                    Deliver(_impl->receivers, TriggerPhase::Exit, *other, collider);
            }
        }
    }
    if (!collider._body && collider._triggerContacts == 0) collider._world = nullptr;
}

// ---- synchronisation ----

void PhysicsWorld::SyncTransforms(bool fields) {
    Impl& impl = *_impl;
    // Queries sync before every cast; when no transform and no shape changed since, skip the walk.
    const uint64_t transformsVersion = Transform::globalVersion();
    // Many queries between two moves cost one walk and then just these comparisons. With `fields`
    // set the walk is always made, because a field edit that raised no flag shows up only by
    // comparing shapes.
    if (!fields && !impl.anyShapeChanged && impl.syncedTransformsVersion == transformsVersion &&
        impl.syncedBodyCount == impl.bodies.size())
        return;
    impl.anyShapeChanged = false;
    impl.syncedTransformsVersion = transformsVersion;
    impl.syncedBodyCount = impl.bodies.size();
    for (size_t i = 0, n = impl.bodies.size(); i < n; ++i) {
        // Ordered by cost: the flag, then the versions, and the field comparison only when asked
        // for and still needed.
        if (impl.slots[i].shapeChanged || impl.Moved(i) ||
            (fields && impl.bodies[i]->collider->localShape() != impl.bodies[i]->local))
            impl.Refresh(*impl.bodies[i], true);
    }
}

// ---- queries ----

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           bool hitTriggers, RaycastHit* hit) {
    struct Callback : btBroadphaseRayCallback {
        Vector3 origin, direction;
        int mask;
        bool triggers;
        float best;
        PhysicsBody* bestBody = nullptr;
        Vector3 bestNormal{0.0f};
        bool process(const btBroadphaseProxy* proxy) override {
            PhysicsBody* body = BodyOf(proxy);
            if (!body || !(mask & (1 << body->layer())) || (!triggers && body->IsTrigger())) return true;
            float distance = 0.0f;
            Vector3 normal(0.0f);
            // A tie goes to the smaller id, so the result doesn't depend on the order in which the
            // broadphase visits bodies. The last condition accepts a first hit at exactly the
            // maximum distance, which is not less than `best`.
            if (body->world.Raycast(origin, direction, best, distance, normal) &&
                (distance < best || (distance == best && bestBody && body->id < bestBody->id) || !bestBody)) {
                best = distance;
                bestBody = body;
                bestNormal = normal;
            }
            return true;
        }
    } callback;
    // `direction` has to be of unit length, as this length serves both as distance limit and to
    // compute the end point.
    const float length = std::min(maxDistance, kMaxRayLength);
    callback.origin = origin;
    callback.direction = direction;
    callback.mask = layerMask;
    callback.triggers = hitTriggers;
    callback.best = length;
    const btVector3 from = ToBullet(origin), to = ToBullet(origin + direction * length);
    for (int i = 0; i < 3; ++i) {
        // The broadphase ray test reads these inverse components, signs and the maximum length
        // from the callback, so they have to be set before rayTest. A zero component gets a huge
        // inverse instead of a division by zero.
        callback.m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
        callback.m_signs[i] = callback.m_rayDirectionInverse[i] < 0.0f;
    }
    callback.m_lambda_max = length;
    _impl->broadphase.rayTest(from, to, callback);
    if (!callback.bestBody) return false;
    if (hit) {
        hit->collider = callback.bestBody->collider;
        hit->distance = callback.best;
        hit->point = origin + direction * callback.best;
        hit->normal = callback.bestNormal;
    }
    return true;
}

std::vector<Collider*> PhysicsWorld::Overlap(const WorldShape& shape, int layerMask, bool hitTriggers, bool first) {
    std::vector<Collider*> result;
    _impl->Candidates(shape.bounds());
    std::vector<PhysicsBody*>& matches = _impl->matches;
    matches.clear();
    for (PhysicsBody* body : _impl->candidates) {
        if (!(layerMask & (1 << body->layer())) || (!hitTriggers && body->IsTrigger())) continue;
        if (!shape.Overlaps(body->world)) continue;
        matches.push_back(body);
        // With `first` the result holds at most one collider, whichever matching candidate came
        // first, so it answers whether there is one and not which.
        if (first) break;
    }
    // Candidates come in the order of the broadphase tree; sorting by id makes the result stable.
    std::sort(matches.begin(), matches.end(), [](const PhysicsBody* a, const PhysicsBody* b) { return a->id < b->id; });
    result.reserve(matches.size());
    for (PhysicsBody* body : matches) result.push_back(body->collider);
    return result;
}

// ---- triggers ----

void PhysicsWorld::FixedStep() {
    // Checks fields too, so the pairs below are built from the current shape of every body.
    SyncTransforms(true);
    Impl& impl = *_impl;

    // Every pair of a trigger and another collider that overlap now and whose layers collide.
    impl.found.clear();
    for (auto& owned : impl.bodies) {
        PhysicsBody& trigger = *owned;
        if (!trigger.IsTrigger()) continue;
        impl.Candidates(trigger.world.bounds());
        for (PhysicsBody* other : impl.candidates) {
            if (other == &trigger) continue;
            // Two overlapping triggers would each find the other. With ids 4 and 9, trigger 9
            // skips 4 here and trigger 4 records the pair.
            if (other->IsTrigger() && other->id < trigger.id) continue;  // that trigger finds the pair
            if (other->collider->gameObject() == trigger.collider->gameObject()) continue;
            if (!LayersCollide(trigger.layer(), other->layer())) continue;
            if (!trigger.world.Overlaps(other->world)) continue;
            const bool triggerFirst = trigger.id < other->id;
            impl.found.push_back({PairKey(trigger.id, other->id), triggerFirst ? &trigger : other,
                                  triggerFirst ? other : &trigger});
        }
    }
    // The merge below needs the keys ascending and without repeats, in the same order as `pairs`.
    std::sort(impl.found.begin(), impl.found.end(), [](const Impl::Found& a, const Impl::Found& b) { return a.key < b.key; });
    impl.found.erase(std::unique(impl.found.begin(), impl.found.end(),
                                 [](const Impl::Found& a, const Impl::Found& b) { return a.key == b.key; }),
                     impl.found.end());

    // Compare with the pairs of the previous step.
    std::vector<Impl::TriggerPair>& next = impl.nextPairs;
    std::vector<Impl::TriggerEvent>& events = impl.events;
    std::vector<ObjectRef<Collider>>& released = impl.released;
    next.clear();
    events.clear();
    released.clear();
    auto count = [](const ObjectRef<Collider>& ref, int delta) {
        if (Collider* collider = ref.get()) collider->_triggerContacts += delta;
    };
    // Walks both sorted lists together. With old keys 1 and 2 and found keys 2 and 3, key 1 exists
    // only in the old list and becomes an exit, 2 is kept, and 3 is new.
    size_t o = 0, n = 0;
    while (o < impl.pairs.size() || n < impl.found.size()) {
        const bool takeOld = n == impl.found.size() || (o < impl.pairs.size() && impl.pairs[o].key < impl.found[n].key);
        const bool takeNew = o == impl.pairs.size() || (n < impl.found.size() && impl.found[n].key < impl.pairs[o].key);
        if (takeOld) {
            Impl::TriggerPair& old = impl.pairs[o++];
            count(old.a, -1);
            count(old.b, -1);
            released.push_back(old.a);
            released.push_back(old.b);
            events.push_back({true, old.key, old.a, old.b, old.enteredA, old.enteredB});
        } else if (takeNew) {
            const Impl::Found& now = impl.found[n++];
            Impl::TriggerPair pair{now.key, ObjectRef<Collider>(now.a->collider), ObjectRef<Collider>(now.b->collider)};
            count(pair.a, 1);
            count(pair.b, 1);
            events.push_back({false, pair.key, pair.a, pair.b, false, false});
            next.push_back(std::move(pair));
        } else {
            Impl::TriggerPair& kept = impl.pairs[o++];
            ++n;
            // The event is copied out before the pair is moved into `next`. The moved pair keeps
            // its entered flags, which is what later turns Enter into Stay.
            events.push_back({false, kept.key, kept.a, kept.b, false, false});
            next.push_back(std::move(kept));
        }
    }
    // Colliders that no pair holds any more and that are out of the world forget this world.
    for (auto& ref : released) {
        Collider* collider = ref.get();
        if (collider && collider->_triggerContacts == 0 && !collider->_body) collider->_world = nullptr;
    }
    released.clear();
    // Swapped in before any handler runs, so FindPair and ColliderDestroyed already work on the
    // new list during the callbacks. The old storage is reused in the next step.
    impl.pairs.swap(next);
    next.clear();

    for (auto& event : events) {
        if (event.exit) {
            // Both handles are read again for each side, since the first side's handler may
            // destroy either collider.
            if (Collider* a = event.a.get(); a && event.enteredA && event.b)
                Deliver(impl.receivers, TriggerPhase::Exit, *a, *event.b);
            if (Collider* b = event.b.get(); b && event.enteredB && event.a)
                Deliver(impl.receivers, TriggerPhase::Exit, *b, *event.a);
            continue;
        }
        for (const bool sideA : {true, false}) {
            // Looked up anew each time: a handler may have destroyed either side meanwhile.
            Impl::TriggerPair* pair = impl.FindPair(event.key);
            Collider* self = (sideA ? event.a : event.b).get();
            Collider* other = (sideA ? event.b : event.a).get();
            // The pair is missing when a handler's destruction of a collider removed it. An
            // inactive side is passed over with its flag still false, so it hears Enter, not Stay,
            // in a later step when it is active.
            if (!pair || !self || !other || !self->gameObject()->activeInHierarchy()) continue;
            bool& entered = sideA ? pair->enteredA : pair->enteredB;
            const TriggerPhase phase = entered ? TriggerPhase::Stay : TriggerPhase::Enter;
            // Set before Deliver: a handler may change `pairs`, after which `entered` could refer
            // to a removed entry.
            entered = true;
            Deliver(impl.receivers, phase, *self, *other);
        }
    }
    // Let go of the handles: a destroyed collider's record is freed with its last handle.
    events.clear();
}

// ---- character controllers ----

namespace {

// Skips the controller itself, triggers and the layers the controller's layer ignores.
bool Blocks(const PhysicsWorld& world, const PhysicsBody& self, const btBroadphaseProxy* proxy) {
    const PhysicsBody* body = BodyOf(proxy);
    if (!body || body == &self || body->IsTrigger()) return false;
    return world.LayersCollide(self.layer(), body->layer());
}

}  // namespace

// Moves the controller's Bullet shape from one centre to another, unrotated, and reports the
// nearest blocking surface. `hit` is written only on success. Its fraction is the share of the
// motion covered: 0.25 on a motion of 4 units means 1 unit. Colliders in `skip` are passed
// through.
bool PhysicsWorld::SweepController(CharacterController& controller, const Vector3& from, const Vector3& to,
                                   SweepHit& hit, const std::vector<const Collider*>& skip) {
    PhysicsBody* self = controller._body;
    if (!self) return false;
    struct Callback : btCollisionWorld::ClosestConvexResultCallback {
        const PhysicsWorld* world;
        const PhysicsBody* self;
        const std::vector<const Collider*>* skip;
        Callback(const btVector3& a, const btVector3& b) : ClosestConvexResultCallback(a, b) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!Blocks(*world, *self, proxy)) return false;
            const Collider* collider = BodyOf(proxy)->collider;
            return std::find(skip->begin(), skip->end(), collider) == skip->end();
        }
        // Surfaces the motion runs along or away from do not stop it (sliding on the ground).
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
            const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                        : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                              result.m_hitNormalLocal;
            const btVector3 motion = m_convexToWorld - m_convexFromWorld;
            // The lengths make this a test of the angle alone. Moving along (1,0,0), a floor
            // normal (0,1,0) gives 0 and is ignored, while a wall normal (-1,0,0) gives -1 and
            // counts. Ignoring leaves the closest fraction as it was, so a surface further on can
            // still be found.
            if (normal.dot(motion) > -1e-4f * motion.length() * normal.length()) return 1.0f;
            return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
        }
    } callback(ToBullet(from), ToBullet(to));
    callback.world = this;
    callback.self = self;
    callback.skip = &skip;
    const btTransform start(btQuaternion::getIdentity(), ToBullet(from));
    const btTransform end(btQuaternion::getIdentity(), ToBullet(to));
    _impl->world.convexSweepTest(self->shape.get(), start, end, callback);
    if (!callback.hasHit()) return false;
    PhysicsBody* body = BodyOf(callback.m_hitCollisionObject);
    if (!body) return false;
    hit.collider = body->collider;
    hit.fraction = callback.m_closestHitFraction;
    hit.point = FromBullet(callback.m_hitPointWorld);
    const Vector3 normal = FromBullet(callback.m_hitNormalWorld);
    const float length = glm::length(normal);
    // A normal too short to normalise is replaced by the direction back along the motion.
    hit.normal = length > 1e-6f ? normal / length : glm::normalize(from - to);
    return true;
}

// Pushes `center` out of blocking colliders in up to four passes, aiming to leave `gap` between
// the surfaces. Each pass tests the new position again, since a push can lead into something else.
// True means that a push was made, not that the final position is free. The controller's transform
// isn't touched.
bool PhysicsWorld::Depenetrate(CharacterController& controller, Vector3& center, float gap) {
    constexpr float kNearWindow = 0.25f;
    PhysicsBody* self = controller._body;
    if (!self) return false;
    using Contact = Impl::Contact;
    struct Callback : btCollisionWorld::ContactResultCallback {
        const PhysicsWorld* world;
        const PhysicsBody* self;
        std::vector<Contact>& contacts;
        explicit Callback(std::vector<Contact>& scratch) : contacts(scratch) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override { return Blocks(*world, *self, proxy); }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            // Bullet reports penetration as a negative distance, so -0.03 becomes a depth of 0.03.
            const float depth = -point.getDistance();
            const bool selfIsA = a->getCollisionObject() == &self->object;
            const btCollisionObject* other = selfIsA ? b->getCollisionObject() : a->getCollisionObject();
            // Bullet's normal points from B towards A. It is flipped when the controller is B, so
            // that it always leads out of the other collider.
            const Vector3 normal = FromBullet(point.m_normalWorldOnB) * (selfIsA ? 1.0f : -1.0f);
            for (Contact& contact : contacts) {
                if (contact.object != other) continue;
                if (depth > contact.depth) contact = {other, normal, depth};
                return 0.0f;
            }
            contacts.push_back({other, normal, depth});
            return 0.0f;
        }
    };
    bool moved = false;
    btCollisionObject& object = self->object;
    for (int pass = 0; pass < 4; ++pass) {
        // contactTest works from the object's own pose, so the object is placed at the trial
        // centre; the pose is put back at the end.
        object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
        _impl->contacts.clear();
        Callback callback(_impl->contacts);
        callback.world = this;
        callback.self = self;
        _impl->world.contactTest(&object, callback);
        // Mere touching, with a depth of 0, does not count, so a controller resting on a surface
        // is not pushed.
        const bool inside = std::any_of(callback.contacts.begin(), callback.contacts.end(),
                                        [](const Contact& contact) { return contact.depth > 0.0f; });
        if (!inside) break;
        // Inside something: look again, this time including what is near.
        callback.contacts.clear();
        callback.m_closestDistanceThreshold = kNearWindow;
        _impl->world.contactTest(&object, callback);
        // One push that clears every contact at once, found by relaxing them in turn.
        Vector3 push(0.0f);
        for (int sweep = 0; sweep < 16; ++sweep) {
            bool settled = true;
            for (const Contact& contact : callback.contacts) {
                // With depth 0.1, gap 0.01 and normal (1,0,0) the push becomes (0.11,0,0). A
                // neighbour 0.2 away with normal (-1,0,0) then gives -0.2 + 0.01 + 0.11 = -0.08
                // and needs nothing; were it nearer, it would push back. Opposed contacts may
                // never settle, hence the limit on sweeps.
                const float missing = contact.depth + gap - glm::dot(push, contact.normal);
                if (missing > 1e-6f) {
                    push += contact.normal * missing;
                    settled = false;
                }
            }
            if (settled) break;
        }
        center += push;
        moved = true;
    }
    // Back to the pose of the last Refresh, so that Bullet's object agrees with body.world again
    // until PlaceController.
    object.setWorldTransform(PoseOf(self->world));
    return moved;
}

void PhysicsWorld::PlaceController(CharacterController& controller) {
    // Takes no position: Refresh reads the collider's current transform, which has to hold the new
    // place already. Without a body nothing happens.
    if (PhysicsBody* body = controller._body) _impl->Refresh(*body, true);
}

}  // namespace engine
