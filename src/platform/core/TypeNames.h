#pragma once

#include <string>
#include <typeindex>

namespace engine {

class Object;

// Maps C++ types to the names content files use ("BoxCollider"). Filled by type registration.
class TypeNames {
public:
    static void Set(std::type_index type, std::string name);
    // The registered name, or the demangled C++ name without namespaces.
    static std::string Of(const Object& object);
    static std::string Of(std::type_index type);
};

}  // namespace engine
