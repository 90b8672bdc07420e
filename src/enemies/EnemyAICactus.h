/*
 * Declares an enemy that attacks through one weapon reference and does nothing in its behaviour
 * update.
 */
#pragma once

#include "enemies/EnemyAIActionsBase.h"
#include "platform/core/ObjectRef.h"

class Weapon_Cactus;

// A rooted shooter.
class EnemyAICactus : public EnemyAIActionsBase {
protected:
    void Init() override;
    void UpdateBehaviour() override {}
    void AttackPlayerImplementation() override;

private:
    void ShootForward();

    // Set by Init; while empty, attacks fire nothing.
    engine::ObjectRef<Weapon_Cactus> weaponCactus;
};
