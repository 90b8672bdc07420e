#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

class Component;
class Transform;
struct Scene;

// A scene object: a name, a layer, a tag, an active flag and an ordered list of components, the
// first of which is always its Transform. Game objects are owned by the engine.
class GameObject final : public Object {
public:
    // Creates an active object in the current scene, at the origin.
    static GameObject* Create(std::string name = "GameObject");

    ~GameObject() override;

    Transform* transform() const { return _transform; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    int layer() const { return _layer; }
    void SetLayer(int layer);
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }

    Scene* scene() const { return _scene; }
    // True for objects moved out of the scene so that they survive scene loads.
    bool keptAcrossLoads() const;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    // Adds a component built elsewhere (content loading); the lifecycle starts as for AddComponent.
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && IsUsable(*component)) return typed;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        AppendComponents(found);
        return found;
    }
    // The same appended to a list the caller keeps, for per-frame code that reuses its list.
    template <typename T>
    void AppendComponents(std::vector<T*>& found) const {
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && IsUsable(*component))
                found.push_back(typed);
        }
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    void AppendComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    // What the GetComponent calls answer with: alive and not queued for destruction.
    static bool IsUsable(const Component& component);

    // First active object with that name, in any loaded scene.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

private:
    friend class Engine;
    friend class Transform;
    friend class Component;

    explicit GameObject(std::string name);
    int ChildCount() const;
    GameObject* ChildAt(int index) const;
    GameObject* ParentObject() const;
    void RemoveComponent(Component* component);
    void RefreshActiveInHierarchy(bool parentActive);
    void SetSceneRecursive(Scene* scene);

    std::vector<std::unique_ptr<Component>> _components;
    Transform* _transform = nullptr;
    std::string _tag = "Untagged";
    Scene* _scene = nullptr;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyQueued = false;
    bool _destroying = false;
    bool _constructing = false;  // lifecycle is held back while content builds the object
    int _registryIndex = -1;
};

}  // namespace engine

namespace engine {

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (int i = 0, n = ChildCount(); i < n; ++i) {
        if (T* found = ChildAt(i)->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    AppendComponentsInChildren(found, includeInactive);
    return found;
}

template <typename T>
void GameObject::AppendComponentsInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    AppendComponents(found);
    for (int i = 0, n = ChildCount(); i < n; ++i)
        ChildAt(i)->AppendComponentsInChildren(found, includeInactive);
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* at = this; at; at = at->ParentObject()) {
        if (T* found = at->GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine

#include "platform/core/Transform.h"
