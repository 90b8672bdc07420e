#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct ControllerColliderHit;

// Behaviour attached to a game object. The engine calls the hooks below; a subclass overrides
// the ones it needs. Hooks run on the main thread inside the frame loop.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& name() const override;
    void SetName(std::string name) override;
    void AssignName(std::string_view name) override;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    // A disabled component gets no per-frame hooks; its routines go on.
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponents() const;

    // Routines run after Update; they stop when this component is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Calls `callback` after `delay` seconds of game time, as a routine of this component.
    RoutineHandle Invoke(std::function<void()> callback, float delay);
    // Calls `callback` after `delay` seconds, then every `interval` seconds.
    RoutineHandle InvokeRepeating(std::function<void()> callback, float delay, float interval);

    // Engine hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // The registered type name ("BoxCollider"), or the C++ name for unregistered types.
    std::string TypeName() const;

private:
    friend class GameObject;
    friend class Engine;
    friend class RoutineScheduler;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awakeCalled = false;
    bool _enableNotified = false;
    bool _startCalled = false;
    bool _startQueued = false;
    bool _destroyQueued = false;
    bool _isTransform = false;
    int _activeIndex = -1;  // slot in the engine's list of enabled components
    int _routineCount = 0;
};

}  // namespace engine

#include "platform/core/GameObject.h"

namespace engine {

template <typename T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponents() const {
    return _gameObject->GetComponents<T>();
}

}  // namespace engine
