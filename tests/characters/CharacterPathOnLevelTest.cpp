/*
 * Repeats the pathfinding check on a real level, with enemies set up from their content data. Each
 * enemy is spawned on one side of a rock and sent to the other by WalkTo, which notes whether it
 * arrived and whether it passed through the rock. An archer has to go round and a ghost may go
 * through, because their data gives them different moving types and so different graphs.
 */
#include <gtest/gtest.h>

#include <string>

#include "characters/CharacterMovement.h"
#include "characters/Enemy.h"
#include "enemies/EnemyAIDummy.h"
#include "flow/GameBoot.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Transform.h"
#include "platform/navigation/PathService.h"
#include "platform/navigation/Seeker.h"
#include "platform/physics/CharacterController.h"
#include "world/LevelGround.h"

namespace {

using engine::Vector3;

// The first level as the game loads it: RockB stands at x 2..4, z 1..3.
class CharacterPathOnLevelTest : public flowtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot("Level_1_1");
        Frames(2);
        ASSERT_TRUE(engine::FindObjectOfType<LevelGround>()->Initialized());
    }

    // The enemy owns its own instance of the data, not the loaded asset. Its moving type comes
    // from that data, so callers run a frame before checking it.
    static Enemy* Spawn(const char* dataPath, const Vector3& at) {
        engine::GameObject* object = engine::GameObject::Create(dataPath);
        object->SetLayer(engine::LayerMask::NameToLayer("Enemy"));
        object->transform()->SetPosition(at);
        auto* controller = object->AddComponent<engine::CharacterController>();
        controller->SetRadius(0.4f);
        controller->SetHeight(1.0f);
        controller->SetCenter({0, 0.5f, 0});
        object->AddComponent<engine::Seeker>();
        object->AddComponent<CharacterMovement>();
        auto* enemy = object->AddComponent<EnemyAIDummy>();
        enemy->CharacterDataInstance(engine::Instantiate(engine::Resources::Load<CharacterData>(dataPath)));
        return enemy;
    }

    struct Walk {
        bool reached = false;
        bool crossedRock = false;
    };
    // Calls MoveTo once per frame and samples the position after each move. The limit of 600
    // frames, ten seconds, ends the walk if the target is never reached; reached then stays false.
    Walk WalkTo(Enemy* enemy, const Vector3& target) {
        Walk walk;
        for (int frame = 0; frame < 600 && !walk.reached; ++frame) {
            enemy->MoveTo(target);
            const Vector3 p = enemy->transform()->position();
            // Tests the enemy's centre only, so brushing the rock's edge with the body does not
            // count. Once set, the flag stays set.
            walk.crossedRock |= p.x > 2.0f && p.x < 4.0f && p.z > 1.0f && p.z < 3.0f;
            walk.reached = enemy->GetCharacterMovement()->DestinationReached();
            Frames(1);
        }
        return walk;
    }
};

TEST_F(CharacterPathOnLevelTest, AWalkerGoesAroundTheRockAndAFreeMoverGoesThroughIt) {
    engine::PathService& service = engine::PathService::Instance();
    const engine::GridGraph* ground = service.FindGraph("GroundGraph");
    const engine::GridGraph* free = service.FindGraph("FreeGraph");
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(ground->width(), 12);
    EXPECT_EQ(ground->depth(), 24);
    // (3, 0, 2) is the centre of the rock: blocked on the ground graph, open on the free one.
    EXPECT_FALSE(ground->IsWalkable(*ground->GetNearest({3, 0, 2})));
    EXPECT_TRUE(free->IsWalkable(*free->GetNearest({3, 0, 2})));

    // The straight line from the start at z = -1 to z = 5 along x = 3 passes through the rock's
    // centre.
    const Vector3 target{3, 0, 5};
    Enemy* archer = Spawn("Characters/Skeleton Archer Data", {3, 0, -1});
    Frames(1);
    ASSERT_EQ(archer->GetCharacterMovement()->CurrentMovingType(), CharacterData::MovingType::Walk);
    const Walk around = WalkTo(archer, target);
    EXPECT_TRUE(around.reached);
    EXPECT_FALSE(around.crossedRock);
    EXPECT_LT(engine::Vec3::Distance(archer->transform()->position(), target), 0.3f);

    engine::DestroyImmediate(archer->gameObject());  // it stands on the target
    Enemy* ghost = Spawn("Characters/Ghost Data", {3, 0, -1});
    Frames(1);
    ASSERT_EQ(ghost->GetCharacterMovement()->CurrentMovingType(), CharacterData::MovingType::Free);
    const Walk through = WalkTo(ghost, target);
    EXPECT_TRUE(through.reached);
    // Also proves that the crossing check can become true, which gives weight to the archer's
    // false above.
    EXPECT_TRUE(through.crossedRock);
    EXPECT_LT(engine::Vec3::Distance(ghost->transform()->position(), target), 0.3f);
}

}  // namespace
