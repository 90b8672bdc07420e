#pragma once

#include "combat/IProjectileModifier.h"
#include "combat/ModifierBase.h"

// Projectiles leave the obstacle layers out of their line casts.
class ModifierShootThroughObstacles : public ModifierBase, public IProjectileModifier {};
