/*
 * Finds or builds one root object and hangs named parent transforms under it. A request for a key
 * goes through the shared static instance, then through its map of roots, and either is filled
 * again when its reference tests empty.
 */
#include "world/SpawnsRoot.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "util/TransformExtensions.h"

struct SpawnsRootReset {
    static void Reset() { SpawnsRoot::_instance.reset(); }
};

namespace {
const bool g_registered = [] {
    engine::Engine::RegisterStaticReset(&SpawnsRootReset::Reset);
    return true;
}();
}  // namespace

SpawnsRoot* SpawnsRoot::Instance() {
    if (!_instance) _instance = engine::FindObjectOfType<SpawnsRoot>();
    if (!_instance) {
        engine::GameObject* object = engine::GameObject::Create("SpawnsRoot");
        TransformExtensions::ResetScale(object->transform());
        _instance = object->AddComponent<SpawnsRoot>();
    }
    return _instance.get();
}

engine::Transform* SpawnsRoot::Get(const std::string& key) {
    SpawnsRoot* instance = Instance();
    auto& root = instance->_roots[key];
    // Indexing the map has already stored an empty reference for a new key, so new and emptied
    // entries are both built here.
    if (!root) {
        engine::GameObject* object = engine::GameObject::Create(key + " Root");
        object->transform()->SetParent(instance->transform(), false);
        TransformExtensions::ResetTransform(object->transform());
        root = object->transform();
    }
    return root.get();
}

HM_REGISTER(SpawnsRoot);
