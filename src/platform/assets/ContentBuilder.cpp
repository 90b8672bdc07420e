/*
 * Turns a JSON document with an "objects" list into live game objects, expanding template
 * instances recursively. Each document goes through fixed passes: create the objects and their
 * components, place them in the hierarchy, read component fields, then apply overrides to
 * instances. The later passes rely on the earlier ones, because parents and references are looked
 * up by id among objects that must already exist. Objects made at any nesting depth are collected
 * in one shared list, which lets the entry point either end construction for the whole batch or
 * destroy the whole batch when something throws.
 */
#include "platform/assets/ContentBuilder.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/LoadContext.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace engine {
namespace {

using json = nlohmann::json;

// The top document has depth 0 and each template inside it adds one. An instance entry met at
// depth 15 is still expanded, one met at depth 16 fails. This is what ends the recursion when a
// template contains itself.
constexpr int kMaxTemplateNesting = 16;

// A component that is attached but whose fields are still unread. The definition points into the
// JSON document, which must outlive the passes; the two indices rebuild the error path when the
// fields are read later.
struct PendingComponent {
    Component* component;
    const TypeInfo* info;
    const json* definition;
    size_t objectIndex;
    size_t componentIndex;
};

// One element of "objects" together with what was made for it. For an instance, object is the root
// of the expanded template, so placing and overriding act on that root.
struct Entry {
    int id = 0;
    GameObject* object = nullptr;
    const json* definition = nullptr;
    bool instance = false;
    size_t index = 0;
};

// Holds no state of its own besides the reference to the output list, so BuildDocument can call
// itself for templates while ids, entries and pending components stay local to each call.
class Builder {
public:
    explicit Builder(std::vector<GameObject*>& all) : _all(all) {}

    // Returns the objects that name no parent within this document, even when they were hung under
    // the given parent. The parent may be null, which leaves those roots unparented.
    std::vector<GameObject*> BuildDocument(const json& document, const std::string& file, Transform* parent,
                                           int depth) {
        LoadContext context(file);
        if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array())
            context.Fail("an object with an \"objects\" list");
        const json& objects = document["objects"];
        LoadContext::Scope objectsScope(context, "objects");

        std::vector<Entry> entries;
        // Ids are local to one document. The same template can therefore be instanced twice, or
        // reuse ids of the outer file, without a clash.
        std::map<int, GameObject*> byId;
        std::vector<PendingComponent> components;
        for (size_t i = 0; i < objects.size(); ++i) {
            LoadContext::Scope scope(context, i);
            entries.push_back(CreateEntry(objects[i], i, context, depth, components));
            Entry& entry = entries.back();
            // emplace leaves an existing key alone and returns false in second, which is how a
            // duplicate id is noticed.
            if (!byId.emplace(entry.id, entry.object).second) {
                LoadContext::Scope idScope(context, "id");
                context.Fail("an id not used by another object of this file (" + std::to_string(entry.id) + ")");
            }
        }

        std::vector<GameObject*> roots;
        // Placement waits until all entries exist, so an object may name a parent that stands
        // later in the list.
        for (const Entry& entry : entries) {
            LoadContext::Scope scope(context, entry.index);
            if (PlaceEntry(entry, byId, parent, context)) roots.push_back(entry.object);
        }

        // The resolver captures locals of this call by reference and so is valid only while this
        // call runs. It sees just this document's ids: for an instance the id leads to the
        // template's root, not to the objects below it.
        context.SetRefResolver(
            [&byId, &context](int id, const std::string& componentName, std::type_index) -> Object* {
                auto found = byId.find(id);
                if (found == byId.end())
                    context.Fail("a reference to an id of this file (" + std::to_string(id) + " is none)");
                GameObject* target = found->second;
                // A reference without a component name means the object itself.
                if (componentName.empty() || componentName == "GameObject") return target;
                if (componentName == "Transform") return target->transform();
                const TypeInfo* info = TypeRegistry::Find(componentName);
                if (!info)
                    context.Fail("a registered component type name ('" + componentName + "' is unknown)");
                if (Component* component = TypeRegistry::FindComponent(*target, *info)) return component;
                context.Fail("a reference to an object that has a " + componentName + " (" + target->name() +
                             " has none)");
            });

        // Fields are read only after all components are attached, since a field may refer to a
        // component of an object further down the list.
        for (const PendingComponent& pending : components) {
            LoadContext::Scope objectScope(context, pending.objectIndex);
            LoadContext::Scope listScope(context, "components");
            LoadContext::Scope componentScope(context, pending.componentIndex);
            ReadComponentFields(*pending.component, *pending.info, *pending.definition, context);
        }
        // Overrides come last so that they win over the template's values, which the nested
        // BuildDocument call has already read. References inside them resolve against the ids of
        // this document, not those of the template.
        for (const Entry& entry : entries) {
            if (!entry.instance || !entry.definition->contains("overrides")) continue;
            LoadContext::Scope scope(context, entry.index);
            ApplyOverrides(entry.object, (*entry.definition)["overrides"], context);
        }
        return roots;
    }

private:
    Entry CreateEntry(const json& definition, size_t index, LoadContext& context, int depth,
                      std::vector<PendingComponent>& components) {
        if (!definition.is_object()) context.Fail("an object definition");
        Entry entry;
        entry.definition = &definition;
        entry.index = index;
        {
            LoadContext::Scope scope(context, "id");
            if (!definition.contains("id") || !definition["id"].is_number_integer()) context.Fail("an integer id");
            entry.id = definition["id"].get<int>();
        }
        if (definition.contains("instance")) {
            entry.instance = true;
            // The template brings its own components, so the entry returns before the part that
            // reads a component list.
            entry.object = CreateInstance(definition["instance"], context, depth);
            return entry;
        }
        std::string name = "GameObject";
        if (definition.contains("name")) {
            LoadContext::Scope scope(context, "name");
            FieldCodec<std::string>::Read(name, definition["name"], context);
        }
        GameObject* object = Engine::Current().CreateGameObject(name);
        // Construction begun here is ended by Build through EndConstruction once the whole batch
        // is ready.
        Engine::Current().BeginConstruction(object);
        // Recorded before any component is made, so that a failure in the component list still
        // leaves the object where Build can find and destroy it.
        _all.push_back(object);
        entry.object = object;
        if (!definition.contains("components")) return entry;
        const json& list = definition["components"];
        LoadContext::Scope listScope(context, "components");
        if (!list.is_array()) context.Fail("a list of components");
        for (size_t j = 0; j < list.size(); ++j) {
            LoadContext::Scope scope(context, j);
            components.push_back(CreateComponent(object, list[j], index, j, context));
        }
        return entry;
    }

    // Creates and attaches the component but reads none of its fields; the returned record carries
    // what the later pass needs for that.
    PendingComponent CreateComponent(GameObject* object, const json& definition, size_t objectIndex,
                                     size_t componentIndex, LoadContext& context) {
        if (!definition.is_object() || !definition.contains("type") || !definition["type"].is_string())
            context.Fail("a component with a \"type\" name");
        const std::string typeName = definition["type"].get<std::string>();
        LoadContext::Scope typeScope(context, "type");
        if (typeName == "Transform") context.Fail("a component type (the transform is given by \"transform\")");
        const TypeInfo* info = TypeRegistry::Find(typeName);
        if (!info) context.Fail("a registered component type (unknown type '" + typeName + "')");
        // A registered type without a create function can be looked up but not instantiated.
        if (!info->create) context.Fail("a concrete component type ('" + typeName + "' is abstract)");
        std::unique_ptr<Serializable> made = info->create();
        auto* component = dynamic_cast<Component*>(made.get());
        if (!component) context.Fail("a component type ('" + typeName + "' is not a component)");
        // Ownership is given up only after the cast has succeeded. Until then made still owns the
        // instance and frees it if Fail throws; from here the new unique_ptr passes it to the
        // object.
        made.release();
        object->AttachComponent(std::unique_ptr<Component>(component));
        return {component, info, &definition, objectIndex, componentIndex};
    }

    // Expands a template and returns its single root, which the calling document then places like
    // one of its own objects.
    GameObject* CreateInstance(const json& path, LoadContext& context, int depth) {
        LoadContext::Scope scope(context, "instance");
        if (!path.is_string()) context.Fail("a template resource path");
        if (depth >= kMaxTemplateNesting)
            context.Fail("templates nested less than " + std::to_string(kMaxTemplateNesting) +
                         " deep (is one inside itself?)");
        Object* asset = LoadAssetForField(path.get<std::string>(), std::type_index(typeid(Prefab)), context);
        auto* prefab = dynamic_cast<Prefab*>(asset);
        if (!prefab) context.Fail("a template (an asset with \"objects\")");
        // Built without a parent because the entry's own parent is set later by PlaceEntry. Its
        // objects land in the same _all list, so cleanup covers them too.
        auto roots = BuildDocument(prefab->definition(), prefab->file(), nullptr, depth + 1);
        if (roots.size() != 1) context.Fail("a template with exactly one root object");
        return roots.front();
    }

    // Parent, transform, layer, tag, active flag; true for a root of this document.
    bool PlaceEntry(const Entry& entry, const std::map<int, GameObject*>& byId, Transform* parent,
                    LoadContext& context) {
        const json& definition = *entry.definition;
        GameObject* object = entry.object;
        bool isRoot = true;
        if (definition.contains("parent")) {
            LoadContext::Scope scope(context, "parent");
            const json& parentId = definition["parent"];
            if (!parentId.is_number_integer()) context.Fail("the integer id of the parent object");
            auto found = byId.find(parentId.get<int>());
            if (found == byId.end()) context.Fail("an id of an object in this file (" + parentId.dump() + " is none)");
            // Rejects cycles as links are made one by one. If object 1 names parent 2 and object 2
            // names parent 1, the first link is accepted; at the second, object 1 is already a
            // child of 2, so it fails.
            if (found->second == object || found->second->transform()->IsChildOf(object->transform()))
                context.Fail("a parent that is not the object itself or one of its children");
            object->transform()->SetParent(found->second->transform(), false);
            isRoot = false;
        } else if (parent) {
            // Only objects without a "parent" of their own go under the caller's parent, and they
            // still count as roots.
            object->transform()->SetParent(parent, false);
        }
        // Plain objects got their name on creation. An instance arrives with the name of the
        // template's root and is renamed only if the entry gives one.
        if (entry.instance && definition.contains("name")) {
            LoadContext::Scope scope(context, "name");
            std::string name;
            FieldCodec<std::string>::Read(name, definition["name"], context);
            object->SetName(name);
        }
        if (definition.contains("transform")) ReadTransform(object->transform(), definition["transform"], context);
        if (definition.contains("layer")) {
            LoadContext::Scope scope(context, "layer");
            const json& layer = definition["layer"];
            // Stays -1 when the value is neither an integer nor a string, so one range check also
            // covers wrong JSON types.
            int index = -1;
            if (layer.is_number_integer())
                index = layer.get<int>();
            else if (layer.is_string())
                index = LayerMask::NameToLayer(layer.get<std::string>());
            if (!LayerMask::IsLayer(index))
                context.Fail("a layer name from layers.json or a layer number 0.." +
                             std::to_string(LayerMask::kMaxLayer));
            object->SetLayer(index);
        }
        if (definition.contains("tag")) {
            LoadContext::Scope scope(context, "tag");
            std::string tag;
            FieldCodec<std::string>::Read(tag, definition["tag"], context);
            object->SetTag(tag);
        }
        if (definition.contains("active")) {
            LoadContext::Scope scope(context, "active");
            bool active = true;
            FieldCodec<bool>::Read(active, definition["active"], context);
            object->SetActive(active);
        }
        return isRoot;
    }

    // Sets local values, and only for the keys present. An instance that gives just "position"
    // keeps the rotation and scale of the template's root. An unknown key fails rather than being
    // skipped.
    void ReadTransform(Transform* transform, const json& definition, LoadContext& context) {
        LoadContext::Scope scope(context, "transform");
        if (!definition.is_object()) context.Fail("an object with position, rotation and scale");
        for (const auto& [key, value] : definition.items()) {
            LoadContext::Scope keyScope(context, key);
            if (key == "position") {
                Vector3 position;
                FieldCodec<glm::vec3>::Read(position, value, context);
                transform->SetLocalPosition(position);
            } else if (key == "rotation") {
                Quaternion rotation;
                FieldCodec<glm::quat>::Read(rotation, value, context);
                transform->SetLocalRotation(rotation);
            } else if (key == "scale") {
                Vector3 scale;
                FieldCodec<glm::vec3>::Read(scale, value, context);
                transform->SetLocalScale(scale);
            } else {
                context.Fail("position, rotation or scale (not '" + key + "')");
            }
        }
    }

    // Reaches only components on the template's root object; fields that are not mentioned keep
    // the values the template gave them.
    void ApplyOverrides(GameObject* root, const json& overrides, LoadContext& context) {
        LoadContext::Scope scope(context, "overrides");
        if (!overrides.is_object()) context.Fail("an object of component type names to fields");
        for (const auto& [typeName, fields] : overrides.items()) {
            LoadContext::Scope typeScope(context, typeName);
            const TypeInfo* info = TypeRegistry::Find(typeName);
            if (!info) context.Fail("a registered component type name ('" + typeName + "' is unknown)");
            Component* target = TypeRegistry::FindComponent(*root, *info);
            if (!target)
                context.Fail("a component the template's root has (" + root->name() + " has no " + typeName +
                             ")");
            // The type info comes from the component found, not from the name written in the file,
            // so the fields accepted are those of its actual type.
            ReadComponentFields(*target, *TypeRegistry::Of(*target), fields, context);
        }
    }

    // A component's fields and its "enabled" flag, the same in a component list and in overrides.
    static void ReadComponentFields(Component& component, const TypeInfo& info, const json& fields,
                                    LoadContext& context) {
        // "enabled" is handed over as an extra name because it is not read as a field there but
        // handled below. Without it in the JSON, the component's current flag is left as it is.
        TypeRegistry::ReadFields(component, info, fields, context, {"enabled"});
        if (!fields.contains("enabled")) return;
        LoadContext::Scope enabledScope(context, "enabled");
        bool enabled = true;
        FieldCodec<bool>::Read(enabled, fields["enabled"], context);
        component.SetEnabled(enabled);
    }

    // Refers to the Result's list in Build, so the objects recorded remain reachable there after
    // an exception has left BuildDocument.
    std::vector<GameObject*>& _all;
};

}  // namespace

// On failure the exception reaches the caller and the objects built are destroyed; on success the
// result holds only objects that survived the end of construction.
ContentBuilder::Result ContentBuilder::Build(const json& document, const std::string& file, Transform* parent,
                                             const Options& options) {
    Result result;
    Builder builder(result.all);
    try {
        result.roots = builder.BuildDocument(document, file, parent, 0);
        for (GameObject* root : result.roots) {
            // Applied after the document's own transform and therefore replaces it, in world
            // rather than local terms. With several roots, each gets the same position and
            // rotation.
            if (options.position) root->transform()->SetPosition(*options.position);
            if (options.rotation) root->transform()->SetRotation(*options.rotation);
            if (!options.rootNameSuffix.empty()) root->SetName(root->name() + options.rootNameSuffix);
        }
    } catch (...) {
        // Take back what was built so far; none of it has run a hook yet.
        std::vector<ObjectRef<GameObject>> built(result.all.begin(), result.all.end());
        // Destroying one object can take others in the list with it, so each reference is tested
        // just before use.
        for (auto& object : built) {
            if (object) DestroyImmediate(object.get());
        }
        throw;
    }
    // Taken before construction ends, because a raw pointer could not show afterwards whether its
    // object still exists.
    std::vector<ObjectRef<GameObject>> roots(result.roots.begin(), result.roots.end());
    std::vector<ObjectRef<GameObject>> all(result.all.begin(), result.all.end());
    Engine::Current().EndConstruction(result.all);
    // Awake may destroy what was just built: hand back only what is still there.
    result.roots.clear();
    result.all.clear();
    for (auto& root : roots) {
        if (root) result.roots.push_back(root.get());
    }
    for (auto& object : all) {
        if (object) result.all.push_back(object.get());
    }
    return result;
}

}  // namespace engine
