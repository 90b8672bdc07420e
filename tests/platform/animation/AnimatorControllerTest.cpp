/*
 * Checks that animator controllers load from JSON with their names resolved to indices, and that
 * bad content is refused with a precise error. One valid document serves as the base, and each bad
 * case changes a single thing in a fresh copy, so the error can have only that cause. The errors
 * must name the file, give a JSON pointer to the faulty place and say what was expected there. The
 * same is then checked for controllers loaded through Resources from the fixture content.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/assets/ContentError.h"
#include "platform/assets/Resources.h"
#include "platform/core/Component.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using json = nlohmann::json;

// A target for curves with one float field and one int field, so that both an allowed and a
// refused curve target exist on a known component.
class Dial : public Component {
public:
    float level = 0.0f;
    int notches = 0;
    static void DescribeFields(FieldTable<Dial>& fields) {
        fields.Field("level", &Dial::level).Field("notches", &Dial::notches);
    }
};
// Curves name their component as text, as in "Dial.level", so the type has to be registered before
// a controller using it can load.
HM_REGISTER(Dial);

class AnimatorControllerTest : public testing::EngineFixture {
protected:
    std::string contentDir() const override { return FixturePath("poolanim"); }

    // A controller that loads; each bad case changes one thing in it.
    static json Good() {
        // The order of the entries matters, as the tests address them by index. The first
        // transition carries a trigger test and a number test; the second has an exit time and no
        // conditions, so switching its exit time off leaves it with no way to fire.
        return json::parse(R"({"type": "AnimatorController",
          "parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Walk", "type": "Bool", "default": true},
                         {"name": "Speed", "type": "Float", "default": 1.5}, {"name": "Step", "type": "Int"}],
          "layers": [{"name": "Base", "defaultState": "Idle",
            "states": [{"name": "Idle", "loop": true, "speedParameter": "Speed",
                        "curves": [{"field": "Dial.level", "keys": [[0, 0], [1, 1]]}]},
                       {"name": "Run", "length": 0.5, "events": [{"time": 0.5, "function": "OnStep"}]}],
            "transitions": [{"from": "Idle", "to": "Run",
                             "conditions": [{"parameter": "Go", "mode": "If"},
                                            {"parameter": "Step", "mode": "Greater"}]},
                            {"from": "Run", "to": "Idle", "hasExitTime": true, "duration": 0.1}]}]})");
    }
};

TEST_F(AnimatorControllerTest, GoodControllerResolvesItsNames) {
    auto controller = AnimatorController::FromJson(Good(), "Good.json");
    const auto& layer = controller->layers().at(0);
    EXPECT_EQ(layer.defaultStateIndex, 0);
    EXPECT_EQ(layer.transitions[0].toIndex, 1);
    // Names become positions in their lists: Step is the fourth parameter and so has index 3, and
    // Speed, used by Idle, has index 2.
    EXPECT_EQ(layer.transitions[0].conditions[1].parameterIndex, 3);
    // Indexed by source state, each entry lists positions in the transitions array. Run is state 1
    // and owns only transition 1.
    EXPECT_EQ(layer.transitionsFromState[1], std::vector<int>{1});
    EXPECT_EQ(layer.states[0].speedParameterIndex, 2);
    // A bool default is kept as a number, with true stored as 1.
    EXPECT_FLOAT_EQ(controller->parameters()[1].defaultValue.value, 1.0f);
    EXPECT_EQ(controller->FindState(0, "Run"), 1);
}

TEST_F(AnimatorControllerTest, BadContentFailsNamingTheFileAndThePlace) {
    // The pointer must match exactly, while the last field is only a piece of the expected text,
    // so the rest of the wording may change freely.
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        const char* pointer;
        const char* says;
    };
    // The pointer names the value to correct, which is not always the one that was edited. Turning
    // the second transition into an Any State one is reported at its exit time, and switching that
    // exit time off is reported at its conditions.
    const std::vector<Case> cases = {
        {"transition to an unknown state", [](json& d) { d["layers"][0]["transitions"][0]["to"] = "Runn"; },
         "/layers/0/transitions/0/to", "'Runn'"},
        {"transition from an unknown state",
         [](json& d) { d["layers"][0]["transitions"][1]["from"] = "Jog"; }, "/layers/0/transitions/1/from",
         "'Jog'"},
        {"unknown default state", [](json& d) { d["layers"][0]["defaultState"] = "Sleep"; },
         "/layers/0/defaultState", "'Sleep'"},
        {"two states of one name", [](json& d) { d["layers"][0]["states"][1]["name"] = "Idle"; },
         "/layers/0/states/1/name", "'Idle'"},
        {"condition on an unknown parameter",
         [](json& d) { d["layers"][0]["transitions"][0]["conditions"][0]["parameter"] = "Gone"; },
         "/layers/0/transitions/0/conditions/0/parameter", "'Gone'"},
        {"number test on a trigger",
         [](json& d) { d["layers"][0]["transitions"][0]["conditions"][0]["mode"] = "Greater"; },
         "/layers/0/transitions/0/conditions/0/mode", "Trigger"},
        {"flag test on an int",
         [](json& d) { d["layers"][0]["transitions"][0]["conditions"][1]["mode"] = "If"; },
         "/layers/0/transitions/0/conditions/1/mode", "Int"},
        {"unknown condition mode",
         [](json& d) { d["layers"][0]["transitions"][0]["conditions"][0]["mode"] = "Iff"; },
         "/layers/0/transitions/0/conditions/0/mode", "IfNot"},
        {"Any State with an exit time",
         [](json& d) { d["layers"][0]["transitions"][1]["from"] = "Any State"; },
         "/layers/0/transitions/1/hasExitTime", "Any State"},
        {"transition with neither conditions nor exit time",
         [](json& d) { d["layers"][0]["transitions"][1]["hasExitTime"] = false; },
         "/layers/0/transitions/1/conditions", "exit time"},
        {"event past the end", [](json& d) { d["layers"][0]["states"][1]["events"][0]["time"] = 1.5; },
         "/layers/0/states/1/events/0/time", "0 to 1"},
        {"state of no length", [](json& d) { d["layers"][0]["states"][1]["length"] = 0; },
         "/layers/0/states/1/length", "greater than 0"},
        {"speed parameter of another type",
         [](json& d) { d["layers"][0]["states"][0]["speedParameter"] = "Walk"; },
         "/layers/0/states/0/speedParameter", "Bool"},
        {"curve on an unknown component",
         [](json& d) { d["layers"][0]["states"][0]["curves"][0]["field"] = "Knob.level"; },
         "/layers/0/states/0/curves/0/field", "'Knob'"},
        {"curve on a field that is not a float",
         [](json& d) { d["layers"][0]["states"][0]["curves"][0]["field"] = "Dial.notches"; },
         "/layers/0/states/0/curves/0/field", "not one"},
        {"curve keys out of order",
         [](json& d) {
             // The inner lists start with numbers, so the JSON library builds an array of arrays
             // and not an object. The second key is the one blamed, because its time 0 comes after
             // 1.
             d["layers"][0]["states"][0]["curves"][0]["keys"] = {{1, 0}, {0, 1}};
         },
         "/layers/0/states/0/curves/0/keys/1", "increasing"},
        {"parameter of an unknown type", [](json& d) { d["parameters"][1]["type"] = "Boolean"; },
         "/parameters/1/type", "Trigger"},
        {"two parameters of one name", [](json& d) { d["parameters"][1]["name"] = "Go"; },
         "/parameters/1/name", "'Go'"},
        {"unknown state field", [](json& d) { d["layers"][0]["states"][0]["looping"] = true; },
         "/layers/0/states/0/looping", "looping"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy for each case keeps one case's damage out of the next.
        json document = Good();
        c.change(document);
        try {
            AnimatorController::FromJson(document, "Animators/Broken.json");
            // Reached only when the load did not throw. ADD_FAILURE lets the remaining cases run,
            // and an exception of another type is not caught here and fails the test.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& error) {
            EXPECT_EQ(error.file(), "Animators/Broken.json");
            EXPECT_EQ(error.pointer(), c.pointer);
            EXPECT_NE(error.expected().find(c.says), std::string::npos) << error.what();
        }
    }
}

// Goes through the resource loader instead of a document in memory, to show that a content error
// passes through it with its file and pointer intact.
TEST_F(AnimatorControllerTest, BadControllerFileFailsItsLoad) {
    struct Case {
        const char* path;
        const char* pointer;
    };
    for (const Case& c :
         {Case{"Animators/Bad/UnknownState", "/layers/0/transitions/0/to"},
          Case{"Animators/Bad/NoParameters", "/layers/0/transitions/0/conditions/0/parameter"}}) {
        SCOPED_TRACE(c.path);
        try {
            Resources::Load<AnimatorController>(c.path);
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& error) {
            // Only the end of the path is compared, so the test does not depend on where the
            // fixture content lies.
            EXPECT_TRUE(error.file().ends_with(std::string(c.path) + ".json")) << error.file();
            EXPECT_EQ(error.pointer(), c.pointer);
        }
    }
    // A valid controller still loads after the two failures.
    EXPECT_NE(Resources::Load<AnimatorController>("Animators/Clock"), nullptr);
}

}  // namespace
}  // namespace engine
