/*
 * Touching this pick-up only writes its object's name to the log.
 */
#include "pickups/Totem.h"

#include "platform/core/Debug.h"

void Totem::Activate() {
    engine::Debug::Log("Totem: " + name() + " is activated");
}

HM_REGISTER_DERIVED(Totem, PickableBonus);
