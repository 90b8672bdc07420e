/*
 * Keeps a text setting in the preferences store under one key.
 */
#include "progression/PreferenceString.h"

#include "platform/prefs/Prefs.h"

namespace Hollowmere {

PreferenceString::PreferenceString(std::string name, const std::string& initialValue)
    : PreferenceValueBase(std::move(name)) {
    // The test is for the key, not its text, so a stored value is not compared with
    // `initialValue`.
    if (!HasKey()) SetValue(initialValue);
}

std::string PreferenceString::Value() const {
    return engine::Prefs::GetString(PrefsName(), "");
}

void PreferenceString::SetValue(const std::string& value) {
    engine::Prefs::SetString(PrefsName(), value);
}

}  // namespace Hollowmere
