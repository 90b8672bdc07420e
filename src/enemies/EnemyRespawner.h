#pragma once

#include "enemies/EnemyTriggerZone.h"

// A zone that keeps as many enemies as it has spawn points, refilling at random points.
class EnemyRespawner : public EnemyTriggerZone {
public:
    void Update() override;
    // Active enemies of the scene that belong here; the dying count until their objects go.
    int CountOwnEnemies() const;
};
