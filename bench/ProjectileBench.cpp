// 1,000 projectiles in flight over a walled 20 x 40 level with twelve rocks, each line-casting
// its step every frame. They fly slowly through open ground, so the steady frames measure the
// flight and its casts rather than deaths. Reports the time per steady frame and the heap
// allocations made in it, counting every allocation function (malloc, calloc, realloc, the
// aligned family and every operator new). The aim: under 2 ms and none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>
#include <nlohmann/json.hpp>
#include <random>

#include "AllocationCounter.h"
#include "BenchConfig.h"
#include "combat/ProjectileBase.h"
#include "flow/GameManager.h"
#include "platform/assets/LoadContext.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "world/SpawnsRoot.h"

namespace {

using namespace engine;

constexpr float kWidth = 20.0f;
constexpr float kDepth = 40.0f;
constexpr int kProjectiles = 1000;
constexpr float kSpeed = 0.05f;  // units per second: no projectile reaches a wall in the run

void Box(const char* name, const char* layer, const Vector3& at, const Vector3& size) {
    GameObject* object = GameObject::Create(name);
    object->SetLayer(LayerMask::NameToLayer(layer));
    object->transform()->SetPosition(at);
    object->AddComponent<BoxCollider>()->SetSize(size);
}

void BuildLevel() {
    Box("Ground", "Ground", {0, -0.5f, 0}, {kWidth, 1, kDepth});
    Box("leftWall", "Wall", {-kWidth / 2 - 1, 0, 0}, {2, 10, kDepth});
    Box("rightWall", "Wall", {kWidth / 2 + 1, 0, 0}, {2, 10, kDepth});
    Box("frontWall", "Wall", {0, 0, -kDepth / 2 - 1}, {kWidth, 10, 2});
    Box("backWall", "Wall", {0, 0, kDepth / 2 + 1}, {kWidth, 10, 2});
    std::mt19937 random(7);
    std::uniform_int_distribution<int> column(-8, 6), row(-18, 16);
    for (int i = 0; i < 12; ++i)
        Box("Rock", "Obstacle", {column(random) + 1.0f, 0.75f, row(random) + 1.0f}, {2, 1.5f, 2});
}

void Launch() {
    auto* prefab = Resources::Load<Prefab>("Prefabs/Projectiles/Projectile");
    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(-kWidth / 2 + 5, kWidth / 2 - 5),
        z(-kDepth / 2 + 5, kDepth / 2 - 5);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    const nlohmann::json longLife = {{"_lifetime", 1000.0f}};
    Transform* parent = SpawnsRoot::Get("Projectiles");
    for (int i = 0; i < kProjectiles; ++i) {
        const Vector3 direction = Quat::AngleAxis(angle(random), Axis::Up) * Axis::Forward;
        auto* projectile =
            InstantiateAs<ProjectileBase>(prefab, {x(random), 2.0f, z(random)}, Quat::Identity(), parent);
        LoadContext context("bench");
        TypeRegistry::ReadFields(*projectile, *TypeRegistry::Of(*projectile), longLife, context);
        projectile->Init(nullptr, direction, 10, kSpeed, 1.0f, nullptr);
    }
}

void BM_ThousandProjectilesInFlight(benchmark::State& state) {
    Debug::SetQuiet(true);
    Engine engine(bench::Config(0));
    engine.RunStartup(StartupPhase::AfterCodeLoaded);
    engine.RunStartup(StartupPhase::BeforeFirstScene);
    if (!GameManager::GameSettings()) {
        state.SkipWithError("no game settings");
        return;
    }
    BuildLevel();
    Launch();
    // Past the start-up: every buffer has grown to its steady size.
    engine.RunFrames(120);

    const long allocationsBefore = bench::AllocationCount();
    for (auto _ : state) engine.Step(Engine::kHeadlessFrameTime);
    const long allocations = bench::AllocationCount() - allocationsBefore;
    state.counters["allocsPerFrame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["live"] = static_cast<double>(SpawnsRoot::Get("Projectiles")->childCount());
}
BENCHMARK(BM_ThousandProjectilesInFlight)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
