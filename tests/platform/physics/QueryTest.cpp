/*
 * Checks what physics queries answer: linecasts, raycasts, overlaps and checks, along with the
 * layer matrix, colliders loaded from a scene and the arithmetic of Bounds. The tests build small
 * scenes at coordinates that can be worked out by hand, ask a query straight away and compare
 * names, distances and normals. Apart from the restart in the layer test, no engine step is run,
 * so the answers have to follow the current state of the objects. Masks and trigger settings are
 * passed with the query or set in Physics beforehand.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/core/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneManager.h"

namespace engine {
namespace {

using testing::kWall;

class QueryTest : public testing::PhysicsFixture {
protected:
    // Along +x from the origin: a trigger, a box on "Ignore Raycast", a plain box, a wall.
    void BuildRow() {
        // The faces towards the origin lie at x 1, 3, 5 and 8, each being the centre less half the
        // width, and these are the distances the cases expect. The wall is 2 high and the others
        // 1, so a line at y 0.9 passes over the first three and still meets the wall, whose top is
        // at y 1.
        Box("Zone", {1.5f, 0, 0}, {1, 1, 1}, 0, true);
        Box("Hidden", {3.5f, 0, 0}, {1, 1, 1}, Physics::IgnoreRaycastLayer);
        Box("Near", {5.5f, 0, 0}, {1, 1, 1});
        Box("Wall", {8.5f, 0, 0}, {1, 2, 2}, kWall);
    }
};

TEST_F(QueryTest, LinecastsHonourMasksAndTriggersAndReturnTheNearestHit) {
    BuildRow();
    struct Case {
        const char* what;
        Vector3 start, end;
        int mask;
        QueryTriggerInteraction q;
        bool globalTriggers;
        std::optional<std::string> hit;
        float distance;
        Vector3 normal;
    };
    using Q = QueryTriggerInteraction;
    const Vector3 origin(0.0f), far(10, 0, 0);
    // Distances count from the start of the line, not from the origin. From inside the box at x
    // 5.5 the wall's face at 8 is 2.5 away. Going backwards from x 10, the wall's other face at x
    // 9 is 1 away and its normal points to +x, against the line. Cases without a hit leave
    // distance and normal at zero, and these are not compared.
    const Case cases[] = {
        {"default mask sees the trigger first", origin, far, Physics::DefaultRaycastLayers, Q::UseGlobal, true,
         "Zone", 1.0f, {-1, 0, 0}},
        {"ignoring triggers skips the zone, the default mask skips Ignore Raycast", origin, far,
         Physics::DefaultRaycastLayers, Q::Ignore, true, "Near", 5.0f, {-1, 0, 0}},
        {"all layers reach the Ignore Raycast box", origin, far, Physics::AllLayers, Q::Ignore, true, "Hidden",
         3.0f, {-1, 0, 0}},
        {"a wall-only mask sees only the wall", origin, far, 1 << kWall, Q::Collide, true, "Wall", 8.0f,
         {-1, 0, 0}},
        {"a line that stops short of the wall", origin, {7.9f, 0, 0}, 1 << kWall, Q::Collide, true, std::nullopt,
         0, {}},
        {"the global switch turns triggers off", origin, far, Physics::DefaultRaycastLayers, Q::UseGlobal, false,
         "Near", 5.0f, {-1, 0, 0}},
        {"Collide overrides the global switch", origin, far, Physics::DefaultRaycastLayers, Q::Collide, false,
         "Zone", 1.0f, {-1, 0, 0}},
        {"a line starting inside a box does not see that box", {5.5f, 0, 0}, far, Physics::AllLayers, Q::Ignore,
         true, "Wall", 2.5f, {-1, 0, 0}},
        {"backwards, the wall's far face comes first", far, origin, Physics::AllLayers, Q::Collide,
         true, "Wall", 1.0f, {1, 0, 0}},
        {"an empty mask sees nothing", origin, far, 0, Q::Collide, true, std::nullopt, 0, {}},
        {"a line above everything", {0, 1.2f, 0}, {10, 1.2f, 0}, Physics::AllLayers, Q::Collide, true,
         std::nullopt, 0, {}},
        {"a line grazing the top of the wall only", {0, 0.9f, 0}, {10, 0.9f, 0}, Physics::AllLayers, Q::Collide,
         true, "Wall", 8.0f, {-1, 0, 0}},
        {"a zero-length line hits nothing", {1.5f, 2, 0}, {1.5f, 2, 0}, Physics::AllLayers, Q::Collide, true,
         std::nullopt, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again for every case, because the switch is global and would otherwise carry over
        // from the case before.
        Physics::queriesHitTriggers = c.globalTriggers;
        RaycastHit hit;
        const bool found = Physics::Linecast(c.start, c.end, &hit, c.mask, c.q);
        ASSERT_EQ(found, c.hit.has_value());
        // The hit argument is optional, and leaving it out must not change the answer.
        EXPECT_EQ(Physics::Linecast(c.start, c.end, nullptr, c.mask, c.q), found);
        // Without a hit there is no collider to read. Leaving here also keeps the zero-length line
        // away from the normalize below, which would divide by zero.
        if (!found) continue;
        EXPECT_EQ(hit.gameObject()->name(), *c.hit);
        EXPECT_EQ(hit.transform(), hit.collider->transform());
        EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
        // The hit point must lie on the line at the expected distance, which ties point and
        // distance to each other.
        EXPECT_NEAR(glm::length(hit.point - (c.start + glm::normalize(c.end - c.start) * c.distance)), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-5f);
    }
}

TEST_F(QueryTest, RaysHitEachShapeExactlyWithItsSurfaceNormal) {
    // The shapes stand 5 or more apart, so a ray aimed at one meets it before any other. Heights
    // of capsules include both caps: the post ends at y 1.5, and the log reaches from x 13 to 17.
    Sphere("Ball", {0, 0, 10}, 1.0f);
    auto* post = Object("Post", {5, 0, 10}, 0)->AddComponent<CapsuleCollider>();
    post->SetRadius(0.5f);
    post->SetHeight(3.0f);  // inner segment from y -1 to 1
    auto* lying = Object("Log", {15, 0, 10}, 0)->AddComponent<CapsuleCollider>();
    lying->SetRadius(0.5f);
    lying->SetHeight(4.0f);
    lying->SetDirection(0);  // along x: from x 13.5 to 16.5
    BoxCollider* turned = Box("Turned", {10, 0, 10}, {1, 1, 1});
    // Seen along z, the face is met at 0.5 / cos 30 = 0.577 before the centre, so a ray from 5
    // away travels 4.423. Its normal is -z turned by the same 30 degrees, which gives (-0.5, 0,
    // -0.866).
    turned->transform()->SetRotation(Quat::Euler(0, 30, 0));
    GameObject* parent = Object("Parent", {20, 0, 20}, 0);
    parent->transform()->SetLocalScale({2, 2, 2});
    BoxCollider* child = Box("Scaled", {0, 0, 0}, {1, 1, 1});
    // With false the child keeps its local values instead of its place in the world, so it lands
    // on the parent at (20, 0, 20) and takes on the scale of 2. Its front face is then at z 20, 5
    // away from the ray's start.
    child->transform()->SetParent(parent->transform(), false);
    child->SetCenter({0, 0, 0.5f});  // world centre z 21, half depth 1

    struct Case {
        const char* what;
        Vector3 origin, direction;
        std::string hit;
        float distance;
        Vector3 normal;
    };
    // The curved cases follow from right triangles. Off centre by 0.6, the unit sphere is met
    // sqrt(1 - 0.36) = 0.8 before its centre, at z 9.2, so the distance is 4.2. At y 1.4 the ray
    // is 0.4 above the centre of the post's upper cap, which it meets sqrt(0.25 - 0.16) = 0.3
    // early, at 4.7; the normal is (0, 0.4, -0.3) divided by the radius 0.5. The last case shows
    // that distance is in world units, not in multiples of the direction's length.
    const Case cases[] = {
        {"sphere", {0, 0, 5}, {0, 0, 1}, "Ball", 4.0f, {0, 0, -1}},
        {"sphere off centre", {0, 0.6f, 5}, {0, 0, 1}, "Ball", 4.2f, {0, 0.6f, -0.8f}},
        {"capsule side", {5, 0.5f, 5}, {0, 0, 1}, "Post", 4.5f, {0, 0, -1}},
        {"capsule cap", {5, 1.4f, 5}, {0, 0, 1}, "Post", 4.7f, {0, 0.8f, -0.6f}},
        {"capsule from above", {5, 5, 10}, {0, -1, 0}, "Post", 3.5f, {0, 1, 0}},
        {"capsule along x, from its end", {20, 0, 10}, {-1, 0, 0}, "Log", 3.0f, {1, 0, 0}},
        {"turned box", {10, 0, 5}, {0, 0, 1}, "Turned", 5.0f - 0.5f / 0.8660254f, {-0.5f, 0, -0.8660254f}},
        {"box under a scaled parent", {20, 0, 15}, {0, 0, 1}, "Scaled", 5.0f, {0, 0, -1}},
        {"direction need not be unit", {0, 0, 5}, {0, 0, 7}, "Ball", 4.0f, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, &hit, 100.0f));
        EXPECT_EQ(hit.gameObject()->name(), c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-4f);
    }
    // The ball's surface is 4 away, at z 9. A zero direction is answered with no hit, although the
    // ball lies within the 100 units allowed.
    EXPECT_FALSE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, nullptr, 2.9f)) << "max distance short of the ball";
    EXPECT_FALSE(Physics::Raycast({0, 0, 5}, {0, 0, 0}, nullptr, 100.0f)) << "no direction";
}

TEST_F(QueryTest, HitsAtTheSameDistanceGoToTheColliderMadeFirst) {
    // Stacked boxes (a crate dropped on a spawn point twice): whichever way a ray comes, and
    // whatever order the broad phase meets them in, the same one answers, so runs repeat.
    for (const char* name : {"First", "Second", "Third", "Fourth"}) Box(name, {0, 0, 10}, {1, 1, 1});
    Box("Other", {3, 3, 13}, {1, 1, 1});  // off every ray: only gives the broad phase a tree to walk
    const Vector3 directions[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
    for (const Vector3& direction : directions) {
        SCOPED_TRACE(::testing::Message()
                     << "direction " << direction.x << " " << direction.y << " " << direction.z);
        RaycastHit hit;
        // Each ray starts 5 from the shared centre and meets all four boxes at 4.5, so distance
        // can't decide between them.
        ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 10) - direction * 5.0f, direction, &hit, 20.0f));
        EXPECT_EQ(hit.gameObject()->name(), "First");
    }
}

TEST_F(QueryTest, QueriesFollowTransformsAndLeaveOutDisabledColliders) {
    // The near face is at 4.5 here, at 2.5 after the move to x 3, and at 1.5 once the width is 3,
    // since 3 - 1.5 = 1.5.
    BoxCollider* box = Box("Mover", {5, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {10, 0, 0}, &hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);

    box->transform()->SetPosition({3, 0, 0});  // seen at once, no step in between
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {10, 0, 0}, &hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);
    box->SetSize({3, 1, 1});
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {10, 0, 0}, &hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);

    // The component and its object are switched off one at a time, each being turned on again
    // before the next check, so a miss has a single cause.
    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {10, 0, 0}));
    box->SetEnabled(true);
    box->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {10, 0, 0}));
    box->gameObject()->SetActive(true);
    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {10, 0, 0}));

    // A new layer counts at once: the mask for layer 0 loses the box and the wall mask finds it.
    box->gameObject()->SetLayer(kWall);
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {10, 0, 0}, nullptr, 1 << 0));
    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {10, 0, 0}, nullptr, 1 << kWall));

    DestroyImmediate(box->gameObject());
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {10, 0, 0}));
    // This was the test's one collider, so a count above zero would mean that the world still
    // holds a destroyed one.
    EXPECT_EQ(engine().Module<PhysicsWorld>().colliderCount(), 0);
}

TEST_F(QueryTest, OverlapsAreExactNotJustBoxesAroundTheShapes) {
    Box("Crate", {0, 0, 0}, {2, 2, 2});
    Sphere("Ball", {5, 0, 0}, 1.0f);
    Box("Trigger", {0, 0, 5}, {2, 2, 2}, 0, true);
    Box("Tilted", {10, 0, 0}, {2, 2, 2})->transform()->SetRotation(Quat::Euler(0, 45, 0));

    // Keeps the order of the result, so the comparisons below check the order of the colliders as
    // well as which ones were found.
    auto names = [](const std::vector<Collider*>& colliders) {
        std::vector<std::string> out;
        for (Collider* c : colliders) out.push_back(c->name());
        return out;
    };
    using V = std::vector<std::string>;
    // The corner region: inside both bounding boxes, outside the sphere and the crate's corner.
    EXPECT_EQ(names(Physics::OverlapSphere({1.5f, 1.5f, 1.5f}, 0.8f)), V{}) << "corner gap is 0.866";
    EXPECT_EQ(names(Physics::OverlapSphere({1.5f, 1.5f, 1.5f}, 0.9f)), V{"Crate"});
    // The second argument holds half sizes, so this box spans x 3.2 to 4 and y and z 0.5 to 1.3.
    // Its nearest corner, (4, 0.5, 0.5), is about 1.22 from the ball's centre, more than the
    // radius of 1.
    EXPECT_EQ(names(Physics::OverlapBox({4.0f - 0.4f, 0.9f, 0.9f}, {0.4f, 0.4f, 0.4f})), V{})
        << "a box in the sphere's bounding-box corner";
    // Spans x 1 to 4, which just meets the crate's face at 1 and the ball's surface at 4; touching
    // counts as overlap.
    EXPECT_EQ(names(Physics::OverlapBox({2.5f, 0, 0}, {1.5f, 0.5f, 0.5f})), (V{"Crate", "Ball"}))
        << "touching both, in creation order";
    // The tilted box reaches 1.414 along x; its bounding box reaches the same, its face does not at y 0.9 ...
    EXPECT_FALSE(Physics::CheckSphere({10 + 1.3f, 0, 1.3f}, 0.3f));
    // Seen from above the tilted box is a diamond. The point off both axes lies about 0.84 outside
    // its slanted face, too far for a radius of 0.3, while this one on the axis is inside.
    EXPECT_TRUE(Physics::CheckSphere({10 + 1.3f, 0, 0}, 0.3f));
    EXPECT_TRUE(Physics::CheckBox({10 + 1.6f, 0, 0}, {0.2f, 0.2f, 0.2f}, Quat::Euler(0, 45, 0)));
    // The turned query box reaches 0.283 along x. From 1.6 it gets to 1.317, inside the tip at
    // 1.414; from 1.7 it gets to 1.417 and just misses.
    EXPECT_FALSE(Physics::CheckBox({10 + 1.7f, 0, 0}, {0.2f, 0.2f, 0.2f}, Quat::Euler(0, 45, 0)));
    // Triggers and masks.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 2.5f}, 2.0f)), (V{"Crate", "Trigger"}));
    // The sphere covers z 0.5 to 4.5, reaching the crate that ends at 1 and the trigger that
    // starts at 4. Both are on layer 0, so the wall mask below finds neither.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 2.5f}, 2.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              V{"Crate"});
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 2.5f}, 2.0f, 1 << kWall)), V{});
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 5}, 0.5f, Physics::DefaultRaycastLayers,
                                      QueryTriggerInteraction::Ignore));
}

TEST_F(QueryTest, LayerMatrixIsSymmetricChecksItsLayersAndResetsWithEachBoot) {
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(testing::kPlayer, kWall));
    // The pair is set in one order and read in both, then cleared in the opposite order, so either
    // order must address the same entry.
    Physics::IgnoreLayerCollision(testing::kPlayer, kWall);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(testing::kPlayer, kWall));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kWall, testing::kPlayer));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(testing::kPlayer, testing::kEnemy));
    Physics::IgnoreLayerCollision(kWall, testing::kPlayer, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(testing::kPlayer, kWall));

    // Layer 32 is one past the last valid number, and the call is expected to log an error.
    Physics::IgnoreLayerCollision(32, 0);
    EXPECT_TRUE(log().Contains("Layer numbers must be between 0 and 31", LogLevel::Error));

    // Both settings are moved off their defaults before the restart, since otherwise the checks
    // after it would pass without any reset. A layer may also be paired with itself.
    Physics::IgnoreLayerCollision(testing::kEnemy, testing::kEnemy);
    Physics::queriesHitTriggers = false;
    Restart();
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(testing::kEnemy, testing::kEnemy));
    EXPECT_TRUE(Physics::queriesHitTriggers);
}

TEST_F(QueryTest, ContentCollidersLoadWithTheirFieldsAndLayers) {
    SceneManager::LoadSceneNow("Arena");
    auto* wall = GameObject::Find("Wall")->GetComponent<BoxCollider>();
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->gameObject()->layer(), LayerMask::NameToLayer("Wall"));
    EXPECT_EQ(wall->size(), Vector3(1, 2, 6));
    // Bounds are in world space, unlike size, which is the collider's own local value.
    EXPECT_EQ(wall->bounds().min(), Vector3(3.5f, 0, -3));

    auto* ground = GameObject::Find("Ground")->GetComponent<BoxCollider>();
    EXPECT_EQ(ground->bounds().size(), Vector3(20, 1, 20)) << "scaled by the transform";
    EXPECT_EQ(ground->bounds().max().y, 0.0f);

    auto* spikes = GameObject::Find("Spikes")->GetComponent<BoxCollider>();
    EXPECT_TRUE(spikes->isTrigger());
    EXPECT_EQ(spikes->bounds().center, Vector3(-4, 0.25f, 0));

    auto* post = GameObject::Find("Post")->GetComponent<CapsuleCollider>();
    EXPECT_EQ(post->radius(), 0.25f);
    EXPECT_EQ(post->bounds().max(), Vector3(0.25f, 3, 6.25f));
    EXPECT_EQ(GameObject::Find("Orb")->GetComponent<SphereCollider>()->bounds().extents, Vector3(0.75f));

    auto* hero = GameObject::Find("Hero")->GetComponent<CharacterController>();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->radius(), 0.4f);
    EXPECT_EQ(hero->height(), 1.6f);
    EXPECT_EQ(hero->center(), Vector3(0, 0.8f, 0));
    EXPECT_EQ(hero->slopeLimit(), 50.0f);
    EXPECT_EQ(hero->stepOffset(), 0.2f);
    EXPECT_EQ(hero->skinWidth(), 0.05f);
    // The local centre is at y 0.8, while the world bounds sit 0.01 higher; 0.81 has no exact
    // float form, hence the tolerance.
    EXPECT_NEAR(hero->bounds().center.y, 0.81f, 1e-6f);

    // A controller is a collider other queries see.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast({-2, 1, 0}, {2, 1, 0}, &hit));
    EXPECT_EQ(hit.collider, hero);
    // From x -2 to the capsule's side at -0.4 is 1.6. The skin width of 0.05 is not added to the
    // radius, or the distance would be 1.55.
    EXPECT_NEAR(hit.distance, 1.6f, 1e-5f);
}

TEST_F(QueryTest, BoundsContainAndIntersectIncludingTheirFaces) {
    // The second argument is the full size, so the extents are half of it and the faces lie at -1
    // and 1.
    const Bounds a({0, 0, 0}, {2, 2, 2});
    EXPECT_EQ(a.extents, Vector3(1));
    EXPECT_TRUE(a.Contains({1, 1, 1}));
    EXPECT_FALSE(a.Contains({1.01f, 0, 0}));
    // At 2 apart the two boxes share the face at x 1, and that is enough to intersect.
    EXPECT_TRUE(a.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(a.Intersects(Bounds({2.01f, 0, 0}, {2, 2, 2})));
    Bounds grown = a;
    // Grows the box just as far as the point needs: the maximum x goes from 1 to 3 and the other
    // sides stay.
    grown.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(grown.min(), Vector3(-1));
    EXPECT_EQ(grown.max(), Vector3(3, 1, 1));
    EXPECT_EQ(Bounds::FromMinMax({0, 0, 0}, {4, 2, 2}).center, Vector3(2, 1, 1));
}

}  // namespace
}  // namespace engine
