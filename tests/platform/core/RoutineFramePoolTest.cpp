#include <gtest/gtest.h>

#include <array>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineFramePool.h"
#include "support/EngineFixture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace engine {
namespace {

class Starter : public Component {
public:
    int ended = 0;

    Routine Short() {
        co_await NextFrame{};
        ++ended;
    }
    // A frame of another size class: a large local lives across the wait.
    Routine Large() {
        std::array<char, 1024> buffer{};
        co_await NextFrame{};
        ended += buffer[0] + 1;
    }
};

class RoutineFramePoolTest : public testing::EngineFixture {
protected:
    Starter* MakeStarter() { return GameObject::Create("Starter")->AddComponent<Starter>(); }
};

TEST_F(RoutineFramePoolTest, AnEndedRoutineLendsItsFrameToTheNextStartOfItsSize) {
    Starter* starter = MakeStarter();
    // The first round may need the heap; later rounds of the same routines must not.
    for (int round = 0; round < 2; ++round) {
        starter->StartRoutine(starter->Short());
        starter->StartRoutine(starter->Large());
        Frames(2);
    }
    const RoutineFramePool::Statistics before = RoutineFramePool::Stats();
    constexpr int kRounds = 50;
    for (int round = 0; round < kRounds; ++round) {
        starter->StartRoutine(starter->Short());
        starter->StartRoutine(starter->Large());
        Frames(2);
    }
    const RoutineFramePool::Statistics after = RoutineFramePool::Stats();
    EXPECT_EQ(after.fromHeap, before.fromHeap);
    EXPECT_EQ(after.reused - before.reused, 2 * kRounds);
    EXPECT_EQ(starter->ended, 2 * (kRounds + 2));
}

TEST_F(RoutineFramePoolTest, RoutinesRunningTogetherEachHaveAFrameOfTheirOwn) {
    Starter* starter = MakeStarter();
    const RoutineFramePool::Statistics before = RoutineFramePool::Stats();
    constexpr int kTogether = 8;
    for (int i = 0; i < kTogether; ++i) starter->StartRoutine(starter->Short());
    const RoutineFramePool::Statistics running = RoutineFramePool::Stats();
    // Eight live frames: whatever the lists held is lent out, the rest comes from the heap.
    EXPECT_EQ((running.fromHeap - before.fromHeap) + (running.reused - before.reused), kTogether);
    Frames(2);
    EXPECT_EQ(starter->ended, kTogether);
    EXPECT_GE(RoutineFramePool::Stats().waiting, kTogether);
}

TEST_F(RoutineFramePoolTest, AWaitingFrameIsOffLimitsToTheSanitizer) {
#if defined(__SANITIZE_ADDRESS__)
    void* frame = RoutineFramePool::Allocate(200);
    char* bytes = static_cast<char*>(frame);
    RoutineFramePool::Release(frame, 200);
    // Past the free-list link, a use after the end is reported like a use after free.
    EXPECT_TRUE(__asan_address_is_poisoned(bytes + 100));
    void* again = RoutineFramePool::Allocate(200);
    EXPECT_EQ(again, frame);
    EXPECT_FALSE(__asan_address_is_poisoned(bytes + 100));
    RoutineFramePool::Release(again, 200);
#else
    GTEST_SKIP() << "needs AddressSanitizer";
#endif
}

}  // namespace
}  // namespace engine
