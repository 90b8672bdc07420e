#pragma once

#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/StateCondition.h"
#include "platform/input/KeyCode.h"

namespace app {

// One step of a run script.
struct ScriptStep {
    enum class Kind { Wait, Frames, Axis, Key, Tap, Click, Console, Until, Dump, Screenshot, Quit };

    Kind kind = Kind::Wait;
    int index = 0;
    std::string text;      // the step as written, for messages
    double seconds = 0.0;  // wait; axis "for" (negative: no limit); until "timeout"
    int count = 0;         // frames; quit status
    float horizontal = 0.0f, vertical = 0.0f;
    float x = 0.0f, y = 0.0f;  // click: screen pixels from the bottom-left corner, y up
    engine::KeyCode key = engine::KeyCode::None;
    std::string argument;  // tap object name, console line, dump or screenshot file
    StateCondition condition;

    // "step 2 {"wait":1}".
    std::string Label() const;
};

// A script that cannot run: names the step and what was expected.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A JSON list of steps, checked as a whole before anything runs.
class Script {
public:
    static constexpr double kDefaultUntilTimeout = 30.0;

    static std::vector<ScriptStep> Parse(const nlohmann::json& document);
    // Throws ScriptError naming the file as well.
    static std::vector<ScriptStep> Load(const std::string& file);
};

}  // namespace app
