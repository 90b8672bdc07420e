#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/assets/DataAsset.h"
#include "platform/assets/TypeRegistry.h"

namespace engine {

// A state machine for Animator components, authored as a data asset
// (content/resources/Animators/<name>.json):
//
// {"type": "AnimatorController",
//  "parameters": [{"name": "Walk", "type": "Bool"}, {"name": "Fire1Speed", "type": "Float", "default": 1},
//                 {"name": "Hurt", "type": "Trigger"}],
//  "layers": [{"name": "Base", "defaultState": "Idle",
//    "states": [{"name": "Idle", "length": 1, "loop": true},
//               {"name": "Fire 1", "length": 0.5, "speedParameter": "Fire1Speed",
//                "events": [{"time": 0.4, "function": "OnFire", "string": "Weapon_MushroomHat"}],
//                "curves": [{"field": "MaterialVFXEffect._value", "keys": [[0, 0], [1, 1]]},
//                           {"path": "Model", "property": "_Glow", "keys": [[0, 1], [1, 0]]}]}],
//    "transitions": [{"from": "Any State", "to": "Hurt", "conditions": [{"parameter": "Hurt", "mode":
//    "If"}]},
//                    {"from": "Fire 1", "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration":
//                    0.1}]}]}
//
// Times of events and curve keys are normalised (0 = start of the state, 1 = its end). A state's
// length is in seconds at speed 1; transition durations are in seconds (0: instant); offset is the
// normalised time the destination starts at. An exit time below 1 on a looping state means that
// fraction of every loop; any other exit time is a point on the state's whole time line (2: after
// two passes). From its exit time on, a transition is taken as soon as its conditions hold;
// without an exit time, as soon as they hold. Any State transitions have conditions only. Names (states, parameters, curve targets) are checked when the
// asset loads, and a bad one fails the load naming the file and the place in it.
class AnimatorController : public DataAsset {
public:
    enum class ParameterType { Float, Int, Bool, Trigger };
    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
    static constexpr const char* kAnyState = "Any State";

    // A parameter default: true/false or a number.
    struct DefaultValue {
        float value = 0.0f;
        bool given = false;
    };

    struct Parameter : Serializable {
        std::string name;
        ParameterType type = ParameterType::Float;
        DefaultValue defaultValue;
        int hash = 0;  // Animator::StringToHash(name)
    };

    struct Condition : Serializable {
        std::string parameter;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0.0f;
        int parameterIndex = -1;
        static void DescribeFields(FieldTable<Condition>& fields);
    };

    // Calls `function` (see AnimationEvents) when the state's time passes `time`.
    struct Event : Serializable {
        float time = 0.0f;
        std::string function;
        std::string stringParameter;
        float floatParameter = 0.0f;
        int intParameter = 0;
        static void DescribeFields(FieldTable<Event>& fields);
    };

    // Drives one float from the state's normalised time: a registered float field of a
    // component ("field": "Type.member") or a renderer property ("property": "_Name"), on the
    // animator's object or on the child at `path` ("Model/Body").
    struct Curve : Serializable {
        std::string path;
        std::string field;
        std::string property;
        AnimationCurve keys;
        std::string componentType;  // "field" split at its last dot
        std::string fieldName;
        static void DescribeFields(FieldTable<Curve>& fields);
    };

    struct State : Serializable {
        std::string name;
        float length = 1.0f;
        bool loop = false;
        float speed = 1.0f;
        std::string speedParameter;  // a Float parameter multiplying the speed
        std::string timeParameter;   // a Float parameter that sets the normalised time instead
        std::vector<Event> events;   // ordered by time once loaded
        std::vector<Curve> curves;
        int speedParameterIndex = -1;
        int timeParameterIndex = -1;
        static void DescribeFields(FieldTable<State>& fields);
    };

    struct Transition : Serializable {
        std::string from;  // a state name or "Any State"
        std::string to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        float duration = 0.0f;
        float offset = 0.0f;
        bool canTransitionToSelf = false;  // Any State transitions only
        int fromIndex = -1;                // -1 for Any State
        int toIndex = -1;
        static void DescribeFields(FieldTable<Transition>& fields);
    };

    struct Layer : Serializable {
        std::string name;
        std::string defaultState;  // empty: the first state
        std::vector<State> states;
        std::vector<Transition> transitions;
        int defaultStateIndex = 0;
        std::vector<int> anyStateTransitions;                // indices into transitions, in order
        std::vector<std::vector<int>> transitionsFromState;  // per state
        static void DescribeFields(FieldTable<Layer>& fields);
    };

    // The two lists carry a back pointer so that reading either can check names against the other.
    struct ParameterList {
        std::vector<Parameter> items;
        AnimatorController* owner = nullptr;
    };
    struct LayerList {
        std::vector<Layer> items;
        AnimatorController* owner = nullptr;
    };

    AnimatorController();
    static void DescribeFields(FieldTable<AnimatorController>& fields);

    // A controller from a JSON document outside the resources (tests, tools); `file` names it in
    // errors. Throws ContentError as a load would.
    static std::unique_ptr<AnimatorController> FromJson(const nlohmann::json& document,
                                                        const std::string& file);

    const std::vector<Parameter>& parameters() const { return _parameters.items; }
    const std::vector<Layer>& layers() const { return _layers.items; }
    int FindParameter(const std::string& name) const;
    int FindParameterByHash(int hash) const;
    int FindLayer(const std::string& name) const;
    int FindState(int layer, const std::string& name) const;
    // Where the controller came from, for messages.
    std::string SourceName() const;

    // Used by the codecs of the two lists.
    void OnParametersRead(LoadContext& context);
    void OnLayersRead(LoadContext& context);
    // Transitions and conditions are checked against the states and parameters once both are in.
    void OnAfterDeserialize(LoadContext& context) override;

private:
    void CheckLayers(const std::string& file);
    void CheckReferences(const std::string& file);

    ParameterList _parameters;
    LayerList _layers;
    std::string _sourceFile;
};

}  // namespace engine
