/*
 * Registers the plain projectile type with ProjectileBase as its parent.
 */
#include "combat/Projectile_Basic.h"

HM_REGISTER_DERIVED(Projectile_Basic, ProjectileBase);
