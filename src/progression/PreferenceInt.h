#pragma once

#include <cstdint>

#include "progression/PreferenceValueBase.h"

namespace Hollowmere {

// A 32-bit integer; 0 when the key is missing.
class PreferenceInt : public PreferenceValueBase {
public:
    // Writes `initialValue` only when the key is missing.
    PreferenceInt(std::string name, int32_t initialValue);

    int32_t Value() const;
    void SetValue(int32_t value);
    operator int32_t() const { return Value(); }
    std::string ToString() const override;
};

}  // namespace Hollowmere
