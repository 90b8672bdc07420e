#pragma once

namespace engine {

// An engine service that takes part in the frame (physics, tweens, rendering ...). Modules are
// made on first use through Engine::Module<T>() and live until the engine shuts down.
class EngineModule {
public:
    virtual ~EngineModule() = default;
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
