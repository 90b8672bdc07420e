/*
 * Replaces Wander's choice of point; the walking and idling routine is inherited unchanged.
 */
#include "enemies/WalkAroundForTime.h"

engine::Vector3 WalkAroundForTime::PickPoint(EnemyAIActionsBase& ai, float walkTime) {
    return ai.PickPointAroundPlayerByWalkTime(walkTime);
}

HM_REGISTER_DERIVED(WalkAroundForTime, Wander);
