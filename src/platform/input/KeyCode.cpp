/*
 * Converts key codes to text and back through a name table that is handed to EnumNames during
 * static initialisation. Parsing tries the table directly, aliases included, and then compares
 * canonical names without regard to case. Naming and listing use canonical names only. Static
 * initialisers in other source files cannot count on the table being filled yet.
 */
#include "platform/input/KeyCode.h"

#include <algorithm>
#include <cctype>
#include <typeindex>

#include "platform/core/EnumNames.h"

namespace engine {
namespace {

// Canonical names first: EnumNames answers a value with the first name registered for it.
// clang-format off
const bool g_registered = EnumNames::Register<KeyCode>({
    {"None", KeyCode::None},
    {"A", KeyCode::A}, {"B", KeyCode::B}, {"C", KeyCode::C}, {"D", KeyCode::D}, {"E", KeyCode::E},
    {"F", KeyCode::F}, {"G", KeyCode::G}, {"H", KeyCode::H}, {"I", KeyCode::I}, {"J", KeyCode::J},
    {"K", KeyCode::K}, {"L", KeyCode::L}, {"M", KeyCode::M}, {"N", KeyCode::N}, {"O", KeyCode::O},
    {"P", KeyCode::P}, {"Q", KeyCode::Q}, {"R", KeyCode::R}, {"S", KeyCode::S}, {"T", KeyCode::T},
    {"U", KeyCode::U}, {"V", KeyCode::V}, {"W", KeyCode::W}, {"X", KeyCode::X}, {"Y", KeyCode::Y},
    {"Z", KeyCode::Z},
    {"Alpha0", KeyCode::Alpha0}, {"Alpha1", KeyCode::Alpha1}, {"Alpha2", KeyCode::Alpha2},
    {"Alpha3", KeyCode::Alpha3}, {"Alpha4", KeyCode::Alpha4}, {"Alpha5", KeyCode::Alpha5},
    {"Alpha6", KeyCode::Alpha6}, {"Alpha7", KeyCode::Alpha7}, {"Alpha8", KeyCode::Alpha8},
    {"Alpha9", KeyCode::Alpha9},
    {"UpArrow", KeyCode::UpArrow}, {"DownArrow", KeyCode::DownArrow}, {"LeftArrow", KeyCode::LeftArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"Space", KeyCode::Space}, {"Return", KeyCode::Return}, {"Escape", KeyCode::Escape},
    {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab}, {"Backquote", KeyCode::Backquote},
    {"Minus", KeyCode::Minus}, {"Equals", KeyCode::Equals}, {"Comma", KeyCode::Comma},
    {"Period", KeyCode::Period}, {"Slash", KeyCode::Slash},
    {"LeftShift", KeyCode::LeftShift}, {"RightShift", KeyCode::RightShift},
    {"LeftControl", KeyCode::LeftControl}, {"RightControl", KeyCode::RightControl},
    {"LeftAlt", KeyCode::LeftAlt}, {"RightAlt", KeyCode::RightAlt},
    {"F1", KeyCode::F1}, {"F2", KeyCode::F2}, {"F3", KeyCode::F3}, {"F4", KeyCode::F4},
    {"F5", KeyCode::F5}, {"F6", KeyCode::F6}, {"F7", KeyCode::F7}, {"F8", KeyCode::F8},
    {"F9", KeyCode::F9}, {"F10", KeyCode::F10}, {"F11", KeyCode::F11}, {"F12", KeyCode::F12},
    {"Mouse0", KeyCode::Mouse0}, {"Mouse1", KeyCode::Mouse1}, {"Mouse2", KeyCode::Mouse2},
    // Aliases.
    {"BackQuote", KeyCode::Backquote}, {"Tilde", KeyCode::Backquote}, {"Enter", KeyCode::Return},
    {"Esc", KeyCode::Escape}, {"Up", KeyCode::UpArrow}, {"Down", KeyCode::DownArrow},
    {"Left", KeyCode::LeftArrow}, {"Right", KeyCode::RightArrow},
    {"0", KeyCode::Alpha0}, {"1", KeyCode::Alpha1}, {"2", KeyCode::Alpha2}, {"3", KeyCode::Alpha3},
    {"4", KeyCode::Alpha4}, {"5", KeyCode::Alpha5}, {"6", KeyCode::Alpha6}, {"7", KeyCode::Alpha7},
    {"8", KeyCode::Alpha8}, {"9", KeyCode::Alpha9},
});
// clang-format on

std::string Lower(std::string text) {
    // Taken as unsigned char because std::tolower is undefined for negative values, which a plain
    // char can hold. It works byte by byte, which is enough for the ASCII names in the table.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

std::optional<KeyCode> ParseKeyCode(const std::string& name) {
    const std::type_index type(typeid(KeyCode));
    if (auto exact = EnumNames::Parse(type, name)) {
        // The table knows "None", but it is not a usable key, so it is refused just like an
        // unknown name.
        if (*exact == static_cast<int>(KeyCode::None)) return std::nullopt;
        return static_cast<KeyCode>(*exact);
    }
    // The second try ignores case: "SPACE" and "space" both match "Space". EnumNames gives one
    // name per value, so aliases are not compared here and have to be found by the lookup above.
    const std::string wanted = Lower(name);
    // Counts upwards without gaps, so each value below Count needs a registered name to be found.
    // The first match wins.
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
        if (Lower(EnumNames::Name(type, i)) == wanted) return static_cast<KeyCode>(i);
    }
    return std::nullopt;
}

// An alias does not survive the round trip: "Tilde" parses to Backquote and comes back as
// "Backquote".
std::string KeyCodeName(KeyCode key) {
    return EnumNames::Name(std::type_index(typeid(KeyCode)), static_cast<int>(key));
}

std::string KnownKeyCodeNames() {
    std::string known;
    // Starts at 1 and stops before Count, the same range that ParseKeyCode searches, so each name
    // listed here can also be parsed.
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
        // The separator goes before each name but the first, which leaves no comma at the end.
        if (!known.empty()) known += ", ";
        known += KeyCodeName(static_cast<KeyCode>(i));
    }
    return known;
}

}  // namespace engine
