// 100 characters walking on a 20 x 40 level graph with obstacles, each asking for its path every
// frame (the movement throttles the requests to one per 0.15 s per character). Reports the time
// per steady frame and the heap allocations made in it, counting every allocation function
// (malloc, calloc, realloc, the aligned family and every operator new). The aim: under 1 ms and
// none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "characters/CharacterMovement.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/navigation/GridGraph.h"
#include "platform/navigation/PathService.h"
#include "platform/navigation/Seeker.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"

#include "AllocationCounter.h"

namespace {

using namespace engine;

constexpr int kWidth = 20;
constexpr int kDepth = 40;
constexpr int kCharacters = 100;

// Walks to one target after another from a fixed list, asking for its path every frame. The
// other modes split the cost: 1 walks straight at the target without paths, 2 only asks for paths.
enum ChaserMode { FollowPaths = 0, WalkOnly = 1, RequestOnly = 2 };
class Chaser : public Component {
public:
    const std::vector<Vector3>* targets = nullptr;
    size_t next = 0;
    float retargetAt = 0.0f;
    CharacterMovement* movement = nullptr;
    int mode = 0;

    void Update() override {
        if (movement->DestinationReached() || Time::time > retargetAt) {
            next = (next + 7) % targets->size();
            retargetAt = Time::time + 3.0f;
        }
        const Vector3& target = (*targets)[next];
        if (mode == FollowPaths) movement->PathMove(3.0f, 720.0f, target);
        if (mode == WalkOnly) movement->Move(target - transform()->position(), 3.0f);
        if (mode == RequestOnly) movement->PathSetDestination(target);
    }
};

void BuildLevel(std::vector<Vector3>& targets) {
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(LayerMask::NameToLayer("Ground"));
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({kWidth, 1, kDepth});

    // Twelve rocks of 2 x 2, on cell borders.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> column(-8, 6), row(-18, 16);
    const int obstacle = LayerMask::NameToLayer("Obstacle");
    for (int i = 0; i < 12; ++i) {
        GameObject* rock = GameObject::Create("Rock");
        rock->SetLayer(obstacle);
        rock->transform()->SetPosition({column(random) + 1.0f, 0.75f, row(random) + 1.0f});
        rock->AddComponent<BoxCollider>()->SetSize({2, 1.5f, 2});
    }

    PathService& service = PathService::Instance();
    GridGraph& graph = service.AddGridGraph("GroundGraph");
    graph.SetDimensions(kWidth, kDepth, 1.0f);
    graph.SetCenter({0, 0, 0});
    graph.SetCollisionMask(LayerMask::GetMask({"Obstacle"}));
    graph.SetCollisionDiameter(0.9f);
    graph.Scan();
    for (int index = 0; index < graph.nodeCount(); ++index) {
        if (graph.IsWalkable(index)) targets.push_back(graph.NodePosition(index));
    }
    std::shuffle(targets.begin(), targets.end(), random);
}

void BM_HundredCharactersRequestingPaths(benchmark::State& state) {
    Debug::SetQuiet(true);
    EngineConfig config;
    config.contentDir = HOLLOWMERE_CONTENT_DIR;
    config.dataDir = "/tmp/hollowmere-bench";
    Engine engine(config);
    std::vector<Vector3> targets;
    BuildLevel(targets);
    const int enemy = LayerMask::NameToLayer("Enemy");
    for (int i = 0; i < kCharacters; ++i) {
        GameObject* object = GameObject::Create("Walker");
        object->SetLayer(enemy);
        object->transform()->SetPosition(targets[(i * 13) % targets.size()]);
        auto* controller = object->AddComponent<CharacterController>();
        controller->SetRadius(0.35f);
        controller->SetHeight(1.0f);
        controller->SetCenter({0, 0.5f, 0});
        object->AddComponent<Seeker>()->SetGraphs({"GroundGraph"});
        auto* chaser = object->AddComponent<Chaser>();
        chaser->movement = object->AddComponent<CharacterMovement>();
        chaser->targets = &targets;
        chaser->next = static_cast<size_t>(i);
        chaser->mode = static_cast<int>(state.range(0));
    }
    // Past the start-up: every buffer has grown to its steady size.
    engine.RunFrames(600);

    const long allocationsBefore = bench::AllocationCount();
    for (auto _ : state) engine.Step(Engine::kHeadlessFrameTime);
    const long allocations = bench::AllocationCount() - allocationsBefore;
    state.counters["allocsPerFrame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HundredCharactersRequestingPaths)
    ->ArgName("mode")
    ->Arg(FollowPaths)
    ->Arg(WalkOnly)
    ->Arg(RequestOnly)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
