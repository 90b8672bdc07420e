/*
 * Drives the frame loop and owns the game objects, scenes and modules. Activating an object wakes
 * its components, puts enabled ones on the active list and queues their Start; Step then runs the
 * hooks in a fixed order, and queued destroys are carried out near the frame's end. Hooks may
 * create, disable or destroy things at any moment, so loops go by index, handles detect dead
 * objects, and freed list slots stay null until compaction. One engine exists at a time, reached
 * through Current.
 */
#include "platform/core/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace engine {
namespace detail {
// Defined in Application.cpp and declared here instead of in its header, which keeps them out of
// the public interface.
void ResetApplicationState();
void SetApplicationFocused(bool focused);
}  // namespace detail

namespace {

Engine* g_current = nullptr;

// Built on first use, because registrations may come from static initialisers of other files,
// whose order is not fixed.
std::vector<std::function<void()>>& StaticResets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

std::vector<std::pair<StartupPhase, std::function<void()>>>& Startups() {
    static std::vector<std::pair<StartupPhase, std::function<void()>>> entries;
    return entries;
}

// Longest frame that game time accepts, before time scaling; a longer stall slows the game down
// instead of making it jump.
constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
constexpr int kMaxFixedStepsPerFrame = 8;
// Rounds of hooks that queue more of the same (Starts adding components, destroys from OnDestroy,
// scene loads while a scene unloads), bounded so that hooks that keep queueing cannot hang a frame.
constexpr int kMaxStartPasses = 16;
constexpr int kMaxDestroyPasses = 16;
constexpr int kMaxNestedSceneLoads = 16;

std::string ResolveDataDir(const EngineConfig& config) {
    // An explicit folder wins, and SDL is then not asked at all.
    if (!config.dataDir.empty()) return config.dataDir;
    if (config.application.empty())
        throw std::invalid_argument("no data folder and no application name for the per-user folder");
    char* pref = SDL_GetPrefPath(config.organization.c_str(), config.application.c_str());
    if (!pref) throw std::runtime_error(std::string("no per-user data folder: ") + SDL_GetError());
    // SDL allocated this string, so it is copied before being given back with SDL_free.
    std::string path = pref;
    SDL_free(pref);
    return path;
}

}  // namespace

Engine::Engine(EngineConfig config) : _config(std::move(config)) {
    if (g_current) throw std::logic_error("an engine is already running");
    // Set early so that the static resets at the end of this constructor can already use Current.
    g_current = this;
    Time::Reset();
    Debug::ResetCounts();
    detail::ResetApplicationState();
    Random::InitState(_config.seed);

    if (_config.contentDir.empty()) throw std::invalid_argument("no content folder given");
    _dataDir = ResolveDataDir(_config);
    // The error_code overload reports a failure here instead of throwing, so boot goes on without
    // the folder.
    std::error_code ignored;
    std::filesystem::create_directories(_dataDir, ignored);
    _contentDir = _config.contentDir;
    LayerMask::LoadNames(_contentDir);

    // Both scenes exist before the static resets run, since CreateGameObject puts new objects in
    // the active scene.
    _activeScene = std::make_unique<Scene>(Scene{++_nextSceneHandle, "Untitled", -1, "", true});
    _persistentScene = std::make_unique<Scene>(Scene{++_nextSceneHandle, "DontDestroyOnLoad", -1, "", true});

    for (auto& reset : StaticResets()) reset();
}

Engine::~Engine() {
    _shuttingDown = true;
    // Modules are told to shut down while the objects still exist, but are freed after them, so
    // OnDestroy hooks can still reach a module.
    ForEachModule([](EngineModule& module) { module.Shutdown(); });
    // Scene objects first, then the kept ones, as when a player quits.
    for (Scene* scene : {_activeScene.get(), _persistentScene.get()}) {
        for (size_t i = 0; i < _objects.size(); ++i) {
            GameObject* object = _objects[i].get();
            // Just roots are picked: DestroyGameObjectNow takes the children along with their
            // parent.
            if (object && object->_scene == scene && !object->_transform->parent()) DestroyGameObjectNow(object);
        }
    }
    // By index: OnDestroy hooks may still make objects, which go the same way.
    for (size_t i = 0; i < _objects.size(); ++i) {
        GameObject* object = _objects[i].get();
        if (object && !object->_transform->parent()) DestroyGameObjectNow(object);
    }
    _routines.Clear();
    _objects.clear();
    while (!_modules.empty()) _modules.pop_back();
    // Cleared last, because the hooks and module destructors above may still call Current.
    g_current = nullptr;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::RegisterStaticReset(std::function<void()> reset) { StaticResets().push_back(std::move(reset)); }

void Engine::RegisterStartup(StartupPhase phase, std::function<void()> entry) {
    Startups().emplace_back(phase, std::move(entry));
}

void Engine::RunStartup(StartupPhase phase) {
    for (auto& [entryPhase, entry] : Startups()) {
        // Entries run in the order they were registered; one that throws is logged and the next
        // still runs.
        if (entryPhase == phase) Debug::GuardedCall(entry);
    }
}

void Engine::AddModule(std::type_index type, std::unique_ptr<EngineModule> module) {
    ModuleSlot slot{type, std::move(module)};
    int order = slot.module->Order();
    // Finds the first module with a higher order, so equal orders keep their arrival order: adding
    // 10 to 0, 10, 20 puts it just before 20.
    auto at = std::find_if(_modules.begin(), _modules.end(),
                           [&](const ModuleSlot& other) { return other.module->Order() > order; });
    _modules.insert(at, std::move(slot));
}

// ---- frame ----

template <typename Hook>
void Engine::RunActivePass(bool startedOnly, Hook&& hook) {
    // While a walk is counted, CompactActive does nothing, so a DestroyImmediate inside a hook
    // cannot shift the slots being walked.
    ActiveWalk walk(_activeWalks);
    // Components enabled during the pass join the next one.
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        // Read anew each time: an earlier hook may have emptied this slot, or grown the list and
        // moved its storage.
        Component* component = _active[i];
        if (component && (component->_startCalled || !startedOnly))
            Debug::GuardedCall([&] { hook(*component); });
    }
}

void Engine::Step(float unscaledDeltaTime) {
    Time::frameCount++;
    Time::unscaledDeltaTime = unscaledDeltaTime;
    // The running sum is kept in double, because small steps added to a large float would lose
    // precision.
    Time::unscaledTimeAsDouble += unscaledDeltaTime;
    Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);
    // A 0.5 s frame at time scale 0.5 gives about 0.167 s of game time: capped to a third, then
    // halved. Unscaled time still gets the full 0.5, and a negative scale counts as zero.
    const float scaled = std::min(unscaledDeltaTime, kMaximumDeltaTime) * std::max(Time::timeScale, 0.0f);
    Time::deltaTime = scaled;
    Time::timeAsDouble += scaled;
    Time::time = static_cast<float>(Time::timeAsDouble);

    ForEachModule([](EngineModule& module) { module.PollInput(); });
    // Before the fixed steps, so that a newly enabled component can have its FixedUpdate in this
    // frame.
    RunStarts();

    _fixedAccumulator += scaled;
    int steps = 0;
    // The small tolerance lets a step run when rounding left the sum just short. With a step of
    // 0.02 and 0.05 accumulated, two steps run and about 0.01 stays for the next frame.
    while (_fixedAccumulator + 1e-7 >= Time::fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        Time::inFixedStep = true;
        Time::fixedTime += Time::fixedDeltaTime;
        // Inside a step, deltaTime and time show the fixed clock; both get the frame's values back
        // before the next step or Update.
        Time::deltaTime = Time::fixedDeltaTime;
        Time::time = Time::fixedTime;
        RunActivePass(true, [](Component& component) { component.FixedUpdate(); });
        ForEachModule([](EngineModule& module) { module.FixedStep(); });
        Time::inFixedStep = false;
        Time::deltaTime = scaled;
        Time::time = static_cast<float>(Time::timeAsDouble);
        _fixedAccumulator -= Time::fixedDeltaTime;
        ++steps;
    }
    // At the limit the backlog is dropped, or slow frames would cause ever more steps. With a step
    // of 0.02, a frame capped at a third of a second has 16 steps due: 8 run and the rest lapse.
    if (steps == kMaxFixedStepsPerFrame) _fixedAccumulator = 0.0;

    // Catches components enabled during the fixed steps, so their Start comes before their first
    // Update.
    RunStarts();
    RunActivePass(true, [](Component& component) { component.Update(); });
    // Between Update and LateUpdate, so LateUpdate sees what routines changed in this frame.
    _routines.Tick();
    ForEachModule([](EngineModule& module) { module.AfterRoutines(); });
    RunActivePass(true, [](Component& component) { component.LateUpdate(); });
    ForEachModule([](EngineModule& module) { module.Render(); });
    _routines.TickEndOfFrame();
    // After rendering, so an object given to Destroy during Update still exists for the rest of
    // the frame's hooks.
    ProcessDestroys();
    ForEachModule([](EngineModule& module) { module.FrameEnd(); });
    CompactActive();
    CompactObjects();
}

void Engine::RunFrames(int count) {
    // The quit flag is read between frames: the frame that asks to quit is finished, and no
    // further one begins.
    for (int i = 0; i < count && !Application::quitRequested(); ++i) Step(kHeadlessFrameTime);
}

void Engine::RunStarts() {
    // Starts may create components that also start this frame.
    for (int pass = 0; pass < kMaxStartPasses && !_pendingStart.empty(); ++pass) {
        // New starts go to the emptied pending list and wait for the next pass. The batch is a
        // member so that ForgetPendingStart can clear entries while it runs.
        _startBatch.swap(_pendingStart);
        for (size_t i = 0; i < _startBatch.size(); ++i) {
            Component* component = _startBatch[i];
            if (!component) continue;
            component->_startQueued = false;
            // Disabled since it was queued: the entry is dropped, and enabling the component again
            // queues a new one.
            if (component->_startCalled || !component->_enableNotified) continue;
            // Set before the call, so a Start that turns its own component off and on does not
            // queue a second Start.
            component->_startCalled = true;
            Debug::GuardedCall([&] { component->Start(); });
        }
        _startBatch.clear();
    }
}

void Engine::CompactActive() {
    // While a hook pass walks the list by index, freed slots stay empty until the pass is over.
    if (!_activeDirty || _activeWalks > 0) return;
    _activeDirty = false;
    std::erase(_active, nullptr);
    // Slots moved, and DisableComponent finds its entry through this index.
    for (size_t i = 0; i < _active.size(); ++i) _active[i]->_activeIndex = static_cast<int>(i);
}

void Engine::CompactObjects() {
    if (!_objectsDirty) return;
    _objectsDirty = false;
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& object) { return !object; });
    // FreeGameObject finds the owning slot through this index, so it must follow each move.
    for (size_t i = 0; i < _objects.size(); ++i) _objects[i]->_registryIndex = static_cast<int>(i);
}

void Engine::SendApplicationFocus(bool focused) {
    // Updated before the hooks, so Application::isFocused already agrees with what they are told.
    detail::SetApplicationFocused(focused);
    // Passing false includes components whose Start has not run yet. The focus pass finishes
    // before the pause pass begins.
    RunActivePass(false, [focused](Component& component) { component.OnApplicationFocus(focused); });
    RunActivePass(false, [focused](Component& component) { component.OnApplicationPause(!focused); });
}

// ---- lifecycle ----

GameObject* Engine::CreateGameObject(std::string name) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    raw->_scene = _activeScene.get();
    raw->_registryIndex = static_cast<int>(_objects.size());
    _objects.push_back(std::move(object));
    // An object made during construction holds its hooks back until EndConstruction, when its
    // components and fields are in place.
    if (_constructionDepth > 0) raw->_constructing = true;
    return raw;
}

void Engine::BeginConstruction(GameObject* object) {
    object->_constructing = true;
}

void Engine::EndConstruction(const std::vector<GameObject*>& built) {
    std::vector<ObjectRef<GameObject>> objects;
    objects.reserve(built.size());
    for (GameObject* object : built) {
        // The flags are cleared for the whole group before any hook runs, so an Awake that adds a
        // component to another built object wakes it normally.
        object->_constructing = false;
        objects.emplace_back(object);
    }
    // A hook may destroy objects built with it, so each is looked at through its handle.
    for (auto& object : objects) {
        if (object && object->_activeInHierarchy && !object->_destroying) ActivateHierarchy(object.get());
    }
}

void Engine::OnComponentAttached(Component* component) {
    GameObject* object = component->_gameObject;
    // Nothing wakes on an object that is being destroyed: it would never get its OnDestroy.
    if (object->_constructing || object->_destroying || !object->_activeInHierarchy) return;
    AwakeAndEnable(component);
}

void Engine::ActivateHierarchy(GameObject* object) {
    // Only this object: children are reached by the caller's walk down the hierarchy.
    ObjectRef<GameObject> alive(object);  // a hook may destroy it at once
    // The size is read on each round because Awake may add components. Those may already be awake,
    // and a second AwakeAndEnable then changes nothing.
    for (size_t i = 0; alive && i < object->_components.size(); ++i) {
        if (!object->_activeInHierarchy) return;  // a hook deactivated it again
        AwakeAndEnable(object->_components[i].get());
    }
}

void Engine::DeactivateHierarchy(GameObject* object) {
    ObjectRef<GameObject> alive(object);  // a hook may destroy it at once
    // A hook may also activate it again (not while it is destroyed): the rest then stays enabled.
    auto reactivated = [&] { return object->_activeInHierarchy && !object->_destroying; };
    for (size_t i = 0; alive && !reactivated() && i < object->_components.size(); ++i) {
        ObjectRef<Component> component(object->_components[i].get());
        DisableComponent(component.get());
        // Stops routines on components that were already disabled too, since disabling alone lets
        // them go on. Skipped when OnDisable destroyed the component or its object was activated
        // again.
        if (component && alive && !reactivated()) _routines.StopAll(component.get());
    }
}

void Engine::AwakeAndEnable(Component* component) {
    if (component->_isTransform) return;
    ObjectRef<Component> alive(component);  // Awake may destroy it at once
    if (!component->_awakeCalled) {
        // Set before the call, so Awake runs once even if it re-enters here or throws. A disabled
        // component is woken as well; just its OnEnable waits.
        component->_awakeCalled = true;
        Debug::GuardedCall([&] { component->Awake(); });
    }
    // Checked after Awake, which may have disabled the component, deactivated its object or queued
    // its destruction.
    if (alive && component->_enabled && component->_gameObject->_activeInHierarchy &&
        !component->_destroyQueued)
        EnableComponent(component);
}

void Engine::EnableComponent(Component* component) {
    if (component->_enableNotified || component->_isTransform) return;
    // The flag and the list slot are in place before OnEnable, so a hook that disables its own
    // component finds them and undoes both.
    component->_enableNotified = true;
    component->_activeIndex = static_cast<int>(_active.size());
    _active.push_back(component);
    ObjectRef<Component> alive(component);  // OnEnable may destroy it at once
    Debug::GuardedCall([&] { component->OnEnable(); });
    // Start comes once in a component's life, so enabling it again later queues nothing.
    if (alive && !component->_startCalled) QueueStart(component);
}

void Engine::DisableComponent(Component* component) {
    if (!component->_enableNotified) return;
    // Cleared before OnDisable, so a nested call returns early and each OnEnable is paired with
    // one OnDisable.
    component->_enableNotified = false;
    if (component->_activeIndex >= 0 && component->_activeIndex < static_cast<int>(_active.size()) &&
        _active[component->_activeIndex] == component) {
        // Emptied, not erased, so that indices held by a running pass and by other components stay
        // right.
        _active[component->_activeIndex] = nullptr;
        _activeDirty = true;
    }
    component->_activeIndex = -1;
    Debug::GuardedCall([&] { component->OnDisable(); });
}

void Engine::ForgetPendingStart(Component* component) {
    if (!component->_startQueued) return;
    // Both lists hold raw pointers, and a Start may destroy a component that waits later in the
    // same batch. RunStarts skips the nulls left here.
    std::replace(_pendingStart.begin(), _pendingStart.end(), component, static_cast<Component*>(nullptr));
    std::replace(_startBatch.begin(), _startBatch.end(), component, static_cast<Component*>(nullptr));
}

void Engine::QueueStart(Component* component) {
    if (component->_startQueued) return;
    component->_startQueued = true;
    _pendingStart.push_back(component);
}

// ---- destruction ----

void Engine::Destroy(Object* object, float delay) {
    if (!object || !object->IsAlive()) return;
    if (delay > 0.0f) {
        // The due time is in scaled game time, so it stands still while the time scale is zero.
        // The handle lets the entry lapse if the object goes earlier.
        _delayedDestroys.push_back({ObjectRef<Object>(object), Time::timeAsDouble + delay});
        return;
    }
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        if (gameObject->_destroyQueued) return;
        gameObject->_destroyQueued = true;
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        if (component->_isTransform) {
            Debug::LogError("Destroying the Transform component is not allowed; destroy the game object instead.");
            return;
        }
        if (component->_destroyQueued) return;
        // A repeated Destroy stops at this flag, and AwakeAndEnable will not enable a component
        // that carries it.
        component->_destroyQueued = true;
    } else {
        Debug::LogWarning("Destroy: only game objects and components can be destroyed.");
        return;
    }
    _destroyQueue.emplace_back(object);
}

void Engine::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        DestroyGameObjectNow(gameObject);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        if (component->_isTransform) {
            Debug::LogError("Destroying the Transform component is not allowed; destroy the game object instead.");
            return;
        }
        DestroyComponentNow(component);
    }
    // Has no effect inside a hook pass; the slots are then compacted later.
    CompactActive();
}

void Engine::ProcessDestroys() {
    if (!_delayedDestroys.empty()) {
        // Moves the entries still waiting to the front, leaving the due ones as the tail. At time
        // 5, entries for 7, 4 and 5 keep 7 and release the other two, in no promised order.
        auto due = std::partition(_delayedDestroys.begin(), _delayedDestroys.end(),
                                  [](const DelayedDestroy& d) { return d.time > Time::timeAsDouble; });
        std::vector<DelayedDestroy> ready(due, _delayedDestroys.end());
        _delayedDestroys.erase(due, _delayedDestroys.end());
        // Joins the ordinary queue, so due objects are destroyed by the passes just below, in this
        // same frame.
        for (auto& entry : ready) Destroy(entry.object.get());
    }
    for (int pass = 0; pass < kMaxDestroyPasses && !_destroyQueue.empty(); ++pass) {
        std::vector<ObjectRef<Object>> batch;
        // Destroys queued by OnDestroy go into the emptied queue for the next pass; whatever is
        // left after the last pass waits for the next frame.
        batch.swap(_destroyQueue);
        for (auto& ref : batch) {
            Object* object = ref.get();
            // Already freed by an earlier entry, for example a child queued after its parent.
            if (!object) continue;
            if (auto* gameObject = dynamic_cast<GameObject*>(object)) DestroyGameObjectNow(gameObject);
            else if (auto* component = dynamic_cast<Component*>(object)) DestroyComponentNow(component);
        }
    }
}

void Engine::DestroyGameObjectNow(GameObject* object) {
    if (!object->IsAlive() || object->_destroying) return;
    // Mark the whole subtree first so hooks that run below cannot start another destroy of it.
    std::vector<GameObject*> subtree;
    // A stack replaces recursion here. Each parent enters the subtree list before its children, so
    // its hooks run first.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* at = stack.back();
        stack.pop_back();
        if (at->_destroying) continue;
        at->_destroying = true;
        subtree.push_back(at);
        for (Transform* child : at->_transform->_children) stack.push_back(child->gameObject());
    }
    // Also inactive ones: one destroyed from OnDisable while it deactivates still has enabled components.
    for (GameObject* at : subtree) DeactivateHierarchy(at);
    // A separate walk, so OnDisable has gone through the whole subtree before the first OnDestroy,
    // and no object of it is freed yet.
    for (GameObject* at : subtree) NotifyDestroyed(at);
    // Unlinked before it is freed, or the surviving parent would keep a pointer to a dead child.
    object->_transform->DetachFromParent();
    FreeGameObject(object);
}

void Engine::NotifyDestroyed(GameObject* object) {
    for (size_t i = 0; i < object->_components.size(); ++i) {
        Component* component = object->_components[i].get();
        _routines.StopAll(component);
        // A component that never woke gets no OnDestroy, which keeps the two hooks paired.
        if (component->_awakeCalled && !component->_isTransform) {
            component->_awakeCalled = false;  // OnDestroy runs once
            Debug::GuardedCall([&] { component->OnDestroy(); });
        }
        // Again, because OnDestroy itself may have started a routine.
        _routines.StopAll(component);
    }
}

void Engine::FreeGameObject(GameObject* object) {
    // Walks a copy, so the loop does not depend on the live child list while those children are
    // freed.
    auto children = object->_transform->_children;
    for (Transform* child : children) FreeGameObject(child->gameObject());
    object->_transform->_children.clear();
    for (auto& component : object->_components) {
        // Catches a component that a hook enabled again after the subtree was deactivated.
        if (component->_enableNotified) DisableComponent(component.get());
        _routines.StopAll(component.get());
        ForgetPendingStart(component.get());
    }
    int index = object->_registryIndex;
    if (index >= 0 && index < static_cast<int>(_objects.size()) && _objects[index].get() == object) {
        // This deletes the object, since the slot owns it. The slot stays null until
        // CompactObjects, so index walks keep their place.
        _objects[index].reset();
        _objectsDirty = true;
    }
}

void Engine::DestroyComponentNow(Component* component) {
    if (!component->IsAlive()) return;
    DisableComponent(component);
    _routines.StopAll(component);
    if (component->_awakeCalled) {
        component->_awakeCalled = false;
        Debug::GuardedCall([&] { component->OnDestroy(); });
    }
    _routines.StopAll(component);
    ForgetPendingStart(component);
    // Comes last: the object owns the component, so the pointer must not be used after this.
    component->_gameObject->RemoveComponent(component);
}

void Engine::DontDestroyOnLoad(Object* object) {
    GameObject* gameObject = dynamic_cast<GameObject*>(object);
    if (!gameObject) {
        if (auto* component = dynamic_cast<Component*>(object)) gameObject = component->gameObject();
    }
    if (!gameObject || !gameObject->IsAlive()) return;
    // Scenes are kept per hierarchy, so naming a child or a component keeps its root and
    // everything below it.
    Transform* root = gameObject->transform()->root();
    root->gameObject()->SetSceneRecursive(_persistentScene.get());
}

void Engine::MoveToActiveScene(GameObject* root) {
    if (!root || !root->IsAlive()) return;
    if (root->transform()->parent()) {
        Debug::LogWarning("Only root objects can move between scenes ('" + root->name() + "' has a parent).");
        return;
    }
    root->SetSceneRecursive(_activeScene.get());
}

void Engine::ReplaceActiveScene(std::unique_ptr<Scene> next) {
    // A hook may load another scene at once while this one unloads; this load finishes last, so what
    // that one loaded is unloaded as well rather than left pointing at a scene that is gone.
    for (int pass = 0; pass < kMaxNestedSceneLoads; ++pass) {
        Scene* old = _activeScene.get();
        for (size_t i = 0; i < _objects.size(); ++i) {
            GameObject* object = _objects[i].get();
            if (object && object->_scene == old && !object->_transform->parent())
                DestroyGameObjectNow(object);
        }
        // If the active scene is still the one just emptied, no hook replaced it and unloading is
        // done; otherwise the replacement is emptied next.
        if (_activeScene.get() == old) break;
    }
    // Delayed and queued destroys of those objects lapse with them.
    CompactActive();
    CompactObjects();
    next->handle = ++_nextSceneHandle;
    next->isLoaded = true;
    // Swapped in after the old objects are gone, so their OnDestroy hooks still run with the old
    // scene active.
    _activeScene = std::move(next);
}

// Shorthands for game code; like Current, they throw when no engine is running.
void Destroy(Object* object, float delay) { Engine::Current().Destroy(object, delay); }
void DestroyImmediate(Object* object) { Engine::Current().DestroyImmediate(object); }
void DontDestroyOnLoad(Object* object) { Engine::Current().DontDestroyOnLoad(object); }

}  // namespace engine
