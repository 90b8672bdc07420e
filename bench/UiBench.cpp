// The interface on a phone-sized headless screen: a screen of some 80 widgets (panels, texts,
// buttons, a slider, a grid of icons and a scroll list) laid out, routed and drawn, with the heap
// allocations of steady frames (the aim is none).
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "BenchConfig.h"
#include "FrameLoops.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBatch.h"
#include "platform/ui/UiModule.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {

using namespace engine;

constexpr int kWidth = bench::kScreenWidth;
constexpr int kHeight = bench::kScreenHeight;

RectTransform* Box(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetParent(parent, false);
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

Text* Label(Transform* parent, const std::string& text, float size) {
    RectTransform* rect = Box("Label", parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rect->Stretch();
    auto* label = rect->gameObject()->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->alignment = TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

void BuildScreen() {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->transform()->SetPosition({0, 0, -10});
    eye->AddComponent<Camera>();
    GameObject* root = GameObject::Create("Screen");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    Transform* screen = root->transform();
    Text* title = Label(Box("Top", screen, {0.5f, 1}, {0, -120}, {1000, 160})->transform(),
                        "Episode <color=#F2A541>1</color>", 96);
    title->fontStyle = FontStyle::Bold;
    for (int i = 0; i < 4; ++i) {
        RectTransform* button = Box("Button", screen, {0.5f, 0}, {-390.0f + 260.0f * i, 140}, {240, 140});
        button->gameObject()->AddComponent<Image>()->color = Color(0.25f, 0.65f, 0.84f, 1);
        button->gameObject()->AddComponent<Button>();
        Label(button->transform(), "Tab " + std::to_string(i + 1), 48);
    }
    RectTransform* bar = Box("Slider", screen, {0.5f, 0}, {0, 300}, {900, 50});
    bar->gameObject()->AddComponent<Image>()->color = Color(0.2f, 0.25f, 0.3f, 1);
    RectTransform* fill = Box("Fill", bar->transform(), {0, 0}, {0, 0}, {0, 0});
    fill->gameObject()->AddComponent<Image>()->color = Color(0.9f, 0.8f, 0.3f, 1);
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->SetValue(0.4f);
    RectTransform* grid = Box("Grid", screen, {0.5f, 0.5f}, {0, 300}, {1000, 500});
    auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
    layout->cellSize = {150, 150};
    layout->spacing = {15, 15};
    for (int i = 0; i < 18; ++i) {
        RectTransform* icon = Box("Icon", grid->transform(), {0, 1}, {0, 0}, {150, 150});
        auto* image = icon->gameObject()->AddComponent<Image>();
        image->type = ImageType::Filled;
        image->fillMethod = FillMethod::Radial360;
        image->fillAmount = 0.1f + 0.05f * i;
    }
    RectTransform* view = Box("List", screen, {0.5f, 0.5f}, {0, -350}, {1000, 600});
    view->gameObject()->AddComponent<Image>()->color = Color(0, 0, 0, 0.4f);
    view->gameObject()->AddComponent<RectMask>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Box("Content", view->transform(), {0, 1}, {0, 0}, {0, 100});
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->spacing = 10;
    column->fitHeight = true;
    scroll->content = content;
    for (int i = 0; i < 20; ++i) {
        RectTransform* row = Box("Row", content->transform(), {0, 1}, {0, 0}, {100, 110});
        row->gameObject()->AddComponent<Image>()->color = Color(0.3f, 0.3f, 0.4f, 1);
        Label(row->transform(), "Item " + std::to_string(i + 1) + " of the list", 44);
    }
}

std::unique_ptr<Engine> Screen() {
    auto engine = bench::Boot(7);
    Display::Open(kWidth, kHeight, true);
    BuildScreen();
    engine->RunFrames(3);
    Display::RenderNow();  // texts rasterised, buffers grown
    return engine;
}

// Layout of the whole screen, as every frame does before routing pointers and before drawing.
void BM_UiLayout(benchmark::State& state) {
    auto engine = Screen();
    long allocations = 0, passes = 0;
    for (auto _ : state) {
        allocations += bench::CountedOnThisThread([] { UiModule::Get().LayoutAll(); });
        ++passes;
    }
    state.counters["allocs_per_pass"] =
        static_cast<double>(allocations) / static_cast<double>(std::max(1L, passes));
}
BENCHMARK(BM_UiLayout)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The CPU side of drawing the screen: its canvas laid out and its quads built (texts checked
// against their pictures), as every drawn frame does before the GL calls.
void BM_UiBuildQuads(benchmark::State& state) {
    auto engine = Screen();
    Canvas* canvas = UiModule::Get().canvases().front();
    const Vector2 screen(kWidth, kHeight);
    long allocations = 0, passes = 0;
    for (auto _ : state) {
        allocations += bench::CountedOnThisThread([&] {
            canvas->Layout(screen);
            canvas->batch().Clear();
            canvas->Populate(canvas->batch(), canvas->scaleFactor());
        });
        ++passes;
    }
    state.counters["allocs_per_pass"] =
        static_cast<double>(allocations) / static_cast<double>(std::max(1L, passes));
    state.counters["quads"] = static_cast<double>(canvas->batch().quadCount());
}
BENCHMARK(BM_UiBuildQuads)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Whole frames, stepped and drawn (rasteriser finished outside the count). The step's
// allocations are ours; the draw's are mostly the software GL driver's, which allocates per
// draw call and per buffer upload (the renderer's benchmark shows the same).
void Frames(benchmark::State& state, Engine& engine, const std::function<void()>& beforeFrame) {
    bench::MeasureDrawnFrames(state, engine, beforeFrame);
    state.counters["uploads"] = UiModule::Get().canvases().front()->batch().uploadCount();
}

void BM_UiSteadyFrame(benchmark::State& state) {
    auto engine = Screen();
    Frames(state, *engine, [] {});
}
BENCHMARK(BM_UiSteadyFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// A finger dragging the scroll list: events routed, the list moved, its quads sent again.
void BM_UiDragFrame(benchmark::State& state) {
    auto engine = Screen();
    const Vector2 start(kWidth * 0.5f, kHeight * 0.5f - 175.0f);
    Input::ScriptPointerDown(start);
    engine->RunFrames(2);
    float offset = 0.0f;
    Frames(state, *engine, [&] {
        offset = offset > 100.0f ? 0.0f : offset + 3.0f;
        Input::ScriptPointerMove(start + Vector2(0, offset));
    });
}
BENCHMARK(BM_UiDragFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
