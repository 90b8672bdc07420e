#pragma once

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/render/Display.h"

namespace bench {

// The measured loop of the benchmarks that time whole frames: one engine step per iteration,
// with the heap allocations made in it reported as "allocs_per_frame".
inline void MeasureSteadyFrames(benchmark::State& state, engine::Engine& engine) {
    long allocations = 0;
    for (auto _ : state) {
        const long before = AllocationCount();
        engine.Step(engine::Engine::kHeadlessFrameTime);
        allocations += AllocationCount() - before;
    }
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
}

// The same for drawn frames: a step, then the drawing, finished. The game thread's allocations
// in each go to "allocs_step" and "allocs_draw" (the drawing's include the GL driver's own; the
// rasteriser's threads are not counted). `beforeFrame`, when given, runs unmeasured first.
inline void MeasureDrawnFrames(benchmark::State& state, engine::Engine& engine,
                               const std::function<void()>& beforeFrame = {}) {
    long stepAllocations = 0, drawAllocations = 0;
    for (auto _ : state) {
        if (beforeFrame) beforeFrame();
        stepAllocations += CountedOnThisThread([&] { engine.Step(engine::Engine::kHeadlessFrameTime); });
        drawAllocations += CountedOnThisThread([] { engine::Display::RenderNow(); });
        glFinish();
    }
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["allocs_step"] = static_cast<double>(stepAllocations) / frames;
    state.counters["allocs_draw"] = static_cast<double>(drawAllocations) / frames;
}

}  // namespace bench
