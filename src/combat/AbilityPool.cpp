/*
 * Builds level-up offers from the authored list and the player's earlier picks.
 * PickDependOnExisting filters through Eligible, pads, shuffles and cuts to size, while PickRandom
 * ignores earlier picks and draws from whatever list it is given.
 */
#include "combat/AbilityPool.h"

#include <algorithm>

#include "characters/PlayerCharacterData.h"
#include "combat/AbilityBase.h"
#include "flow/LevelController.h"
#include "platform/core/Random.h"
#include "util/Extensions.h"

void AbilityPool::DescribeFields(engine::FieldTable<AbilityPool>& f) {
    f.Field("abilities", &AbilityPool::abilities);
}

std::vector<AbilityBase*> AbilityPool::Eligible(const std::vector<AbilityBase*>& picked) const {
    std::vector<AbilityBase*> eligible;
    for (AbilityBase* ability : abilities) {
        if (!ability) continue;
        const auto times = std::count(picked.begin(), picked.end(), ability);
        // A non-stackable ability is spent after one pick; a stackable one with maxStack 3 is
        // still offered after two picks but not after three.
        const bool spent = times > 0 && (!ability->stackable || times >= ability->maxStack);
        if (!spent) eligible.push_back(ability);
    }
    return eligible;
}

std::vector<AbilityBase*> AbilityPool::PickDependOnExisting(int count) const {
    const PlayerCharacterData* data = LevelController::PlayerCharacterData();
    std::vector<AbilityBase*> offer = Eligible(data ? data->pickedAbilities : std::vector<AbilityBase*>{});
    // Nothing left to take: the popup shows what there is, here nothing.
    if (offer.empty() || count <= 0) return {};
    // The index also walks over entries already appended, so A, B with a count of 5 becomes A, B,
    // A, B, A.
    for (size_t i = 0; static_cast<int>(offer.size()) < count; ++i) {
        AbilityBase* again = offer[i];
        offer.push_back(again);
    }
    // Shuffling before the cut gives abilities late in the authored order a chance too.
    Hollowmere::Extensions::Shuffle(offer);
    offer.resize(static_cast<size_t>(count));
    return offer;
}

std::vector<AbilityBase*> AbilityPool::PickRandom(const std::vector<AbilityBase*>& from, int count) {
    std::vector<AbilityBase*> drawn;
    if (from.empty()) return drawn;
    for (int i = 0; i < count; ++i)
        drawn.push_back(
            from[static_cast<size_t>(engine::Random::Below(Hollowmere::Extensions::rng(), from.size()))]);
    return drawn;
}

HM_REGISTER(AbilityPool);
