/*
 * Turns typed fields into content JSON and back, and copies them between objects, with the codec
 * for each field type picked at compile time by template specialisation. Read checks the shape of
 * the JSON and reports a mismatch through LoadContext::Fail, which throws, so the code after a
 * failed check does not run. Lists and maps call the codec of their element type, so nested types
 * work by recursion, while records and polymorphic elements go through the functions in detail.
 * Assets are held as plain pointers, and polymorphic elements are owned and copied deeply.
 */
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/assets/LoadContext.h"
#include "platform/core/Color.h"
#include "platform/core/EnumNames.h"
#include "platform/core/LayerMask.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectRef.h"

namespace engine {

// Loads the asset at a resource path for a field of type `wanted` (fails the load if missing).
Object* LoadAssetForField(const std::string& path, std::type_index wanted, LoadContext& context);
std::string AssetPathOf(const Object* asset);

namespace detail {
using json = nlohmann::json;
void ReadRegisteredRecord(Serializable& record, std::type_index type, const json& value, LoadContext& context);
void CopyRegisteredRecord(Serializable& destination, const Serializable& source);
json WriteRegisteredRecord(const Serializable& record);
std::unique_ptr<Serializable> CreatePolymorphic(const json& value, LoadContext& context, std::type_index base);
std::unique_ptr<Serializable> ClonePolymorphic(const Serializable& source);
std::string TypeNameOf(const Serializable& object);
float ReadFloat(const json& value, LoadContext& context);
Color ReadColor(const json& value, LoadContext& context);
int ReadLayerMask(const json& value, LoadContext& context);
// Callers index the result up to count - 1 straight away, so it must return at least count values
// or throw.
std::vector<float> ReadFloats(const json& value, size_t count, LoadContext& context);
}  // namespace detail

// How one field type is read from content JSON, copied and written back. The primary template
// handles records (plain registered classes held by value).
template <typename M, typename Enable = void>
struct FieldCodec {
    static void Read(M& out, const nlohmann::json& value, LoadContext& context) {
        // Types without a codec of their own land in this primary template, so one that is not a
        // Serializable stops the build here with a readable message.
        static_assert(std::is_base_of_v<Serializable, M>,
                      "field type has no codec: use a supported type or a registered Serializable record");
        detail::ReadRegisteredRecord(out, std::type_index(typeid(M)), value, context);
    }
    static void Copy(M& destination, const M& source) { detail::CopyRegisteredRecord(destination, source); }
    static nlohmann::json Write(const M& value) { return detail::WriteRegisteredRecord(value); }
};

template <>
struct FieldCodec<bool> {
    // No conversion is attempted: 0, 1 or "true" in quotes fails the load.
    static void Read(bool& out, const nlohmann::json& value, LoadContext& context) {
        if (!value.is_boolean()) context.Fail("a boolean (true or false)");
        out = value.get<bool>();
    }
    static void Copy(bool& d, const bool& s) { d = s; }
    static nlohmann::json Write(bool v) { return v; }
};

// std::is_integral also holds for bool, so the condition leaves it out and true or false keeps its
// own codec.
template <typename M>
struct FieldCodec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
    static void Read(M& out, const nlohmann::json& value, LoadContext& context) {
        // Whole numbers written with a fraction part are accepted too: 3.0 casts to 3 and back to
        // 3.0, so it passes, while 2.5 casts to 2, compares unequal and fails.
        if (value.is_number_integer() || value.is_number_unsigned()) {
            out = value.get<M>();
        } else if (value.is_number_float() && value.get<double>() == static_cast<double>(static_cast<M>(value.get<double>()))) {
            out = static_cast<M>(value.get<double>());
        } else {
            context.Fail("an integer");
        }
    }
    static void Copy(M& d, const M& s) { d = s; }
    static nlohmann::json Write(M v) { return v; }
};

template <typename M>
struct FieldCodec<M, std::enable_if_t<std::is_floating_point_v<M>>> {
    static void Read(M& out, const nlohmann::json& value, LoadContext& context) {
        // ReadFloat returns float, so a double field also gets its value at float precision.
        out = static_cast<M>(detail::ReadFloat(value, context));
    }
    static void Copy(M& d, const M& s) { d = s; }
    static nlohmann::json Write(M v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(std::string& out, const nlohmann::json& value, LoadContext& context) {
        if (!value.is_string()) context.Fail("a string");
        out = value.get<std::string>();
    }
    static void Copy(std::string& d, const std::string& s) { d = s; }
    static nlohmann::json Write(const std::string& v) { return v; }
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    // A number is cast to E as it stands; a string is looked up among the names registered for E.
    // An unknown name falls through to the same Fail as a wrong JSON type, so both errors list the
    // accepted names.
    static void Read(E& out, const nlohmann::json& value, LoadContext& context) {
        if (value.is_number_integer()) {
            out = static_cast<E>(value.get<int>());
            return;
        }
        if (value.is_string()) {
            if (auto parsed = EnumNames::Parse(std::type_index(typeid(E)), value.get<std::string>())) {
                out = static_cast<E>(*parsed);
                return;
            }
        }
        context.Fail("one of: " + EnumNames::Known(std::type_index(typeid(E))));
    }
    static void Copy(E& d, const E& s) { d = s; }
    static nlohmann::json Write(E v) { return EnumNames::Name(std::type_index(typeid(E)), static_cast<int>(v)); }
};

template <>
struct FieldCodec<glm::vec2> {
    static void Read(glm::vec2& out, const nlohmann::json& value, LoadContext& context) {
        auto v = detail::ReadFloats(value, 2, context);
        out = {v[0], v[1]};
    }
    static void Copy(glm::vec2& d, const glm::vec2& s) { d = s; }
    // Two numbers in braces make a JSON array, since nlohmann::json builds an object from braces
    // only when every element is a pair starting with a string.
    static nlohmann::json Write(const glm::vec2& v) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<glm::vec3> {
    static void Read(glm::vec3& out, const nlohmann::json& value, LoadContext& context) {
        auto v = detail::ReadFloats(value, 3, context);
        out = {v[0], v[1], v[2]};
    }
    static void Copy(glm::vec3& d, const glm::vec3& s) { d = s; }
    static nlohmann::json Write(const glm::vec3& v) { return {v.x, v.y, v.z}; }
};

template <>
struct FieldCodec<glm::vec4> {
    static void Read(glm::vec4& out, const nlohmann::json& value, LoadContext& context) {
        auto v = detail::ReadFloats(value, 4, context);
        out = {v[0], v[1], v[2], v[3]};
    }
    static void Copy(glm::vec4& d, const glm::vec4& s) { d = s; }
    static nlohmann::json Write(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<glm::quat> {
    static void Read(glm::quat& out, const nlohmann::json& value, LoadContext& context) {
        auto v = detail::ReadFloats(value, 3, context);
        out = Quat::Euler(v[0], v[1], v[2]);
    }
    static void Copy(glm::quat& d, const glm::quat& s) { d = s; }
    // Read takes x, y and z in this same order. A rotation has several Euler forms, so the angles
    // written may differ from those once read and still mean the same rotation.
    static nlohmann::json Write(const glm::quat& q) {
        auto e = Quat::ToEuler(q);
        return {e.x, e.y, e.z};
    }
};

template <>
struct FieldCodec<Color> {
    static void Read(Color& out, const nlohmann::json& value, LoadContext& context) {
        out = detail::ReadColor(value, context);
    }
    static void Copy(Color& d, const Color& s) { d = s; }
    static nlohmann::json Write(const Color& c) { return c.ToHtml(); }
};

// A layer mask: an integer, or a list of layer names.
template <>
struct FieldCodec<LayerMask> {
    static void Read(LayerMask& out, const nlohmann::json& value, LoadContext& context) {
        out.value = detail::ReadLayerMask(value, context);
    }
    static void Copy(LayerMask& d, const LayerMask& s) { d = s; }
    static nlohmann::json Write(const LayerMask& m) { return m.value; }
};

// A reference to another object of the same file: {"ref": id} or {"ref": id, "component": "Type"}.
template <typename T>
struct FieldCodec<ObjectRef<T>> {
    static void Read(ObjectRef<T>& out, const nlohmann::json& value, LoadContext& context) {
        if (value.is_null()) {
            out.reset();
            return;
        }
        // contains() comes before each lookup because operator[] on a const json must not be used
        // with a missing key.
        if (!value.is_object() || !value.contains("ref") || !value["ref"].is_number_integer())
            context.Fail("an object reference {\"ref\": id}");
        std::string component = value.contains("component") && value["component"].is_string()
                                    ? value["component"].get<std::string>()
                                    : "";
        Object* target = context.ResolveRef(value["ref"].get<int>(), component, std::type_index(typeid(T)));
        T* typed = dynamic_cast<T*>(target);
        // A ref may resolve to the game object although the field wants a component; the object's
        // T is then used. The if constexpr keeps GetComponent<T> from being compiled for a T that
        // is not a component.
        if constexpr (!std::is_same_v<T, GameObject> && std::is_base_of_v<Component, T>) {
            if (!typed) {
                if (auto* object = dynamic_cast<GameObject*>(target)) typed = object->GetComponent<T>();
            }
        }
        if (!typed) context.Fail("a reference to an object with the field's component type");
        out = ObjectRef<T>(typed);
    }
    static void Copy(ObjectRef<T>& d, const ObjectRef<T>& s) { d = s; }
    static nlohmann::json Write(const ObjectRef<T>& r) {
        return r ? nlohmann::json(r->name()) : nlohmann::json(nullptr);
    }
};

// A shared asset by resource path: {"asset": "Characters/Bat Data"}.
template <typename T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static void Read(T*& out, const nlohmann::json& value, LoadContext& context) {
        if (value.is_null()) {
            out = nullptr;
            return;
        }
        if (!value.is_object() || !value.contains("asset") || !value["asset"].is_string())
            context.Fail("an asset reference {\"asset\": \"path\"}");
        out = static_cast<T*>(dynamic_cast<T*>(
            LoadAssetForField(value["asset"].get<std::string>(), std::type_index(typeid(T)), context)));
    }
    // Shares the asset: the resource cache owns it and the field just points at it, so an object
    // and its copy refer to the same one.
    static void Copy(T*& d, T* const& s) { d = s; }
    static nlohmann::json Write(const T* a) {
        return a ? nlohmann::json({{"asset", AssetPathOf(a)}}) : nlohmann::json(nullptr);
    }
};

// A polymorphic element: {"type": "ModifierHeal", ...fields}. Copies are deep.
template <typename T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Serializable, T>>> {
    static void Read(std::shared_ptr<T>& out, const nlohmann::json& value, LoadContext& context) {
        if (value.is_null()) {
            out.reset();
            return;
        }
        auto made = detail::CreatePolymorphic(value, context, std::type_index(typeid(T)));
        // Ownership moves only after the cast succeeds. Until then made still holds the object, so
        // it is freed when Fail throws.
        T* typed = dynamic_cast<T*>(made.get());
        if (!typed) context.Fail("an element of a type derived from " + std::string(typeid(T).name()));
        made.release();
        out.reset(typed);
    }
    // Clones the pointee, because assigning the shared_ptr would leave both owners changing one
    // element.
    static void Copy(std::shared_ptr<T>& d, const std::shared_ptr<T>& s) {
        if (!s) {
            d.reset();
            return;
        }
        auto made = detail::ClonePolymorphic(*s);
        d.reset(dynamic_cast<T*>(made.release()));
    }
    static nlohmann::json Write(const std::shared_ptr<T>& v) {
        if (!v) return nullptr;
        auto out = detail::WriteRegisteredRecord(*v);
        // Set after the fields, so the type name wins over a field that is itself called "type".
        out["type"] = detail::TypeNameOf(*v);
        return out;
    }
};

template <typename E>
struct FieldCodec<std::vector<E>> {
    static void Read(std::vector<E>& out, const nlohmann::json& value, LoadContext& context) {
        if (!value.is_array()) context.Fail("a list");
        // Elements are read into a local list and moved over at the end, so a failure part way
        // leaves out as it was. std::vector<bool> does not fit here, as its elements cannot bind
        // to the bool& that the codec takes.
        std::vector<E> read(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            // Lives for one pass of the loop, so an error in the third element of a list at /drops
            // is reported at /drops/2.
            LoadContext::Scope scope(context, i);
            FieldCodec<E>::Read(read[i], value[i], context);
        }
        out = std::move(read);
    }
    // Copies element by element so that each codec's own rule applies, such as deep copies for
    // shared_ptr. d and s must be different lists, since d is emptied before s is read.
    static void Copy(std::vector<E>& d, const std::vector<E>& s) {
        d.clear();
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldCodec<E>::Copy(d[i], s[i]);
    }
    static nlohmann::json Write(const std::vector<E>& v) {
        // Starting from array() makes an empty list come out as [] and not as null, which Read
        // would refuse.
        auto out = nlohmann::json::array();
        for (const auto& e : v) out.push_back(FieldCodec<E>::Write(e));
        return out;
    }
};

// A string-keyed map: a JSON object.
template <typename E>
struct FieldCodec<std::map<std::string, E>> {
    static void Read(std::map<std::string, E>& out, const nlohmann::json& value, LoadContext& context) {
        if (!value.is_object()) context.Fail("an object of named values");
        std::map<std::string, E> read;
        for (const auto& [key, item] : value.items()) {
            LoadContext::Scope scope(context, key);
            FieldCodec<E>::Read(read[key], item, context);
        }
        out = std::move(read);
    }
    // Clearing first drops keys that s does not have; as with lists, the two maps must be
    // distinct.
    static void Copy(std::map<std::string, E>& d, const std::map<std::string, E>& s) {
        d.clear();
        for (const auto& [key, item] : s) FieldCodec<E>::Copy(d[key], item);
    }
    static nlohmann::json Write(const std::map<std::string, E>& v) {
        // object() keeps an empty map as {} where a fresh json value would be null.
        auto out = nlohmann::json::object();
        for (const auto& [key, item] : v) out[key] = FieldCodec<E>::Write(item);
        return out;
    }
};

}  // namespace engine
