/*
 * Tests linked teleports that move a character from one centre to the other. The receiving
 * teleport does not send the character back until it has stepped out and in again. The tests place
 * the player by hand, run enough frames for physics to notice, and compare positions. TeleportTest
 * uses a booted level, while TeleportSetUpTest checks how links are completed when a scene loads.
 */
#include <gtest/gtest.h>

#include "characters/PlayerCharacter.h"
#include "flow/GameBoot.h"
#include "flow/LevelController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"
#include "world/Teleport.h"

namespace {

using engine::LogLevel;
using engine::Vector3;

class TeleportTest : public flowtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Its bats would fly through the teleports too.
        BootWithoutEnemies("Level_1_3");
        a = engine::GameObject::Find("TeleportA")->GetComponent<Teleport>();
        b = engine::GameObject::Find("TeleportB")->GetComponent<Teleport>();
        player = LevelController::PlayerCharacter()->transform();
        // The start position lies outside the teleports, so returning to it counts as stepping
        // out.
        start = player->position();
    }
    bool At(const Teleport* teleport) const {
        // Plain distance, not the distorted one, with a tight limit: only arrival at the very
        // centre counts.
        return engine::Vec3::Distance(player->position(), teleport->transform()->position()) < 1e-4f;
    }
    // A few frames hold at least two physics steps.
    void Steps() { Frames(4); }

    Teleport* a = nullptr;
    Teleport* b = nullptr;
    engine::Transform* player = nullptr;
    Vector3 start;
};

TEST_F(TeleportTest, TheSceneLinksThePair) {
    EXPECT_EQ(a->connectedTeleport.get(), b);
    EXPECT_EQ(b->connectedTeleport.get(), a);
    EXPECT_FALSE(log().Contains("Teleport is't installed"));
}

TEST_F(TeleportTest, ACharacterIsSentOnlyAfterSteppingOutAndBackIn) {
    player->SetPosition(a->transform()->position());
    Steps();
    ASSERT_TRUE(At(b));
    EXPECT_TRUE(log().Contains("Teleported succses", LogLevel::Info));
    // Half a second of standing still spans many physics steps, each a chance to be sent back.
    Frames(30);
    EXPECT_TRUE(At(b));  // not sent back while it stays

    player->SetPosition(start);
    Steps();
    EXPECT_TRUE(b->teleportedItems.empty());
    player->SetPosition(b->transform()->position());
    Steps();
    EXPECT_TRUE(At(a));
}

TEST_F(TeleportTest, TheCentreMustBeReached) {
    // Inside the trigger, but 1.8 from the centre.
    const Vector3 edge = a->transform()->position() + Vector3(1.8f, 0, 0);
    player->SetPosition(edge);
    Steps();
    EXPECT_EQ(player->position(), edge);
    // Farther off than the edge in plain distance, yet close enough because depth counts half, so
    // the limit lies between 1.1 and 1.8.
    player->SetPosition(a->transform()->position() + Vector3(0, 0, 2.2f));  // 1.1 in the distorted metric
    Steps();
    EXPECT_TRUE(At(b));
}

TEST_F(TeleportTest, ObjectsWithoutACharacterStay) {
    engine::GameObject* crate = engine::GameObject::Create("Crate");
    crate->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    // The crate sits at the centre of the teleport, so only the missing character keeps it in
    // place.
    crate->transform()->SetPosition(a->transform()->position() + Vector3(0, 0.5f, 0));
    Steps();
    EXPECT_EQ(crate->transform()->position(), a->transform()->position() + Vector3(0, 0.5f, 0));
}

class TeleportSetUpTest : public engine::testing::EngineFixture {
protected:
    std::string contentDir() const override { return FixturePath("flow"); }
};

TEST_F(TeleportSetUpTest, AOneWayLinkIsMadeMutualAndALoneTeleportIsReported) {
    engine::SceneManager::LoadSceneNow("OneWayTeleports");
    auto* a = engine::GameObject::Find("A")->GetComponent<Teleport>();
    auto* b = engine::GameObject::Find("B")->GetComponent<Teleport>();
    // The scene links one side only; b pointing to a shows that the other side is filled in.
    EXPECT_EQ(b->connectedTeleport.get(), a);
    EXPECT_TRUE(b->GetComponent<engine::BoxCollider>()->isTrigger());
    EXPECT_EQ(log().CountOf(LogLevel::Error), 1);  // only the lone one
    EXPECT_TRUE(log().Contains("Teleport is't installed", LogLevel::Error));
}

}  // namespace
