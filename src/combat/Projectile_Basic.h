/*
 * Makes ProjectileBase, whose constructor is protected, creatable without changing its behaviour.
 */
#pragma once

#include "combat/ProjectileBase.h"

class Projectile_Basic : public ProjectileBase {};
