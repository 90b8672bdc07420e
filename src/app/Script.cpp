/*
 * Turns a JSON list into ScriptStep values and refuses the whole list at the first bad step. Load
 * reads the file and calls Parse, which hands each entry to ParseStep; that finds the one action
 * in the table of shapes, refuses stray keys, then checks the argument by kind. Refusals are
 * ScriptErrors built from the inside out: Fail names the step, Load adds the file.
 */
#include "app/Script.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace app {
namespace {

using Json = nlohmann::json;
using Kind = ScriptStep::Kind;

// An action key, the kind it stands for, and the further keys a step with that action may carry.
struct StepShape {
    const char* action;
    Kind kind;
    std::set<std::string> options;
};

// A new action needs a row here, a case in ParseStep and handling in ScriptPlayer; the error texts
// pick up the row by themselves.
const std::vector<StepShape>& Shapes() {
    static const std::vector<StepShape> shapes = {
        {"wait", Kind::Wait, {}},       {"frames", Kind::Frames, {}},
        {"axis", Kind::Axis, {"for"}},  {"key", Kind::Key, {}},
        {"tap", Kind::Tap, {}},         {"click", Kind::Click, {}},
        {"console", Kind::Console, {}}, {"until", Kind::Until, {"timeout"}},
        {"dump", Kind::Dump, {}},       {"screenshot", Kind::Screenshot, {}},
        {"quit", Kind::Quit, {}}};
    return shapes;
}

std::string ActionList() {
    std::string list;
    for (const StepShape& shape : Shapes())
        list += std::string(list.empty() ? "" : ", ") + "\"" + shape.action + "\"";
    return list;
}

// Relies on step.index and step.text being set, since Label() builds the message from them.
[[noreturn]] void Fail(const ScriptStep& step, const std::string& expected) {
    throw ScriptError(step.Label() + ": " + expected);
}

double Seconds(const ScriptStep& step, const Json& value, const std::string& key) {
    // The type is tested first because get<double>() on a non-number throws the JSON library's own
    // error, not a ScriptError.
    if (!value.is_number() || value.get<double>() < 0.0 || !std::isfinite(value.get<double>()))
        Fail(step, "\"" + key + "\" expects a number of seconds, 0 or more");
    return value.get<double>();
}

int WholeNumber(const ScriptStep& step, const Json& value, const std::string& key, int low, int high) {
    // Accepts 3 and 3.0 but not 3.5.
    const bool whole = value.is_number_integer() ||
                       (value.is_number_float() && value.get<double>() == std::floor(value.get<double>()));
    // The range is compared as doubles before the cast, so a huge value such as 1e300 is refused
    // and never reaches the int conversion.
    if (!whole || value.get<double>() < low || value.get<double>() > high)
        Fail(step, "\"" + key + "\" expects a whole number from " + std::to_string(low) + " to " +
                       std::to_string(high));
    return static_cast<int>(value.get<double>());
}

std::string Text(const ScriptStep& step, const Json& value, const std::string& key, const std::string& what) {
    if (!value.is_string() || value.get<std::string>().empty()) Fail(step, "\"" + key + "\" expects " + what);
    return value.get<std::string>();
}

ScriptStep ParseStep(const Json& value, int index) {
    ScriptStep step;
    step.index = index;
    // Set before the first check so that Fail can quote the step. Json keeps keys sorted, so
    // {"until": "a=1", "timeout": 5} is quoted with timeout first.
    step.text = value.dump();
    if (!value.is_object()) Fail(step, "expected an object with one action (" + ActionList() + ")");

    const StepShape* shape = nullptr;
    for (const StepShape& candidate : Shapes()) {
        if (!value.contains(candidate.action)) continue;
        // The loop goes on after a match to catch a second action: {"wait": 1, "tap": "Play"} is
        // refused, naming both.
        if (shape)
            Fail(step,
                 std::string("has two actions, \"") + shape->action + "\" and \"" + candidate.action + "\"");
        shape = &candidate;
    }
    if (!shape) Fail(step, "expected one action: " + ActionList());
    // An option is valid only with its own action, so "timeout" on a wait step is refused rather
    // than ignored.
    for (const auto& [key, ignored] : value.items()) {
        if (key != shape->action && !shape->options.count(key))
            Fail(step, "unknown key \"" + key + "\" for a \"" + shape->action + "\" step");
    }

    step.kind = shape->kind;
    const Json& argument = value.at(shape->action);
    switch (step.kind) {
        case Kind::Wait:
            step.seconds = Seconds(step, argument, "wait");
            break;
        case Kind::Frames:
            step.count = WholeNumber(step, argument, "frames", 0, 100000000);
            break;
        case Kind::Axis:
            if (!argument.is_array() || argument.size() != 2 || !argument[0].is_number() ||
                !argument[1].is_number())
                Fail(step, "\"axis\" expects [horizontal, vertical], two numbers from -1 to 1");
            step.horizontal = argument[0].get<float>();
            step.vertical = argument[1].get<float>();
            // Each direction is tested by itself, so [1, 1] is allowed although its length exceeds
            // 1.
            if (std::fabs(step.horizontal) > 1.0f || std::fabs(step.vertical) > 1.0f)
                Fail(step, "\"axis\" expects [horizontal, vertical], two numbers from -1 to 1");
            // -1 marks an axis that stays set after the step; a "for" of 0 is different, as the
            // axis is released again at once.
            step.seconds = value.contains("for") ? Seconds(step, value.at("for"), "for") : -1.0;
            break;
        case Kind::Key: {
            const std::string name =
                Text(step, argument, "key", "a key name such as \"Backquote\", \"Space\" or \"A\"");
            auto key = engine::ParseKeyCode(name);
            if (!key) Fail(step, "unknown key \"" + name + "\"; known keys: " + engine::KnownKeyCodeNames());
            step.key = *key;
            break;
        }
        case Kind::Tap:
            step.argument = Text(step, argument, "tap", "the name of a button's object");
            break;
        case Kind::Click:
            if (!argument.is_array() || argument.size() != 2 || !argument[0].is_number() ||
                !argument[1].is_number() || argument[0].get<double>() < 0 || argument[1].get<double>() < 0)
                Fail(step, "\"click\" expects [x, y], screen pixels from the bottom-left corner (y up)");
            step.x = argument[0].get<float>();
            step.y = argument[1].get<float>();
            break;
        case Kind::Console:
            step.argument = Text(step, argument, "console", "a console command line such as \"abi 0-1\"");
            break;
        case Kind::Until: {
            const std::string text = Text(step, argument, "until", "a condition such as \"scene=Level_1_2\"");
            // Parsed now so that a malformed condition stops the script at load time, not when the
            // step is reached.
            auto condition = StateCondition::Parse(text);
            if (!condition)
                Fail(step,
                     "\"until\" expects \"<field path><op><value>\" with op one of = != < <= > >=, "
                     "such as \"scene=Level_1_2\"");
            step.condition = *condition;
            step.seconds = value.contains("timeout") ? Seconds(step, value.at("timeout"), "timeout")
                                                     : Script::kDefaultUntilTimeout;
            break;
        }
        case Kind::Dump:
            step.argument = Text(step, argument, "dump", "a file name");
            break;
        case Kind::Screenshot:
            step.argument = Text(step, argument, "screenshot", "a PNG file name");
            break;
        case Kind::Quit:
            // An exit status keeps 8 bits on POSIX systems, so 256 would arrive as 0 and look like
            // success.
            step.count = WholeNumber(step, argument, "quit", 0, 255);
            break;
    }
    return step;
}

}  // namespace

std::string ScriptStep::Label() const {
    return "step " + std::to_string(index) + " " + text;
}

std::vector<ScriptStep> Script::Parse(const nlohmann::json& document) {
    if (!document.is_array())
        throw ScriptError("expected a list of steps, such as [{\"wait\": 1}, {\"quit\": 0}]");
    std::vector<ScriptStep> steps;
    // Indexes count from 0, so "step 2" in a message is the third entry.
    for (size_t i = 0; i < document.size(); ++i) steps.push_back(ParseStep(document[i], static_cast<int>(i)));
    return steps;
}

std::vector<ScriptStep> Script::Load(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw ScriptError(file + ": cannot be read");
    Json document;
    try {
        document = Json::parse(in);
    } catch (const Json::parse_error& e) {
        throw ScriptError(file + ": not valid JSON (" + e.what() + ")");
    }
    try {
        return Parse(document);
    } catch (const ScriptError& e) {
        // Parse knows only the step, so the file is put in front: run.json: step 0 {"wait":-1}:
        // "wait" expects a number of seconds, 0 or more.
        throw ScriptError(file + ": " + e.what());
    }
}

}  // namespace app
