/*
 * Looks a type up among the registered names and otherwise derives one from its mangled name. The
 * map is a function-local static, so it exists on first use even during static initialisation.
 */
#include "platform/core/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "platform/core/Object.h"

namespace engine {
namespace {
std::unordered_map<std::type_index, std::string>& Names() {
    static std::unordered_map<std::type_index, std::string> names;
    return names;
}
}  // namespace

void TypeNames::Set(std::type_index type, std::string name) { Names()[type] = std::move(name); }

std::string TypeNames::Of(const Object& object) { return Of(std::type_index(typeid(object))); }

std::string TypeNames::Of(std::type_index type) {
    auto found = Names().find(type);
    if (found != Names().end()) return found->second;
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // "engine::BoxCollider" becomes "BoxCollider".
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
