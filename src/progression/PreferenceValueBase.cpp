/*
 * Asks the preferences store whether a setting's key exists.
 */
#include "progression/PreferenceValueBase.h"

#include "platform/prefs/Prefs.h"

namespace Hollowmere {

bool PreferenceValueBase::HasKey() const {
    return engine::Prefs::HasKey(_prefsName);
}

}  // namespace Hollowmere
