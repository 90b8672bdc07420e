#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace engine {

// Plays an AnimatorController on its object: parameters, one state machine per layer, animation
// events and curves. In content: {"type": "Animator", "controller": {"asset": "Animators/Bat"},
// "updateMode": "Normal" | "UnscaledTime", "speed": 1}.
//
// Animators advance once per frame after routines, by game time (Normal) or real time
// (UnscaledTime, so they play while the game is paused), times `speed`. Within a step time moves
// up to each transition's moment, so events fire exactly once per pass through their time even
// when one frame spans several of them or several loops, and never after a transition has left
// the state. A transition with a duration blends: the current state stays current (and its
// events stop) until the blend ends, while the next state already plays and fires its events;
// no other transition is taken during a blend.
// Triggers stay set until a transition that tests them is taken, which resets them. Disabling the
// animator (or deactivating its object, as a pool does) resets it: the next enable starts from
// the default states and parameter values.
class Animator : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    static void DescribeFields(FieldTable<Animator>& fields);
    // The id of a parameter name for the calls that take one.
    static int StringToHash(const std::string& name);

    AnimatorController* controller() const { return _controller; }
    // Replaces the controller and starts it from its defaults.
    void SetController(AnimatorController* controller);
    UpdateMode updateMode() const { return _updateMode; }
    void SetUpdateMode(UpdateMode mode) { _updateMode = mode; }
    float speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // Parameters. An unknown name, or one of another type, logs a warning once and does nothing.
    void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value, &name); }
    void SetBool(int id, bool value) { SetBool(id, value, nullptr); }
    bool GetBool(const std::string& name) const { return GetBool(StringToHash(name), &name); }
    bool GetBool(int id) const { return GetBool(id, nullptr); }
    void SetFloat(const std::string& name, float value) { SetFloat(StringToHash(name), value, &name); }
    void SetFloat(int id, float value) { SetFloat(id, value, nullptr); }
    float GetFloat(const std::string& name) const { return GetFloat(StringToHash(name), &name); }
    float GetFloat(int id) const { return GetFloat(id, nullptr); }
    void SetInteger(const std::string& name, int value) { SetInteger(StringToHash(name), value, &name); }
    void SetInteger(int id, int value) { SetInteger(id, value, nullptr); }
    int GetInteger(const std::string& name) const { return GetInteger(StringToHash(name), &name); }
    int GetInteger(int id) const { return GetInteger(id, nullptr); }
    void SetTrigger(const std::string& name) { SetTriggerValue(StringToHash(name), true, &name); }
    void SetTrigger(int id) { SetTriggerValue(id, true, nullptr); }
    void ResetTrigger(const std::string& name) { SetTriggerValue(StringToHash(name), false, &name); }
    void ResetTrigger(int id) { SetTriggerValue(id, false, nullptr); }
    bool HasParameter(const std::string& name) const;

    // Jumps to a state of a layer at once (ending any blend); its events from `normalizedTime` on
    // fire as it plays. An unknown state logs a warning and changes nothing.
    void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0.0f);

    int layerCount() const;
    int GetLayerIndex(const std::string& layerName) const;
    // The state that is current; during a blend, the one being left. Empty without a controller.
    const std::string& GetCurrentStateName(int layer = 0) const;
    bool IsInState(const std::string& stateName, int layer = 0) const;
    // Normalised time of the current state; the whole part counts completed loops.
    float GetCurrentNormalizedTime(int layer = 0) const;
    // Length in seconds of the current state at speed 1.
    float GetCurrentStateLength(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    // The state a blend leads to; empty when not blending.
    const std::string& GetNextStateName(int layer = 0) const;

    // Moves the animation on by `seconds` (times `speed`). The engine calls it every frame;
    // tests and tools may call it directly.
    void Advance(float seconds);
    // Back to the controller's default states and parameter values.
    void Rebind();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct LayerRuntime {
        int state = -1;
        double time = 0.0;    // normalised, counting loops
        bool fresh = true;    // events at the current time are still due (just entered)
        int transition = -1;  // the blend under way, if any
        int next = -1;
        double nextTime = 0.0;
        bool nextFresh = true;
        double elapsed = 0.0;
        double duration = 0.0;
    };
    struct ParameterValue {
        float number = 0.0f;  // Float and Int
        bool flag = false;    // Bool and Trigger
    };
    // One curve's target, found on first use.
    struct CurveBinding {
        bool resolved = false;
        bool valid = false;
        ObjectRef<Component> component;
        const FieldInfo* field = nullptr;
        ObjectRef<GameObject> object;  // for renderer properties
    };

    using Controller = AnimatorController;

    // One curve's value this frame, blended over a transition.
    struct CurveValue {
        CurveBinding* binding;
        const Controller::Curve* curve;
        float value;
    };

    void SetBool(int id, bool value, const std::string* name);
    bool GetBool(int id, const std::string* name) const;
    void SetFloat(int id, float value, const std::string* name);
    float GetFloat(int id, const std::string* name) const;
    void SetInteger(int id, int value, const std::string* name);
    int GetInteger(int id, const std::string* name) const;
    void SetTriggerValue(int id, bool value, const std::string* name);
    int Parameter(int id, const std::string* name, Controller::ParameterType type, bool numeric) const;

    void EnsureRuntime() const;
    void BuildRuntime();
    bool StepLayer(int layer, double seconds);
    bool Conditions(const Controller::Transition& transition) const;
    double Rate(const Controller::State& state) const;
    double ExitPoint(const Controller::State& state, const Controller::Transition& transition,
                     double time) const;
    bool StartTransition(int layer, int transitionIndex);
    bool PlayRange(int layer, int state, double from, double to, bool inclusive);
    void ApplyCurves();
    void WarnOnce(const std::string& key, const std::string& message) const;
    const LayerRuntime* Runtime(int layer) const;

    AnimatorController* _controller = nullptr;
    UpdateMode _updateMode = UpdateMode::Normal;
    float _speed = 1.0f;

    mutable bool _built = false;
    bool _resetOnEnable = false;
    uint32_t _generation = 0;  // bumped by Play and by everything below: ends the step under way
    uint32_t _runId = 0;       // bumped when the animator restarts, stops or goes: ends the frame's advance
    std::vector<LayerRuntime> _layers;
    std::vector<ParameterValue> _values;
    std::vector<std::vector<std::vector<CurveBinding>>> _bindings;  // [layer][state][curve]
    std::vector<CurveValue> _curveValues;  // scratch of ApplyCurves, kept for the next frame
    mutable std::unordered_set<std::string> _warned;
    std::unordered_set<std::string> _warnedEvents;  // events without a receiver, by function
};

}  // namespace engine
