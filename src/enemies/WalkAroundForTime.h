#pragma once

#include "enemies/Wander.h"

// Like Wander, but heads about the walk time's distance towards the middle of the level, and
// only the times end it.
class WalkAroundForTime : public Wander {
protected:
    engine::Vector3 PickPoint(EnemyAIActionsBase& ai, float walkTime) override;
    bool MayWander(EnemyAIActionsBase& /*ai*/) override { return true; }
};
