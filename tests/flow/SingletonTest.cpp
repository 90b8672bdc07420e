/*
 * Checks how long Singleton instances and the coroutines run by StaticRoutines live. The Singleton
 * tests follow one instance from its first request through scene loads, destruction and a restart.
 * The routine tests use a counter that goes up once per frame, so its value tells whether the
 * routine is still running. Instances are static state, and the restart test shows that a new boot
 * clears it.
 */
#include <gtest/gtest.h>

#include "flow/Singleton.h"
#include "flow/StaticRoutines.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

// Passing the class to its own base gives it an instance separate from other singletons, and its
// name appears in the object name and the log message.
class Service : public Singleton<Service> {};

using engine::LogLevel;

class SingletonTest : public engine::testing::EngineFixture {};

TEST_F(SingletonTest, FirstCallCreatesAKeptNamedInstanceAndLaterCallsReturnIt) {
    // Taken before the first call, so the + 1 below shows that the second call added no object.
    const size_t objectsBefore = engine::Engine::Current().objects().size();
    Service* first = Service::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "Service(Singleton)");
    EXPECT_TRUE(first->gameObject()->keptAcrossLoads());
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_EQ(engine::Engine::Current().objects().size(), objectsBefore + 1);

    engine::SceneManager::LoadScene("Second");
    Frames(1);
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_TRUE(Service::IsAlive());
}

TEST_F(SingletonTest, AfterDestructionInstanceLogsAndAnswersNullForGood) {
    engine::ObjectRef<Service> held(Service::Instance());
    engine::DestroyImmediate(held->gameObject());
    EXPECT_FALSE(Service::IsAlive());
    log().Clear();
    EXPECT_EQ(Service::Instance(), nullptr);
    EXPECT_TRUE(
        log().Contains("[Singleton] Instance 'Service' already destroyed. Returning null.", LogLevel::Info));
    EXPECT_EQ(engine::FindObjectOfType<Service>(), nullptr);  // no replacement was made
}

TEST_F(SingletonTest, APlacedInstanceIsFoundAndNotKept) {
    // Placed before Instance is first called, so it is adopted instead of a new one being made. It
    // is not marked as kept, unlike an instance the singleton creates itself.
    auto* placed = engine::GameObject::Create("Placed")->AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), placed);
    EXPECT_FALSE(placed->gameObject()->keptAcrossLoads());
}

TEST_F(SingletonTest, EveryBootStartsWithoutAnInstance) {
    // Destroying the instance would make later calls answer null for good, so the restart has to
    // clear that state.
    engine::DestroyImmediate(Service::Instance()->gameObject());
    Restart();
    // True although no instance has been requested since the restart: it means not destroyed
    // rather than already created.
    EXPECT_TRUE(Service::IsAlive());
    EXPECT_NE(Service::Instance(), nullptr);
}

class StaticRoutinesTest : public engine::testing::EngineFixture {
protected:
    // Counts before its first wait, so starting the routine already makes the counter 1. It holds
    // a bare pointer, so the counter must outlive the last resume.
    static engine::Routine Count(int* counter) {
        for (;;) {
            ++*counter;
            co_await engine::NextFrame{};
        }
    }
};

TEST_F(StaticRoutinesTest, RoutinesSurviveSceneChangesUntilKilled) {
    int counter = 0;
    engine::RoutineHandle handle = StaticRoutines::RunRoutine(Count(&counter));
    ASSERT_TRUE(handle);
    engine::SceneManager::LoadScene("Second");
    Frames(3);
    // One count at the start plus one for each of the three frames, the scene change among them.
    EXPECT_EQ(counter, 4);
    StaticRoutines::KillRoutine(handle);
    Frames(2);
    EXPECT_EQ(counter, 4);
}

TEST_F(StaticRoutinesTest, KillWithoutAHandleDoesNothing) {
    StaticRoutines::KillRoutine({});
    // An empty handle must not cause a host object to be created just to stop nothing.
    EXPECT_EQ(engine::FindObjectOfType<StaticRoutines>(), nullptr);
}

TEST_F(StaticRoutinesTest, DestroyingTheHostStopsItsRoutines) {
    int counter = 0;
    StaticRoutines::RunRoutine(Count(&counter));
    engine::DestroyImmediate(StaticRoutines::Instance()->gameObject());
    Frames(2);
    // The single count comes from the start; the host was gone before the first frame.
    EXPECT_EQ(counter, 1);
    // With the host destroyed the handle comes back empty and the routine's body never begins, so
    // the counter stays at 1.
    EXPECT_FALSE(StaticRoutines::RunRoutine(Count(&counter)));
    EXPECT_EQ(counter, 1);
}

}  // namespace
