#pragma once

#include "enemies/EnemyAIRoutineAction.h"
#include "platform/core/MathUtil.h"

// Walks to a random free point of the wander area for a while, then idles for the rest of the
// time; succeeds early once the enemy has found the player, if its data says to stop then.
class Wander : public EnemyAIRoutineAction {
public:
    // The last point picked (for state dumps and tests).
    const engine::Vector3& Target() const { return _target; }

protected:
    engine::Routine ActionRoutine() override;
    virtual engine::Vector3 PickPoint(EnemyAIActionsBase& ai, float walkTime);
    virtual bool MayWander(EnemyAIActionsBase& ai);

private:
    engine::Vector3 _target{0.0f};
};
