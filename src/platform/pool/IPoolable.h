#pragma once

namespace engine {

// Implemented by components that want to know when their object is handed out by an object pool
// and when it goes back. Every component of the object and its children (active or not) gets one
// call per use: OnSpawned once the object is placed and active, OnDespawned before it is
// deactivated. An object made with a plain Instantiate gets neither.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnSpawned() {}
    virtual void OnDespawned() {}
};

}  // namespace engine
