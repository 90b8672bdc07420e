#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>

namespace engine {

class Component;
class GameObject;

// Methods that animation events may call, registered by name per component type:
//   AnimationEvents::Register<Weapon>("OnFire", &Weapon::OnFire);
// or, in the type's .cpp, HM_ANIMATION_EVENT(Weapon, OnFire). A method takes nothing or one
// argument: a string, a float or an int, which the event supplies. When an event fires, every
// component on the animator's object whose type (or a base of it) registered the name is called.
class AnimationEvents {
public:
    // What an event hands to its method; the text is the event's own (events fire every frame).
    struct Arguments {
        const std::string& stringParameter;
        float floatParameter = 0.0f;
        int intParameter = 0;
    };
    using Invoker = std::function<void(Component& target, const Arguments& arguments)>;
    using Matcher = std::function<Component*(Component& candidate)>;

    template <typename T>
    static bool Register(const std::string& name, void (T::*method)()) {
        return Add<T>(name, [method](T& target, const Arguments&) { (target.*method)(); });
    }
    template <typename T, typename A>
    static bool Register(const std::string& name, void (T::*method)(A)) {
        using Plain = std::remove_cvref_t<A>;
        static_assert(
            std::is_same_v<Plain, std::string> || std::is_same_v<Plain, float> || std::is_same_v<Plain, int>,
            "an animation event method takes nothing, a string, a float or an int");
        return Add<T>(name, [method](T& target, const Arguments& arguments) {
            if constexpr (std::is_same_v<Plain, std::string>)
                (target.*method)(arguments.stringParameter);
            else if constexpr (std::is_same_v<Plain, float>)
                (target.*method)(arguments.floatParameter);
            else
                (target.*method)(arguments.intParameter);
        });
    }

    // Calls `function` on the object's components that registered it; the number of calls made.
    static int Dispatch(GameObject& object, const std::string& function, const Arguments& arguments);
    static bool IsRegistered(const std::string& function);

private:
    template <typename T>
    static bool Add(const std::string& name, std::function<void(T&, const Arguments&)> call) {
        static_assert(std::is_base_of_v<Component, T>, "animation events call components");
        Add(
            name, std::type_index(typeid(T)),
            [](Component& candidate) -> Component* { return dynamic_cast<T*>(&candidate); },
            [call](Component& target, const Arguments& arguments) {
                call(dynamic_cast<T&>(target), arguments);
            });
        return true;
    }
    static void Add(const std::string& name, std::type_index type, Matcher matches, Invoker invoke);
};

}  // namespace engine

#ifndef HM_CONCAT
#define HM_CONCAT_INNER(a, b) a##b
#define HM_CONCAT(a, b) HM_CONCAT_INNER(a, b)
#endif
// Registers Type::Method as the animation event "Method".
#define HM_ANIMATION_EVENT(Type, Method)                         \
    static const bool HM_CONCAT(hm_animation_event_, __LINE__) = \
        ::engine::AnimationEvents::Register<Type>(#Method, &Type::Method)
