#pragma once

#include "combat/IProjectileModifier.h"
#include "combat/ModifierBase.h"
#include "platform/animation/AnimationCurve.h"

// Headshot chance by the seconds since the owner's last headshot. Only the first one counts.
class ModifierHeadShot : public ModifierBase, public IProjectileModifier {
public:
    engine::AnimationCurve chanceFunction;

    static void DescribeFields(engine::FieldTable<ModifierHeadShot>& f);
};
