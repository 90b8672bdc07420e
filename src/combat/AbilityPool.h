#pragma once

#include <vector>

#include "platform/assets/DataAsset.h"
#include "platform/assets/TypeRegistry.h"

class AbilityBase;

// The abilities an episode offers at level-ups, in authored order.
class AbilityPool : public engine::DataAsset {
public:
    std::vector<AbilityBase*> abilities;

    // The level-up offer: `count` abilities drawn from those the player may still take, padded
    // by repeating when too few are left, so it may repeat one. Empty when none is left.
    std::vector<AbilityBase*> PickDependOnExisting(int count) const;
    // The pool's abilities the player may still take, given the picks so far (one entry per pick).
    std::vector<AbilityBase*> Eligible(const std::vector<AbilityBase*>& picked) const;
    // `count` independent uniform draws with repetition.
    static std::vector<AbilityBase*> PickRandom(const std::vector<AbilityBase*>& from, int count);
    std::vector<AbilityBase*> PickRandom(int count) const { return PickRandom(abilities, count); }

    static void DescribeFields(engine::FieldTable<AbilityPool>& f);
};
