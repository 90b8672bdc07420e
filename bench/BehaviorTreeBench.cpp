// 200 objects, each running its own copy of one enemy-like behaviour tree (about twenty tasks:
// guarded attack with a lower-priority abort, a self-aborting retreat, a random pick and a
// parallel with a repeater), whose conditions change every second or two so that aborts and
// restarts happen all the time. Reports the time per frame and per tree pass (run with
// --benchmark_repetitions for medians) and the heap allocations per steady frame; the aim is none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <vector>

#include "AllocationCounter.h"
#include "BenchConfig.h"
#include "FrameLoops.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/behavior/Action.h"
#include "platform/behavior/BehaviorTree.h"
#include "platform/behavior/Conditional.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace {

using namespace engine;

constexpr int kTrees = 200;
constexpr int kWarmUpFrames = 600;  // every branch, abort and restart has happened by then

// True and false in turns of `period` frames, shifted per object so the trees do not switch together.
class BenchCondition : public Conditional {
public:
    static void DescribeFields(FieldTable<BenchCondition>& fields) {
        fields.Field("period", &BenchCondition::period);
    }
    void OnAwake() override { _phase = gameObject()->GetInstanceID() * 17; }
    TaskStatus OnUpdate() override {
        return ((Time::frameCount + _phase) / period) % 2 == 0 ? TaskStatus::Success : TaskStatus::Failure;
    }
    int period = 60;

private:
    int _phase = 0;
};

// Runs `frames` updates, nudging its object, then succeeds.
class BenchAction : public Action {
public:
    static void DescribeFields(FieldTable<BenchAction>& fields) {
        fields.Field("frames", &BenchAction::frames);
    }
    void OnStart() override {
        _left = frames;
        ++starts;
    }
    void OnConditionalAbort() override { ++aborts; }
    TaskStatus OnUpdate() override {
        transform()->SetPosition(transform()->position() + Vector3(0.01f, 0.0f, 0.0f));
        return --_left > 0 ? TaskStatus::Running : TaskStatus::Success;
    }
    int frames = 1;
    static inline long starts = 0;
    static inline long aborts = 0;

private:
    int _left = 0;
};

const bool g_registered = TypeRegistry::Register<BenchCondition, Conditional>("BenchCondition") &&
                          TypeRegistry::Register<BenchAction, Action>("BenchAction");

const char* kTree = R"({"type": "Selector", "children": [
  {"type": "Sequence", "abortType": "LowerPriority", "children": [
    {"type": "BenchCondition", "period": 90},
    {"type": "Inverter", "children": [{"type": "BenchCondition", "period": 50}]},
    {"type": "Selector", "children": [
      {"type": "Sequence", "children": [{"type": "BenchCondition", "period": 30},
                                        {"type": "BenchAction", "frames": 20}]},
      {"type": "BenchAction", "frames": 12}]}]},
  {"type": "Sequence", "abortType": "Self", "children": [
    {"type": "BenchCondition", "period": 70}, {"type": "BenchAction", "frames": 25}]},
  {"type": "Sequence", "children": [
    {"type": "RandomSelector", "children": [
      {"type": "BenchAction", "frames": 8}, {"type": "BenchAction", "frames": 15},
      {"type": "BenchAction", "frames": 4}]},
    {"type": "Parallel", "children": [
      {"type": "BenchAction", "frames": 10},
      {"type": "Repeater", "count": 3, "children": [{"type": "BenchAction", "frames": 2}]}]}]}]})";

struct World {
    World() {
        Debug::SetQuiet(true);
        engine = std::make_unique<Engine>(bench::Config(1));
        LoadContext context("bench tree");
        auto made = TypeRegistry::CreateFromJson(nlohmann::json::parse(kTree), context, typeid(Task));
        asset.SetRoot(std::shared_ptr<Task>(dynamic_cast<Task*>(made.release())));
        for (int i = 0; i < kTrees; ++i) {
            auto* tree = GameObject::Create("Enemy")->AddComponent<BehaviorTree>();
            tree->SetTree(&asset);
            trees.push_back(tree);
        }
        engine->RunFrames(kWarmUpFrames);
    }
    std::unique_ptr<Engine> engine;
    BehaviorTreeAsset asset;
    std::vector<BehaviorTree*> trees;
};

// A whole engine frame with the 200 trees ticking in Update.
void BM_FrameWith200Trees(benchmark::State& state) {
    World world;
    const long starts = BenchAction::starts, aborts = BenchAction::aborts;
    bench::MeasureSteadyFrames(state, *world.engine);
    const double frames = static_cast<double>(state.iterations());
    state.counters["trees"] = kTrees;
    // Shows the trees at work: actions begun and interrupted by conditional aborts, per frame.
    state.counters["starts_per_frame"] = static_cast<double>(BenchAction::starts - starts) / frames;
    state.counters["aborts_per_frame"] = static_cast<double>(BenchAction::aborts - aborts) / frames;
}
BENCHMARK(BM_FrameWith200Trees)->Unit(benchmark::kMicrosecond);

// The trees' passes alone, the frame clock moving on so the conditions keep changing.
void BM_Tick200Trees(benchmark::State& state) {
    World world;
    long allocations = 0;
    long passes = 0;
    for (auto _ : state) {
        ++Time::frameCount;
        const long before = bench::AllocationCount();
        for (BehaviorTree* tree : world.trees) tree->Tick();
        allocations += bench::AllocationCount() - before;
        ++passes;
    }
    state.counters["allocs_per_pass"] = benchmark::Counter(static_cast<double>(allocations) / passes);
    state.counters["time_per_tree"] =
        benchmark::Counter(static_cast<double>(kTrees),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Tick200Trees)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
