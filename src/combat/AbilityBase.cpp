/*
 * Binds an ability's authored values, including its two modifier lists, to the names they are
 * stored under. A renamed string here no longer matches data that was authored under the old one.
 */
#include "combat/AbilityBase.h"

#include "platform/render/Texture.h"

void AbilityBase::DescribeFields(engine::FieldTable<AbilityBase>& f) {
    f.Field("icon", &AbilityBase::icon)
        .Field("description", &AbilityBase::description)
        .Field("dropChance", &AbilityBase::dropChance)
        .Field("stackable", &AbilityBase::stackable)
        .Field("maxStack", &AbilityBase::maxStack)
        .Field("firstTimeModifiers", &AbilityBase::firstTimeModifiers)
        .Field("alwaysApplyNonFirstTimeModifiers", &AbilityBase::alwaysApplyNonFirstTimeModifiers)
        .Field("modifiers", &AbilityBase::modifiers);
}

HM_REGISTER(AbilityBase);
