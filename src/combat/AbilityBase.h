#pragma once

#include <string>

#include "combat/ModifierBase.h"
#include "platform/assets/DataAsset.h"
#include "platform/assets/TypeRegistry.h"

namespace engine {
class Texture;
}

// An authored bundle of modifiers the player picks at a level-up. Its asset name identifies it.
// The offer from the episode's pool comes with the ability popup.
class AbilityBase : public engine::DataAsset {
public:
    engine::Texture* icon = nullptr;
    std::string description;
    float dropChance = 1.0f;
    bool stackable = false;
    // Total picks allowed for a stackable ability, the first included.
    int maxStack = 1;
    // Applied on the first pick only.
    ModifierList firstTimeModifiers;
    // When true, `modifiers` are applied on the first pick as well.
    bool alwaysApplyNonFirstTimeModifiers = true;
    // Applied on every later pick.
    ModifierList modifiers;

    static void DescribeFields(engine::FieldTable<AbilityBase>& f);
};
