/*
 * Blends colours and converts them to and from hex text, mapping channels between 0..1 floats and
 * 0..255 bytes.
 */
#include "platform/core/Color.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

Color Color::Lerp(const Color& from, const Color& to, float t) {
    // Clamped, so a t outside 0..1 gives an end colour and never overshoots.
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

bool Color::TryParseHtml(const std::string& text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    unsigned values[4] = {0, 0, 0, 255};
    // Reads one hex pair per channel: "#FF8000" gives 255, 128, 0, and alpha keeps its preset 255.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned value = 0;
        for (int k = 0; k < 2; ++k) {
            char c = text[1 + i * 2 + k];
            value <<= 4;
            if (c >= '0' && c <= '9') value |= c - '0';
            else if (c >= 'a' && c <= 'f') value |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') value |= c - 'A' + 10;
            else return false;
        }
        values[i] = value;
    }
    // Written after all digits have parsed, so a failed parse leaves out untouched.
    out = {values[0] / 255.0f, values[1] / 255.0f, values[2] / 255.0f, values[3] / 255.0f};
    return true;
}

std::string Color::ToHtml() const {
    // Clamps before rounding, so each channel fits two digits: 0.5 becomes 128, or "80".
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b), byte(a));
}

}  // namespace engine
