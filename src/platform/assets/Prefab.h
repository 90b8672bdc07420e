#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"

namespace engine {

class Transform;

// A template object: the parsed definition of one or more objects with local ids, the first of
// which (without a parent) is the root. Every instance is built from the definition, so
// references between its objects point into the new copy.
class Prefab : public Object {
public:
    Prefab(std::string resourcePath, std::string file, nlohmann::json definition);

    const std::string& resourcePath() const { return _resourcePath; }
    const std::string& file() const { return _file; }
    const nlohmann::json& definition() const { return _definition; }

private:
    std::string _resourcePath;
    std::string _file;
    nlohmann::json _definition;
};

// Builds a new instance in the current scene, active, its root named "<name>(Clone)".
GameObject* Instantiate(const Prefab* prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab* prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// The instance's root component of type T (the "template of a component" of the content).
template <typename T>
T* InstantiateAs(const Prefab* prefab, const Vector3& position, const Quaternion& rotation,
                 Transform* parent = nullptr) {
    GameObject* root = Instantiate(prefab, position, rotation, parent);
    return root ? root->GetComponent<T>() : nullptr;
}

}  // namespace engine
