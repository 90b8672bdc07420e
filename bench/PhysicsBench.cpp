// Physics costs: line casts against a level's worth of boxes, and one fixed step with many
// character controllers and triggers. Run with --benchmark_repetitions=5 and read the medians.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace engine;

constexpr int kWallLayer = 8;
constexpr int kPlayerLayer = 10;

EngineConfig BenchConfig() {
    Debug::SetQuiet(true);
    EngineConfig config;
    config.contentDir = HOLLOWMERE_CONTENT_DIR;
    config.dataDir = "/tmp/hollowmere-bench";
    config.seed = 7;
    return config;
}

float Uniform(float lo, float hi) { return Random::Range(lo, hi); }

// Boxes of assorted sizes and turns over a 40 x 40 level, under a few parents like a scene's.
std::vector<Transform*> ScatterBoxes(int count) {
    std::vector<Transform*> boxes;
    std::vector<GameObject*> groups;
    for (int g = 0; g < 4; ++g) groups.push_back(GameObject::Create("Group"));
    for (int i = 0; i < count; ++i) {
        GameObject* object = GameObject::Create("Box");
        object->transform()->SetParent(groups[i % groups.size()]->transform());
        object->transform()->SetPosition({Uniform(-20, 20), Uniform(0, 2), Uniform(-20, 20)});
        object->transform()->SetRotation(Quat::Euler(0, Uniform(0, 90), 0));
        object->SetLayer(i % 3 == 0 ? kWallLayer : 0);
        object->AddComponent<BoxCollider>()->SetSize({Uniform(0.5f, 3), Uniform(0.5f, 3), Uniform(0.5f, 3)});
        boxes.push_back(object->transform());
    }
    return boxes;
}

// Nudges a box back and forth, so every call moves it.
void Nudge(Transform* box, long step) {
    const float offset = (step & 1) ? 0.01f : -0.01f;
    box->SetPosition(box->position() + Vector3(offset, 0.0f, 0.0f));
}

struct Segment {
    Vector3 start, end;
};

// Shots 5 to 30 units long at about body height, like projectiles and line-of-sight checks.
std::vector<Segment> Segments(int count) {
    std::vector<Segment> segments;
    segments.reserve(count);
    for (int i = 0; i < count; ++i) {
        const Vector3 start(Uniform(-20, 20), Uniform(0.2f, 1.8f), Uniform(-20, 20));
        const float angle = Uniform(0, 2 * Mathf::PI);
        const float length = Uniform(5, 30);
        segments.push_back({start, start + Vector3(std::cos(angle), 0, std::sin(angle)) * length});
    }
    return segments;
}

// Casts in a world where a few boxes move between them, as enemies do between frames: every 25
// casts (a busy frame's shots and sight checks) 10 boxes move. "synced": each query first brings
// moved colliders up to date (the default); "unsynced": queries see the colliders as they were
// (autoSyncTransforms off).
void BM_10000LinecastsAgainst300Boxes(benchmark::State& state) {
    constexpr int kCastsBetweenMoves = 25;
    constexpr int kMovers = 10;
    Engine engine(BenchConfig());
    const bool synced = state.range(0) != 0;
    Physics::autoSyncTransforms = synced;
    const std::vector<Transform*> boxes = ScatterBoxes(300);
    Physics::SyncTransforms();
    const std::vector<Segment> segments = Segments(10000);
    long hits = 0;
    long moves = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < segments.size(); ++i) {
            if (i % kCastsBetweenMoves == 0) {
                for (int m = 0; m < kMovers; ++m) Nudge(boxes[(moves * kMovers + m) % boxes.size()], moves);
                ++moves;
            }
            RaycastHit hit;
            hits += Physics::Linecast(segments[i].start, segments[i].end, &hit, Physics::AllLayers);
        }
        benchmark::ClobberMemory();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double casts = static_cast<double>(segments.size()) * static_cast<double>(state.iterations());
    state.counters["hit_fraction"] = static_cast<double>(hits) / casts;
    state.counters["ns_per_cast"] = seconds * 1e9 / casts;
    state.SetLabel(synced ? "synced" : "unsynced");
    Physics::autoSyncTransforms = true;
}
BENCHMARK(BM_10000LinecastsAgainst300Boxes)->ArgName("synced")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// What a query's transform check costs on its own, 300 boxes: nothing moved since the last check
// (0), one box moved (1), every box moved (300).
void BM_SyncCheck300Boxes(benchmark::State& state) {
    Engine engine(BenchConfig());
    const std::vector<Transform*> boxes = ScatterBoxes(300);
    const int moved = static_cast<int>(state.range(0));
    PhysicsWorld& world = engine.Module<PhysicsWorld>();
    world.SyncTransforms(true);
    long step = 0;
    for (auto _ : state) {
        for (int i = 0; i < moved; ++i) Nudge(boxes[i], step);
        ++step;
        // Only the check is timed, not the moves before it.
        const auto start = std::chrono::steady_clock::now();
        world.SyncTransforms();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_SyncCheck300Boxes)
    ->ArgName("moved")
    ->Arg(0)
    ->Arg(1)
    ->Arg(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

struct Crowd {
    std::vector<CharacterController*> controllers;
    std::vector<float> headings;
};

Crowd BuildCrowd(int controllers, int triggers) {
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
    ScatterBoxes(60);
    for (int i = 0; i < triggers; ++i) {
        GameObject* object = GameObject::Create("Trigger");
        object->transform()->SetPosition({Uniform(-20, 20), 0.5f, Uniform(-20, 20)});
        Collider* collider = nullptr;
        if (i % 2 == 0) {
            auto* box = object->AddComponent<BoxCollider>();
            box->SetSize({Uniform(1, 4), 1, Uniform(1, 4)});
            collider = box;
        } else {
            auto* sphere = object->AddComponent<SphereCollider>();
            sphere->SetRadius(Uniform(0.5f, 2));
            collider = sphere;
        }
        collider->SetIsTrigger(true);
    }
    Crowd crowd;
    for (int i = 0; i < controllers; ++i) {
        GameObject* object = GameObject::Create("Walker");
        object->SetLayer(kPlayerLayer);
        object->transform()->SetPosition({Uniform(-20, 20), 0.01f, Uniform(-20, 20)});
        auto* controller = object->AddComponent<CharacterController>();
        controller->SetRadius(0.4f);
        controller->SetHeight(1.6f);
        controller->SetCenter({0, 0.8f, 0});
        crowd.controllers.push_back(controller);
        crowd.headings.push_back(Uniform(0, 2 * Mathf::PI));
    }
    return crowd;
}

// Each controller walks a little (3 units per second for one 0.02 s step, turning slowly) with
// gravity, then the world's fixed step brings colliders up to date and raises trigger callbacks.
void StepCrowd(Crowd& crowd, PhysicsWorld& world, bool move, bool step) {
    if (move) {
        for (size_t i = 0; i < crowd.controllers.size(); ++i) {
            crowd.headings[i] += 0.05f;
            const Vector3 heading(std::cos(crowd.headings[i]), 0, std::sin(crowd.headings[i]));
            crowd.controllers[i]->Move(heading * 0.06f + Vector3(0, -0.005f, 0));
        }
    }
    if (step) world.FixedStep();
}

// Argument: 0 = moves and trigger step, 1 = moves only, 2 = trigger step only.
void BM_FixedStep200Controllers50Triggers(benchmark::State& state) {
    Engine engine(BenchConfig());
    Time::deltaTime = Time::fixedDeltaTime;
    Crowd crowd = BuildCrowd(200, 50);
    PhysicsWorld& world = engine.Module<PhysicsWorld>();
    for (int i = 0; i < 20; ++i) StepCrowd(crowd, world, true, true);  // settle on the ground
    const bool move = state.range(0) != 2, step = state.range(0) != 1;
    bench::AllocationTally allocations;
    for (auto _ : state) allocations.Measure([&] { StepCrowd(crowd, world, move, step); });
    state.counters["colliders"] = world.colliderCount();
    state.counters["allocs_per_step"] = allocations.PerCall();
}
BENCHMARK(BM_FixedStep200Controllers50Triggers)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
