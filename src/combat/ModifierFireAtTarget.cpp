/*
 * Registers a modifier that has no fields; its presence is the setting.
 */
#include "combat/ModifierFireAtTarget.h"

HM_REGISTER_DERIVED(ModifierFireAtTarget, ModifierBase);
