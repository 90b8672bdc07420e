/*
 * Declares an archer whose attack goes through one weapon reference; its behaviour update is
 * empty.
 */
#pragma once

#include "enemies/EnemyAIActionsBase.h"
#include "platform/core/ObjectRef.h"

class Weapon_SkeletonArcher;

// A bowman that keeps its distance.
class EnemyAISkeletonArcher : public EnemyAIActionsBase {
protected:
    void Init() override;
    void UpdateBehaviour() override {}
    void AttackPlayerImplementation() override;

private:
    void ShootForward();

    // Set by Init and checked before each shot.
    engine::ObjectRef<Weapon_SkeletonArcher> _weaponSkeletonArcher;
};
