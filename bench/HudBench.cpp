// The in-level HUD under a big fight: 200 enemies of every kind on the last level, each with its
// health bar, drawn at the phone's size by the software rasteriser. Times a whole drawn frame with
// the character canvases and with them switched off (the difference is what the bars cost), and
// counts the game thread's allocations in the step and in the drawing (the drawing's include the
// GL driver's own), and how often the hero's health text was made again; and the bars' draw lists
// alone. The aim: no allocation a steady frame owes to the bars.
// --screenshot=FILE saves the fight as the benchmarks see it, to look at the bars over all 200.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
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
#include "flow/LevelController.h"
#include "flow/TimeController.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBatch.h"
#include "platform/ui/UiModule.h"
#include "ui/CharacterCanvas.h"
#include "ui/UIController.h"

namespace {

using namespace engine;

constexpr int kEnemies = 200;
constexpr int kWarmUpFrames = 300;

std::unique_ptr<Engine> Fight() {
    auto engine = bench::Boot(1);
    Display::Open(bench::kScreenWidth, bench::kScreenHeight, true);
    bench::EnemyFight::Start(*engine, kEnemies);
    bench::EnemyFight::DismissStartOffer(*engine);
    engine->RunFrames(kWarmUpFrames);
    Display::RenderNow();  // the first drawing makes the text images and the shader variants
    glFinish();
    return engine;
}

void Measure(benchmark::State& state, bool bars) {
    auto engine = Fight();
    for (CharacterCanvas* canvas : FindObjectsOfType<CharacterCanvas>())
        canvas->GetComponent<Canvas>()->SetEnabled(bars);
    Text* healthText = LevelController::PlayerCharacter()->GetComponentInChildren<Text>();
    const int rastersBefore = healthText ? healthText->rasterCount() : 0;
    bench::MeasureDrawnFrames(state, *engine);
    const double count = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["bars_drawn"] = static_cast<double>(bars ? UiModule::Get().lastWorldCanvasCount() : 0);
    state.counters["paused"] = TimeController::IsGamePaused() ? 1 : 0;
    state.counters["text_rasters"] =
        static_cast<double>((healthText ? healthText->rasterCount() : 0) - rastersBefore) / count;
}

void BM_DrawnFightWithBars(benchmark::State& state) {
    Measure(state, true);
}
BENCHMARK(BM_DrawnFightWithBars)->Unit(benchmark::kMillisecond);

void BM_DrawnFightWithoutBars(benchmark::State& state) {
    Measure(state, false);
}
BENCHMARK(BM_DrawnFightWithoutBars)->Unit(benchmark::kMillisecond);

// The CPU side of the bars' drawing: every character canvas laid out facing the camera and its
// quads made into one batch, as the interface does for each camera, with its allocations.
void BM_BarsDrawLists(benchmark::State& state) {
    auto engine = Fight();
    Camera* camera = Camera::main();
    const CameraView view = camera->ViewFor(bench::kScreenWidth, bench::kScreenHeight);
    const Vector2 screen(bench::kScreenWidth, bench::kScreenHeight);
    std::vector<Canvas*> canvases;
    for (CharacterCanvas* canvas : FindObjectsOfType<CharacterCanvas>())
        canvases.push_back(canvas->GetComponent<Canvas>());
    UiBatch batch;
    auto build = [&] {
        batch.Clear();
        for (Canvas* canvas : canvases) {
            canvas->Layout(screen, &view);
            canvas->Populate(batch, view.pixelsPerUnit() * std::abs(canvas->transform()->lossyScale().y));
        }
    };
    build();  // warm
    long allocations = 0, builds = 0;
    for (auto _ : state) {
        allocations += bench::CountedOnThisThread(build);
        ++builds;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max(1L, builds));
    state.counters["canvases"] = static_cast<double>(canvases.size());
    state.counters["quads"] = static_cast<double>(batch.quadCount());
}
BENCHMARK(BM_BarsDrawLists)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const std::string flag = "--screenshot=";
    std::vector<char*> rest;
    std::string shot;
    for (int i = 0; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind(flag, 0) == 0)
            shot = argument.substr(flag.size());
        else
            rest.push_back(argv[i]);
    }
    if (!shot.empty()) {
        auto engine = Fight();
        return Display::SaveScreenshot(shot) ? 0 : 1;
    }
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
