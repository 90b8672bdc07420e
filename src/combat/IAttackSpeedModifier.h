#pragma once

#include "combat/IModifier.h"

// Each one adds 1 - AttackSpeedModifier() to its weapon's cooldown factor.
class IAttackSpeedModifier : public virtual IModifier {
public:
    virtual float AttackSpeedModifier() const = 0;
};
