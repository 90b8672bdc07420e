/*
 * Loads an animator controller from JSON and rejects content that does not hang together. The
 * codecs read each value, and those of the two lists then call back into the owning controller:
 * parameters get their ids, while layers get their events sorted, their curve targets split and
 * their state names turned into indices. Names of parameters used by states and transitions are
 * resolved last, once both lists are present. A problem is reported through LoadContext::Fail,
 * with nested scopes saying where in the document it lies. The lookups at the end search the
 * loaded lists by name or id.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"
#include "platform/core/EnumNames.h"

namespace engine {

using Controller = AnimatorController;

// Holds a default of whichever parameter type as one float: true becomes 1, false becomes 0 and a
// number stays as it is. The parameter's type may not have been read yet, so whether the value
// fits it is checked later, in OnParametersRead.
template <>
struct FieldCodec<Controller::DefaultValue> {
    static void Read(Controller::DefaultValue& out, const nlohmann::json& value, LoadContext& context) {
        if (value.is_boolean())
            out.value = value.get<bool>() ? 1.0f : 0.0f;
        else if (value.is_number())
            out.value = value.get<float>();
        else
            context.Fail("a default value: true, false or a number");
        // Tells a written "default": 0 from an absent key, which the value alone could not show.
        out.given = true;
    }
    static void Copy(Controller::DefaultValue& d, const Controller::DefaultValue& s) { d = s; }
    // A Bool default of true is written as the number 1, which reads back because the Bool check
    // accepts 0 and 1 as well.
    static nlohmann::json Write(const Controller::DefaultValue& v) { return v.value; }
};

// Read by hand: "type" names the parameter's kind here, while the generic field reader keeps that
// key for the registered class of an element.
template <>
struct FieldCodec<Controller::Parameter> {
    // Fills a local parameter and moves it into place at the end, so keys may come in whatever
    // order the document has them. A missing "name" passes here and is caught as an empty name by
    // OnParametersRead.
    static void Read(Controller::Parameter& out, const nlohmann::json& value, LoadContext& context) {
        if (!value.is_object())
            context.Fail("a parameter {\"name\": ..., \"type\": \"Bool\", \"default\": ...}");
        Controller::Parameter read;
        for (const auto& [key, item] : value.items()) {
            // Lives until the end of this pass through the loop, so a failure inside the nested
            // codecs is reported under this key.
            LoadContext::Scope scope(context, key);
            if (key == "name")
                FieldCodec<std::string>::Read(read.name, item, context);
            else if (key == "type")
                FieldCodec<Controller::ParameterType>::Read(read.type, item, context);
            else if (key == "default")
                FieldCodec<Controller::DefaultValue>::Read(read.defaultValue, item, context);
            else
                context.Fail("name, type or default (not '" + key + "')");
        }
        // Asked of the JSON, since the enum member holds some value whether or not the key was
        // there. "default" stays optional.
        if (!value.contains("type")) context.Fail("a parameter with a type: Float, Int, Bool or Trigger");
        out = std::move(read);
    }
    static void Copy(Controller::Parameter& d, const Controller::Parameter& s) { d = s; }
    // Writes "default" even if the content gave none, so after a round trip the value counts as
    // given and goes through the type checks.
    static nlohmann::json Write(const Controller::Parameter& v) {
        return {{"name", v.name},
                {"type", FieldCodec<Controller::ParameterType>::Write(v.type)},
                {"default", v.defaultValue.value}};
    }
};

template <>
struct FieldCodec<Controller::ParameterList> {
    // Needs `owner` to be set, which the controller's constructor does. The callback runs when the
    // list is complete, because the name and id checks compare its elements with each other.
    static void Read(Controller::ParameterList& out, const nlohmann::json& value, LoadContext& context) {
        FieldCodec<std::vector<Controller::Parameter>>::Read(out.items, value, context);
        out.owner->OnParametersRead(context);
    }
    // Copies the items alone. Assigning the whole struct would also take over `owner`, and the
    // next read into the copy would then call back into the source controller. The ids need no new
    // pass, as they are stored in the items.
    static void Copy(Controller::ParameterList& d, const Controller::ParameterList& s) { d.items = s.items; }
    static nlohmann::json Write(const Controller::ParameterList& v) {
        return FieldCodec<std::vector<Controller::Parameter>>::Write(v.items);
    }
};

template <>
struct FieldCodec<Controller::LayerList> {
    // Works as the parameter list does, but the callback must not touch parameters; those
    // references wait for OnAfterDeserialize.
    static void Read(Controller::LayerList& out, const nlohmann::json& value, LoadContext& context) {
        FieldCodec<std::vector<Controller::Layer>>::Read(out.items, value, context);
        out.owner->OnLayersRead(context);
    }
    // Leaves `owner` alone for the same reason as the parameter list. The resolved indices are
    // positions, not pointers, so they stay right in the copied items.
    static void Copy(Controller::LayerList& d, const Controller::LayerList& s) { d.items = s.items; }
    static nlohmann::json Write(const Controller::LayerList& v) {
        return FieldCodec<std::vector<Controller::Layer>>::Write(v.items);
    }
};

namespace {

// The variable is there so that the registration runs during static initialisation. A new
// enumerator needs an entry here and a case in TypeName.
const bool kParameterTypeNames = EnumNames::Register<Controller::ParameterType>({
    {"Float", Controller::ParameterType::Float},
    {"Int", Controller::ParameterType::Int},
    {"Bool", Controller::ParameterType::Bool},
    {"Trigger", Controller::ParameterType::Trigger},
});
const bool kConditionModeNames = EnumNames::Register<Controller::ConditionMode>({
    {"If", Controller::ConditionMode::If},
    {"IfNot", Controller::ConditionMode::IfNot},
    {"Greater", Controller::ConditionMode::Greater},
    {"Less", Controller::ConditionMode::Less},
    {"Equals", Controller::ConditionMode::Equals},
    {"NotEqual", Controller::ConditionMode::NotEqual},
});

// Gives the type's name for the error messages of CheckReferences.
const char* TypeName(Controller::ParameterType type) {
    switch (type) {
        case Controller::ParameterType::Float:
            return "Float";
        case Controller::ParameterType::Int:
            return "Int";
        case Controller::ParameterType::Bool:
            return "Bool";
        case Controller::ParameterType::Trigger:
            return "Trigger";
    }
    // Reached by a value outside the enumerators. The switch has no default case, so a compiler
    // can warn when one is left out.
    return "?";
}

}  // namespace

HM_REGISTER_AS(Controller::Condition, "AnimatorCondition", void);
HM_REGISTER_AS(Controller::Event, "AnimatorEvent", void);
HM_REGISTER_AS(Controller::Curve, "AnimatorCurve", void);
HM_REGISTER_AS(Controller::State, "AnimatorState", void);
HM_REGISTER_AS(Controller::Transition, "AnimatorTransition", void);
HM_REGISTER_AS(Controller::Layer, "AnimatorLayer", void);
HM_REGISTER_AS(AnimatorController, "AnimatorController", void);

// The parameterIndex is not listed, as it is no content: CheckReferences derives it from the name.
void Controller::Condition::DescribeFields(FieldTable<Condition>& fields) {
    fields.Field("parameter", &Condition::parameter)
        .Field("mode", &Condition::mode)
        .Field("threshold", &Condition::threshold);
}

// The keys "string", "float" and "int" differ from the member names, so renaming a member leaves
// existing content readable, while changing a key does not.
void Controller::Event::DescribeFields(FieldTable<Event>& fields) {
    fields.Field("time", &Event::time)
        .Field("function", &Event::function)
        .Field("string", &Event::stringParameter)
        .Field("float", &Event::floatParameter)
        .Field("int", &Event::intParameter);
}

// Content gives the target as one string in "field"; componentType and fieldName are split from it
// by CheckLayers and so are left out here.
void Controller::Curve::DescribeFields(FieldTable<Curve>& fields) {
    fields.Field("path", &Curve::path)
        .Field("field", &Curve::field)
        .Field("property", &Curve::property)
        .Field("keys", &Curve::keys);
}

// Both parameter names are optional. Their indices are derived in CheckReferences, where -1 stands
// for no parameter.
void Controller::State::DescribeFields(FieldTable<State>& fields) {
    fields.Field("name", &State::name)
        .Field("length", &State::length)
        .Field("loop", &State::loop)
        .Field("speed", &State::speed)
        .Field("speedParameter", &State::speedParameter)
        .Field("timeParameter", &State::timeParameter)
        .Field("events", &State::events)
        .Field("curves", &State::curves);
}

// The names in "from" and "to" are what content holds; fromIndex and toIndex are worked out by
// CheckLayers.
void Controller::Transition::DescribeFields(FieldTable<Transition>& fields) {
    fields.Field("from", &Transition::from)
        .Field("to", &Transition::to)
        .Field("conditions", &Transition::conditions)
        .Field("hasExitTime", &Transition::hasExitTime)
        .Field("exitTime", &Transition::exitTime)
        .Field("duration", &Transition::duration)
        .Field("offset", &Transition::offset)
        .Field("canTransitionToSelf", &Transition::canTransitionToSelf);
}

void Controller::Layer::DescribeFields(FieldTable<Layer>& fields) {
    fields.Field("name", &Layer::name)
        .Field("defaultState", &Layer::defaultState)
        .Field("states", &Layer::states)
        .Field("transitions", &Layer::transitions);
}

// The list codecs call back through these plain pointers, so they must be set before the first
// read and hold as long as the controller stays at this address.
AnimatorController::AnimatorController() {
    _parameters.owner = this;
    _layers.owner = this;
}

void AnimatorController::DescribeFields(FieldTable<AnimatorController>& fields) {
    fields.Field("parameters", &AnimatorController::_parameters)
        .Field("layers", &AnimatorController::_layers);
}

// Returns a controller owned by the caller. The `file` serves for messages and as the source name;
// the JSON is already parsed and nothing is opened here.
std::unique_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& document,
                                                                 const std::string& file) {
    LoadContext context(file);
    if (!document.is_object()) context.Fail("an animator controller object");
    // Relies on the registration of AnimatorController above, since the result is dereferenced
    // below.
    const TypeInfo* info = TypeRegistry::Find(std::type_index(typeid(AnimatorController)));
    auto controller = std::make_unique<AnimatorController>();
    // Set before the fields are read, because OnLayersRead fills in the context's file when it
    // finds this empty.
    controller->_sourceFile = file;
    // Fields load in declaration order (parameters, then layers); the cross checks run after both.
    TypeRegistry::ReadFields(*controller, *info, document, context);
    return controller;
}

// ---- checks ----

void AnimatorController::OnParametersRead(LoadContext& context) {
    for (size_t i = 0; i < _parameters.items.size(); ++i) {
        LoadContext::Scope item(context, i);
        Parameter& parameter = _parameters.items[i];
        if (parameter.name.empty()) {
            LoadContext::Scope scope(context, "name");
            context.Fail("a parameter name");
        }
        // Must be the function that Animator applies to names in its setters and getters, or their
        // ids would not match those stored here.
        parameter.hash = Animator::StringToHash(parameter.name);
        // Compares with the earlier parameters, so each pair is tested once and the later one of a
        // clash is reported.
        for (size_t j = 0; j < i; ++j) {
            if (_parameters.items[j].name == parameter.name) {
                LoadContext::Scope scope(context, "name");
                context.Fail("a parameter name not used before ('" + parameter.name + "' is parameter " +
                             std::to_string(j) + ")");
            }
            // Two names with one id would be indistinguishable to FindParameterByHash, which
            // returns the first match. The test for equal names comes before this one, since equal
            // names also have equal ids and deserve the plainer message.
            if (_parameters.items[j].hash == parameter.hash) {
                LoadContext::Scope scope(context, "name");
                context.Fail("a parameter name whose id differs from '" + _parameters.items[j].name + "'");
            }
        }
        const float value = parameter.defaultValue.value;
        // The scope names a key of the document, so these checks apply when that key was written.
        if (parameter.defaultValue.given) {
            LoadContext::Scope scope(context, "default");
            if (parameter.type == ParameterType::Trigger && value != 0.0f)
                context.Fail("no default for a trigger (triggers start unset)");
            if (parameter.type == ParameterType::Bool && value != 0.0f && value != 1.0f)
                context.Fail("true or false for a Bool parameter");
            // Rounding leaves whole numbers unchanged: 2.0 passes, while 2.5 rounds to 3 and
            // fails.
            if (parameter.type == ParameterType::Int && value != std::round(value))
                context.Fail("a whole number for an Int parameter");
        }
    }
}

void AnimatorController::OnLayersRead(LoadContext& context) {
    // Covers a controller read by another way than FromJson, so that SourceName still has a file
    // to fall back on.
    if (_sourceFile.empty()) _sourceFile = context.file();
    CheckLayers(context.file());
}

// Waits until all fields are loaded, since states and conditions refer to parameters by name.
void AnimatorController::OnAfterDeserialize(LoadContext& context) { CheckReferences(context.file()); }

// Checks what can be judged from the layers alone and fills in their derived data. It opens its
// own context from the file name, so it has to rebuild the whole path itself, beginning with
// "layers". Within a layer the states come first, because the default state and the transitions
// are looked up among them.
void AnimatorController::CheckLayers(const std::string& file) {
    LoadContext context(file);
    LoadContext::Scope layersScope(context, "layers");
    for (size_t l = 0; l < _layers.items.size(); ++l) {
        LoadContext::Scope layerScope(context, l);
        Layer& layer = _layers.items[l];
        // Also makes index 0 a valid default state further down.
        if (layer.states.empty()) {
            LoadContext::Scope scope(context, "states");
            context.Fail("at least one state in the layer");
        }
        for (size_t s = 0; s < layer.states.size(); ++s) {
            LoadContext::Scope statesScope(context, "states");
            LoadContext::Scope stateScope(context, s);
            State& state = layer.states[s];
            // The reserved name marks transitions that may leave from anywhere; a real state
            // called so could not be told apart in their "from".
            if (state.name.empty() || state.name == kAnyState) {
                LoadContext::Scope scope(context, "name");
                context.Fail("a state name (not empty, not \"Any State\")");
            }
            // Names must be unique within the layer, as transitions refer to states by name and
            // the lookup stops at the first match. Different layers may use the same names.
            for (size_t other = 0; other < s; ++other) {
                if (layer.states[other].name == state.name) {
                    LoadContext::Scope scope(context, "name");
                    context.Fail("a state name not used before in the layer ('" + state.name + "' is state " +
                                 std::to_string(other) + ")");
                }
            }
            // Written as a negated comparison so that NaN fails too: it compares false with
            // everything. Infinity is caught by the second test.
            if (!(state.length > 0.0f) || !std::isfinite(state.length)) {
                LoadContext::Scope scope(context, "length");
                context.Fail("a length in seconds greater than 0");
            }
            // Zero and negative speeds pass; the value just has to be finite.
            if (!std::isfinite(state.speed)) {
                LoadContext::Scope scope(context, "speed");
                context.Fail("a finite speed");
            }
            for (size_t e = 0; e < state.events.size(); ++e) {
                LoadContext::Scope eventsScope(context, "events");
                LoadContext::Scope eventScope(context, e);
                const Event& event = state.events[e];
                // Both ends are allowed, and NaN fails because neither comparison holds for it.
                if (!(event.time >= 0.0f && event.time <= 1.0f)) {
                    LoadContext::Scope scope(context, "time");
                    context.Fail("a normalised event time from 0 to 1");
                }
                if (event.function.empty()) {
                    LoadContext::Scope scope(context, "function");
                    context.Fail("the name of the method the event calls");
                }
                // An unregistered function is a warning, not a failure, so the controller still
                // loads.
                if (!AnimationEvents::IsRegistered(event.function)) {
                    Debug::LogWarning(file + ": " + context.pointer() +
                                      ": no component type registers the animation event '" + event.function +
                                      "'");
                }
            }
            // Puts events in order of time, and the stable sort keeps those at the same moment in
            // content order: A at 0.5, B at 0.2 and C at 0.5 become B, A, C. It runs after the
            // checks so that the indices in their messages match the document.
            std::stable_sort(state.events.begin(), state.events.end(),
                             [](const Event& a, const Event& b) { return a.time < b.time; });
            for (size_t c = 0; c < state.curves.size(); ++c) {
                LoadContext::Scope curvesScope(context, "curves");
                LoadContext::Scope curveScope(context, c);
                Curve& curve = state.curves[c];
                // Equal emptiness means that both are missing or both are given, and either case
                // is refused.
                if (curve.field.empty() == curve.property.empty())
                    context.Fail("a curve with either a \"field\" (\"Component.field\") or a \"property\"");
                if (curve.keys.empty()) {
                    LoadContext::Scope scope(context, "keys");
                    context.Fail("a curve with at least one key");
                }
                // What follows resolves a component field; a curve on a property has no more to
                // check here.
                if (curve.field.empty()) continue;
                LoadContext::Scope scope(context, "field");
                // Splits at the last dot, so "A.b.c" gives component "A.b" and field "c". A dot at
                // either end would leave one part empty and is refused.
                const size_t dot = curve.field.rfind('.');
                if (dot == std::string::npos || dot == 0 || dot + 1 == curve.field.size())
                    context.Fail("a float field named \"Component.field\" (not '" + curve.field + "')");
                curve.componentType = curve.field.substr(0, dot);
                curve.fieldName = curve.field.substr(dot + 1);
                // The three checks run in this order because each uses the pointer that the one
                // before has tested: the type, its field, then whether that field can be accessed
                // as a float.
                const TypeInfo* type = TypeRegistry::Find(curve.componentType);
                if (!type)
                    context.Fail("a registered component type ('" + curve.componentType + "' is unknown)");
                const FieldInfo* field = type->FindField(curve.fieldName);
                if (!field)
                    context.Fail("a field of " + curve.componentType + " (it has no '" + curve.fieldName +
                                 "')");
                if (!field->floatAccess)
                    context.Fail("a float field (" + curve.componentType + "." + curve.fieldName +
                                 " is not one)");
            }
        }

        // Gives the position of the first state with this name, or -1. An empty name finds
        // nothing, since state names are not empty by now.
        auto stateIndex = [&layer](const std::string& name) {
            for (size_t s = 0; s < layer.states.size(); ++s) {
                if (layer.states[s].name == name) return static_cast<int>(s);
            }
            return -1;
        };
        // Lists the layer's states for error messages, in the form 'Idle', 'Run'.
        auto knownStates = [&layer] {
            std::string names;
            for (const auto& state : layer.states) names += (names.empty() ? "'" : ", '") + state.name + "'";
            return names;
        };

        // The first state is the default when content names none.
        layer.defaultStateIndex = 0;
        if (!layer.defaultState.empty()) {
            layer.defaultStateIndex = stateIndex(layer.defaultState);
            if (layer.defaultStateIndex < 0) {
                LoadContext::Scope scope(context, "defaultState");
                context.Fail("a state of the layer (there is no state '" + layer.defaultState + "'; it has " +
                             knownStates() + ")");
            }
        }

        // Both tables start afresh, so checking the same layers again adds no transition twice.
        // The second one gets an entry for each state, which keeps the indexing by fromIndex below
        // in range.
        layer.anyStateTransitions.clear();
        layer.transitionsFromState.assign(layer.states.size(), {});
        for (size_t t = 0; t < layer.transitions.size(); ++t) {
            LoadContext::Scope transitionsScope(context, "transitions");
            LoadContext::Scope transitionScope(context, t);
            Transition& transition = layer.transitions[t];
            {
                LoadContext::Scope scope(context, "from");
                if (transition.from.empty()) context.Fail("a state name or \"Any State\"");
                if (transition.from == kAnyState) {
                    // The value -1 marks Any State from here on; an unknown name, which would also
                    // give -1, ends in the failure below instead.
                    transition.fromIndex = -1;
                } else {
                    transition.fromIndex = stateIndex(transition.from);
                    if (transition.fromIndex < 0)
                        context.Fail("a state of the layer or \"Any State\" (there is no state '" +
                                     transition.from + "'; it has " + knownStates() + ")");
                }
            }
            {
                LoadContext::Scope scope(context, "to");
                // "Any State" is refused as a target without a test of its own, as no state can
                // bear that name.
                transition.toIndex = stateIndex(transition.to);
                if (transition.toIndex < 0)
                    context.Fail("a state of the layer (there is no state '" + transition.to + "'; it has " +
                                 knownStates() + ")");
            }
            // Has to follow the lookup of "from", because it recognises Any State by the index. An
            // exit time is a moment within one particular source state.
            if (transition.fromIndex < 0 && transition.hasExitTime) {
                LoadContext::Scope scope(context, "hasExitTime");
                context.Fail("no exit time on an Any State transition");
            }
            // There is no upper limit, so 1.5 passes; NaN, infinity and negative values do not.
            if (!(transition.exitTime >= 0.0f) || !std::isfinite(transition.exitTime)) {
                LoadContext::Scope scope(context, "exitTime");
                context.Fail("an exit time of 0 or more");
            }
            // A duration of 0 is valid and means a change without a blend.
            if (!(transition.duration >= 0.0f) || !std::isfinite(transition.duration)) {
                LoadContext::Scope scope(context, "duration");
                context.Fail("a duration in seconds of 0 or more");
            }
            if (!(transition.offset >= 0.0f && transition.offset <= 1.0f)) {
                LoadContext::Scope scope(context, "offset");
                context.Fail("a normalised offset from 0 to 1");
            }
            if (!transition.hasExitTime && transition.conditions.empty()) {
                LoadContext::Scope scope(context, "conditions");
                context.Fail(
                    "conditions or an exit time (a transition with neither would be taken at once, always)");
            }
            // Sorts the transitions by source as indices, keeping content order within each list.
            // With Idle as state 0 and the transitions Idle to Run, Any State to Hit and Idle to
            // Jump, the entry for Idle holds 0 and 2 and the Any State list holds 1.
            if (transition.fromIndex < 0)
                layer.anyStateTransitions.push_back(static_cast<int>(t));
            else
                layer.transitionsFromState[transition.fromIndex].push_back(static_cast<int>(t));
        }
    }
}

// Turns parameter names into positions in the parameter list, so that list must not be reordered
// afterwards without running this again.
void AnimatorController::CheckReferences(const std::string& file) {
    LoadContext context(file);
    LoadContext::Scope layersScope(context, "layers");
    // Finds a parameter and insists that it is a Float. The context is captured by reference, so a
    // failure is reported under the scope that the caller has open.
    auto requireFloat = [this, &context](const std::string& name, const char* what) {
        int index = FindParameter(name);
        if (index < 0)
            context.Fail(std::string("the name of a Float parameter for the ") + what +
                         " (there is no parameter '" + name + "')");
        if (_parameters.items[index].type != ParameterType::Float)
            context.Fail(std::string("a Float parameter for the ") + what + " ('" + name + "' is " +
                         TypeName(_parameters.items[index].type) + ")");
        return index;
    };
    for (size_t l = 0; l < _layers.items.size(); ++l) {
        LoadContext::Scope layerScope(context, l);
        Layer& layer = _layers.items[l];
        for (size_t s = 0; s < layer.states.size(); ++s) {
            LoadContext::Scope statesScope(context, "states");
            LoadContext::Scope stateScope(context, s);
            State& state = layer.states[s];
            // Cleared first, so a state that names no parameter ends with -1 even if it had an
            // index before.
            state.speedParameterIndex = -1;
            state.timeParameterIndex = -1;
            if (!state.speedParameter.empty()) {
                LoadContext::Scope scope(context, "speedParameter");
                state.speedParameterIndex = requireFloat(state.speedParameter, "speed");
            }
            if (!state.timeParameter.empty()) {
                LoadContext::Scope scope(context, "timeParameter");
                state.timeParameterIndex = requireFloat(state.timeParameter, "time");
            }
        }
        for (size_t t = 0; t < layer.transitions.size(); ++t) {
            LoadContext::Scope transitionsScope(context, "transitions");
            LoadContext::Scope transitionScope(context, t);
            Transition& transition = layer.transitions[t];
            for (size_t c = 0; c < transition.conditions.size(); ++c) {
                LoadContext::Scope conditionsScope(context, "conditions");
                LoadContext::Scope conditionScope(context, c);
                Condition& condition = transition.conditions[c];
                condition.parameterIndex = FindParameter(condition.parameter);
                if (condition.parameterIndex < 0) {
                    LoadContext::Scope scope(context, "parameter");
                    context.Fail("the name of a parameter (there is no parameter '" + condition.parameter +
                                 "')");
                }
                const ParameterType type = _parameters.items[condition.parameterIndex].type;
                // Bool and Trigger go with If and IfNot, numbers with the comparisons, so the two
                // flags must agree. Greater on a Bool gives true against false and fails, as does
                // If on an Int; Less or Equals on a Float passes.
                const bool flag = type == ParameterType::Bool || type == ParameterType::Trigger;
                const bool test =
                    condition.mode == ConditionMode::If || condition.mode == ConditionMode::IfNot;
                if (flag != test) {
                    LoadContext::Scope scope(context, "mode");
                    context.Fail(std::string(flag ? "If or IfNot" : "Greater, Less, Equals or NotEqual") +
                                 " for the " + TypeName(type) + " parameter '" + condition.parameter + "'");
                }
            }
        }
    }
}

// ---- lookups ----

int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < _parameters.items.size(); ++i) {
        if (_parameters.items[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The id is what Animator::StringToHash gives for the name. OnParametersRead refuses clashing ids,
// so a match is unambiguous.
int AnimatorController::FindParameterByHash(int hash) const {
    for (size_t i = 0; i < _parameters.items.size(); ++i) {
        if (_parameters.items[i].hash == hash) return static_cast<int>(i);
    }
    return -1;
}

// Layer names are not compared during loading, so the first match counts if two layers share one.
int AnimatorController::FindLayer(const std::string& name) const {
    for (size_t i = 0; i < _layers.items.size(); ++i) {
        if (_layers.items[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(int layer, const std::string& name) const {
    // An index outside the layers gets the same answer as an unknown name, so callers can pass a
    // layer number unchecked.
    if (layer < 0 || layer >= static_cast<int>(_layers.items.size())) return -1;
    const auto& states = _layers.items[layer].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Names the controller for messages by the best source there is: its resource path, else the file
// it was read from, else its object name.
std::string AnimatorController::SourceName() const {
    std::string path = Resources::PathOf(this);
    if (!path.empty()) return path;
    return _sourceFile.empty() ? name() : _sourceFile;
}

}  // namespace engine
