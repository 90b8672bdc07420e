/*
 * Checks that SpawnsRoot::Get gives one parent transform per name, made on the first request and
 * returned again later. They hang under a single "SpawnsRoot" object that belongs to the current
 * scene, so a scene load ends it and the next request builds another.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"
#include "world/SpawnsRoot.h"

namespace {

class SpawnsRootTest : public engine::testing::EngineFixture {};

TEST_F(SpawnsRootTest, TheFirstRequestMakesTheRootsAndLaterOnesReuseThem) {
    EXPECT_EQ(engine::GameObject::Find("SpawnsRoot"), nullptr);
    engine::Transform* coins = SpawnsRoot::Get("CoinPickableBonus");
    engine::GameObject* root = engine::GameObject::Find("SpawnsRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(coins->gameObject()->name(), "CoinPickableBonus Root");
    EXPECT_EQ(coins->parent(), root->transform());
    EXPECT_EQ(coins->localPosition(), engine::Vector3(0.0f));
    EXPECT_EQ(coins->localScale(), engine::Vector3(1.0f));

    EXPECT_EQ(SpawnsRoot::Get("CoinPickableBonus"), coins);
    engine::Transform* hearts = SpawnsRoot::Get("HealthPickableBonus");
    EXPECT_NE(hearts, coins);
    EXPECT_EQ(hearts->parent(), root->transform());
    // Two names were requested, one of them twice, so exactly two children exist.
    EXPECT_EQ(root->transform()->childCount(), 2);
    EXPECT_EQ(engine::FindObjectsOfType<SpawnsRoot>().size(), 1u);
}

TEST_F(SpawnsRootTest, EachSceneGetsItsOwnRoot) {
    engine::ObjectRef<engine::Transform> first(SpawnsRoot::Get("CoinPickableBonus"));
    EXPECT_FALSE(first->gameObject()->keptAcrossLoads());
    engine::SceneManager::LoadScene("Second");
    Frames(1);
    // After the load the old transform is gone, so callers must not keep the pointer across
    // scenes.
    EXPECT_FALSE(first);
    engine::Transform* second = SpawnsRoot::Get("CoinPickableBonus");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->parent()->gameObject()->name(), "SpawnsRoot");
}

}  // namespace
