/*
 * Registers AbilityBloodthirst as derived from AbilityBase, without fields of its own.
 */
#include "combat/AbilityBloodthirst.h"

HM_REGISTER_DERIVED(AbilityBloodthirst, AbilityBase);
