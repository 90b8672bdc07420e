/*
 * Holds a colour as four float channels, with named constants, blending and hex text conversion.
 * Channels are not clamped on construction; Lerp limits its factor, and ToHtml limits the
 * channels.
 */
#pragma once

#include <string>

namespace engine {

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }

    static Color Lerp(const Color& from, const Color& to, float t);
    // "#RRGGBB" or "#RRGGBBAA"; returns false on anything else.
    static bool TryParseHtml(const std::string& text, Color& out);
    std::string ToHtml() const;

    // Compares the floats exactly: 0.5 written by ToHtml and parsed again is 128/255, which no
    // longer equals 0.5.
    bool operator==(const Color&) const = default;
};

}  // namespace engine
