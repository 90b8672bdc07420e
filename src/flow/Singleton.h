#pragma once

#include <mutex>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/TypeNames.h"

// A single-instance component T: found in the loaded scenes or created on first use (then kept
// across scene loads). Once any instance of T has been destroyed, T is shutting down for the rest
// of the run and Instance() answers null.
template <typename T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        ClassState& state = State();
        if (state.shuttingDown) {
            engine::Debug::Log("[Singleton] Instance '" + engine::TypeNames::Of(typeid(T)) +
                               "' already destroyed. Returning null.");
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> guard(state.lock);
        if (!state.instance) state.instance = engine::FindObjectOfType<T>();
        if (!state.instance) {
            engine::GameObject* object =
                engine::GameObject::Create(engine::TypeNames::Of(typeid(T)) + "(Singleton)");
            state.instance = object->AddComponent<T>();
            engine::DontDestroyOnLoad(object);
        }
        return state.instance.get();
    }

    // Hides Object::IsAlive on purpose: this one is about the class, not an instance.
    static bool IsAlive() { return !State().shuttingDown; }

    void OnDestroy() override { State().shuttingDown = true; }

protected:
    Singleton() = default;

private:
    struct ClassState {
        bool shuttingDown = false;
        std::recursive_mutex lock;
        engine::ObjectRef<T> instance;
    };

    static ClassState& State() {
        (void)_resetRegistered;
        static ClassState state;
        return state;
    }

    static bool RegisterReset() {
        engine::Engine::RegisterStaticReset([] {
            ClassState& state = State();
            state.shuttingDown = false;
            state.instance.reset();
        });
        return true;
    }

    static inline const bool _resetRegistered = RegisterReset();
};
