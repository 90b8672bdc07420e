// The renderer on Mesa's software rasteriser: whole frames drawn and finished, and the CPU side
// of a frame (draw lists) with its heap allocations, counted over every allocation function.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchConfig.h"
#include "FrameLoops.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/FrameDrawer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderModule.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/WorldText.h"

namespace {

using namespace engine;

constexpr int kWidth = bench::kScreenWidth;
constexpr int kHeight = bench::kScreenHeight;

ShapeRenderer* Shape(RenderShape kind, Vector3 at, Vector3 size, Color color) {
    GameObject* object = GameObject::Create("Shape");
    object->transform()->SetPosition(at);
    auto* renderer = object->AddComponent<ShapeRenderer>();
    renderer->shape = kind;
    renderer->size = size;
    renderer->color = color;
    return renderer;
}

float Spread(int i, int count, float from, float to) {
    return from + (to - from) * (static_cast<float>(i % count) + 0.5f) / static_cast<float>(count);
}

// A typical level: floor, four walls, 20 obstacles, 30 characters with shadows, 200 projectiles,
// 50 pick-ups, 100 particles and 40 texts, under the levels' camera.
void BuildTypicalLevel() {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->transform()->SetPosition({0, 15, -26});
    eye->transform()->SetEulerAngles({30, 0, 0});
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographicSize = 11;
    const Color ground(0.29f, 0.45f, 0.22f, 1), stone(0.5f, 0.5f, 0.55f, 1), gold(0.95f, 0.8f, 0.2f, 1);
    Shape(RenderShape::Box, {0, -0.05f, 0}, {12, 0.1f, 24}, ground);
    Shape(RenderShape::Box, {-6.25f, 0.5f, 0}, {0.5f, 1, 24}, stone);
    Shape(RenderShape::Box, {6.25f, 0.5f, 0}, {0.5f, 1, 24}, stone);
    Shape(RenderShape::Box, {0, 0.5f, -12.25f}, {13, 1, 0.5f}, stone);
    Shape(RenderShape::Box, {0, 0.5f, 12.25f}, {13, 1, 0.5f}, stone);
    for (int i = 0; i < 20; ++i)
        Shape(RenderShape::Box, {Spread(i, 4, -5, 5), 0.6f, Spread(i / 4, 5, -10, 10)}, {1.2f, 1.2f, 1.2f},
              stone);
    for (int i = 0; i < 30; ++i) {
        const Vector3 at(Spread(i, 6, -5, 5) + 0.9f, 0, Spread(i / 6, 5, -10, 10) + 0.9f);
        Shape(RenderShape::Capsule, at + Vector3(0, 0.6f, 0), {0.8f, 1.2f, 0.8f}, Color(0.3f, 0.5f, 0.85f, 1))
            ->castShadow = true;
    }
    for (int i = 0; i < 200; ++i)
        Shape(RenderShape::Ellipsoid, {Spread(i, 20, -5.5f, 5.5f), 0.8f, Spread(i / 20, 10, -11, 11)},
              {0.25f, 0.25f, 0.25f}, Color(1, 0.5f, 0.1f, 1));
    for (int i = 0; i < 50; ++i)
        Shape(RenderShape::Cylinder, {Spread(i, 10, -5, 5) - 0.4f, 0.3f, Spread(i / 10, 5, -9, 9) - 0.6f},
              {0.5f, 0.1f, 0.5f}, gold);
    GameObject* fx = GameObject::Create("Fx");
    fx->transform()->SetPosition({0, 0.5f, 0});
    auto* system = fx->AddComponent<ParticleSystem>();
    system->emissionRate = 100;
    system->startLifetime = 1;
    system->startSpeed = 2;
    system->shape = ParticleShape::Sphere;
    for (int i = 0; i < 40; ++i) {
        GameObject* object = GameObject::Create("Text");
        object->transform()->SetPosition({Spread(i, 8, -5, 5), 1.8f, Spread(i / 8, 5, -10, 10)});
        auto* text = object->AddComponent<WorldText>();
        text->text = std::to_string(10 + i);
        text->fontSize = 28;
    }
}

std::unique_ptr<Engine> TypicalLevel() {
    auto engine = bench::Boot(7);
    Display::Open(kWidth, kHeight, true);
    BuildTypicalLevel();
    engine->RunFrames(90);  // particles reach their steady count
    // The first drawing makes the text images and the rasteriser's shader variants.
    Display::RenderNow();
    glFinish();
    return engine;
}

void Counters(benchmark::State& state) {
    state.counters["triangles"] = RenderModule::Get().lastTriangles();
    state.counters["drawCalls"] = RenderModule::Get().lastDrawCalls();
}

// The typical level drawn by the software rasteriser and finished (glFinish waits for the pixels).
void BM_TypicalLevelFrame(benchmark::State& state) {
    auto engine = TypicalLevel();
    for (auto _ : state) {
        Display::RenderNow();
        glFinish();
    }
    Counters(state);
}
BENCHMARK(BM_TypicalLevelFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The CPU side of the typical level's frame: culling, sorting, material lookups and quad vertices
// for the camera, with its heap allocations (the aim is none).
void BM_TypicalLevelDrawLists(benchmark::State& state) {
    auto engine = TypicalLevel();
    RenderModule& module = RenderModule::Get();
    Camera* camera = Camera::main();
    const CameraView view = camera->ViewFor(kWidth, kHeight);
    module.drawer().Build(module, *module.device(), view, camera->cullingMask);  // warm
    long allocations = 0;
    long builds = 0;
    for (auto _ : state) {
        allocations += bench::CountedOnThisThread(
            [&] { module.drawer().Build(module, *module.device(), view, camera->cullingMask); });
        ++builds;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max(1L, builds));
}
BENCHMARK(BM_TypicalLevelDrawLists)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// A whole headless game frame of the typical level, drawn and finished, with the allocations the
// game's thread makes in the game's step and in the drawing. The drawing's are the GL driver's
// own (the draw lists make none, see above); the rasteriser's threads are not counted.
void BM_HeadlessFrame(benchmark::State& state) {
    auto engine = TypicalLevel();
    bench::MeasureDrawnFrames(state, *engine);
    Counters(state);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// A thousand live particles in steady state.
void BM_ParticleStep(benchmark::State& state) {
    auto engine = bench::Boot(7);
    GameObject* object = GameObject::Create("Fx");
    auto* system = object->AddComponent<ParticleSystem>();
    system->emissionRate = 1000;
    system->startLifetime = 1;
    system->maxParticles = 2000;
    system->gravity = 1;
    for (int i = 0; i < 120; ++i) system->Simulate(1.0f / 60.0f);
    for (auto _ : state) system->Simulate(1.0f / 60.0f);
    state.counters["particles"] = system->particleCount();
}
BENCHMARK(BM_ParticleStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
