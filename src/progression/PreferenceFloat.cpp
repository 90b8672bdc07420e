/*
 * Keeps a float setting in the preferences store and turns floats into text that does not depend
 * on the locale.
 */
#include "progression/PreferenceFloat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/prefs/Prefs.h"

namespace Hollowmere {

PreferenceFloat::PreferenceFloat(std::string name, int initialValue) : PreferenceValueBase(std::move(name)) {
    if (!HasKey()) SetValue(static_cast<float>(initialValue));
}

float PreferenceFloat::Value() const {
    return engine::Prefs::GetFloat(PrefsName(), 0.0f);
}

void PreferenceFloat::SetValue(float value) {
    engine::Prefs::SetFloat(PrefsName(), value);
}

std::string PreferenceFloat::ToString() const {
    return Format(Value());
}

std::string PreferenceFloat::Format(float value) {
    // to_chars would spell these values "nan" and "inf", so they are named before it runs.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char text[32];
    const auto result = std::to_chars(text, text + sizeof(text), value);
    std::string formatted(text, result.ptr);
    // to_chars writes a small 'e': 1.5e-7f comes out as "1.5e-07" and leaves as "1.5E-07".
    std::replace(formatted.begin(), formatted.end(), 'e', 'E');
    return formatted;
}

}  // namespace Hollowmere
