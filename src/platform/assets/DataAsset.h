#pragma once

#include <memory>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Object.h"

namespace engine {

// An authored data object loaded by resource path ({"type": "GameSettings", ...fields}).
// Loaded assets are shared; Instantiate(asset) makes a private copy.
class DataAsset : public Object {
public:
    ~DataAsset() override = default;
};

// A deep copy of an asset's serialised fields, owned by the caller.
template <typename T>
std::unique_ptr<T> Instantiate(const T* asset) {
    if (!asset) return nullptr;
    const TypeInfo* info = TypeRegistry::Of(*asset);
    if (!info || !info->create) return nullptr;
    auto made = info->create();
    TypeRegistry::CopyFields(*made, *asset);
    auto* typed = dynamic_cast<T*>(made.get());
    if (!typed) return nullptr;
    made.release();
    std::unique_ptr<T> copy(typed);
    copy->SetName(asset->name() + "(Clone)");
    return copy;
}

}  // namespace engine
