/*
 * Keeps a yes/no setting in the preferences store as an integer.
 */
#include "progression/PreferenceBool.h"

#include "platform/prefs/Prefs.h"

namespace Hollowmere {

PreferenceBool::PreferenceBool(std::string name, bool initialValue) : PreferenceValueBase(std::move(name)) {
    // A value stored by an earlier run wins over `initialValue`, so constructing the object again
    // does not reset the setting.
    if (!HasKey()) SetValue(initialValue);
}

bool PreferenceBool::Value() const {
    return engine::Prefs::GetInt(PrefsName(), 0) == 1;
}

void PreferenceBool::SetValue(bool value) {
    engine::Prefs::SetInt(PrefsName(), value ? 1 : 0);
}

std::string PreferenceBool::ToString() const {
    return Value() ? "True" : "False";
}

}  // namespace Hollowmere
