#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/assets/ContentError.h"

namespace engine {

class Object;

// Where a value is being read from, for error messages, and how references are resolved.
class LoadContext {
public:
    explicit LoadContext(std::string file) : _file(std::move(file)) {}

    const std::string& file() const { return _file; }
    std::string pointer() const;
    [[noreturn]] void Fail(const std::string& expected) const;

    // Scoped step into a key or an index of the JSON document.
    class Scope {
    public:
        Scope(LoadContext& context, const std::string& key);
        Scope(LoadContext& context, size_t index);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LoadContext& _context;
    };

    // Resolves {"ref": id, "component": "Type"} inside the document being built. The result is
    // the object (or its component of that type); `wanted` is the C++ type of the field.
    using RefResolver = std::function<Object*(int id, const std::string& component, std::type_index wanted)>;
    void SetRefResolver(RefResolver resolver) { _resolveRef = std::move(resolver); }
    Object* ResolveRef(int id, const std::string& component, std::type_index wanted);

private:
    std::string _file;
    std::vector<std::string> _path;
    RefResolver _resolveRef;
};

}  // namespace engine
