/*
 * Checks when coroutines started on a component resume, and what ends them. The host's routines
 * append a word to a shared list as they pass their wait points, so the order and length of that
 * list show what ran. Tests start routines, move the engine on by frames or seconds, then compare
 * the list; without that stepping a waiting routine makes no progress.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

class Host : public Component {
public:
    std::vector<std::string> marks;

    Routine GameWait(float seconds) {
        co_await WaitSeconds{seconds};
        marks.push_back("game");
    }
    Routine RealWait(float seconds) {
        co_await WaitRealSeconds{seconds};
        marks.push_back("real");
    }
    // The first mark is pushed before any wait, which lets a test see that StartRoutine itself
    // runs the body up to its first co_await.
    Routine Frames() {
        marks.push_back("f0");
        co_await NextFrame{};
        marks.push_back("f1");
        co_await NextFrame{};
        marks.push_back("f2");
    }
    // The lambda copies the pointer and reads through it at each check, so the flag must outlive
    // the routine.
    Routine Until(const bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        marks.push_back("until");
    }
    Routine AtEndOfFrame() {
        co_await EndOfFrame{};
        marks.push_back("end");
    }
    Routine Child() {
        co_await NextFrame{};
        marks.push_back("child");
    }
    Routine Parent() {
        co_await Child();
        marks.push_back("parent");
    }
    Routine Forever() {
        while (true) {
            co_await NextFrame{};
            marks.push_back("tick");
        }
    }
};

class RoutineTest : public testing::EngineFixture {
protected:
    Host* MakeHost() { return GameObject::Create("Host")->AddComponent<Host>(); }
};

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    Host* host = MakeHost();
    host->StartRoutine(host->Frames());
    EXPECT_EQ(host->marks, (std::vector<std::string>{"f0"}));
    Frames(1);
    EXPECT_EQ(host->marks, (std::vector<std::string>{"f0", "f1"}));
    // Only the first of these five frames adds a mark; the routine has then finished.
    Frames(5);
    EXPECT_EQ(host->marks, (std::vector<std::string>{"f0", "f1", "f2"}));
}

TEST_F(RoutineTest, GameTimeWaitsStandStillAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    Host* host = MakeHost();
    host->StartRoutine(host->GameWait(0.5f));
    host->StartRoutine(host->RealWait(0.5f));
    Time::timeScale = 0.0f;
    Seconds(1.0f);
    EXPECT_EQ(host->marks, (std::vector<std::string>{"real"}));
    Time::timeScale = 1.0f;
    // 0.4 s is short of the 0.5 s wait, so "game" would show here if the second spent at scale
    // zero had counted. The next 0.2 s bring the total to 0.6 s.
    Seconds(0.4f);
    EXPECT_EQ(host->marks.size(), 1u);
    Seconds(0.2f);
    EXPECT_EQ(host->marks, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineTest, WaitUntilEndOfFrameAndNestedRoutines) {
    Host* host = MakeHost();
    bool flag = false;
    host->StartRoutine(host->Until(&flag));
    host->StartRoutine(host->AtEndOfFrame());
    host->StartRoutine(host->Parent());
    Frames(1);
    // The parent goes on in the frame its child ends, and the end-of-frame mark comes last
    // although that routine was started before the parent.
    EXPECT_EQ(host->marks, (std::vector<std::string>{"child", "parent", "end"}));
    Frames(3);
    EXPECT_EQ(host->marks.size(), 3u);
    flag = true;
    Frames(1);
    EXPECT_EQ(host->marks.back(), "until");
}

TEST_F(RoutineTest, RoutinesStopWithTheirObjectAndComponent) {
    struct Case {
        const char* name;
        void (*stop)(Host*);
    };
    const Case cases[] = {
        {"deactivated", [](Host* h) { h->gameObject()->SetActive(false); }},
        {"component destroyed", [](Host* h) { Destroy(h); }},
        {"object destroyed", [](Host* h) { DestroyImmediate(h->gameObject()); }},
        {"stopped by handle", [](Host* h) { h->StopAllRoutines(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host* host = MakeHost();
        host->StartRoutine(host->Forever());
        host->StartRoutine(host->GameWait(0.1f));
        // The raw pointer may dangle after the stop, so the marks are read through this reference,
        // and only if it still holds.
        ObjectRef<Host> ref(host);
        Frames(1);
        ASSERT_EQ(host->marks.size(), 1u);
        c.stop(host);
        // Thirty frames are 0.5 s, long enough for the pending 0.1 s wait to have added its mark
        // had it survived.
        Frames(30);
        if (ref) {
            EXPECT_EQ(ref->marks.size(), 1u);
        }
        EXPECT_EQ(engine().routines().Count(), 0);
    }
}

TEST_F(RoutineTest, DisabledComponentKeepsItsRoutines) {
    Host* host = MakeHost();
    host->StartRoutine(host->Forever());
    host->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(host->marks.size(), 2u);
}

TEST_F(RoutineTest, InvokeCallsLaterAndCanBeCancelled) {
    Host* host = MakeHost();
    int calls = 0;
    host->Invoke([&] { ++calls; }, 0.25f);
    // Adding 100 makes a cancelled call that still fires stand out from the single expected one.
    RoutineHandle cancelled = host->Invoke([&] { calls += 100; }, 0.25f);
    host->StopRoutine(cancelled);
    Seconds(0.2f);
    EXPECT_EQ(calls, 0);
    Seconds(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    Host* host = MakeHost();
    host->gameObject()->SetActive(false);
    EXPECT_FALSE(host->StartRoutine(host->Forever()));
    EXPECT_TRUE(log().Contains("inactive", LogLevel::Error));
}

}  // namespace
}  // namespace engine
