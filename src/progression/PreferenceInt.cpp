/*
 * Keeps a whole-number setting in the preferences store under one key.
 */
#include "progression/PreferenceInt.h"

#include "platform/prefs/Prefs.h"

namespace Hollowmere {

PreferenceInt::PreferenceInt(std::string name, int32_t initialValue) : PreferenceValueBase(std::move(name)) {
    // The base is built first, so the key name is ready when HasKey asks for it.
    if (!HasKey()) SetValue(initialValue);
}

int32_t PreferenceInt::Value() const {
    return engine::Prefs::GetInt(PrefsName(), 0);
}

void PreferenceInt::SetValue(int32_t value) {
    engine::Prefs::SetInt(PrefsName(), value);
}

std::string PreferenceInt::ToString() const {
    return std::to_string(Value());
}

}  // namespace Hollowmere
