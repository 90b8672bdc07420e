#pragma once

#include <vector>

#include "pickups/PickableBonus.h"
#include "platform/core/Event.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// The level-up orb: it rises out of the ground where the enemy died, lies with its trail, and
// flies to the hero one orb at a time. On touch it pauses the game and plays its fly-up clip,
// whose events open the ability offer and then give the orb back to its pool.
class LevelUpPickableBonus : public PickableBonus {
public:
    // Raised when an orb's fly-up clip reaches the ability offer, with the game paused by the orb.
    // The gameplay flow subscribes at start-up and opens the offer (itself a pause holder), so the
    // orb can let go of its own pause at the clip's end. Cleared with every engine boot.
    static inline engine::Event<> OnPlayerCanTakeNewAbility;

    // The orbs out of the pool, in spawn order.
    static const std::vector<LevelUpPickableBonus*>& All() { return _all; }
    static int FlyUp();

    static LevelUpPickableBonus* SpawnLevelUpPickableBonus(const engine::Vector3& position);
    // Sends the orbs to the hero; the first goes at once, the others follow one by one.
    static void CollectAll();
    static bool AnyMoving();

    bool IsSpawnAnimation() const override { return _isSpawnAnimation; }
    void MoveToPlayer(bool withRandomDelay) override;
    void Activate() override;
    void OnSpawn() override;
    void OnDespawn() override;

    // Events of the orb's clips.
    void OnSpawnAnimationEnd();
    void ShowPickAbilityPopup();
    void OnFlyAnimationEnd();

    static void DescribeFields(engine::FieldTable<LevelUpPickableBonus>& f);

private:
    friend struct LevelUpPickableBonusReset;
    void ShowTrail(bool shown);

    static inline std::vector<LevelUpPickableBonus*> _all;
    engine::ObjectRef<engine::Animator> animator;
    engine::ObjectRef<engine::GameObject> onGroundTrail;
    bool _isSpawnAnimation = false;
};
