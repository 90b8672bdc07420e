#pragma once

#include "progression/PreferenceValueBase.h"

namespace Hollowmere {

// Stored as the integer 1 or 0; only 1 reads as true.
class PreferenceBool : public PreferenceValueBase {
public:
    // Writes `initialValue` only when the key is missing.
    PreferenceBool(std::string name, bool initialValue);

    bool Value() const;
    void SetValue(bool value);
    operator bool() const { return Value(); }
    // "True" or "False".
    std::string ToString() const override;
};

}  // namespace Hollowmere
