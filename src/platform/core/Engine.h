#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/scene/Scene.h"

namespace engine {

struct EngineConfig {
    bool headless = true;
    uint64_t seed = 0;
    std::string dataDir;       // empty: SDL's per-user folder for the names below
    std::string organization;  // names of the per-user folder, given by the program
    std::string application;
    std::string contentDir;  // required: the program says where its content lives
};

enum class StartupPhase { AfterCodeLoaded, BeforeFirstScene, AfterFirstScene };

// The engine instance: owns every game object, the frame loop and the modules. One exists at a
// time; tests make a fresh one per test.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    const EngineConfig& config() const { return _config; }
    const std::string& dataDir() const { return _dataDir; }
    const std::string& contentDir() const { return _contentDir; }

    // One frame of `unscaledDeltaTime` real seconds, in the documented order.
    void Step(float unscaledDeltaTime);
    // Headless frames of 1/60 s each.
    void RunFrames(int count);
    static constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

    // Class-wide state of game classes: each registers a reset, run at every engine boot.
    static void RegisterStaticReset(std::function<void()> reset);
    // Start-up entry points, run by the runner once per run in their phase.
    static void RegisterStartup(StartupPhase phase, std::function<void()> entry);
    void RunStartup(StartupPhase phase);

    template <typename T>
    T& Module() {
        if (T* existing = FindModule<T>()) return *existing;
        auto made = std::make_unique<T>();
        T& ref = *made;
        AddModule(std::type_index(typeid(T)), std::move(made));
        return ref;
    }
    template <typename T>
    T* FindModule() const {
        for (const auto& slot : _modules) {
            if (slot.type == std::type_index(typeid(T))) return static_cast<T*>(slot.module.get());
        }
        return nullptr;
    }

    RoutineScheduler& routines() { return _routines; }

    // Objects.
    GameObject* CreateGameObject(std::string name);
    void Destroy(Object* object, float delay = 0.0f);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(Object* object);
    // Moves a root object (with its children) into the current scene, so it unloads with it.
    void MoveToActiveScene(GameObject* root);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }

    // Scenes (driven by SceneManager).
    Scene* activeScene() const { return _activeScene.get(); }
    Scene* persistentScene() const { return _persistentScene.get(); }
    // Destroys every object of the current scene at once and makes `next` current.
    void ReplaceActiveScene(std::unique_ptr<Scene> next);

    // Content building holds an object's lifecycle back until all its parts are in place.
    void BeginConstruction(GameObject* object);
    void EndConstruction(const std::vector<GameObject*>& built);

    // Window focus changes reach every component's focus and pause hooks.
    void SendApplicationFocus(bool focused);

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct ModuleSlot {
        std::type_index type;
        std::unique_ptr<EngineModule> module;
    };
    struct DelayedDestroy {
        ObjectRef<Object> object;
        double time;
    };

    void AddModule(std::type_index type, std::unique_ptr<EngineModule> module);
    template <typename F>
    void ForEachModule(F&& call) {
        for (size_t i = 0; i < _modules.size(); ++i) call(*_modules[i].module);
    }

    // Lifecycle.
    void OnComponentAttached(Component* component);
    void ActivateHierarchy(GameObject* object);
    void DeactivateHierarchy(GameObject* object);
    void AwakeAndEnable(Component* component);
    void EnableComponent(Component* component);
    void DisableComponent(Component* component);
    void QueueStart(Component* component);
    void ForgetPendingStart(Component* component);
    void RunStarts();
    // Calls `hook` on every enabled component (only started ones when `startedOnly`), guarded.
    template <typename Hook>
    void RunActivePass(bool startedOnly, Hook&& hook);
    void CompactActive();
    struct ActiveWalk {
        explicit ActiveWalk(int& depth) : depth(depth) { ++depth; }
        ~ActiveWalk() { --depth; }
        int& depth;
    };

    // Destruction.
    void DestroyGameObjectNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void NotifyDestroyed(GameObject* object);
    void FreeGameObject(GameObject* object);
    void ProcessDestroys();
    void CompactObjects();

    EngineConfig _config;
    std::string _dataDir;
    std::string _contentDir;
    std::vector<ModuleSlot> _modules;
    RoutineScheduler _routines;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _active;
    std::vector<Component*> _pendingStart;
    std::vector<Component*> _startBatch;
    std::vector<ObjectRef<Object>> _destroyQueue;
    std::vector<DelayedDestroy> _delayedDestroys;
    std::unique_ptr<Scene> _activeScene;
    std::unique_ptr<Scene> _persistentScene;
    int _nextSceneHandle = 0;
    double _fixedAccumulator = 0.0;
    bool _activeDirty = false;
    bool _objectsDirty = false;
    bool _shuttingDown = false;
    int _constructionDepth = 0;
    int _activeWalks = 0;  // hook passes walking _active by index
};

// Unity-style free functions over the current engine.
void Destroy(Object* object, float delay = 0.0f);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(Object* object);

template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    for (const auto& object : Engine::Current().objects()) {
        if (!object || !object->IsAlive()) continue;
        if (!includeInactive && !object->activeInHierarchy()) continue;
        for (const auto& component : object->components()) {
            auto* typed = dynamic_cast<T*>(component.get());
            if (typed && component->IsAlive())
                return typed;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    for (const auto& object : Engine::Current().objects()) {
        if (!object || !object->IsAlive()) continue;
        if (!includeInactive && !object->activeInHierarchy()) continue;
        for (const auto& component : object->components()) {
            auto* typed = dynamic_cast<T*>(component.get());
            if (typed && component->IsAlive())
                found.push_back(typed);
        }
    }
    return found;
}

}  // namespace engine
