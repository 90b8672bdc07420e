// Path queries on three grids, each timed over many start/goal pairs on a grid graph filled by its
// own scan loop, as the game fills it:
//   Scattered256: 256 x 256, a quarter of the nodes blocked at random, 200 pairs;
//   Snake256:     256 x 256, a wall every 32 columns with 4-node gaps at the bottom and the top in
//                 turn, 100 pairs from left of the first wall to right of the last;
//   Scattered32:  32 x 32, a quarter blocked, 1,000 pairs.
// "search" is the search alone, "request" the whole request as the service runs it (graph
// choice, snapping, search, point list) on one reused Path.
//
// Built with HOLLOWMERE_PATH_PEER_DIR (a CMake option naming the folder of a public jump point
// search with our movement rules and costs), the same program times that search ("peer") on the
// same pairs. Every pair must cost the same in both, or the program exits 1 before timing, and
// the run ends with the ratios ours / peer (of the medians with --benchmark_repetitions; add
// --benchmark_enable_random_interleaving=true so the machine's noise hits both alike).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/navigation/GridGraph.h"
#include "platform/navigation/JumpPointSearch.h"
#include "platform/navigation/Path.h"
#include "platform/navigation/PathService.h"

#ifdef HOLLOWMERE_PATH_PEER
#include "jps_nocorner.hh"
#endif

namespace {

using engine::GridGraph;
using engine::JumpPointSearch;

constexpr int kWideSize = 256;
constexpr int kSmallSize = 32;
constexpr int kSnakeSpacing = 32;
constexpr int kSnakeGap = 4;

struct Query {
    int start;
    int goal;
};

// One grid: its walkability (1 = walkable, index z * width + x), its graph and its pairs.
struct Grid {
    std::string name;
    int size = 0;
    std::vector<uint8_t> open;
    engine::PathService service;
    GridGraph* graph = nullptr;
    std::vector<Query> queries;
};

void Scatter(Grid& grid, unsigned seed) {
    std::mt19937 random(seed);
    for (uint8_t& cell : grid.open) cell = random() % 4 == 0 ? 0 : 1;
}

void Snake(Grid& grid) {
    for (int x = kSnakeSpacing; x < grid.size; x += kSnakeSpacing) {
        const bool gapAtTop = (x / kSnakeSpacing) % 2 == 1;
        for (int z = 0; z < grid.size; ++z) {
            const bool gap = gapAtTop ? z >= grid.size - kSnakeGap : z < kSnakeGap;
            if (!gap) grid.open[static_cast<size_t>(z) * grid.size + x] = 0;
        }
    }
}

// The graph is filled by its scan, the blocked test reading the layout at each check box.
void ScanGraph(Grid& grid) {
    GridGraph& graph = grid.service.AddGridGraph(grid.name);
    graph.SetDimensions(grid.size, grid.size, 1.0f);
    graph.ScanWith([&grid, &graph](const engine::Vector3& boxCenter, const engine::Vector3&) {
        const engine::Vector3 g = graph.WorldToGraph(boxCenter);
        const size_t x = static_cast<size_t>(g.x), z = static_cast<size_t>(g.z);
        return grid.open[z * grid.size + x] == 0;
    });
    grid.graph = &graph;
}

// Distinct walkable pairs that reach each other; `wanted` narrows them down.
template <typename Wanted>
void DrawQueries(Grid& grid, int count, unsigned seed, Wanted wanted) {
    std::mt19937 random(seed);
    const GridGraph& graph = *grid.graph;
    while (static_cast<int>(grid.queries.size()) < count) {
        const int start = static_cast<int>(random() % graph.nodeCount());
        const int goal = static_cast<int>(random() % graph.nodeCount());
        if (start == goal || !graph.IsWalkable(start) || graph.Area(start) != graph.Area(goal)) continue;
        if (wanted(graph, start, goal)) grid.queries.push_back({start, goal});
    }
}

std::vector<std::unique_ptr<Grid>> BuildGrids() {
    std::vector<std::unique_ptr<Grid>> grids;
    auto make = [&](const char* name, int size) {
        auto grid = std::make_unique<Grid>();
        grid->name = name;
        grid->size = size;
        grid->open.assign(static_cast<size_t>(size) * size, 1);
        grids.push_back(std::move(grid));
        return grids.back().get();
    };
    auto any = [](const GridGraph&, int, int) { return true; };

    Grid* scattered = make("Scattered256", kWideSize);
    Scatter(*scattered, 1);
    ScanGraph(*scattered);
    DrawQueries(*scattered, 200, 11, any);

    Grid* snake = make("Snake256", kWideSize);
    Snake(*snake);
    ScanGraph(*snake);
    // From the first bay to the last, so every path snakes through all of them.
    DrawQueries(*snake, 100, 12, [](const GridGraph& graph, int start, int goal) {
        return graph.NodeX(start) < kSnakeSpacing && graph.NodeX(goal) >= kWideSize - kSnakeSpacing;
    });

    Grid* small = make("Scattered32", kSmallSize);
    Scatter(*small, 1);
    ScanGraph(*small);
    DrawQueries(*small, 1000, 13, any);
    return grids;
}

void SetPerQuery(benchmark::State& state, const Grid& grid) {
    // Seconds per query.
    state.counters["per_query"] =
        benchmark::Counter(static_cast<double>(grid.queries.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Search(benchmark::State& state, const Grid* grid) {
    JumpPointSearch search;
    std::vector<int> nodes;
    long expanded = 0;
    for (auto _ : state) {
        for (const Query& query : grid->queries) {
            const bool found = search.Search(*grid->graph, query.start, query.goal, nodes);
            benchmark::DoNotOptimize(found);
            benchmark::DoNotOptimize(nodes.data());
            expanded += search.lastExpanded();
        }
    }
    SetPerQuery(state, *grid);
    state.counters["expanded"] =
        benchmark::Counter(static_cast<double>(expanded) / static_cast<double>(grid->queries.size()),
                           benchmark::Counter::kAvgIterations);
}

void BM_Request(benchmark::State& state, Grid* grid) {
    engine::Path path;
    for (auto _ : state) {
        for (const Query& query : grid->queries) {
            path.startPoint = grid->graph->NodePosition(query.start);
            path.endPoint = grid->graph->NodePosition(query.goal);
            grid->service.Compute(path);
            benchmark::DoNotOptimize(path.vectorPath.data());
        }
    }
    SetPerQuery(state, *grid);
}

#ifdef HOLLOWMERE_PATH_PEER
// The peer reads the same walkability as our graph.
struct PeerGrid {
    const Grid* grid;
    bool operator()(unsigned x, unsigned y) const {
        const unsigned size = static_cast<unsigned>(grid->size);
        return x < size && y < size && grid->open[static_cast<size_t>(y) * size + x] != 0;
    }
};

class Peer {
public:
    explicit Peer(const Grid& grid) : _grid{&grid}, _search(_grid) {}
    // Step 1: every node of the path, as ours lists them (the peer leaves the start out).
    bool Find(const Query& query) {
        _path.clear();
        const unsigned size = static_cast<unsigned>(_grid.grid->size);
        return _search.findPath(_path, JPS::Pos(query.start % size, query.start / size),
                                JPS::Pos(query.goal % size, query.goal / size), 1);
    }
    void Nodes(const Query& query, std::vector<int>& nodes) {
        nodes.assign(1, query.start);
        for (const JPS::Position& p : _path) nodes.push_back(static_cast<int>(p.y) * _grid.grid->size + p.x);
    }
    const void* data() { return _path.data(); }

private:
    PeerGrid _grid;
    JPS::Searcher<PeerGrid> _search;
    JPS::PathVector _path;
};

void BM_Peer(benchmark::State& state, const Grid* grid) {
    Peer peer(*grid);
    for (auto _ : state) {
        for (const Query& query : grid->queries) {
            const bool found = peer.Find(query);
            benchmark::DoNotOptimize(found);
            benchmark::DoNotOptimize(peer.data());
        }
    }
    SetPerQuery(state, *grid);
}
#endif

// Our paths must be legal, cost what the search says and, with the peer, cost what the peer's do.
bool CheckCosts(const Grid& grid) {
    JumpPointSearch search;
    std::vector<int> nodes;
#ifdef HOLLOWMERE_PATH_PEER
    Peer peer(grid);
    std::vector<int> peerNodes;
#endif
    int bad = 0;
    for (const Query& query : grid.queries) {
        long ours = -1;
        if (search.Search(*grid.graph, query.start, query.goal, nodes) && nodes.back() == query.goal)
            ours = JumpPointSearch::PathCost(*grid.graph, nodes);
        if (ours != search.lastCost()) ours = -1;
        long theirs = ours;
#ifdef HOLLOWMERE_PATH_PEER
        theirs = -1;
        if (peer.Find(query)) {
            peer.Nodes(query, peerNodes);
            if (peerNodes.back() == query.goal) theirs = JumpPointSearch::PathCost(*grid.graph, peerNodes);
        }
#endif
        if (ours < 0 || ours != theirs) {
            std::fprintf(stderr, "MISMATCH on %s from (%d, %d) to (%d, %d): ours %ld, peer %ld\n",
                         grid.name.c_str(), query.start % grid.size, query.start / grid.size,
                         query.goal % grid.size, query.goal / grid.size, ours, theirs);
            ++bad;
        }
    }
#ifdef HOLLOWMERE_PATH_PEER
    std::printf("%s: %zu pairs, %zu of equal cost in ours and the peer's\n", grid.name.c_str(),
                grid.queries.size(), grid.queries.size() - bad);
#else
    std::printf("%s: %zu pairs, %zu legal paths of the cost found\n", grid.name.c_str(), grid.queries.size(),
                grid.queries.size() - bad);
#endif
    return bad == 0;
}

// Prints as usual and keeps each benchmark's time per query (the median of its repetitions, when
// there are several) for the closing table of ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const auto counter = run.counters.find("per_query");
            if ((single || median) && counter != run.counters.end())
                _perQuery[run.run_name.function_name] = counter->second.value;
        }
    }

    void PrintRatios(const std::vector<std::unique_ptr<Grid>>& grids) const {
        std::printf("\n%-14s %14s %14s %14s %12s %13s\n", "grid", "search us/q", "request us/q", "peer us/q",
                    "search/peer", "request/peer");
        for (const auto& grid : grids) {
            const double search = Get(grid->name + "/search"), request = Get(grid->name + "/request");
            const double peer = Get(grid->name + "/peer");
            std::printf("%-14s %14.3f %14.3f", grid->name.c_str(), search * 1e6, request * 1e6);
            if (peer > 0 && search > 0)
                std::printf(" %14.3f %12.3f %13.3f\n", peer * 1e6, search / peer, request / peer);
            else
                std::printf(" %14s %12s %13s\n", "-", "-", "-");
        }
    }

private:
    double Get(const std::string& name) const {
        const auto found = _perQuery.find(name);
        return found == _perQuery.end() ? 0.0 : found->second;
    }
    std::map<std::string, double> _perQuery;
};

}  // namespace

int main(int argc, char** argv) {
    engine::Debug::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    const std::vector<std::unique_ptr<Grid>> grids = BuildGrids();
    bool equal = true;
    for (const auto& grid : grids) equal &= CheckCosts(*grid);
    if (!equal) {
        std::fprintf(stderr, "path costs differ: no timing\n");
        return 1;
    }
    for (const auto& grid : grids) {
        benchmark::RegisterBenchmark((grid->name + "/search").c_str(), BM_Search, grid.get())
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((grid->name + "/request").c_str(), BM_Request, grid.get())
            ->Unit(benchmark::kMillisecond);
#ifdef HOLLOWMERE_PATH_PEER
        benchmark::RegisterBenchmark((grid->name + "/peer").c_str(), BM_Peer, grid.get())
            ->Unit(benchmark::kMillisecond);
#endif
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(grids);
    benchmark::Shutdown();
    return 0;
}
