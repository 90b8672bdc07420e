// One engine frame with 2,000 updating components, each also running a routine.
// Reports the time per steady frame and the heap allocations made in it (the aim is none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace {
std::atomic<long> g_allocations{0};
}

// The replaced operators pair malloc with free themselves.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

class Spinner : public Component {
public:
    float angle = 0.0f;
    int ticks = 0;
    void Update() override {
        angle += 90.0f * Time::deltaTime;
        transform()->SetLocalRotation(Quat::Euler(0, angle, 0));
    }
    Routine Tick() {
        while (true) {
            co_await NextFrame{};
            ++ticks;
            co_await WaitSeconds{0.05f};
        }
    }
};

void BM_FrameWith2000Components(benchmark::State& state) {
    Debug::SetQuiet(true);
    EngineConfig config;
    config.contentDir = HOLLOWMERE_CONTENT_DIR;
    config.dataDir = "/tmp/hollowmere-bench";
    Engine engine(config);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* object = GameObject::Create("Spinner");
        object->transform()->SetPosition({static_cast<float>(i % 50), 0, static_cast<float>(i / 50)});
        Spinner* spinner = object->AddComponent<Spinner>();
        spinner->StartRoutine(spinner->Tick());
    }
    engine.RunFrames(10);  // past the first frames' starts and buffer growth

    long allocations = 0;
    long frames = 0;
    for (auto _ : state) {
        long before = g_allocations.load(std::memory_order_relaxed);
        engine.Step(Engine::kHeadlessFrameTime);
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    state.counters["components"] = count;
}
BENCHMARK(BM_FrameWith2000Components)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
