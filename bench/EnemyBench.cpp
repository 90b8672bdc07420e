// 200 enemies of every kind on the last level, all hunting a player who never dies and never
// fires: their behaviour trees, path requests, free-point searches, weapons and projectiles run
// every frame. Reports the time per steady frame (run with --benchmark_repetitions for medians)
// and the heap allocations made in it. The aim: under 4 ms and none.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchConfig.h"
#include "EnemyFight.h"
#include "FrameLoops.h"
#include "characters/Enemy.h"
#include "characters/PlayerCharacter.h"
#include "characters/PlayerCharacterData.h"
#include "combat/ProjectileBase.h"
#include "combat/WeaponBase.h"
#include "flow/LevelController.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/scene/SceneManager.h"
#include "ui/Popup.h"
#include "ui/UIController.h"

namespace {

using namespace engine;

constexpr int kEnemies = 200;
// After the offer: long enough for the projectile and effect pools to reach the fight's peak and
// for the paths to reach their size, so the measured frames are steady ones.
constexpr int kSettleFrames = 1800;

struct World {
    explicit World(bool weaponsFire = true) : engine(bench::Boot(1)) {
        bench::EnemyFight::Start(*engine, kEnemies, weaponsFire);
        bench::EnemyFight::DismissStartOffer(*engine);
        engine->RunFrames(kSettleFrames);
    }
    std::unique_ptr<Engine> engine;
};

void Measure(benchmark::State& state, bool weaponsFire) {
    World world(weaponsFire);
    if (Time::timeScale == 0.0f) {
        state.SkipWithError("the game is paused: a steady frame would measure nothing");
        return;
    }
    bench::MeasureSteadyFrames(state, *world.engine);
    state.counters["enemies"] = static_cast<double>(LevelController::Enemies().size());
    state.counters["projectiles"] = static_cast<double>(FindObjectsOfType<ProjectileBase>().size());
}
void BM_FrameWith200Enemies(benchmark::State& state) {
    Measure(state, true);
}
BENCHMARK(BM_FrameWith200Enemies)->Unit(benchmark::kMicrosecond);

// The same without a shot fired, which leaves out the projectiles' creation and flight.
void BM_FrameWith200EnemiesHoldingFire(benchmark::State& state) {
    Measure(state, false);
}
BENCHMARK(BM_FrameWith200EnemiesHoldingFire)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
