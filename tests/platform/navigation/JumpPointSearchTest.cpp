#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "AStarReference.h"
#include "platform/navigation/GridGraph.h"
#include "platform/navigation/JumpPointSearch.h"

namespace engine {
namespace {

using gridtest::AStarReferenceCost;

int Below(std::mt19937& random, int bound) {
    return static_cast<int>(random() % static_cast<unsigned>(bound));
}

void Scatter(GridGraph& graph, std::mt19937& random, int blockedPercent) {
    for (int z = 0; z < graph.depth(); ++z)
        for (int x = 0; x < graph.width(); ++x) graph.SetWalkable(x, z, Below(random, 100) >= blockedPercent);
}

// A wall every `spacing` columns with a gap of `gap` nodes, at the far end and the near end in turn.
void Snake(GridGraph& graph, int spacing, int gap) {
    for (int x = spacing; x < graph.width(); x += spacing) {
        const bool gapFar = (x / spacing) % 2 == 1;
        for (int z = 0; z < graph.depth(); ++z) {
            const bool open = gapFar ? z >= graph.depth() - gap : z < gap;
            graph.SetWalkable(x, z, open);
        }
    }
}

struct Tally {
    int reached = 0;
    int unreachable = 0;
};

// Searches from `start` to `goal` and holds the answer against the reference.
void ExpectSameAsReference(JumpPointSearch& search, const GridGraph& graph, int start, int goal,
                           Tally& tally) {
    SCOPED_TRACE("from " + std::to_string(graph.NodeX(start)) + "," + std::to_string(graph.NodeZ(start)) +
                 " to " + std::to_string(graph.NodeX(goal)) + "," + std::to_string(graph.NodeZ(goal)));
    const int expected = AStarReferenceCost(graph, start, goal);
    std::vector<int> nodes{-1};
    const bool found = search.Search(graph, start, goal, nodes);
    ASSERT_EQ(found, expected >= 0);
    if (!found) {
        ++tally.unreachable;
        EXPECT_TRUE(nodes.empty());
        return;
    }
    ++tally.reached;
    ASSERT_FALSE(nodes.empty());
    EXPECT_EQ(nodes.front(), start);
    EXPECT_EQ(nodes.back(), goal);
    EXPECT_EQ(JumpPointSearch::PathCost(graph, nodes), expected);
    EXPECT_EQ(search.lastCost(), expected);
}

struct GridCase {
    const char* name;
    int width;
    int depth;
    int blockedPercent;  // scattered obstacles, redrawn per seed
    int snakeSpacing;    // 0: no snake walls
    int snakeGap;
};

// Sizes around and past a machine word of nodes in each direction, so the scans cross words.
const GridCase kGrids[] = {
    {"single node", 1, 1, 0, 0, 0},
    {"one row", 150, 1, 10, 0, 0},
    {"one column", 1, 150, 10, 0, 0},
    {"open", 70, 66, 0, 0, 0},
    {"sparse", 24, 24, 10, 0, 0},
    {"quarter blocked", 64, 64, 25, 0, 0},
    {"quarter blocked, wide", 131, 37, 25, 0, 0},
    {"quarter blocked, deep", 29, 140, 25, 0, 0},
    {"dense", 40, 40, 40, 0, 0},
    {"snake", 96, 70, 0, 16, 3},
    {"snake in rubble", 130, 66, 15, 12, 2},
    {"long snake", 256, 256, 0, 32, 4},
};

TEST(JumpPointSearchTest, CostsMatchPlainAStarOnSeededGrids) {
    constexpr int kSeeds = 6;
    constexpr int kRandomPairs = 25;
    JumpPointSearch search;
    GridGraph graph;
    Tally tally;
    for (const GridCase& grid : kGrids) {
        for (unsigned seed = 1; seed <= kSeeds; ++seed) {
            SCOPED_TRACE(std::string(grid.name) + ", seed " + std::to_string(seed));
            std::mt19937 random(seed);
            graph.SetDimensions(grid.width, grid.depth);
            Scatter(graph, random, grid.blockedPercent);
            if (grid.snakeSpacing > 0) Snake(graph, grid.snakeSpacing, grid.snakeGap);
            const int count = graph.nodeCount();
            const int w = grid.width, d = grid.depth;
            // Corners and border midpoints, then any nodes at all (blocked ones included).
            std::vector<int> goals = {graph.NodeIndex(0, 0),     graph.NodeIndex(w - 1, 0),
                                      graph.NodeIndex(0, d - 1), graph.NodeIndex(w - 1, d - 1),
                                      graph.NodeIndex(w / 2, 0), graph.NodeIndex(w / 2, d - 1),
                                      graph.NodeIndex(0, d / 2), graph.NodeIndex(w - 1, d / 2)};
            for (int i = 0; i < kRandomPairs; ++i) {
                const int start = Below(random, count);
                const int goal = i < static_cast<int>(goals.size()) ? goals[i] : Below(random, count);
                ExpectSameAsReference(search, graph, start, goal, tally);
                ExpectSameAsReference(search, graph, goal, start, tally);
                ExpectSameAsReference(search, graph, start, start, tally);
                if (HasFatalFailure()) return;
            }
        }
    }
    // The seeds give both kinds of answer in number.
    EXPECT_GT(tally.reached, 2000);
    EXPECT_GT(tally.unreachable, 300);
}

// The scan tables follow changes of walkability: a node closed in the middle of a long straight
// run (past a word of nodes) must make the search go round it, or fail once the way is shut.
TEST(JumpPointSearchTest, ChangedNodesAreSeenByTheNextSearch) {
    GridGraph graph;
    graph.SetDimensions(100, 3);
    for (int x = 0; x < 100; ++x) graph.SetWalkable(x, 0, false);
    JumpPointSearch search;
    std::vector<int> nodes;
    const int start = graph.NodeIndex(0, 1);
    const int goal = graph.NodeIndex(99, 1);
    ASSERT_TRUE(search.Search(graph, start, goal, nodes));
    EXPECT_EQ(search.lastCost(), 99 * JumpPointSearch::kStraightCost);
    EXPECT_EQ(nodes.size(), 100u);

    graph.SetWalkable(70, 1, false);
    ASSERT_TRUE(search.Search(graph, start, goal, nodes));
    EXPECT_EQ(search.lastCost(), 97 * JumpPointSearch::kStraightCost + 2 * JumpPointSearch::kDiagonalCost);
    EXPECT_EQ(JumpPointSearch::PathCost(graph, nodes), search.lastCost());

    graph.SetWalkable(70, 2, false);
    EXPECT_FALSE(search.Search(graph, start, goal, nodes));
    EXPECT_TRUE(nodes.empty());

    // A new scan replaces every change made by hand.
    graph.ScanWith([](const Vector3&, const Vector3&) { return false; });
    ASSERT_TRUE(search.Search(graph, start, goal, nodes));
    EXPECT_EQ(search.lastCost(), 99 * JumpPointSearch::kStraightCost);
}

}  // namespace
}  // namespace engine
