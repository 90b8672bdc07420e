/*
 * Keeps a table from event name to the component types that registered it, each with a test for
 * the type and a call to make. Firing an event looks up the name, takes the object's usable
 * components and makes at most one call on each. A name nobody registered costs one lookup and
 * gives 0.
 */
#include "platform/animation/AnimationEvents.h"

#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/ScratchStack.h"

namespace engine {
namespace {

struct Registration {
    std::type_index type;
    AnimationEvents::Matcher matches;
    AnimationEvents::Invoker invoke;
};

std::unordered_map<std::string, std::vector<Registration>>& Table() {
    // Built at first use, so registrations made by static initialisers in other source files do
    // not depend on initialisation order.
    static std::unordered_map<std::string, std::vector<Registration>> table;
    return table;
}

}  // namespace

void AnimationEvents::Add(const std::string& name, std::type_index type, Matcher matches, Invoker invoke) {
    auto& list = Table()[name];
    for (auto& existing : list) {
        // Registering the same type and name again replaces the earlier call, so one event cannot
        // reach the method twice.
        if (existing.type == type) {
            existing.matches = std::move(matches);
            existing.invoke = std::move(invoke);
            return;
        }
    }
    list.push_back({type, std::move(matches), std::move(invoke)});
}

bool AnimationEvents::IsRegistered(const std::string& function) {
    return Table().contains(function);
}

int AnimationEvents::Dispatch(GameObject& object, const std::string& function, const Arguments& arguments) {
    auto found = Table().find(function);
    if (found == Table().end()) return 0;
    const std::vector<Registration>& registrations = found->second;
    // A handler may add or remove components, or fire events itself: walk a snapshot of its own
    // through handles.
    static ScratchStack<ObjectRef<Component>> snapshots;
    ScratchStack<ObjectRef<Component>>::Lease lease(snapshots);
    std::vector<ObjectRef<Component>>& components = lease.list();
    for (const auto& component : object.components()) {
        if (GameObject::IsUsable(*component)) components.emplace_back(component.get());
    }
    int calls = 0;
    for (auto& handle : components) {
        Component* component = handle.get();
        // A handler called earlier in this loop may have destroyed this component.
        if (!component) continue;
        // The registration of the component's own type wins over one of a base class, so an
        // override registered again is called once.
        const Registration* chosen = nullptr;
        for (const auto& registration : registrations) {
            if (registration.type == std::type_index(typeid(*component))) {
                chosen = &registration;
                break;
            }
            // Without an exact match the first registration that accepts the component stays
            // chosen, so among several base classes the order of registration decides.
            if (!chosen && registration.matches(*component)) chosen = &registration;
        }
        if (!chosen) continue;
        chosen->invoke(*component, arguments);
        ++calls;
    }
    return calls;
}

}  // namespace engine
