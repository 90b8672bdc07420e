#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace app {

// "<field path><op><value>" over the state dump, as the script's until steps use it: the path has
// dots between keys and list indices ("level.enemies", "objects.0.name"); op is one of
// = != < <= > >=. Strings compare as text, numbers as numbers (to 1e-4), booleans as true/false,
// lists and objects as the JSON written after the operator.
struct StateCondition {
    enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

    std::string path;
    Op op = Op::Equal;
    std::string value;

    // Empty for text that is not a condition.
    static std::optional<StateCondition> Parse(const std::string& text);
    // The field at `path`, or null when there is none.
    static const nlohmann::ordered_json* Find(const nlohmann::ordered_json& root, const std::string& path);

    // A missing field never matches. `actual` receives the field as JSON text ("missing" if absent).
    bool Test(const nlohmann::ordered_json& root, std::string* actual = nullptr) const;
    std::string Text() const;
};

}  // namespace app
