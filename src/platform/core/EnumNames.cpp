/*
 * Keeps one table of name and value pairs per enum type and searches it in registered order, so
 * with duplicate names or values the first entry wins. For a type without a table, parsing gives
 * nullopt, naming gives the number as text and the list of known names is empty.
 */
#include "platform/core/EnumNames.h"

#include <unordered_map>

namespace engine {
namespace {
// Built on first use, so a registration run while another source file's statics are initialised
// still finds a constructed map.
std::unordered_map<std::type_index, std::vector<std::pair<std::string, int>>>& Tables() {
    static std::unordered_map<std::type_index, std::vector<std::pair<std::string, int>>> tables;
    return tables;
}
}  // namespace

// Registering a type again replaces its whole table.
void EnumNames::Add(std::type_index type, std::vector<std::pair<std::string, int>> table) {
    Tables()[type] = std::move(table);
}

std::optional<int> EnumNames::Parse(std::type_index type, const std::string& name) {
    auto found = Tables().find(type);
    if (found == Tables().end()) return std::nullopt;
    for (const auto& [entry, value] : found->second) {
        if (entry == name) return value;
    }
    return std::nullopt;
}

std::string EnumNames::Name(std::type_index type, int value) {
    auto found = Tables().find(type);
    if (found != Tables().end()) {
        for (const auto& [entry, v] : found->second) {
            if (v == value) return entry;
        }
    }
    return std::to_string(value);
}

std::string EnumNames::Known(std::type_index type) {
    std::string known;
    auto found = Tables().find(type);
    if (found == Tables().end()) return known;
    for (const auto& [entry, value] : found->second) {
        if (!known.empty()) known += ", ";
        known += entry;
    }
    return known;
}

}  // namespace engine
