#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderModule.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/WorldText.h"

namespace {

using namespace engine;

std::unique_ptr<Engine> Boot() {
    Debug::SetQuiet(true);
    EngineConfig config;
    config.contentDir = HOLLOWMERE_CONTENT_DIR;
    config.seed = 7;
    config.dataDir = (std::filesystem::temp_directory_path() / "hollowmere-render-bench").string();
    return std::make_unique<Engine>(config);
}

// A level's worth: ground, walls, 150 figures (capsule + head), 40 crates, texts and effects.
void BuildLevel() {
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->transform()->SetPosition({0, 50, -86.60254f});
    cameraObject->transform()->SetEulerAngles({30, 0, 0});
    cameraObject->AddComponent<Camera>()->orthographicSize = 11;
    auto shape = [](RenderShape kind, Vector3 at, Vector3 size) {
        GameObject* object = GameObject::Create("Shape");
        object->transform()->SetPosition(at);
        auto* renderer = object->AddComponent<ShapeRenderer>();
        renderer->shape = kind;
        renderer->size = size;
        renderer->color = Color(0.4f, 0.6f, 0.3f, 1);
    };
    shape(RenderShape::Decal, {0, 0, 0}, {20, 1, 40});
    for (int i = 0; i < 150; ++i) {
        const Vector3 at(static_cast<float>(i % 15) - 7.0f, 0, static_cast<float>(i / 15) * 2.0f - 10.0f);
        shape(RenderShape::Capsule, at + Vector3(0, 0.6f, 0), {0.6f, 1.2f, 0.6f});
        shape(RenderShape::Ellipsoid, at + Vector3(0, 1.4f, 0), {0.5f, 0.5f, 0.5f});
    }
    for (int i = 0; i < 40; ++i)
        shape(RenderShape::Box, {static_cast<float>(i % 8) * 2 - 7, 0.5f, 14.0f + i / 8}, {1, 1, 1});
    for (int i = 0; i < 10; ++i) {
        GameObject* object = GameObject::Create("Text");
        object->transform()->SetPosition({static_cast<float>(i) - 5, 3, 0});
        object->AddComponent<WorldText>()->text = std::to_string(10 * i);
    }
    for (int i = 0; i < 3; ++i) {
        GameObject* object = GameObject::Create("Fx");
        object->transform()->SetPosition({static_cast<float>(i) * 3 - 3, 1, 0});
        auto* system = object->AddComponent<ParticleSystem>();
        system->emissionRate = 100;
        system->startLifetime = 1;
    }
}

// One whole frame drawn by the software renderer at the window's size.
void BM_DrawFrameSoftware(benchmark::State& state) {
    auto engine = Boot();
    Display::Open(540, 960, true);
    BuildLevel();
    engine->RunFrames(60);
    for (auto _ : state) Display::RenderNow();
    state.counters["triangles"] = RenderModule::Get().lastTriangles();
    state.counters["drawCalls"] = RenderModule::Get().lastDrawCalls();
}
BENCHMARK(BM_DrawFrameSoftware)->Unit(benchmark::kMillisecond);

// Game frames with the renderer's per-frame work but nothing drawn (headless runs).
void BM_HeadlessFrame(benchmark::State& state) {
    auto engine = Boot();
    Display::Open(540, 960, true);
    BuildLevel();
    engine->RunFrames(60);
    for (auto _ : state) engine->Step(Engine::kHeadlessFrameTime);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

// A thousand live particles in steady state.
void BM_ParticleStep(benchmark::State& state) {
    auto engine = Boot();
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
