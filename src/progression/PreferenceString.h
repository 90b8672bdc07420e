#pragma once

#include "progression/PreferenceValueBase.h"

namespace Hollowmere {

// A string; empty when the key is missing.
class PreferenceString : public PreferenceValueBase {
public:
    // Writes `initialValue` only when the key is missing.
    PreferenceString(std::string name, const std::string& initialValue);

    std::string Value() const;
    void SetValue(const std::string& value);
    operator std::string() const { return Value(); }
    std::string ToString() const override { return Value(); }
};

}  // namespace Hollowmere
