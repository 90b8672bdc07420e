/*
 * Names a modifier by its runtime type and makes activation optional.
 */
#include "combat/ModifierBase.h"

#include "platform/core/TypeNames.h"

std::string ModifierBase::Name() const {
    return engine::TypeNames::Of(typeid(*this));
}

void ModifierBase::Activate(Character& /*character*/) {}

HM_REGISTER(ModifierBase);
