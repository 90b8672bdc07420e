#pragma once

// A factor applied to a projectile's damage when it is set up.
class IBaseDamageModifier {
public:
    virtual ~IBaseDamageModifier() = default;
    virtual float BaseDamageModifier() const = 0;
};
