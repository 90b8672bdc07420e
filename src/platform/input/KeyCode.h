#pragma once

#include <optional>
#include <string>

namespace engine {

// Keys and mouse buttons by position on a US keyboard (physical keys, whatever the layout).
// Content and scripts name them as below ("A", "Alpha1", "Backquote", "Space", "Mouse0" ...).
// clang-format off
enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Space, Return, Escape, Backspace, Tab, Backquote, Minus, Equals, Comma, Period, Slash,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Mouse0, Mouse1, Mouse2,  // left, right, middle
    Count
};
// clang-format on

// "Backquote" -> KeyCode::Backquote. Exact names first, then the same name in any letter case,
// then a few aliases ("Enter", "Up", "Tilde", "1" ...). Empty for an unknown name.
std::optional<KeyCode> ParseKeyCode(const std::string& name);
std::string KeyCodeName(KeyCode key);
// Every key name, comma separated (for error messages).
std::string KnownKeyCodeNames();

}  // namespace engine
