#pragma once

#include "combat/ModifierBase.h"

// One more fire direction, aimed at the current target.
class ModifierFireAtTarget : public ModifierBase {};
