// Fifty coins flying to the hero at once in the first level, as at the end of a big fight: each
// wave is taken from the pool far from the hero and gathered; when the last coin of a wave has
// been collected the next wave goes out. Reports the time per frame, the heap allocations per
// frame over whole waves (their start, one routine per coin, and the profile's save after each
// frame in which coins reached the wallet) and per frame of flight alone, beside an idle frame of
// the same level. The aim: well under 1 ms, and a flight frame allocating no more than an idle one.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "BenchConfig.h"
#include "pickups/CoinPickableBonus.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/scene/SceneManager.h"

namespace {

constexpr int kCoins = 50;

void SendWave() {
    for (int i = 0; i < kCoins; ++i) {
        const engine::Vector3 where(engine::Random::Range(-5.5f, 5.5f), 0.0f,
                                    engine::Random::Range(6.0f, 11.5f));
        CoinPickableBonus::SpawnCoin(where, 1);
    }
    CoinPickableBonus::CollectAll();
}

void BM_FiftyCoinsFlying(benchmark::State& state) {
    engine::Debug::SetQuiet(true);
    engine::Engine engine(bench::Config(0));
    engine.RunStartup(engine::StartupPhase::AfterCodeLoaded);
    engine.RunStartup(engine::StartupPhase::BeforeFirstScene);
    engine::SceneManager::LoadSceneNow("Level_1_1");
    engine.RunStartup(engine::StartupPhase::AfterFirstScene);
    // Past the end of the empty level's fight, then a few waves so that pools and lists are grown.
    engine.RunFrames(60);
    for (int wave = 0; wave < 5; ++wave) {
        SendWave();
        while (!CoinPickableBonus::All().empty()) engine.Step(engine::Engine::kHeadlessFrameTime);
    }

    {
        const long idleBefore = bench::AllocationCount();
        engine.RunFrames(100);
        state.counters["allocsPerIdleFrame"] =
            static_cast<double>(bench::AllocationCount() - idleBefore) / 100.0;
    }
    long waves = 0, allocations = 0, flightAllocations = 0, flightFrames = 0;
    for (auto _ : state) {
        const long waveStart = bench::AllocationCount();
        const bool newWave = CoinPickableBonus::All().empty();
        if (newWave) {
            SendWave();
            ++waves;
        }
        const long before = bench::AllocationCount();
        allocations += before - waveStart;
        engine.Step(engine::Engine::kHeadlessFrameTime);
        const long made = bench::AllocationCount() - before;
        allocations += made;
        // Frames in which every coin of the wave only flew: none was taken, so no save was due.
        if (!newWave && CoinPickableBonus::All().size() == kCoins) {
            flightAllocations += made;
            ++flightFrames;
        }
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocsPerFrame"] = static_cast<double>(allocations) / frames;
    state.counters["allocsPerFlightFrame"] =
        flightFrames ? static_cast<double>(flightAllocations) / static_cast<double>(flightFrames) : 0.0;
    state.counters["framesPerWave"] = waves ? frames / static_cast<double>(waves) : 0.0;
}
BENCHMARK(BM_FiftyCoinsFlying)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
