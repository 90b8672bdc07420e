/*
 * Checks small helpers for tweens and transforms. The tween test takes three handles through
 * TryKill, one already finished, one still pending and one never assigned, with a shared counter
 * showing which callbacks ran. The pose test gives a child a pose under a moved parent and resets
 * it in two stages, scale first.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "support/EngineFixture.h"
#include "util/TransformExtensions.h"
#include "util/Utils.h"

namespace {

class HousekeepingTest : public engine::testing::EngineFixture {};

TEST_F(HousekeepingTest, TryKillStopsARunningTweenWithoutCompletingItAndLeavesOthersAlone) {
    int calls = 0;
    engine::TweenHandle finished = engine::Tweens::DelayedCall(0.1f, [&] { ++calls; });
    EXPECT_TRUE(Utils::ExistAndActive(finished));
    // Ten frames outlast the 0.1 s delay, so the callback has run.
    Frames(10);
    ASSERT_EQ(calls, 1);
    EXPECT_FALSE(Utils::ExistAndActive(finished));
    Utils::TryKill(finished);

    engine::TweenHandle pending = engine::Tweens::DelayedCall(0.1f, [&] { ++calls; });
    Utils::TryKill(pending);
    EXPECT_FALSE(Utils::ExistAndActive(pending));
    Frames(10);
    // Still 1, although the delay has passed again: the killed call never ran.
    EXPECT_EQ(calls, 1);

    engine::TweenHandle none;
    Utils::TryKill(none);
    EXPECT_FALSE(Utils::ExistAndActive(none));
}

TEST_F(HousekeepingTest, ResetsGiveTheIdentityLocalPose) {
    auto* parent = engine::GameObject::Create("Parent")->transform();
    parent->SetPosition({3, 0, 3});
    auto* child = engine::GameObject::Create("Child")->transform();
    child->SetParent(parent);
    child->SetLocalPosition({1, 2, 3});
    child->SetLocalEulerAngles({0, 45, 0});
    child->SetLocalScale({2, 2, 2});

    TransformExtensions::ResetScale(child);
    EXPECT_EQ(child->localScale(), engine::Vector3(1.0f));
    EXPECT_EQ(child->localPosition(), engine::Vector3(1, 2, 3));
    TransformExtensions::ResetTransform(child);
    EXPECT_EQ(child->localPosition(), engine::Vector3(0.0f));
    // With a zero local position the child sits exactly where its parent is.
    EXPECT_EQ(child->position(), engine::Vector3(3, 0, 3));
    EXPECT_NEAR(engine::Quat::Angle(child->localRotation(), engine::Quat::Identity()), 0.0f, 1e-4f);
}

}  // namespace
