/*
 * Manages an object's components and activity, and searches the current engine's objects by name
 * or tag. SetActive stores the object's own flag, then RefreshActiveInHierarchy combines it with
 * the parent's state, has the engine activate or deactivate the object and carries the result down
 * through the Transform children. Hooks run along that path may destroy, move or toggle objects,
 * so the walk holds ObjectRefs and checks them again before going on.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/LayerMask.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/ScratchStack.h"

namespace engine {

GameObject* GameObject::Create(std::string name) {
    return Engine::Current().CreateGameObject(std::move(name));
}

GameObject::GameObject(std::string name) {
    SetName(std::move(name));
    // The Transform is linked by hand rather than through AttachComponent, so the engine gets no
    // attach call for it. Being first in the list is what makes the destructor free it last.
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = this;
    transform->_isTransform = true;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Components go in reverse order of adding; the Transform last.
    while (!_components.empty()) _components.pop_back();
}

// Without a current engine the answer is false.
bool GameObject::keptAcrossLoads() const {
    return Engine::HasCurrent() && _scene == Engine::Current().persistentScene();
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    // The component is linked and owned before the engine hears of it, so lifecycle code started
    // from here can already reach its object.
    Engine::Current().OnComponentAttached(raw);
    return raw;
}

// A component queued for destruction can still be alive, yet no longer counts as usable.
bool GameObject::IsUsable(const Component& component) {
    return component.IsAlive() && !component._destroyQueued;
}

// Erasing the entry also frees the component, since the list owns it; a pointer not in the list is
// ignored.
void GameObject::RemoveComponent(Component* component) {
    auto at = std::find_if(_components.begin(), _components.end(),
                           [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
    if (at != _components.end()) _components.erase(at);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    const Transform* parent = _transform->parent();
    // A root object has no parent to hold it back, so it counts as having an active one.
    RefreshActiveInHierarchy(parent ? parent->gameObject()->_activeInHierarchy : true);
}

namespace {
// The children one activity change walks; each nesting level (a child's own children, or a hook
// that activates more) leases a list of its own.
ScratchStack<ObjectRef<Transform>>& ChildrenScratch() {
    static ScratchStack<ObjectRef<Transform>> scratch;
    return scratch;
}
}  // namespace

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool now = _activeSelf && parentActive;
    // Under an inactive parent, SetActive(true) gives true && false, which equals the old false:
    // the flag is kept for later, but no hook runs. Children depend on this value, so they need no
    // visit either.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    ObjectRef<GameObject> alive(this);  // a hook may destroy it at once
    // During construction or destruction only the state changes, and the engine is not called for
    // this object; its children are still visited.
    if (!_constructing && !_destroying) {
        Engine& engine = Engine::Current();
        if (now)
            engine.ActivateHierarchy(this);
        else
            engine.DeactivateHierarchy(this);
    }
    if (!alive) return;
    // A hook may have changed the state again; children follow what holds now.
    ScratchStack<ObjectRef<Transform>>::Lease lease(ChildrenScratch());
    auto& children = lease.list();
    // Walks a copy, because hooks can add, remove or reparent children and so change the
    // Transform's own list in the middle of the loop.
    children.assign(_transform->children().begin(), _transform->children().end());
    for (auto& child : children) {
        if (!alive) return;
        // A child a hook destroyed or moved elsewhere has been dealt with already.
        if (child && child->parent() == _transform)
            child->gameObject()->RefreshActiveInHierarchy(_activeInHierarchy);
    }
}

// Takes the whole subtree along, so a child never stays assigned to the scene its parent has left.
void GameObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (Transform* child : _transform->children()) child->gameObject()->SetSceneRecursive(scene);
}

void GameObject::SetLayer(int layer) {
    // A layer out of range is logged and the old one kept.
    if (!LayerMask::IsLayer(layer)) {
        Debug::LogError(
            fmt::format("A game object's layer must be 0 to {}, not {}.", LayerMask::kMaxLayer, layer));
        return;
    }
    _layer = layer;
}

int GameObject::ChildCount() const {
    return _transform->childCount();
}
GameObject* GameObject::ChildAt(int index) const {
    return _transform->GetChild(index)->gameObject();
}
GameObject* GameObject::ParentObject() const {
    Transform* parent = _transform->parent();
    return parent ? parent->gameObject() : nullptr;
}

// The first match in the engine's list order wins. Empty slots, inactive objects and those being
// destroyed are passed over, as in the tag searches below.
GameObject* GameObject::Find(const std::string& name) {
    for (const auto& object : Engine::Current().objects()) {
        if (object && object->IsAlive() && !object->_destroying && object->_activeInHierarchy &&
            object->name() == name)
            return object.get();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (const auto& object : Engine::Current().objects()) {
        if (object && object->IsAlive() && !object->_destroying && object->_activeInHierarchy &&
            object->_tag == tag)
            return object.get();
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> found;
    for (const auto& object : Engine::Current().objects()) {
        if (object && object->IsAlive() && !object->_destroying && object->_activeInHierarchy &&
            object->_tag == tag)
            found.push_back(object.get());
    }
    return found;
}

}  // namespace engine
