// Frame cost of the tween service, and how many heap allocations a frame makes once capacity is
// reserved (the "allocs/frame" counter should read 0 for steady frames).
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace engine;

// The engine a benchmark runs in. Each benchmark makes its own as a local before it creates
// objects or tweens, so neither inherits tweens from the other.
struct World {
    World() {
        Debug::SetQuiet(true);
        EngineConfig config;
        config.contentDir = HOLLOWMERE_CONTENT_DIR;
        config.dataDir = "/tmp/hollowmere-bench";
        config.headless = true;
        config.seed = 1;
        engine = std::make_unique<Engine>(config);
        // Set before the benchmarks make tweens, so growing to this size falls outside the counted
        // frames.
        Tweens::SetCapacity(250, 200);
    }
    std::unique_ptr<Engine> engine;
};

// Looping tweens of every kind on many objects: the steady state of a busy level.
void BM_SteadyFrame(benchmark::State& state) {
    World world;
    const int count = static_cast<int>(state.range(0));
    std::vector<Transform*> transforms;
    for (int i = 0; i < count; ++i) transforms.push_back(GameObject::Create("T")->transform());
    float value = 0.0f;
    for (int i = 0; i < count; ++i) {
        Transform* t = transforms[i];
        // The five kinds come in equal shares: 50 objects give 10 of each, 250 give 50 of each.
        switch (i % 5) {
            case 0:
                Tweens::Move(t, Vector3(1, 2, 3), 0.7f).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                Tweens::Scale(t, 1.2f, 0.4f).SetEase(Ease::OutBounce).SetLoops(-1);
                break;
            case 2:
                Tweens::ShakePosition(t, 0.5f, Vector3(0.5f, 0.5f, 0)).SetLoops(-1);
                break;
            case 3:
                Tweens::Jump(t, Vector3(2, 0, 2), 4.0f, 1, 0.7f).SetLoops(-1, LoopType::Yoyo);
                break;
            case 4:
                // Each of these sequences writes the same shared value. The callback at the end
                // puts it back to 0, so the next loop has a distance to cover again.
                Tweens::Sequence()
                    .Append(Tweens::Scale(t, 0.95f, 0.3f))
                    .Append(Tweens::Scale(t, 1.0f, 0.2f).SetEase(Ease::OutBounce))
                    .Join(
                        Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.2f))
                    .AppendCallback([&value] { value = 0.0f; })
                    .SetLoops(-1);
                break;
        }
    }
    // Two uncounted frames, so that what the tweens allocate when they first run stays out of the
    // tally.
    world.engine->RunFrames(2);
    bench::AllocationTally allocations;
    for (auto _ : state) allocations.Measure([&] { world.engine->Step(Engine::kHeadlessFrameTime); });
    state.counters["allocs/frame"] = allocations.PerCall();
}
BENCHMARK(BM_SteadyFrame)->Arg(50)->Arg(250);

// Short tweens made, played and freed all the time (pick-up jumps, hit flashes, delayed checks).
void BM_ChurnFrame(benchmark::State& state) {
    World world;
    Transform* t = GameObject::Create("T")->transform();
    // One call makes 10 sequences holding a jump, 10 delayed calls and 10 scales, all the tweens
    // on one transform and none longer than 0.1 s.
    auto spawn = [t] {
        for (int i = 0; i < 10; ++i) {
            Tweens::Sequence().Append(Tweens::Jump(t, Vector3(1, 0, 1), 4.0f, 1, 0.1f));
            Tweens::DelayedCall(0.05f, [] {});
            Tweens::Scale(t, 1.1f, 0.05f);
        }
    };
    // Ten uncounted rounds of the same work come first, so counting starts with tweens of several
    // ages in flight.
    for (int i = 0; i < 10; ++i) {
        spawn();
        world.engine->Step(Engine::kHeadlessFrameTime);
    }
    bench::AllocationTally allocations;
    for (auto _ : state) {
        // The spawning is counted together with the step, so the figure includes making the
        // tweens, which the steady benchmark leaves out.
        allocations.Measure([&] {
            spawn();
            world.engine->Step(Engine::kHeadlessFrameTime);
        });
    }
    state.counters["allocs/frame"] = allocations.PerCall();
}
BENCHMARK(BM_ChurnFrame);

}  // namespace

BENCHMARK_MAIN();
