#pragma once

#include "combat/IProjectileModifier.h"
#include "combat/ModifierBase.h"

// The i-th one repeats the volley after delayBetweenShots * i seconds.
class ModifierMultiShot : public ModifierBase, public IProjectileModifier {
public:
    float delayBetweenShots = 0.1f;

    static void DescribeFields(engine::FieldTable<ModifierMultiShot>& f);
};
