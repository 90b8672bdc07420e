/*
 * Registers a modifier without fields; projectiles only test for its presence.
 */
#include "combat/ModifierShootThroughObstacles.h"

HM_REGISTER_DERIVED(ModifierShootThroughObstacles, ModifierBase);
