#pragma once

#include "progression/PreferenceValueBase.h"

namespace Hollowmere {

// A float; 0 when the key is missing. Its first value is given as a whole number.
class PreferenceFloat : public PreferenceValueBase {
public:
    // Writes `initialValue` (as a float) only when the key is missing.
    PreferenceFloat(std::string name, int initialValue);

    float Value() const;
    void SetValue(float value);
    operator float() const { return Value(); }
    // The shortest text that reads back as the same float, with a '.' and no digit grouping:
    // "3", "0.1", "1E+20", "NaN", "Infinity".
    std::string ToString() const override;
    static std::string Format(float value);
};

}  // namespace Hollowmere
