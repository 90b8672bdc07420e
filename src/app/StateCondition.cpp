/*
 * Splits a condition such as "level.enemies<=3" into path, operator and value, and tests it
 * against a JSON state dump. Parse does the splitting; Test follows the path with Find and then
 * compares by the JSON type of the field it reached, not by what the value looks like. Numbers and
 * strings are reduced to -1, 0 or 1, which Holds matches with the operator. Booleans, lists,
 * objects and null know only equal and not equal, so an ordering operator on them is false.
 */
#include "app/StateCondition.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace app {
namespace {

struct OpName {
    const char* text;
    StateCondition::Op op;
};
// Two-character operators first, so that "<=" is not read as "<".
constexpr OpName kOps[] = {{"!=", StateCondition::Op::NotEqual},     {"<=", StateCondition::Op::LessEqual},
                           {">=", StateCondition::Op::GreaterEqual}, {"=", StateCondition::Op::Equal},
                           {"<", StateCondition::Op::Less},          {">", StateCondition::Op::Greater}};

std::string Trim(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) return "";
    const auto end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

// Succeeds only when from_chars uses up the whole text, so "3x" and " 3" are not numbers. The
// decimal point is a dot whatever the locale.
std::optional<double> Number(const std::string& text) {
    double value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [at, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || at != end || text.empty()) return std::nullopt;
    return value;
}

// The tolerance is absolute and applies to each operator: 3.00005 against 3 compares as 0, so "<="
// and "=" hold while ">" does not.
int Compare(double a, double b) {
    if (std::fabs(a - b) <= 1e-4) return 0;
    return a < b ? -1 : 1;
}

bool Holds(StateCondition::Op op, int comparison) {
    switch (op) {
        case StateCondition::Op::Equal:
            return comparison == 0;
        case StateCondition::Op::NotEqual:
            return comparison != 0;
        case StateCondition::Op::Less:
            return comparison < 0;
        case StateCondition::Op::LessEqual:
            return comparison <= 0;
        case StateCondition::Op::Greater:
            return comparison > 0;
        case StateCondition::Op::GreaterEqual:
            return comparison >= 0;
    }
    return false;
}

}  // namespace

std::optional<StateCondition> StateCondition::Parse(const std::string& text) {
    // The leftmost operator splits the text, and later ones stay in the value: "a=b<c" gives path
    // "a" and value "b<c".
    for (size_t at = 0; at < text.size(); ++at) {
        for (const OpName& op : kOps) {
            const std::string symbol = op.text;
            if (text.compare(at, symbol.size(), symbol) != 0) continue;
            StateCondition condition;
            condition.path = Trim(text.substr(0, at));
            condition.op = op.op;
            condition.value = Trim(text.substr(at + symbol.size()));
            // Only the path is required. An empty value is kept, so "name=" holds for a string
            // field that is empty.
            if (condition.path.empty()) return std::nullopt;
            return condition;
        }
    }
    return std::nullopt;
}

const nlohmann::ordered_json* StateCondition::Find(const nlohmann::ordered_json& root,
                                                   const std::string& path) {
    const nlohmann::ordered_json* at = &root;
    size_t start = 0;
    // The bound includes path.size(), so an empty path or a trailing dot still looks up one empty
    // key instead of being ignored.
    while (start <= path.size()) {
        const size_t dot = path.find('.', start);
        const std::string key =
            path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (at->is_object()) {
            auto it = at->find(key);
            if (it == at->end()) return nullptr;
            at = &*it;
        } else if (at->is_array()) {
            // A list key must be a whole number inside the list: "1.5", "-1" and an index equal to
            // the size give null. The range is checked before the cast, which would be undefined
            // for a double too large for size_t.
            auto index = Number(key);
            if (!index || *index < 0 || *index != std::floor(*index) ||
                *index >= static_cast<double>(at->size()))
                return nullptr;
            at = &(*at)[static_cast<size_t>(*index)];
        } else {
            return nullptr;
        }
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return at;
}

bool StateCondition::Test(const nlohmann::ordered_json& root, std::string* actual) const {
    const nlohmann::ordered_json* field = Find(root, path);
    // Filled before the first return, so the caller learns the field's content whatever the
    // result.
    if (actual) *actual = field ? field->dump() : "missing";
    if (!field) return false;
    if (field->is_number()) {
        auto wanted = Number(value);
        // Text that is no number differs from every number, so only "!=" holds.
        if (!wanted) return op == Op::NotEqual;
        return Holds(op, Compare(field->get<double>(), *wanted));
    }
    if (field->is_string()) {
        const std::string& text = field->get_ref<const std::string&>();
        // Strings are ordered character by character, so "10" comes before "9".
        return Holds(op, text.compare(value) < 0 ? -1 : (text == value ? 0 : 1));
    }
    if (field->is_boolean()) {
        if (value != "true" && value != "false") return op == Op::NotEqual;
        const bool equal = field->get<bool>() == (value == "true");
        return op == Op::Equal ? equal : op == Op::NotEqual ? !equal : false;
    }
    // Lists, objects and null: as JSON.
    nlohmann::ordered_json wanted = nlohmann::ordered_json::parse(value, nullptr, false);
    // With exceptions turned off, a value that is not valid JSON comes back as discarded and
    // counts as different from the field.
    if (wanted.is_discarded()) return op == Op::NotEqual;
    bool equal = wanted == *field;
    // Exact equality would reject lists of rounded numbers, so lists of equal length get a second
    // try with the tolerance of Compare: [1, 2] matches [1.00005, 2]. This goes one level deep;
    // lists inside lists must be exactly equal.
    if (!equal && wanted.is_array() && field->is_array() && wanted.size() == field->size()) {
        equal = true;
        for (size_t i = 0; i < wanted.size() && equal; ++i) {
            equal = wanted[i].is_number() && (*field)[i].is_number()
                        ? Compare(wanted[i].get<double>(), (*field)[i].get<double>()) == 0
                        : wanted[i] == (*field)[i];
        }
    }
    return op == Op::Equal ? equal : op == Op::NotEqual ? !equal : false;
}

std::string StateCondition::Text() const {
    for (const OpName& name : kOps) {
        if (name.op == op) return path + name.text + value;
    }
    return path;
}

}  // namespace app
