/*
 * Checks the four colliders that fence in a level's ground. The controller takes the level size
 * from the ground's bounds, and the walls hang under a root object found here by its exact name.
 * The first test compares the layout with fixed numbers, the second moves and turns the ground and
 * has the walls rebuilt by Refresh, and the third shows that walls and level size are replaced
 * when another scene loads.
 */
#include <gtest/gtest.h>

#include "flow/GameBoot.h"
#include "flow/LevelController.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "world/LevelGround.h"

namespace {

using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class LevelWallsTest : public flowtest::GameFixture {};

TEST_F(LevelWallsTest, FourWallsCloseTheGroundEdgeToEdge) {
    Boot("Level_1_1");  // ground 12 x 24 at the origin, its top face at y = 0
    auto* ground = engine::FindObjectOfType<LevelGround>()->BoxCollider();
    const engine::Bounds b = ground->bounds();
    ExpectNear(LevelController::LevelSizeMin, b.min(), "min");
    ExpectNear(LevelController::LevelSizeMax, b.max(), "max");
    // 12 wide and 24 deep around the origin gives 6 and 12 to each side; the box is 0.1 thick and
    // hangs below y = 0.
    ExpectNear(b.min(), {-6, -0.1f, -12}, "ground min");
    ExpectNear(b.max(), {6, 0, 12}, "ground max");

    engine::GameObject* root = engine::GameObject::Find("=======WallsRoot=======");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->transform()->childCount(), 4);
    struct Expected {
        const char* name;
        Vector3 position, size;
    };
    // Walls are 2 thick and 10 high, with centres level with that of the ground box at y = -0.05.
    // The left wall sits half its thickness outside the edge, -6 - 1 = -7, and the front wall, on
    // the low z side, at -12 - 1 = -13.
    const Expected walls[] = {
        {"leftWall", {-7, -0.05f, 0}, {2, 10, 24}},
        {"rightWall", {7, -0.05f, 0}, {2, 10, 24}},
        {"frontWall", {0, -0.05f, -13}, {12, 10, 2}},
        {"backWall", {0, -0.05f, 13}, {12, 10, 2}},
    };
    for (const Expected& wall : walls) {
        engine::Transform* child = root->transform()->Find(wall.name);
        ASSERT_NE(child, nullptr) << wall.name;
        auto* box = child->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr) << wall.name;
        ExpectNear(child->position(), wall.position, wall.name);
        ExpectNear(box->size(), wall.size, wall.name);
        EXPECT_EQ(child->gameObject()->layer(), engine::LayerMask::NameToLayer("Wall")) << wall.name;
        EXPECT_FALSE(box->isTrigger()) << wall.name;
    }
    // Inner faces on the ground's edges.
    auto face = [&](const char* name) {
        return root->transform()->Find(name)->GetComponent<engine::BoxCollider>()->bounds();
    };
    EXPECT_NEAR(face("leftWall").max().x, b.min().x, 1e-4f);
    EXPECT_NEAR(face("rightWall").min().x, b.max().x, 1e-4f);
    EXPECT_NEAR(face("frontWall").max().z, b.min().z, 1e-4f);
    EXPECT_NEAR(face("backWall").min().z, b.max().z, 1e-4f);
}

TEST_F(LevelWallsTest, WallsFollowAGroundMovedAndTurned) {
    Boot("Level_1_1");
    engine::Transform* groundTransform = engine::FindObjectOfType<LevelGround>()->transform();
    groundTransform->SetPosition(groundTransform->position() + Vector3(5, 0, -3));
    groundTransform->SetRotation(engine::Quat::Euler(0, 90, 0));  // 24 wide, 12 deep now
    // The old root goes at once, so that the search after Refresh can only find the new walls.
    engine::DestroyImmediate(engine::GameObject::Find("=======WallsRoot======="));
    LevelController::Refresh();

    const engine::Bounds b = engine::FindObjectOfType<LevelGround>()->BoxCollider()->bounds();
    ExpectNear(b.size(), {24, 0.1f, 12}, "turned ground");
    engine::GameObject* root = engine::GameObject::Find("=======WallsRoot=======");
    ASSERT_NE(root, nullptr);
    // World bounds take any turn of the walls into account, which the collider's own size would
    // not.
    auto wall = [&](const char* name) {
        return root->transform()->Find(name)->GetComponent<engine::BoxCollider>()->bounds();
    };
    // Each wall lies along its whole edge of the ground, its inner face on that edge.
    const engine::Bounds left = wall("leftWall"), right = wall("rightWall");
    const engine::Bounds front = wall("frontWall"), back = wall("backWall");
    // Each vector packs three numbers, not a point: the inner face, then the two ends of the wall
    // along the edge.
    ExpectNear({left.max().x, left.min().z, left.max().z}, {b.min().x, b.min().z, b.max().z}, "leftWall");
    ExpectNear({right.min().x, right.min().z, right.max().z}, {b.max().x, b.min().z, b.max().z}, "rightWall");
    ExpectNear({front.max().z, front.min().x, front.max().x}, {b.min().z, b.min().x, b.max().x}, "frontWall");
    ExpectNear({back.min().z, back.min().x, back.max().x}, {b.max().z, b.min().x, b.max().x}, "backWall");
}

TEST_F(LevelWallsTest, TheWallsBelongToTheLevelScene) {
    Boot("Level_1_1");
    // The reference turns false once its object is destroyed, where a raw pointer would dangle.
    engine::ObjectRef<engine::GameObject> root(engine::GameObject::Find("=======WallsRoot======="));
    ASSERT_TRUE(root);
    EXPECT_FALSE(root->keptAcrossLoads());
    engine::SceneManager::LoadScene("Level_1_2");
    Frames(1);
    EXPECT_FALSE(root);
    EXPECT_NE(engine::GameObject::Find("=======WallsRoot======="), nullptr);
    // The far edge was at 12 in Level_1_1, so 13 shows that the size was taken anew.
    EXPECT_NEAR(LevelController::LevelSizeMax.z, 13.0f, 1e-4f);
}

}  // namespace
