/*
 * Turns a typed list of enum names into an int table keyed by the enum's type, so lookups need
 * only a std::type_index and not the enum itself.
 */
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// Names of enum values for content files ("Walk" for MovingType::Walk).
class EnumNames {
public:
    // Returns true on every call, so that it can initialise a static variable and thereby run at
    // start-up.
    template <typename E>
    static bool Register(std::initializer_list<std::pair<const char*, E>> values) {
        std::vector<std::pair<std::string, int>> table;
        for (const auto& [name, value] : values) table.emplace_back(name, static_cast<int>(value));
        Add(std::type_index(typeid(E)), std::move(table));
        return true;
    }
    static std::optional<int> Parse(std::type_index type, const std::string& name);
    static std::string Name(std::type_index type, int value);
    static std::string Known(std::type_index type);

private:
    static void Add(std::type_index type, std::vector<std::pair<std::string, int>> table);
};

}  // namespace engine
