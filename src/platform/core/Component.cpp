/*
 * Connects a component to its owner and to the engine. Name, tag and transform calls are forwarded
 * to the game object, so they need an attached component. Enabling goes through the engine so that
 * hooks and the active list stay in step, and routines and timed calls run on the engine's
 * scheduler with this component as owner.
 */
#include "platform/core/Component.h"

#include <memory>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeNames.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const {
    return _gameObject->transform();
}
const std::string& Component::name() const {
    return _gameObject->name();
}
void Component::SetName(std::string name) {
    _gameObject->SetName(std::move(name));
}
void Component::AssignName(std::string_view name) {
    _gameObject->AssignName(name);
}
const std::string& Component::tag() const {
    return _gameObject->tag();
}
bool Component::CompareTag(const std::string& tag) const {
    return _gameObject->CompareTag(tag);
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled || _isTransform) return;
    _enabled = enabled;
    // Here just the flag changes: no hook is due yet, and the engine reads the flag when it wakes
    // the component.
    if (_gameObject->_constructing || !_gameObject->activeInHierarchy() || !_awakeCalled) return;
    Engine& engine = Engine::Current();
    if (enabled)
        engine.EnableComponent(this);
    else
        engine.DisableComponent(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_gameObject->activeInHierarchy()) {
        Debug::LogError(
            fmt::format("Routine couldn't be started because the game object '{}' is inactive!", name()));
        // The caller gets an empty handle, and the routine is dropped without being scheduled.
        return {};
    }
    return Engine::Current().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    Engine::Current().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    Engine::Current().routines().StopAll(this);
}

namespace {
// The callback is taken by value so that the coroutine frame owns it; a reference could dangle
// once Invoke has returned.
Routine DelayedCall(std::function<void()> callback, float delay) {
    co_await WaitSeconds{delay};
    callback();
}

Routine RepeatedCall(std::function<void()> callback, float delay, float interval) {
    co_await WaitSeconds{delay};
    // Has no end of its own: it repeats until the routine is stopped or the callback throws.
    while (true) {
        callback();
        co_await WaitSeconds{interval};
    }
}
}  // namespace

RoutineHandle Component::Invoke(std::function<void()> callback, float delay) {
    return StartRoutine(DelayedCall(std::move(callback), delay));
}

RoutineHandle Component::InvokeRepeating(std::function<void()> callback, float delay, float interval) {
    return StartRoutine(RepeatedCall(std::move(callback), delay, interval));
}

std::string Component::TypeName() const {
    return TypeNames::Of(*this);
}

}  // namespace engine
