/*
 * Builds live instances of a template by passing its stored definition to ContentBuilder; both
 * Instantiate overloads fill in the options and share one helper.
 */
#include "platform/assets/Prefab.h"

#include "platform/assets/ContentBuilder.h"
#include "platform/core/Transform.h"

namespace engine {

Prefab::Prefab(std::string resourcePath, std::string file, nlohmann::json definition)
    : _resourcePath(std::move(resourcePath)), _file(std::move(file)), _definition(std::move(definition)) {}

namespace {
GameObject* Build(const Prefab* prefab, Transform* parent, const ContentBuilder::Options& options) {
    if (!prefab) return nullptr;
    auto result = ContentBuilder::Build(prefab->definition(), prefab->file(), parent, options);
    // All roots are built, but the caller gets just the first; a definition without roots gives
    // null.
    if (result.roots.empty()) return nullptr;
    return result.roots.front();
}
}  // namespace

GameObject* Instantiate(const Prefab* prefab, Transform* parent) {
    // Position and rotation stay unset here, so the builder is given no world pose.
    ContentBuilder::Options options;
    options.rootNameSuffix = "(Clone)";
    return Build(prefab, parent, options);
}

GameObject* Instantiate(const Prefab* prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    ContentBuilder::Options options;
    options.position = position;
    options.rotation = rotation;
    options.rootNameSuffix = "(Clone)";
    return Build(prefab, parent, options);
}

}  // namespace engine
