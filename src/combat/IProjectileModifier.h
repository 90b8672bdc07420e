#pragma once

#include "combat/IModifier.h"

// A modifier the weapon hands on to every projectile it creates.
class IProjectileModifier : public virtual IModifier {};
