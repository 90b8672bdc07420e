/*
 * Tracks the position in a JSON document as a stack of steps, pushed and popped by Scope objects,
 * so an error can name the exact value. References go to the installed resolver, or fail if there
 * is none.
 */
#include "platform/assets/LoadContext.h"

namespace engine {

std::string LoadContext::pointer() const {
    std::string result;
    for (const auto& step : _path) {
        result += '/';
        for (char c : step) {
            // Escapes as JSON Pointer requires: the key a/b~c becomes a~1b~0c, so its slash does
            // not read as a step.
            if (c == '~') result += "~0";
            else if (c == '/') result += "~1";
            else result += c;
        }
    }
    return result;
}

void LoadContext::Fail(const std::string& expected) const { throw ContentError(_file, pointer(), expected); }

LoadContext::Scope::Scope(LoadContext& context, const std::string& key) : _context(context) {
    context._path.push_back(key);
}
LoadContext::Scope::Scope(LoadContext& context, size_t index) : _context(context) {
    context._path.push_back(std::to_string(index));
}
LoadContext::Scope::~Scope() { _context._path.pop_back(); }

Object* LoadContext::ResolveRef(int id, const std::string& component, std::type_index wanted) {
    if (!_resolveRef) Fail("an object reference, but references are not allowed in this file");
    return _resolveRef(id, component, wanted);
}

}  // namespace engine
