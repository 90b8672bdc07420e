/*
 * Moves capsule controllers among boxes and checks where they come to rest, what they report and
 * that they do not end inside a solid. Most tests call Move directly and compare the resulting
 * position with one worked out from box faces and the capsule's radius. SimpleMove is driven by a
 * helper component in the frame loop, since it depends on time, and hits are gathered by another
 * component on the controller's object. A shared overlap check judges the position after a move.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/core/Random.h"
#include "platform/physics/Physics.h"

namespace engine {
namespace {

using testing::kPlayer;
using testing::kWall;

// Walks with SimpleMove every frame, as the game's movement does.
class Walker : public Component {
public:
    Vector3 speed{0.0f};
    bool grounded = false;
    // Keeps the latest answer, so a test can read after any frame whether the controller stood on
    // something.
    void Update() override { grounded = GetComponent<CharacterController>()->SimpleMove(speed); }
};

// Notes every controller hit.
class HitLog : public Component {
public:
    std::vector<ControllerColliderHit> hits;
    bool destroySelf = false;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        // Recorded before the object may be destroyed. DestroyImmediate takes this component with
        // it, so no member may be touched after that call.
        hits.push_back(hit);
        if (destroySelf) DestroyImmediate(gameObject());
    }
};

class CharacterControllerTest : public testing::PhysicsFixture {
protected:
    // The box is 1 high and centred at -0.5, so its top lies at y = 0. It reaches from -20 to 20
    // in x and z.
    void Ground() { Box("Ground", {0, -0.5f, 0}, {40, 1, 40}); }

    // True when the controller's capsule shares volume with any solid box (beyond rounding).
    static bool InsideAnything(const CharacterController& controller, const std::vector<BoxCollider*>& boxes) {
        WorldShape capsule = controller.worldShape();
        // Shrunk a little so that a capsule merely touching a box doesn't count as inside it.
        capsule.radius -= 1e-4f;
        for (BoxCollider* box : boxes) {
            if (capsule.Overlaps(box->worldShape())) return true;
        }
        return false;
    }
};

TEST_F(CharacterControllerTest, LayerPairSwitchLetsTheControllerPassWallsAndBlocksItAgain) {
    Ground();
    Box("Wall", {3, 1, 0}, {1, 2, 4}, kWall);  // spans x 2.5 .. 3.5
    CharacterController* hero = Controller("Hero", {0, 0.01f, 0});
    auto walk = [&](float dx, int moves) {
        for (int i = 0; i < moves; ++i) hero->Move({dx, 0, 0});
        return hero->transform()->position().x;
    };

    // 60 moves of 0.1 would lead to x = 6, but the wall's face at 2.5 less the radius of 0.5 stops
    // the hero at 2.0.
    EXPECT_NEAR(walk(0.1f, 60), 2.0f, 0.01f) << "stopped by the wall at its radius";
    EXPECT_TRUE(HasFlag(hero->collisionFlags(), CollisionFlags::Sides));

    Physics::IgnoreLayerCollision(kPlayer, kWall);
    // 30 free moves of 0.1 lead from 2.0 to 5.0, past the wall's far face at 3.5.
    EXPECT_NEAR(walk(0.1f, 30), 5.0f, 0.01f) << "walks straight through";
    EXPECT_EQ(hero->collisionFlags(), CollisionFlags::None);

    Physics::IgnoreLayerCollision(kPlayer, kWall, false);
    // Coming back, the face at 3.5 plus the radius of 0.5 gives 4.0.
    EXPECT_NEAR(walk(-0.1f, 60), 4.0f, 0.01f) << "blocked again, from the other side";

    // The switch is per layer pair: another layer's controller was never let through.
    CharacterController* enemy = Controller("Enemy", {0, 0.01f, 1}, testing::kEnemy);
    // The player's pair is ignored again here, so the enemy's stop shows that its own pair is
    // unaffected. At z = 1 it still faces the wall, which spans z from -2 to 2.
    Physics::IgnoreLayerCollision(kPlayer, kWall);
    for (int i = 0; i < 60; ++i) enemy->Move({0.1f, 0, 0});
    EXPECT_NEAR(enemy->transform()->position().x, 2.0f, 0.01f);
}

TEST_F(CharacterControllerTest, MovingIntoACornerSlidesAndNeverEndsInsideABox) {
    struct Case {
        const char* what;
        Vector3 start;
        Vector3 step;
        int moves;
        Vector3 end;  // expected resting place (x, z), within a few contact gaps
    };
    // Walls: one across z = 2 .. 3 for x < 3, one across x = 2 .. 3 for z < 3: an inner corner at (2, 2).
    const Case cases[] = {
        {"diagonal into the corner", {0, 0.01f, 0}, {0.05f, 0, 0.05f}, 80, {1.5f, 0.01f, 1.5f}},
        {"mostly along x: slides along the first wall into the corner", {-3, 0.01f, 1.4f}, {0.1f, 0, 0.02f}, 80,
         {1.5f, 0.01f, 1.5f}},
        {"one long stride", {0, 0.01f, 0}, {6, 0, 5}, 1, {1.5f, 0.01f, 1.5f}},
        {"a few long strides", {-1, 0.01f, -1}, {4, 0, 4}, 3, {1.5f, 0.01f, 1.5f}},
        {"starting inside a wall pushes out first", {2.2f, 0.01f, 0}, {0.0f, 0, 0.1f}, 30, {1.5f, 0.01f, 1.5f}},
        {"sliding along one wall away from the corner", {0, 0.01f, 1.4f}, {-0.1f, 0, 0.1f}, 30,
         {-3.0f, 0.01f, 1.5f}},
    };
    // The inner faces lie at 2, so a radius of 0.5 puts the corner's resting place at 1.5 on both
    // axes. In the last case only z is blocked: x runs freely for 30 moves of -0.1 and ends at -3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BoxCollider*> boxes{Box("Ground", {0, -0.5f, 0}, {40, 1, 40}),
                                        Box("WallZ", {-2.0f, 1, 2.5f}, {10, 2, 1}),
                                        Box("WallX", {2.5f, 1, -2.0f}, {1, 2, 10})};
        CharacterController* hero = Controller("Hero", c.start);
        for (int i = 0; i < c.moves; ++i) {
            hero->Move(c.step);
            // Checked after each move, not just at the end, so passing through a wall's inside on
            // the way is caught too.
            ASSERT_FALSE(InsideAnything(*hero, boxes)) << "after move " << i;
        }
        const Vector3 at = hero->transform()->position();
        EXPECT_NEAR(at.x, c.end.x, 0.02f);
        EXPECT_NEAR(at.y, c.end.y, 0.02f);
        EXPECT_NEAR(at.z, c.end.z, 0.02f);
        // The next case builds its own hero and walls, which leftovers from this one would
        // disturb.
        DestroyImmediate(hero->gameObject());
        for (BoxCollider* box : boxes) DestroyImmediate(box->gameObject());
    }
}

TEST_F(CharacterControllerTest, ControllersWanderingAmongTurnedBoxesNeverEndInsideOne) {
    std::vector<BoxCollider*> boxes{Box("Ground", {0, -0.5f, 0}, {30, 1, 30})};
    for (int i = 0; i < 40; ++i) {
        BoxCollider* box = Box("Box", {Random::Range(-8.0f, 8.0f), Random::Range(0.0f, 1.0f), Random::Range(-8.0f, 8.0f)},
                               {Random::Range(0.3f, 3.0f), Random::Range(0.5f, 2.0f), Random::Range(0.3f, 3.0f)});
        // Turned about the vertical axis only, so tops stay level while the sides face odd
        // directions.
        box->transform()->SetRotation(Quat::Euler(0, Random::Range(0.0f, 90.0f), 0));
        boxes.push_back(box);
    }
    std::vector<CharacterController*> walkers;
    for (int i = 0; i < 12; ++i) {
        // Some start inside boxes: their first move pushes them out.
        walkers.push_back(Controller("Walker", {Random::Range(-8.0f, 8.0f), 0.01f, Random::Range(-8.0f, 8.0f)},
                                     kPlayer, 0.4f, 1.6f));
    }
    int blocked = 0;
    for (int move = 0; move < 150; ++move) {
        for (size_t i = 0; i < walkers.size(); ++i) {
            // Walkers set out 0.4 radians apart and turn by 0.03 a move, about 4.5 radians over
            // the run, so each meets boxes from many sides.
            const float heading = 0.4f * static_cast<float>(i) + 0.03f * static_cast<float>(move);
            // Moves 0, 25, 50, 75, 100 and 125 are long: 1.5 is more than many boxes are thick, so
            // a check of the end position alone could skip over one.
            const float stride = (move % 25 == 0) ? 1.5f : 0.12f;  // now and then a long one
            // The downward part presses the walker towards the ground, or lets it sink again after
            // it was pushed up.
            const CollisionFlags flags = walkers[i]->Move(Vector3(std::cos(heading), -0.2f, std::sin(heading)) * stride);
            blocked += HasFlag(flags, CollisionFlags::Sides);
            ASSERT_FALSE(InsideAnything(*walkers[i], boxes)) << "walker " << i << " after move " << move;
        }
    }
    // Out of 12 x 150 = 1800 moves. Without this the test could pass with walkers that hardly
    // touched anything.
    EXPECT_GT(blocked, 200) << "the walkers kept running into boxes";
}

TEST_F(CharacterControllerTest, SimpleMoveFallsOntoTheGroundAndKeepsStandingOnIt) {
    Ground();
    BoxCollider* ground = GameObject::Find("Ground")->GetComponent<BoxCollider>();
    CharacterController* hero = Controller("Hero", {0, 2, 0});
    auto* walker = hero->gameObject()->AddComponent<Walker>();

    Seconds(1.0f);  // falls 2 units in about 0.64 s
    EXPECT_TRUE(walker->grounded);
    EXPECT_TRUE(hero->isGrounded());
    // The controller rests a small contact gap above the ground, hence a tolerance of 0.012
    // instead of an exact 0.
    EXPECT_NEAR(hero->transform()->position().y, 0.0f, 0.012f);
    EXPECT_NEAR(hero->velocity().y, 0.0f, 0.5f);

    walker->speed = {3, 0, 0};
    const float startX = hero->transform()->position().x;
    // Height and grounding are checked in each frame, since a controller that hops or sinks for a
    // moment could still end up right.
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        ASSERT_TRUE(walker->grounded) << "frame " << frame;
        ASSERT_GE(hero->transform()->position().y, 0.0f) << "frame " << frame;
        ASSERT_LE(hero->transform()->position().y, 0.012f) << "frame " << frame;
        ASSERT_FALSE(InsideAnything(*hero, {ground}));
    }
    EXPECT_NEAR(hero->transform()->position().x - startX, 6.0f, 0.01f) << "two seconds at 3 units per second";
    EXPECT_NEAR(hero->velocity().x, 3.0f, 0.01f);
    EXPECT_NEAR(hero->transform()->position().z, 0.0f, 1e-5f);

    // Paused: nothing moves and the controller still stands.
    const Vector3 before = hero->transform()->position();
    Time::timeScale = 0.0f;
    Frames(5);
    // Walker still calls SimpleMove while time stands still, so a step of zero length must also
    // report the ground.
    EXPECT_TRUE(walker->grounded);
    EXPECT_EQ(hero->transform()->position(), before);
    // timeScale is global; the fall below needs time to run again.
    Time::timeScale = 1.0f;

    // Walking off the edge of the ground: the controller falls.
    hero->transform()->SetPosition({19, 0.005f, 0});
    // At 3 units per second the capsule's centre passes the edge at x = 20 after a third of a
    // second and its rear after half. The rest is enough to fall more than 1 unit, which takes
    // about 0.45 s.
    Seconds(1.0f);
    EXPECT_FALSE(walker->grounded);
    EXPECT_LT(hero->transform()->position().y, -1.0f);
}

TEST_F(CharacterControllerTest, HitsAreReportedToTheControllersComponents) {
    Ground();
    BoxCollider* wall = Box("Wall", {2, 1, 0}, {1, 2, 4}, kWall);
    Box("Zone", {1, 0.5f, 0}, {1, 1, 1}, 0, true);
    CharacterController* hero = Controller("Hero", {0, 0.01f, 0});
    auto* log = hero->gameObject()->AddComponent<HitLog>();

    // One move meets both: the ground is only 0.01 below, and the wall's face at 1.5 stops the
    // capsule at x = 1.0.
    const CollisionFlags flags = hero->Move({2, -0.1f, 0});
    EXPECT_EQ(flags, CollisionFlags::Sides | CollisionFlags::Below);
    ASSERT_EQ(log->hits.size(), 2u) << "the ground and the wall, each once; never the trigger";
    const ControllerColliderHit* wallHit = nullptr;
    for (const auto& hit : log->hits) {
        EXPECT_EQ(hit.controller, hero);
        // Points into the log's vector, so it holds only until another hit is added.
        if (hit.collider == wall) wallHit = &hit;
    }
    ASSERT_NE(wallHit, nullptr);
    EXPECT_EQ(wallHit->gameObject(), wall->gameObject());
    EXPECT_EQ(wallHit->transform(), wall->transform());
    // The normal points from the wall towards the controller.
    EXPECT_NEAR(glm::length(wallHit->normal - Vector3(-1, 0, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(wallHit->point.x, 1.5f, 1e-3f);
    EXPECT_GT(glm::dot(wallHit->moveDirection, Vector3(1, 0, 0)), 0.9f);
    // The length is the way covered up to the contact, about 1.0, not the 2 units asked for.
    EXPECT_NEAR(wallHit->moveLength, 1.0f, 0.02f);
    EXPECT_NEAR(hero->transform()->position().x, 1.0f, 0.01f);

    // A handler that destroys the controller's own object ends the report safely.
    log->destroySelf = true;
    hero->Move({0.5f, -0.1f, 0});
    // Looked up by name because hero, log and wallHit must not be used once the object is
    // destroyed.
    EXPECT_EQ(GameObject::Find("Hero"), nullptr);
}

TEST_F(CharacterControllerTest, ADisabledControllerNeitherMovesNorBlocks) {
    Ground();
    CharacterController* hero = Controller("Hero", {0, 0.01f, 0});
    CharacterController* other = Controller("Other", {3, 0.01f, 0});
    for (int i = 0; i < 40; ++i) hero->Move({0.1f, 0, 0});
    // Two radii of 0.5 keep the centres 1 apart: 3 - 1 = 2.
    EXPECT_NEAR(hero->transform()->position().x, 2.0f, 0.01f) << "controllers block each other";

    other->SetEnabled(false);
    EXPECT_EQ(other->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_FALSE(other->SimpleMove({1, 0, 0}));
    EXPECT_EQ(other->transform()->position().x, 3.0f);
    for (int i = 0; i < 20; ++i) hero->Move({0.1f, 0, 0});
    // 20 moves of 0.1 from 2.0 lead straight through the disabled controller at x = 3.
    EXPECT_NEAR(hero->transform()->position().x, 4.0f, 0.01f);
    // The hero is on the same layer but covers only x from 3.5 to 4.5, so it can't be what this
    // line meets.
    EXPECT_FALSE(Physics::Linecast({3, 1, -2}, {3, 1, 2}, nullptr, 1 << kPlayer)) << "nor is it hit";

    // Placed while disabled, enabled again: it is where its transform is.
    other->transform()->SetPosition({10, 0.01f, 0});
    other->SetEnabled(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast({10, 1, -2}, {10, 1, 2}, &hit, 1 << kPlayer));
    EXPECT_EQ(hit.collider, other);
}

}  // namespace
}  // namespace engine
