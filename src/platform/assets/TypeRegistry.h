#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/assets/LoadContext.h"
#include "platform/core/Object.h"
#include "platform/core/TypeNames.h"

namespace engine {

// One serialised field: how to read it from JSON, copy it between two objects of the type, and
// (for float fields) reach it directly, which animation curves use.
struct FieldInfo {
    std::string name;
    std::function<void(Serializable& object, const nlohmann::json& value, LoadContext& context)> read;
    std::function<void(Serializable& destination, const Serializable& source)> copy;
    std::function<float*(Serializable& object)> floatAccess;
    std::function<nlohmann::json(const Serializable& object)> write;
};

// A registered type: its content name, how to make one, its base and its own fields.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::type_index base = typeid(void);
    std::function<std::unique_ptr<Serializable>()> create;  // empty for abstract types
    std::vector<FieldInfo> ownFields;

    // Base fields first, then this type's. Built once and kept until another type registers.
    const std::vector<const FieldInfo*>& AllFields() const;
    const FieldInfo* FindField(const std::string& fieldName) const;

private:
    mutable std::vector<const FieldInfo*> _allFields;
    mutable size_t _allFieldsGeneration = 0;  // 0: not built
};

template <typename T>
class FieldTable;
class Component;
class GameObject;

class TypeRegistry {
public:
    template <typename T, typename Base = void>
    static bool Register(const std::string& name);

    static const TypeInfo* Find(const std::string& name);
    static const TypeInfo* Find(std::type_index type);
    // The most derived registered type of a live object.
    static const TypeInfo* Of(const Serializable& object) { return Find(std::type_index(typeid(object))); }

    // Reads every field named in `fields` into `object`; unknown names fail with a clear error.
    // Keys starting with "$" and those in `ignoredKeys` are skipped.
    static void ReadFields(Serializable& object, const TypeInfo& info, const nlohmann::json& fields,
                           LoadContext& context, const std::vector<std::string>& ignoredKeys = {});
    // Copies every serialised field of `source` into `destination` (same registered type).
    static void CopyFields(Serializable& destination, const Serializable& source);
    // Writes the serialised fields as JSON (for diagnostics and the state dump).
    static nlohmann::json WriteFields(const Serializable& object);
    // Makes a new object of the named type, read from `value` (which holds "type").
    static std::unique_ptr<Serializable> CreateFromJson(const nlohmann::json& value, LoadContext& context,
                                                        std::type_index expectedBase);
    static bool IsDerivedFrom(const TypeInfo& info, std::type_index base);
    // The first component of `object` whose registered type is `type` or derives from it.
    static Component* FindComponent(const GameObject& object, const TypeInfo& type);

private:
    // Fails (at start-up, where types register) when the name is taken, naming both types.
    static void Add(TypeInfo info);
};

template <typename T>
class FieldTable {
public:
    explicit FieldTable(std::vector<FieldInfo>& fields) : _fields(fields) {}

    template <typename M>
    FieldTable& Field(const std::string& name, M T::*member);

private:
    std::vector<FieldInfo>& _fields;
};

}  // namespace engine

#include "platform/assets/FieldCodec.h"

namespace engine {

template <typename T>
template <typename M>
FieldTable<T>& FieldTable<T>::Field(const std::string& name, M T::*member) {
    FieldInfo info;
    info.name = name;
    info.read = [member](Serializable& object, const nlohmann::json& value, LoadContext& context) {
        FieldCodec<M>::Read(dynamic_cast<T&>(object).*member, value, context);
    };
    info.copy = [member](Serializable& destination, const Serializable& source) {
        FieldCodec<M>::Copy(dynamic_cast<T&>(destination).*member, dynamic_cast<const T&>(source).*member);
    };
    info.write = [member](const Serializable& object) {
        return FieldCodec<M>::Write(dynamic_cast<const T&>(object).*member);
    };
    if constexpr (std::is_same_v<M, float>) {
        info.floatAccess = [member](Serializable& object) { return &(dynamic_cast<T&>(object).*member); };
    }
    _fields.push_back(std::move(info));
    return *this;
}

template <typename T, typename Base>
bool TypeRegistry::Register(const std::string& name) {
    static_assert(std::is_base_of_v<Serializable, T>, "registered types derive from Serializable");
    TypeInfo info;
    info.name = name;
    info.type = std::type_index(typeid(T));
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>);
        info.base = std::type_index(typeid(Base));
    }
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.create = [] { return std::unique_ptr<Serializable>(new T()); };
    }
    if constexpr (requires(FieldTable<T>& table) { T::DescribeFields(table); }) {
        FieldTable<T> table(info.ownFields);
        T::DescribeFields(table);
    }
    TypeNames::Set(info.type, name);
    Add(std::move(info));
    return true;
}

}  // namespace engine

#define HM_CONCAT_INNER(a, b) a##b
#define HM_CONCAT(a, b) HM_CONCAT_INNER(a, b)
// Registers a type for content files under `Name`; `Base` is its registered base (or void) whose
// fields it inherits. The class may define `static void DescribeFields(engine::FieldTable<T>&)`.
#define HM_REGISTER_AS(Type, Name, Base) \
    static const bool HM_CONCAT(hm_registered_, __LINE__) = ::engine::TypeRegistry::Register<Type, Base>(Name)
#define HM_REGISTER(Type) HM_REGISTER_AS(Type, #Type, void)
#define HM_REGISTER_DERIVED(Type, Base) HM_REGISTER_AS(Type, #Type, Base)
