/*
 * Gives one ability its own type, with AbilityBase's data unchanged.
 */
#pragma once

#include "combat/AbilityBase.h"

class AbilityBloodthirst : public AbilityBase {};
