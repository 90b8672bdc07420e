#pragma once

#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace engine {

// A weak handle to an engine object: it reads as empty once the object is destroyed, so game code
// can hold on to other objects across frames and test whether they still exist.
template <typename T>
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(T* object) : _object(object), _life(object ? object->Life() : nullptr) {}

    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ObjectRef(const ObjectRef<U>& other) : ObjectRef(static_cast<T*>(other.get())) {}

    T* get() const { return (_life && _life->alive) ? _object : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    void reset() {
        _object = nullptr;
        _life.reset();
    }

    bool operator==(const ObjectRef& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* _object = nullptr;
    std::shared_ptr<ObjectLife> _life;
};

}  // namespace engine
