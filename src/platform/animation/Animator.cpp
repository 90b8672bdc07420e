/*
 * Plays the state machines of a controller, one per layer, and writes the resulting curve values
 * to components and renderer properties. Once a frame the module advances each enabled animator:
 * every layer is stepped, firing events and taking transitions, and then the curves of all layers
 * are sampled together. Events can call back into the animator, so two counters tell a running
 * step that its data was replaced: _generation changes with a new state or a rebuild, _runId only
 * when the whole animator is stopped or rebuilt. Times of states are normalised and keep counting
 * past 1, so 2.25 is a quarter into the third loop.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimatedProperties.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineModule.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace engine {
namespace {

// Steps of one layer within one frame: transitions taken plus the time between them. More than
// this means instant transitions that keep taking each other.
constexpr int kMaxStepsPerFrame = 16;
// Loops of one state whose events one frame may fire; a longer frame skips the oldest.
constexpr double kMaxLoopsPerFrame = 64.0;

const bool kUpdateModeNames = EnumNames::Register<Animator::UpdateMode>({
    {"Normal", Animator::UpdateMode::Normal},
    {"UnscaledTime", Animator::UpdateMode::UnscaledTime},
});

// Every enabled animator, advanced after routines in the order they were enabled.
class AnimatorModule : public EngineModule {
public:
    int Order() const override { return kAfterTweensOrder; }

    void Add(Animator* animator) { _animators.emplace_back(animator); }
    void Remove(Animator* animator) {
        // The entry is emptied, not erased, since an event fired inside AfterRoutines may disable
        // an animator while the list is being walked by index.
        for (auto& entry : _animators) {
            if (entry.get() == animator) entry.reset();
        }
        _dirty = true;
    }

    void AfterRoutines() override {
        // The count is fixed before the walk, so an animator enabled by an event during it waits
        // until the next frame. Access by index stays valid when that addition makes the vector
        // grow.
        const size_t count = _animators.size();
        for (size_t i = 0; i < count; ++i) {
            Animator* animator = _animators[i].get();
            if (!animator || !animator->isActiveAndEnabled()) continue;
            const float delta = animator->updateMode() == Animator::UpdateMode::UnscaledTime
                                    ? Time::unscaledDeltaTime
                                    : Time::deltaTime;
            animator->Advance(delta);
        }
        if (_dirty) {
            _dirty = false;
            // Compacting waits until the walk is over, because erasing earlier would shift entries
            // and skip some animators.
            std::erase_if(_animators, [](const ObjectRef<Animator>& entry) { return !entry; });
        }
    }

private:
    std::vector<ObjectRef<Animator>> _animators;
    bool _dirty = false;
};

// Turns a running time into a place on the curves: 2.25 becomes 0.25 for a looping state and 1 for
// one that holds its end.
double SampleTime(const AnimatorController::State& state, double time) {
    if (state.loop) return time - std::floor(time);
    return std::clamp(time, 0.0, 1.0);
}

}  // namespace

HM_REGISTER(Animator);

void Animator::DescribeFields(FieldTable<Animator>& fields) {
    fields.Field("controller", &Animator::_controller)
        .Field("updateMode", &Animator::_updateMode)
        .Field("speed", &Animator::_speed);
}

int Animator::StringToHash(const std::string& name) {
    // FNV-1a over the bytes of the name. The result is cast to a signed int, so valid ids can be
    // negative and a sign test cannot tell whether an id is set.
    uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

// ---- lifecycle ----

void Animator::Awake() {
    EnsureRuntime();
}

void Animator::OnEnable() {
    // An enable that follows a disable starts over from the default states and parameter values.
    // The rebuild comes before joining the module, so the first step sees the new state.
    if (_resetOnEnable) {
        _resetOnEnable = false;
        Rebind();
    }
    Engine::Current().Module<AnimatorModule>().Add(this);
}

void Animator::OnDisable() {
    // Raising both counters makes a step that is under way further up the call stack return
    // without touching the layers again.
    ++_generation;
    ++_runId;
    _resetOnEnable = true;
    if (auto* module = Engine::Current().FindModule<AnimatorModule>()) module->Remove(this);
}

void Animator::OnDestroy() {
    ++_generation;
    ++_runId;
}

void Animator::SetController(AnimatorController* controller) {
    _controller = controller;
    // A new controller may have other faults, so messages already given are allowed once more.
    _warned.clear();
    BuildRuntime();
}

void Animator::Rebind() {
    BuildRuntime();
}

void Animator::EnsureRuntime() const {
    // Parameters and states may be asked for before Awake has run, even through const methods, so
    // the runtime is built on demand.
    if (!_built) const_cast<Animator*>(this)->BuildRuntime();
}

void Animator::BuildRuntime() {
    ++_generation;
    ++_runId;
    // Set even when there is no controller, so that later queries do not rebuild each time;
    // SetController builds again itself.
    _built = true;
    _layers.clear();
    _values.clear();
    _bindings.clear();
    if (!_controller) return;
    for (const auto& parameter : _controller->parameters()) {
        ParameterValue value;
        // Float and Int share the number field, while Bool and Trigger use the flag. A default
        // value given for a trigger is not read.
        if (parameter.type == Controller::ParameterType::Float ||
            parameter.type == Controller::ParameterType::Int)
            value.number = parameter.defaultValue.value;
        else if (parameter.type == Controller::ParameterType::Bool)
            value.flag = parameter.defaultValue.value != 0.0f;
        // One value per parameter in the controller's order, since conditions and states address
        // _values by parameter index.
        _values.push_back(value);
    }
    for (const auto& layer : _controller->layers()) {
        LayerRuntime runtime;
        // A layer without states is marked with -1, which stepping, curves and the state getters
        // check before indexing.
        runtime.state = layer.states.empty() ? -1 : layer.defaultStateIndex;
        _layers.push_back(runtime);
        auto& states = _bindings.emplace_back();
        // One empty binding per curve, addressed as layer, state, curve; the target is looked up
        // when the curve is first applied.
        for (const auto& state : layer.states) states.emplace_back(state.curves.size());
    }
}

// ---- parameters ----

void Animator::WarnOnce(const std::string& key, const std::string& message) const {
    // The insertion doubles as the test: only the first message with a key is logged, so a call
    // repeated every frame does not flood the log.
    if (_warned.insert(key).second) Debug::LogWarning(message);
}

// Turns an id into an index for _values, or -1 after a single warning, which callers treat as a
// write to drop or a neutral value to return. The name serves the message only. With numeric set
// the type must match exactly; without it a Trigger also passes as a Bool, which is how GetBool
// can read a trigger.
int Animator::Parameter(int id, const std::string* name, Controller::ParameterType type, bool numeric) const {
    EnsureRuntime();
    auto label = [&] { return name ? "'" + *name + "'" : "with id " + std::to_string(id); };
    if (!_controller) {
        WarnOnce("controller", "Animator on '" + gameObject()->name() + "' has no controller; parameter " +
                                   label() + " is ignored.");
        return -1;
    }
    const int index = _controller->FindParameterByHash(id);
    if (index < 0) {
        WarnOnce("missing:" + std::to_string(id), "Animator on '" + gameObject()->name() + "': parameter " +
                                                      label() + " does not exist in " +
                                                      _controller->SourceName() + ".");
        return -1;
    }
    const auto actual = _controller->parameters()[index].type;
    const bool fits = numeric ? actual == type
                              : (actual == type || (type == Controller::ParameterType::Bool &&
                                                    actual == Controller::ParameterType::Trigger));
    if (!fits) {
        WarnOnce("type:" + std::to_string(id),
                 "Animator on '" + gameObject()->name() + "': parameter " + label() + " is of another type.");
        return -1;
    }
    return index;
}

void Animator::SetBool(int id, bool value, const std::string* name) {
    int index = Parameter(id, name, Controller::ParameterType::Bool, true);
    if (index >= 0) _values[index].flag = value;
}

bool Animator::GetBool(int id, const std::string* name) const {
    int index = Parameter(id, name, Controller::ParameterType::Bool, false);
    return index >= 0 && _values[index].flag;
}

void Animator::SetFloat(int id, float value, const std::string* name) {
    int index = Parameter(id, name, Controller::ParameterType::Float, true);
    if (index >= 0) _values[index].number = value;
}

float Animator::GetFloat(int id, const std::string* name) const {
    int index = Parameter(id, name, Controller::ParameterType::Float, true);
    return index >= 0 ? _values[index].number : 0.0f;
}

void Animator::SetInteger(int id, int value, const std::string* name) {
    int index = Parameter(id, name, Controller::ParameterType::Int, true);
    // Integers are held as float, exact up to 16777216; 16777217 would come back as 16777216.
    if (index >= 0) _values[index].number = static_cast<float>(value);
}

int Animator::GetInteger(int id, const std::string* name) const {
    int index = Parameter(id, name, Controller::ParameterType::Int, true);
    return index >= 0 ? static_cast<int>(_values[index].number) : 0;
}

void Animator::SetTriggerValue(int id, bool value, const std::string* name) {
    int index = Parameter(id, name, Controller::ParameterType::Trigger, true);
    // A raised trigger stays raised over frames until a transition that has it among its
    // conditions starts, or until it is set to false here.
    if (index >= 0) _values[index].flag = value;
}

bool Animator::HasParameter(const std::string& name) const {
    return _controller && _controller->FindParameter(name) >= 0;
}

// ---- states ----

const Animator::LayerRuntime* Animator::Runtime(int layer) const {
    EnsureRuntime();
    // Null for a layer out of range lets the getters answer with an empty name, 0 or false.
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) return nullptr;
    return &_layers[layer];
}

int Animator::layerCount() const {
    EnsureRuntime();
    return static_cast<int>(_layers.size());
}

int Animator::GetLayerIndex(const std::string& layerName) const {
    return _controller ? _controller->FindLayer(layerName) : -1;
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string kNone;
    const LayerRuntime* runtime = Runtime(layer);
    if (!runtime || runtime->state < 0) return kNone;
    return _controller->layers()[layer].states[runtime->state].name;
}

bool Animator::IsInState(const std::string& stateName, int layer) const {
    const LayerRuntime* runtime = Runtime(layer);
    return runtime && runtime->state >= 0 &&
           _controller->layers()[layer].states[runtime->state].name == stateName;
}

float Animator::GetCurrentNormalizedTime(int layer) const {
    const LayerRuntime* runtime = Runtime(layer);
    // Not wrapped to the loop: a caller wanting the place within the loop has to take the
    // fraction.
    return runtime ? static_cast<float>(runtime->time) : 0.0f;
}

float Animator::GetCurrentStateLength(int layer) const {
    const LayerRuntime* runtime = Runtime(layer);
    if (!runtime || runtime->state < 0) return 0.0f;
    return _controller->layers()[layer].states[runtime->state].length;
}

bool Animator::IsInTransition(int layer) const {
    const LayerRuntime* runtime = Runtime(layer);
    return runtime && runtime->transition >= 0;
}

const std::string& Animator::GetNextStateName(int layer) const {
    static const std::string kNone;
    const LayerRuntime* runtime = Runtime(layer);
    if (!runtime || runtime->transition < 0) return kNone;
    // next holds a valid state index whenever transition is not negative, because StartTransition
    // sets both together.
    return _controller->layers()[layer].states[runtime->next].name;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    EnsureRuntime();
    if (!_controller || layer < 0 || layer >= static_cast<int>(_layers.size())) {
        Debug::LogWarning("Animator.Play: '" + gameObject()->name() + "' has no layer " +
                          std::to_string(layer) + " to play '" + stateName + "' in.");
        return;
    }
    const int state = _controller->FindState(layer, stateName);
    if (state < 0) {
        Debug::LogWarning("Animator.Play: state '" + stateName + "' could not be found in layer " +
                          std::to_string(layer) + " of " + _controller->SourceName() + ".");
        return;
    }
    ++_generation;  // an event that called Play ends the step that fired it
    LayerRuntime& runtime = _layers[layer];
    // Replacing the whole record also drops a blend in progress; parameters, raised triggers
    // included, keep their values.
    runtime = LayerRuntime{};
    runtime.state = state;
    runtime.time = std::max(0.0f, normalizedTime);
    // Marks the start time as not yet played, so an event lying exactly on it fires in the next
    // step.
    runtime.fresh = true;
}

// ---- stepping ----

void Animator::Advance(float seconds) {
    EnsureRuntime();
    if (!_controller || _layers.empty()) return;
    // Negative time or speed counts as 0, so states never run backwards: 0.02 seconds at speed 1.5
    // gives a step of 0.03, at speed -1 a step of 0.
    const double step = static_cast<double>(std::max(seconds, 0.0f)) * std::max(_speed, 0.0f);
    ObjectRef<Animator> self(this);
    // Compared with _runId and not _generation, since Play raises only the latter and the
    // remaining layers should still be stepped after it.
    const uint32_t run = _runId;
    for (size_t layer = 0; layer < _layers.size(); ++layer) {
        StepLayer(static_cast<int>(layer), step);
        // An event may have stopped, restarted or destroyed the animator; Play only ends its layer's step.
        if (!self || _runId != run) return;
    }
    // Applied after all layers have stepped, so the values written reflect states and parameters
    // changed by this frame's events.
    ApplyCurves();
}

double Animator::Rate(const Controller::State& state) const {
    // Normalised time per second: a state of length 0.5 at speed 2 has rate 4, so a frame of 0.25
    // seconds covers one whole loop.
    double rate = state.speed / state.length;
    if (state.speedParameterIndex >= 0) rate *= _values[state.speedParameterIndex].number;
    // A negative speed or parameter stops the state instead of reversing it, which keeps the time
    // ranges for events running forwards.
    return std::max(rate, 0.0);
}

bool Animator::Conditions(const Controller::Transition& transition) const {
    // All conditions have to hold; a transition without any is always allowed and depends on its
    // exit time alone.
    for (const auto& condition : transition.conditions) {
        const ParameterValue& value = _values[condition.parameterIndex];
        bool holds = false;
        switch (condition.mode) {
            case Controller::ConditionMode::If:
                holds = value.flag;
                break;
            case Controller::ConditionMode::IfNot:
                holds = !value.flag;
                break;
            case Controller::ConditionMode::Greater:
                holds = value.number > condition.threshold;
                break;
            case Controller::ConditionMode::Less:
                holds = value.number < condition.threshold;
                break;
            case Controller::ConditionMode::Equals:
                // An exact comparison: it suits Int parameters, whereas a computed Float may miss
                // the threshold by a rounding error.
                holds = value.number == condition.threshold;
                break;
            case Controller::ConditionMode::NotEqual:
                holds = value.number != condition.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// The earliest normalised time, not before `time`, at which the transition's exit time allows it.
// A looping state with an exit time below 1 allows it from that fraction of every loop on; any
// other exit time is a point on the state's whole time line, allowing it from there on.
double Animator::ExitPoint(const Controller::State& state, const Controller::Transition& transition,
                           double time) const {
    const double exit = transition.exitTime;
    if (state.loop && exit < 1.0) {
        // With an exit time of 0.75, time 2.25 gives 2.75, still ahead in this loop; time 2.9 has
        // passed that point and gives 2.9, so the transition is allowed at once.
        const double point = std::floor(time) + exit;
        return point >= time ? point : time;
    }
    return std::max(exit, time);
}

bool Animator::StartTransition(int layer, int transitionIndex) {
    const auto& transition = _controller->layers()[layer].transitions[transitionIndex];
    // Triggers are used up when the transition starts, not when it ends. Values are shared by all
    // layers, so a layer stepped later in the same frame no longer sees the trigger.
    for (const auto& condition : transition.conditions) {
        if (_controller->parameters()[condition.parameterIndex].type == Controller::ParameterType::Trigger)
            _values[condition.parameterIndex].flag = false;
    }
    LayerRuntime& runtime = _layers[layer];
    // Without a duration the switch is immediate and no blend is set up. The new state starts at
    // the transition's offset, with events on that exact moment still due.
    if (transition.duration <= 0.0f) {
        runtime.state = transition.toIndex;
        runtime.time = transition.offset;
        runtime.fresh = true;
        runtime.transition = -1;
        return true;
    }
    // The state being left stays current during the blend; the next one runs beside it with its
    // own time until StepLayer lets it take over.
    runtime.transition = transitionIndex;
    runtime.next = transition.toIndex;
    runtime.nextTime = transition.offset;
    runtime.nextFresh = true;
    runtime.elapsed = 0.0;
    runtime.duration = transition.duration;
    return true;
}

// Fires the events of a state whose time lies in (from, to], or [from, to] when `inclusive`.
// False when an event stopped or restarted this state machine (or destroyed the animator).
bool Animator::PlayRange(int layer, int stateIndex, double from, double to, bool inclusive) {
    const auto& state = _controller->layers()[layer].states[stateIndex];
    // A time driven by a parameter can move back; such a range fires nothing.
    if (state.events.empty() || to < from) return true;
    ObjectRef<Animator> self(this);
    // Handlers may call Play, disable or destroy this animator; a changed generation is how the
    // loops below notice.
    const uint32_t generation = _generation;
    auto fire = [&](const Controller::Event& event) {
        AnimationEvents::Arguments arguments{event.stringParameter, event.floatParameter, event.intParameter};
        int calls = 0;
        // A call that failed is counted as -1, so that it is not reported below as an event
        // without a receiver.
        if (!Debug::GuardedCall(
                [&] { calls = AnimationEvents::Dispatch(*gameObject(), event.function, arguments); }))
            calls = -1;
        // Has to come before anything that reads a member, because the handler may have destroyed
        // this animator.
        if (!self) return false;
        // Looked up before any text is built: an event nobody receives may fire every frame.
        if (calls == 0 && !_warnedEvents.contains(event.function)) {
            _warnedEvents.insert(event.function);
            Debug::LogWarning("Animation event '" + event.function + "' of state '" + state.name + "' in " +
                              _controller->SourceName() + " has no receiver on '" + gameObject()->name() +
                              "'.");
        }
        return _generation == generation;
    };
    // Leaving out the lower end keeps an event on a frame boundary from firing twice: at 0.5 it
    // fires in the step from 0.4 to 0.5 and not in the one from 0.5 to 0.6.
    auto due = [&](double at) { return (inclusive ? at >= from : at > from) && at <= to; };
    // Time runs on past 1 here as well, so an event of a state that does not loop is passed only
    // once.
    if (!state.loop) {
        for (const auto& event : state.events) {
            if (due(event.time) && !fire(event)) return false;
        }
        return true;
    }
    // Each loop touched by the range is checked: from 1.8 to 3.1 an event at 0.5 has the moments
    // 1.5, 2.5 and 3.5, of which only 2.5 is due.
    double firstLoop = std::floor(from);
    const double lastLoop = std::floor(to);
    // A jump from 0 to 100 starts at loop 36, which bounds the work after a very long frame.
    if (lastLoop - firstLoop > kMaxLoopsPerFrame) firstLoop = lastLoop - kMaxLoopsPerFrame;
    for (double loop = firstLoop; loop <= lastLoop; loop += 1.0) {
        for (const auto& event : state.events) {
            if (due(loop + event.time) && !fire(event)) return false;
        }
    }
    return true;
}

// Cuts the frame's seconds into pieces at the moments of transitions. Each pass either advances a
// blend or runs the current state up to its next transition, and what is left of the time goes to
// the following pass. False means that an event ended the step, after which the layer must not be
// touched.
bool Animator::StepLayer(int layer, double seconds) {
    ObjectRef<Animator> self(this);
    const uint32_t generation = _generation;
    auto stillRunning = [&] { return self && _generation == generation; };
    const auto& definition = _controller->layers()[layer];
    double remaining = seconds;

    for (int step = 0; step < kMaxStepsPerFrame; ++step) {
        LayerRuntime& runtime = _layers[layer];
        if (runtime.state < 0) return true;
        const auto& state = definition.states[runtime.state];

        if (runtime.transition >= 0) {
            // Blending: the state being left keeps its time but fires nothing more.
            const double span = std::min(remaining, std::max(runtime.duration - runtime.elapsed, 0.0));
            const auto& next = definition.states[runtime.next];
            // A state driven by a parameter takes its time straight from the value, and the
            // seconds passed do not matter.
            if (state.timeParameterIndex >= 0)
                runtime.time = _values[state.timeParameterIndex].number;
            else
                runtime.time += span * Rate(state);
            const double from = runtime.nextTime;
            const double to = next.timeParameterIndex >= 0 ? _values[next.timeParameterIndex].number
                                                           : from + span * Rate(next);
            const bool inclusive = runtime.nextFresh;
            runtime.nextFresh = false;
            // Times are stored before the events fire: handlers that query the animator see the
            // new position, and a state set by Play is not overwritten afterwards.
            runtime.nextTime = to;
            runtime.elapsed += span;
            remaining -= span;
            const int nextState = runtime.next;
            if (!PlayRange(layer, nextState, from, to, inclusive) || !stillRunning()) return false;
            LayerRuntime& after = _layers[layer];
            // The small tolerance absorbs rounding in the summed spans. A blend that is still
            // unfinished has used up the frame's time, so the step ends here.
            if (after.elapsed + 1e-9 < after.duration) return true;
            after.state = after.next;
            after.time = after.nextTime;
            // The events at the start of this state were already played during the blend.
            after.fresh = false;
            after.transition = -1;
            after.next = -1;
            // With 0.05 seconds of blend left in a frame of 0.1, the other 0.05 go to the state
            // that has just taken over.
            continue;
        }

        const double rate = Rate(state);
        const double from = runtime.time;
        const bool drivenTime = state.timeParameterIndex >= 0;
        // Where the state would stand at the end of the frame if no transition cut it short.
        const double end = drivenTime ? _values[state.timeParameterIndex].number : from + remaining * rate;

        // The transition to take within this step: Any State ones first, then the state's own in
        // their order; of those, the one whose moment comes first.
        int chosen = -1;
        double moment = end;
        for (int index : definition.anyStateTransitions) {
            const auto& transition = definition.transitions[index];
            // Without this check an Any State transition whose condition stays true would restart
            // its own target state again and again.
            if (transition.toIndex == runtime.state && !transition.canTransitionToSelf) continue;
            if (Conditions(transition)) {
                chosen = index;
                // Any State transitions are taken at the start of the piece without regard to an
                // exit time, so the first one whose conditions hold ends the search.
                moment = from;
                break;
            }
        }
        if (chosen < 0) {
            for (int index : definition.transitionsFromState[runtime.state]) {
                const auto& transition = definition.transitions[index];
                if (!Conditions(transition)) continue;
                const double at = transition.hasExitTime ? ExitPoint(state, transition, from) : from;
                // A driven time may have moved back, leaving end below from; the larger of the two
                // still admits a transition due right now. The strict comparison keeps the earlier
                // one in the list on a tie. From 0.4 to 0.9, exit times 0.8 and 0.5 give the
                // second transition, at 0.5.
                if (at <= std::max(end, from) && (chosen < 0 || at < moment)) {
                    chosen = index;
                    moment = at;
                }
            }
        }

        const double target = chosen >= 0 ? moment : end;
        // Read and cleared before the events play, so the start moment is included in exactly one
        // range.
        const bool inclusive = runtime.fresh;
        runtime.fresh = false;
        runtime.time = target;
        double used = remaining;
        // Only the seconds needed to reach the transition are spent: at rate 2, going from 0.4 to
        // 0.5 takes 0.05. A driven or standing state spends none and leaves the whole rest to what
        // follows.
        if (chosen >= 0) used = (!drivenTime && rate > 0.0) ? (target - from) / rate : 0.0;
        remaining = std::max(remaining - used, 0.0);
        // A state just entered is played even over an empty range, since an event at its very
        // start would otherwise be lost when a transition leaves it at once.
        if ((target > from || inclusive) && !PlayRange(layer, runtime.state, from, target, inclusive))
            return false;
        if (!stillRunning()) return false;
        if (chosen < 0) return true;
        // Comes after the events up to this moment, so the state being left fires everything it
        // reached and a handler's Play can still prevent the transition.
        StartTransition(layer, chosen);
    }
    // The rest of the frame's time is dropped and the layer goes on from its present state in the
    // next frame. The key is shared by the layers, so one message covers them all.
    WarnOnce("steps", "Animator on '" + gameObject()->name() + "' took " + std::to_string(kMaxStepsPerFrame) +
                          " transitions in one frame in layer '" + definition.name + "' of " +
                          _controller->SourceName() + "; do instant transitions keep taking each other?");
    return true;
}

// ---- curves ----

void Animator::ApplyCurves() {
    using Value = CurveValue;
    std::vector<Value>& values = _curveValues;
    // The buffer is a member that is cleared and refilled, so its memory is reused from frame to
    // frame.
    values.clear();
    auto resolve = [this](CurveBinding& binding, const Controller::Curve& curve) {
        // A found target is reused for as long as it lives. A failed lookup is remembered too,
        // which spares searching each frame; only a target that has since gone is looked up anew.
        if (binding.resolved && binding.valid && (binding.component || binding.object)) return binding.valid;
        if (binding.resolved && !binding.valid) return false;
        binding = CurveBinding{};
        binding.resolved = true;
        GameObject* target = gameObject();
        if (!curve.path.empty()) {
            Transform* child = transform()->Find(curve.path);
            if (!child) {
                WarnOnce("path:" + curve.path, "Animator on '" + gameObject()->name() + "': no child '" +
                                                   curve.path + "' for a curve of " +
                                                   _controller->SourceName() + ".");
                return false;
            }
            target = child->gameObject();
        }
        // A curve naming a renderer property needs just the object, as the installed writer does
        // the rest; otherwise a component with a field that can be accessed as float must be
        // found.
        if (!curve.property.empty()) {
            binding.object = target;
            binding.valid = true;
            return true;
        }
        const TypeInfo* type = TypeRegistry::Find(curve.componentType);
        const FieldInfo* field = type ? type->FindField(curve.fieldName) : nullptr;
        Component* component =
            field && field->floatAccess ? TypeRegistry::FindComponent(*target, *type) : nullptr;
        if (component) {
            binding.component = component;
            binding.field = field;
            binding.valid = true;
            return true;
        }
        WarnOnce("field:" + curve.field, "Animator on '" + gameObject()->name() + "': '" + target->name() +
                                             "' has no " + curve.componentType + " for the curve of " +
                                             curve.field + " in " + _controller->SourceName() + ".");
        return false;
    };
    auto same = [](const Value& a, const CurveBinding& b, const Controller::Curve& curve) {
        // Bindings belong to a state, so two states animating one thing hold separate ones. They
        // are matched by what they point at: the same field of the same component, or the same
        // property name on the same object.
        if (a.binding->field) return a.binding->field == b.field && a.binding->component == b.component;
        return !b.field && a.binding->object == b.object && a.curve->property == curve.property;
    };

    for (size_t layer = 0; layer < _layers.size(); ++layer) {
        const LayerRuntime& runtime = _layers[layer];
        if (runtime.state < 0) continue;
        const auto& states = _controller->layers()[layer].states;
        // Marks where this layer's values begin, so that a blend mixes only with the state it is
        // leaving and not with values of lower layers.
        const size_t first = values.size();
        const auto& current = states[runtime.state];
        for (size_t c = 0; c < current.curves.size(); ++c) {
            CurveBinding& binding = _bindings[layer][runtime.state][c];
            if (!resolve(binding, current.curves[c])) continue;
            values.push_back(
                {&binding, &current.curves[c],
                 current.curves[c].keys.Evaluate(static_cast<float>(SampleTime(current, runtime.time)))});
        }
        if (runtime.transition < 0) continue;
        // The share of the next state: a quarter of the way through the blend, 2 from the state
        // being left and 6 from the next one give 3.
        const double weight =
            runtime.duration > 0.0 ? std::clamp(runtime.elapsed / runtime.duration, 0.0, 1.0) : 1.0;
        const auto& next = states[runtime.next];
        for (size_t c = 0; c < next.curves.size(); ++c) {
            CurveBinding& binding = _bindings[layer][runtime.next][c];
            if (!resolve(binding, next.curves[c])) continue;
            const float value =
                next.curves[c].keys.Evaluate(static_cast<float>(SampleTime(next, runtime.nextTime)));
            auto match = std::find_if(values.begin() + static_cast<std::ptrdiff_t>(first), values.end(),
                                      [&](const Value& v) { return same(v, binding, next.curves[c]); });
            if (match != values.end()) {
                match->value = static_cast<float>(match->value + (value - match->value) * weight);
            } else {
                // A curve found only in the next state applies in full from the beginning of the
                // blend, and one found only in the state being left keeps its own value until the
                // blend ends.
                values.push_back({&binding, &next.curves[c], value});
            }
        }
    }
    // Values are written in layer order, so where two layers animate the same target the later
    // layer wins.
    for (const Value& value : values) {
        if (value.binding->field) {
            Component* component = value.binding->component.get();
            if (!component) {
                value.binding->resolved = false;  // look for it again next frame
                continue;
            }
            // The accessor may give no address for this component, in which case the value is
            // dropped.
            if (float* target = value.binding->field->floatAccess(*component)) *target = value.value;
        } else if (GameObject* object = value.binding->object.get()) {
            AnimatedProperties::Write(*object, value.curve->property, value.value);
        } else {
            value.binding->resolved = false;
        }
    }
}

}  // namespace engine
