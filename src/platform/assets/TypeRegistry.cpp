/*
 * Holds the table of registered types and uses it to load, copy and write objects. Add fills two
 * maps, from name to TypeInfo and from C++ type to name, so a lookup by C++ type goes through
 * both. Loading runs from CreateFromJson, which picks the type by its "type" key and makes the
 * object, into ReadFields, which hands each JSON value to its field's reader. Copying and writing
 * walk the same AllFields list. The code after a call to LoadContext::Fail relies on that call not
 * returning.
 */
#include "platform/assets/TypeRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {
namespace {

struct Registry {
    // Node-based: a TypeInfo (and its fields) stays where it is while others register.
    std::unordered_map<std::string, TypeInfo> byName;
    // Holds the name, not a pointer, so Find by C++ type does a second lookup in byName.
    std::unordered_map<std::type_index, std::string> nameOf;
    // Bumped by each registration: a type registered later may be a base of one already built.
    size_t generation = 1;
};

std::string CppName(std::type_index type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If
    // demangling fails, the raw type.name() is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}

// A function-local static is built on first use. Types register from static initialisers in many
// source files, whose order is not fixed, so a plain global might not exist yet.
Registry& Types() {
    static Registry registry;
    return registry;
}

}  // namespace

void TypeRegistry::Add(TypeInfo info) {
    auto& registry = Types();
    // Checked before either map is touched, so a refused registration leaves the registry as it
    // was.
    if (auto taken = registry.byName.find(info.name); taken != registry.byName.end()) {
        throw std::logic_error("the type name '" + info.name + "' is registered twice: for " +
                               CppName(taken->second.type) + " and for " + CppName(info.type));
    }
    // Must come before the next line, which moves `info` away.
    registry.nameOf[info.type] = info.name;
    registry.byName.emplace(info.name, std::move(info));
    ++registry.generation;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto& registry = Types();
    auto found = registry.byName.find(name);
    return found == registry.byName.end() ? nullptr : &found->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& registry = Types();
    auto found = registry.nameOf.find(type);
    return found == registry.nameOf.end() ? nullptr : Find(found->second);
}

// Rebuilds the list when the registry's generation has moved on: a list built at generation 5 is
// reused until a registration makes it 6. A rebuild replaces the contents of the returned vector,
// so don't hold on to its elements across registrations.
const std::vector<const FieldInfo*>& TypeInfo::AllFields() const {
    const size_t generation = Types().generation;
    if (_allFieldsGeneration == generation) return _allFields;
    std::vector<const FieldInfo*> fields;
    // void stands for no base. A base that is not registered yet adds nothing; its registration
    // bumps the generation, and the next call picks its fields up.
    if (base != std::type_index(typeid(void))) {
        if (const TypeInfo* baseInfo = TypeRegistry::Find(base)) fields = baseInfo->AllFields();
    }
    // A redeclared field also moves to the subclass's place: base fields a, b with own fields a, c
    // give b, a, c.
    for (const auto& field : ownFields) {
        // A field redeclared by a subclass replaces the base's.
        std::erase_if(fields, [&](const FieldInfo* f) { return f->name == field.name; });
        fields.push_back(&field);
    }
    _allFields = std::move(fields);
    _allFieldsGeneration = generation;
    return _allFields;
}

// Own fields are searched before the base's, so a redeclared field resolves to the subclass's
// version, as it does in AllFields.
const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    for (const auto& field : ownFields) {
        if (field.name == fieldName) return &field;
    }
    if (base != std::type_index(typeid(void))) {
        if (const TypeInfo* baseInfo = TypeRegistry::Find(base)) return baseInfo->FindField(fieldName);
    }
    return nullptr;
}

Component* TypeRegistry::FindComponent(const GameObject& object, const TypeInfo& type) {
    for (const auto& component : object.components()) {
        // Null for a component whose exact class is not registered, even when its base class is;
        // such a component is passed over.
        const TypeInfo* own = Of(*component);
        if (own && IsDerivedFrom(*own, type.type)) return component.get();
    }
    return nullptr;
}

// Follows the registered bases, not C++ inheritance: a class registered without a Base matches
// only itself. The walk also ends at a base that is not registered.
bool TypeRegistry::IsDerivedFrom(const TypeInfo& info, std::type_index base) {
    for (const TypeInfo* at = &info; at; at = at->base == std::type_index(typeid(void)) ? nullptr : Find(at->base)) {
        if (at->type == base) return true;
    }
    return false;
}

void TypeRegistry::ReadFields(Serializable& object, const TypeInfo& info, const nlohmann::json& fields,
                              LoadContext& context, const std::vector<std::string>& ignoredKeys) {
    if (!fields.is_object()) context.Fail("an object of fields for " + info.name);
    auto skipped = [&](const std::string& key) {
        return key == "type" || (!key.empty() && key[0] == '$') ||
               std::find(ignoredKeys.begin(), ignoredKeys.end(), key) != ignoredKeys.end();
    };
    // Unknown keys are rejected before any field is read, so a misspelt key fails with `object`
    // still unchanged.
    for (const auto& [key, value] : fields.items()) {
        if (skipped(key) || info.FindField(key)) continue;
        LoadContext::Scope scope(context, key);
        context.Fail("a field of " + info.name + " (it has no field '" + key + "')");
    }
    // Fields are read in the order the class declares them, base class first.
    for (const FieldInfo* field : info.AllFields()) {
        // A field absent from the JSON keeps the value the object already has, such as its
        // constructor default.
        auto found = fields.find(field->name);
        if (found == fields.end() || skipped(field->name)) continue;
        LoadContext::Scope scope(context, field->name);
        field->read(object, *found, context);
    }
    // Runs last, and even when no field was present, because overrides build on the finished
    // fields, as AudioMixer does with its groups.
    object.OnAfterDeserialize(context);
}

// The field list comes from the source's class. Each copy casts both objects by reference, so a
// destination of an unrelated class throws std::bad_cast. OnAfterDeserialize is not called, so
// state derived there is not rebuilt.
void TypeRegistry::CopyFields(Serializable& destination, const Serializable& source) {
    const TypeInfo* info = Of(source);
    if (!info) return;
    for (const FieldInfo* field : info->AllFields()) field->copy(destination, source);
}

// An unregistered type gives an empty object. The type's name is not added to the output.
nlohmann::json TypeRegistry::WriteFields(const Serializable& object) {
    nlohmann::json out = nlohmann::json::object();
    const TypeInfo* info = Of(object);
    if (!info) return out;
    for (const FieldInfo* field : info->AllFields()) out[field->name] = field->write(object);
    return out;
}

std::unique_ptr<Serializable> TypeRegistry::CreateFromJson(const nlohmann::json& value, LoadContext& context,
                                                           std::type_index expectedBase) {
    // The order matters: indexing a const json object with a missing key is undefined, so contains
    // is asked first.
    if (!value.is_object() || !value.contains("type") || !value["type"].is_string())
        context.Fail("an object with a \"type\" name");
    const std::string typeName = value["type"].get<std::string>();
    const TypeInfo* info = Find(typeName);
    if (!info) {
        LoadContext::Scope scope(context, "type");
        context.Fail("a registered type name (unknown type '" + typeName + "')");
    }
    // Serializable accepts every registered type. It needs its own test because a chain of
    // registered bases normally ends at void without reaching it.
    if (!IsDerivedFrom(*info, expectedBase) && expectedBase != std::type_index(typeid(Serializable))) {
        LoadContext::Scope scope(context, "type");
        context.Fail("a type that fits here ('" + typeName + "' does not)");
    }
    // `create` is also empty for a class without a default constructor.
    if (!info->create) {
        LoadContext::Scope scope(context, "type");
        context.Fail("a concrete type ('" + typeName + "' is abstract)");
    }
    auto made = info->create();
    // `value` still holds "type", which ReadFields skips.
    ReadFields(*made, *info, value, context);
    return made;
}

namespace detail {

// The type is the one the caller declares; a "type" key inside the record is skipped and does not
// select another class.
void ReadRegisteredRecord(Serializable& record, std::type_index type, const json& value, LoadContext& context) {
    const TypeInfo* info = TypeRegistry::Find(type);
    if (!info) context.Fail("a record of an unregistered type (register it to load it)");
    TypeRegistry::ReadFields(record, *info, value, context);
}

void CopyRegisteredRecord(Serializable& destination, const Serializable& source) {
    TypeRegistry::CopyFields(destination, source);
}

json WriteRegisteredRecord(const Serializable& record) { return TypeRegistry::WriteFields(record); }

std::unique_ptr<Serializable> CreatePolymorphic(const json& value, LoadContext& context, std::type_index base) {
    return TypeRegistry::CreateFromJson(value, context, base);
}

// Clones by the object's runtime type, and gives null when that type is unregistered or cannot be
// created.
std::unique_ptr<Serializable> ClonePolymorphic(const Serializable& source) {
    const TypeInfo* info = TypeRegistry::Of(source);
    if (!info || !info->create) return nullptr;
    auto made = info->create();
    TypeRegistry::CopyFields(*made, source);
    return made;
}

std::string TypeNameOf(const Serializable& object) {
    const TypeInfo* info = TypeRegistry::Of(object);
    return info ? info->name : TypeNames::Of(std::type_index(typeid(object)));
}

float ReadFloat(const json& value, LoadContext& context) {
    if (!value.is_number()) context.Fail("a number");
    return value.get<float>();
}

std::vector<float> ReadFloats(const json& value, size_t count, LoadContext& context) {
    if (!value.is_array() || value.size() != count) context.Fail("a list of " + std::to_string(count) + " numbers");
    std::vector<float> out(count);
    for (size_t i = 0; i < count; ++i) {
        LoadContext::Scope scope(context, i);
        out[i] = ReadFloat(value[i], context);
    }
    return out;
}

Color ReadColor(const json& value, LoadContext& context) {
    Color color;
    // A string that does not parse as a colour falls through to the failure at the end, since it
    // is not an array either.
    if (value.is_string() && Color::TryParseHtml(value.get<std::string>(), color)) return color;
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        auto v = ReadFloats(value, value.size(), context);
        // Three numbers mean opaque: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
        return {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
    }
    context.Fail("a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] in 0..1");
}

// An integer is taken as the mask itself. A list sets one bit per layer: layers 0 and 3 give 1 | 8
// = 9. An empty list gives 0, and a repeated name changes nothing.
int ReadLayerMask(const json& value, LoadContext& context) {
    if (value.is_number_integer()) return value.get<int>();
    if (!value.is_array()) context.Fail("a layer mask: an integer or a list of layer names");
    int mask = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        LoadContext::Scope scope(context, i);
        if (!value[i].is_string()) context.Fail("a layer name");
        int layer = LayerMask::NameToLayer(value[i].get<std::string>());
        if (layer < 0) context.Fail("a layer name from layers.json ('" + value[i].get<std::string>() + "' is none)");
        mask |= 1 << layer;
    }
    return mask;
}

}  // namespace detail
}  // namespace engine
