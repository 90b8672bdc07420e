#pragma once

namespace engine {

// An engine service that takes part in the frame (physics, tweens, rendering ...). Modules are
// made on first use through Engine::Module<T>() and live until the engine shuts down.
class EngineModule {
public:
    virtual ~EngineModule() = default;

    // Orders of modules that must run before or after the others (0) of a phase.
    static constexpr int kInputOrder = -1000;     // input is read before anything looks at it
    static constexpr int kAfterTweensOrder = 10;  // animators: their curves win over tweens
    static constexpr int kLastOrder = 1000;       // scene loads, drawing: after the rest of the phase

    // Lower runs first within a phase.
    virtual int Order() const { return 0; }
    virtual void PollInput() {}
    // After every FixedUpdate of one fixed step: physics queries and trigger callbacks.
    virtual void FixedStep() {}
    // After routines, before LateUpdate: tweens and animators.
    virtual void AfterRoutines() {}
    virtual void Render() {}
    // After deferred destroys: scene loads.
    virtual void FrameEnd() {}
    // Before the engine destroys every object at shutdown.
    virtual void Shutdown() {}
};

}  // namespace engine
