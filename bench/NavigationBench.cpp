#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/navigation/AStarSearch.h"
#include "platform/navigation/GridGraph.h"
#include "platform/navigation/PathService.h"

namespace {

using engine::AStarSearch;
using engine::GridGraph;

// 32 x 32 with a quarter of the cells blocked at random (fixed seed), corners kept open and joined.
void BuildScattered(GridGraph& graph) {
    AStarSearch check;
    std::vector<int> nodes;
    for (unsigned seed = 1;; ++seed) {
        graph.SetDimensions(32, 32);
        std::mt19937 random(seed);
        std::bernoulli_distribution blocked(0.25);
        for (int z = 0; z < 32; ++z)
            for (int x = 0; x < 32; ++x) graph.SetWalkable(x, z, !blocked(random));
        graph.SetWalkable(0, 0, true);
        graph.SetWalkable(31, 31, true);
        if (check.Search(graph, graph.NodeIndex(0, 0), graph.NodeIndex(31, 31), nodes)) return;
    }
}

// 256 x 256 with a wall every 32 columns, open alternately at the top and the bottom, so the path
// snakes through the whole grid.
void BuildSerpentine(GridGraph& graph) {
    graph.SetDimensions(256, 256);
    for (int wall = 1; wall < 8; ++wall) {
        const int x = wall * 32;
        const bool gapAtTop = wall % 2 == 1;
        for (int z = 0; z < 256; ++z) {
            const bool gap = gapAtTop ? z >= 252 : z < 4;
            if (!gap) graph.SetWalkable(x, z, false);
        }
    }
}

void Search(benchmark::State& state, GridGraph& graph) {
    AStarSearch search;
    std::vector<int> nodes;
    const int start = graph.NodeIndex(0, 0);
    const int goal = graph.NodeIndex(graph.width() - 1, graph.depth() - 1);
    for (auto _ : state) {
        const bool found = search.Search(graph, start, goal, nodes);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(nodes.data());
    }
    state.counters["expanded"] = search.lastExpanded();
    state.counters["pathNodes"] = static_cast<double>(nodes.size());
}

void BM_AStar32Scattered(benchmark::State& state) {
    GridGraph graph;
    BuildScattered(graph);
    Search(state, graph);
}
BENCHMARK(BM_AStar32Scattered)->Unit(benchmark::kMicrosecond);

void BM_AStar256Walls(benchmark::State& state) {
    GridGraph graph;
    BuildSerpentine(graph);
    Search(state, graph);
}
BENCHMARK(BM_AStar256Walls)->Unit(benchmark::kMicrosecond);

// The whole request as the service runs it: graph choice, snapping, search and the point list.
void BM_ServicePath256Walls(benchmark::State& state) {
    engine::Debug::SetQuiet(true);
    engine::PathService service;
    GridGraph& graph = service.AddGridGraph("GroundGraph");
    BuildSerpentine(graph);
    const engine::Vector3 start = graph.NodePosition(0, 0);
    const engine::Vector3 end = graph.NodePosition(255, 255);
    size_t points = 0;
    for (auto _ : state) {
        auto path = service.FindPathNow(start, end);
        points = path->vectorPath.size();
        benchmark::DoNotOptimize(path);
    }
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_ServicePath256Walls)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
