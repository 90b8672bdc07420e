/*
 * Checks grid path search by blocking cells of small graphs held by a PathService and calling
 * FindPathNow, which hands back a finished path without a frame loop. The tests then inspect two
 * views of the answer: the node list in path and the polyline in vectorPath. One helper walks both
 * over the grid; another prices the node list so that it can be compared with an independent
 * search. Further tests cover failure messages, snapping, graph slots and masks, and how claims
 * keep a path alive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/navigation/PathService.h"

namespace engine {
namespace {

// Fails the test if any stretch of the path's polyline passes over an unwalkable cell (but for the
// start point's own cell, which a character may stand in), or if two consecutive path nodes are
// not neighbours the grid connects.
void ExpectPathStaysOnWalkableCells(const GridGraph& graph, const Path& path) {
    // A failed ASSERT leaves only this helper; the calling test runs on. With fewer than two
    // points the segment loop would check nothing and pass.
    ASSERT_FALSE(path.error) << path.errorLog;
    ASSERT_GE(path.vectorPath.size(), 2u);
    // A cell is one unit wide in graph space, so rounding down gives its index: node 2 owns 2.0 up
    // to 3.0 and has its centre at 2.5.
    const Vector3 first = graph.WorldToGraph(path.vectorPath.front());
    const int startX = static_cast<int>(std::floor(first.x));
    const int startZ = static_cast<int>(std::floor(first.z));
    for (size_t i = 0; i + 1 < path.vectorPath.size(); ++i) {
        const Vector3 a = graph.WorldToGraph(path.vectorPath[i]);
        const Vector3 b = graph.WorldToGraph(path.vectorPath[i + 1]);
        // Samples lie at most about 0.01 apart: a segment of length 0.255 gets 26 steps. The
        // minimum of 1 avoids dividing by zero when both ends coincide, as when the start is
        // already a node's centre.
        const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(b - a) / 0.01f)));
        for (int s = 0; s <= steps; ++s) {
            const Vector3 p = a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps));
            const int x = static_cast<int>(std::floor(p.x));
            const int z = static_cast<int>(std::floor(p.z));
            if (!graph.IsInside(x, z)) continue;  // start or end on the border
            // Only the first segment is excused, so a path that later came back through a blocked
            // start cell would still fail.
            if (i == 0 && x == startX && z == startZ) continue;
            ASSERT_TRUE(graph.IsWalkable(x, z))
                << "segment " << i << " crosses blocked cell " << x << "," << z;
        }
    }
    // A diagonal between two centres passes exactly through a cell corner, so the samples above
    // can miss a corner cut. The node list is therefore held against the graph's connections.
    for (size_t i = 0; i + 1 < path.path.size(); ++i) {
        const PathNode& from = path.path[i];
        const PathNode& to = path.path[i + 1];
        // Stays -1 when the two nodes are the same or more than one cell apart.
        int direction = -1;
        for (int d = 0; d < GridGraph::DirectionCount; ++d) {
            if (from.x + GridGraph::kDirectionDx[d] == to.x && from.z + GridGraph::kDirectionDz[d] == to.z)
                direction = d;
        }
        ASSERT_GE(direction, 0) << "nodes " << i << " and " << i + 1 << " are not neighbours";
        // Connections is a bit set in which bit d stands for direction d.
        ASSERT_TRUE(graph.Connections(from.index) & (1u << direction)) << "step " << i << " is not allowed";
    }
}

// Prices the moves between nodes, so a path of one node costs 0. Nodes (0, 0), (1, 1), (1, 2) cost
// one diagonal and one straight step. The nodes must be neighbours, or a longer jump would count
// as one step.
int PathCost(const Path& path) {
    int cost = 0;
    for (size_t i = 0; i + 1 < path.path.size(); ++i) {
        const bool diagonal = path.path[i].x != path.path[i + 1].x && path.path[i].z != path.path[i + 1].z;
        cost += diagonal ? JumpPointSearch::kDiagonalCost : JumpPointSearch::kStraightCost;
    }
    return cost;
}

// Plain Dijkstra over the grid with its own reading of the movement rules, as a reference.
int ReferenceCost(const GridGraph& graph, int sx, int sz, int gx, int gz) {
    const int w = graph.width();
    // The largest int marks a cell not reached yet. It is only compared with, not added to, so it
    // can't overflow.
    std::vector<int> best(graph.nodeCount(), std::numeric_limits<int>::max());
    using Entry = std::pair<int, int>;
    // std::greater puts the cheapest entry on top; equal costs are ordered by cell index.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    best[sz * w + sx] = 0;
    open.push({0, sz * w + sx});
    while (!open.empty()) {
        auto [cost, at] = open.top();
        open.pop();
        // Improved cells are pushed again rather than updated in place, so an older, dearer entry
        // may still surface here.
        if (cost > best[at]) continue;
        const int x = at % w, z = at / w;
        // Tested when the goal is popped, not when it is pushed: until then a cheaper way to it
        // may still turn up.
        if (x == gx && z == gz) return cost;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dz = -1; dz <= 1; ++dz) {
                // Neighbours of edge cells lie off the grid. IsWalkable has to answer false for
                // them, or next would index the wrong cell or leave best.
                if ((dx == 0 && dz == 0) || !graph.IsWalkable(x + dx, z + dz)) continue;
                // A diagonal needs both cells beside it open, so one blocked side is enough to
                // forbid it.
                if (dx != 0 && dz != 0 && (!graph.IsWalkable(x + dx, z) || !graph.IsWalkable(x, z + dz)))
                    continue;
                const int next = (z + dz) * w + (x + dx);
                const int step =
                    (dx != 0 && dz != 0) ? JumpPointSearch::kDiagonalCost : JumpPointSearch::kStraightCost;
                if (cost + step < best[next]) {
                    best[next] = cost + step;
                    open.push({cost + step, next});
                }
            }
        }
    }
    // The queue ran dry before the goal came up: it can't be reached.
    return -1;
}

// The service is a member, and gtest builds a new fixture for each test, so slots and graphs start
// out empty every time.
class PathFindingTest : public ::testing::Test {
protected:
    // 20 x 20 nodes of size 1 around (5, 0, 5): node (i, j) is centred at (i - 4.5, 0, j - 4.5).
    GridGraph& Ground(int width = 20, int depth = 20) {
        // The centre stays at (5, 0, 5) for other sizes, so the corner moves: a 10 x 10 ground
        // spans 0 to 10 and node (i, j) is centred at (i + 0.5, 0, j + 0.5).
        GridGraph& graph = service.AddGridGraph("GroundGraph");
        graph.SetDimensions(width, depth);
        graph.SetCenter({5.0f, 0.0f, 5.0f});
        return graph;
    }
    std::shared_ptr<Path> Find(const GridGraph& graph, int sx, int sz, int ex, int ez) {
        return service.FindPathNow(graph.NodePosition(sx, sz), graph.NodePosition(ex, ez));
    }

    PathService service;
};

// The wall at column 6 is open only in rows 0 to 3, the one at column 12 only in rows 16 to 19.
// The start falls in node (2, 2), since -2.2 + 5 = 2.8 and -2.7 + 5 = 2.3, and the end in node
// (18, 1).
TEST_F(PathFindingTest, PathAroundWallsNeverCrossesThem) {
    GridGraph& graph = Ground();
    for (int z = 0; z <= 15; ++z) graph.SetWalkable(12, z, false);
    for (int z = 4; z <= 19; ++z) graph.SetWalkable(6, z, false);
    for (int x = 6; x <= 9; ++x) graph.SetWalkable(x, 9, false);
    const Vector3 start(-2.2f, 0.0f, -2.7f);
    const Vector3 end(13.1f, 0.0f, -3.9f);

    auto path = service.FindPathNow(start, end);
    ExpectPathStaysOnWalkableCells(graph, *path);
    EXPECT_EQ(path->vectorPath.front(), start);
    EXPECT_EQ(path->vectorPath.back(), end);
    // The exact start and end are put around the node centres, which adds two points.
    EXPECT_EQ(path->vectorPath.size(), path->path.size() + 2);
    EXPECT_EQ(path->path.front().x, 2);
    EXPECT_EQ(path->path.back().x, 18);
    EXPECT_EQ(path->graphIndex, 0);
    for (size_t i = 0; i < path->path.size(); ++i) EXPECT_EQ(path->vectorPath[i + 1], path->path[i].position);
    // It had to go round the top of the second wall.
    const auto highest = std::max_element(path->path.begin(), path->path.end(),
                                          [](const PathNode& a, const PathNode& b) { return a.z < b.z; });
    EXPECT_GE(highest->z, 16);
}

TEST_F(PathFindingTest, MatchesReferenceCostOnRandomGrids) {
    GridGraph& graph = Ground(24, 24);
    // A fixed seed repeats the same grids on each run with the same standard library.
    std::mt19937 random(7);
    int reachable = 0, unreachable = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        std::bernoulli_distribution blocked(0.3);
        for (int z = 0; z < 24; ++z)
            for (int x = 0; x < 24; ++x) graph.SetWalkable(x, z, !blocked(random));
        // Start and end are drawn until they hit open cells, so no snapping takes part. They may
        // be the same cell, for which both costs are 0.
        std::uniform_int_distribution<int> cell(0, 23);
        int sx, sz, ex, ez;
        do {
            sx = cell(random), sz = cell(random);
        } while (!graph.IsWalkable(sx, sz));
        do {
            ex = cell(random), ez = cell(random);
        } while (!graph.IsWalkable(ex, ez));

        const int expected = ReferenceCost(graph, sx, sz, ex, ez);
        auto path = Find(graph, sx, sz, ex, ez);
        if (expected < 0) {
            ++unreachable;
            EXPECT_TRUE(path->error);
            EXPECT_TRUE(path->vectorPath.empty());
            continue;
        }
        ++reachable;
        ExpectPathStaysOnWalkableCells(graph, *path);
        // Costs are compared instead of nodes because several different paths can be equally
        // cheap.
        EXPECT_EQ(PathCost(*path), expected);
        EXPECT_EQ(path->path.front().index, graph.NodeIndex(sx, sz));
        EXPECT_EQ(path->path.back().index, graph.NodeIndex(ex, ez));
    }
    // Guards against a lopsided draw in which one of the two branches was hardly tried.
    EXPECT_GT(reachable, 10);
    EXPECT_GT(unreachable, 3);
}

TEST_F(PathFindingTest, DiagonalStepsDoNotCutCorners) {
    GridGraph& graph = Ground(3, 3);
    graph.SetWalkable(1, 0, false);
    auto path = Find(graph, 0, 0, 1, 1);
    ExpectPathStaysOnWalkableCells(graph, *path);
    // With (1, 0) blocked the direct diagonal is forbidden, leaving the detour (0, 0), (0, 1), (1,
    // 1).
    ASSERT_EQ(path->path.size(), 3u);
    EXPECT_EQ(path->path[1].x, 0);
    EXPECT_EQ(path->path[1].z, 1);

    // Squeezing between two diagonal blocks is not allowed either.
    graph.SetWalkable(0, 1, false);
    EXPECT_TRUE(Find(graph, 0, 0, 1, 1)->error);
    // With both sides open the diagonal is taken.
    graph.SetWalkable(1, 0, true);
    graph.SetWalkable(0, 1, true);
    EXPECT_EQ(Find(graph, 0, 0, 1, 1)->path.size(), 2u);
}

TEST_F(PathFindingTest, UnreachableOrOffGraphRequestsFail) {
    GridGraph& graph = Ground(10, 10);
    // A ring around node (7, 7).
    for (int x = 6; x <= 8; ++x)
        for (int z = 6; z <= 8; ++z)
            if (x != 7 || z != 7) graph.SetWalkable(x, z, false);
    const Vector3 inside = graph.NodePosition(2, 2);
    struct Case {
        const char* name;
        Vector3 start, end;
        int mask;
        const char* message;
    };
    // The ground spans 0 to 10, so x = 10.6 and x = -0.6 both lie 0.6 outside. Mask -1 allows
    // every slot, while 0b10 allows only slot 1, which is empty here.
    for (const Case& c : {
             Case{"enclosed end", inside, graph.NodePosition(7, 7), -1, "No path"},
             Case{"enclosed start", graph.NodePosition(7, 7), inside, -1, "No path"},
             Case{"end off the graph", inside, {10.6f, 0, 0}, -1, "end point"},
             Case{"start off the graph", {-0.6f, 0, 0}, inside, -1, "start point"},
             Case{"no graph in mask", inside, inside, 0b10, "No graph"},
         }) {
        SCOPED_TRACE(c.name);
        auto path = service.FindPathNow(c.start, c.end, c.mask);
        EXPECT_TRUE(path->error);
        EXPECT_NE(path->errorLog.find(c.message), std::string::npos) << path->errorLog;
        EXPECT_TRUE(path->vectorPath.empty());
        EXPECT_TRUE(path->path.empty());
        // A failed request still runs to its final state; only error and errorLog tell it from a
        // success.
        EXPECT_EQ(path->state(), PathState::Returned);
    }

    for (int x = 0; x < 10; ++x)
        for (int z = 0; z < 10; ++z) graph.SetWalkable(x, z, false);
    EXPECT_NE(service.FindPathNow(inside, inside)->errorLog.find("no walkable node"), std::string::npos);
}

TEST_F(PathFindingTest, PointsInsideObstaclesSnapToTheNearestWalkableNode) {
    GridGraph& graph = Ground(10, 10);
    // A two-cell thick wall with a gap at the top.
    for (int z = 0; z < 10; ++z) graph.SetWalkable(5, z, z == 9);
    for (int z = 0; z < 10; ++z) graph.SetWalkable(6, z, z == 9);
    // The end lies inside the wall, nearer its left side; the start inside the wall too.
    const Vector3 end = graph.GraphToWorld({5.2f, 0.0f, 3.5f});
    const Vector3 start = graph.GraphToWorld({6.9f, 0.0f, 1.5f});
    auto path = service.FindPathNow(start, end);
    ExpectPathStaysOnWalkableCells(graph, *path);
    EXPECT_EQ(path->vectorPath.front(), start);
    EXPECT_EQ(path->path.front().index, graph.NodeIndex(7, 1));
    EXPECT_EQ(path->path.back().index, graph.NodeIndex(4, 3));
    // The walk ends at the snapped node instead of going into the obstacle.
    EXPECT_EQ(path->vectorPath.back(), graph.NodePosition(4, 3));
    EXPECT_EQ(path->vectorPath.size(), path->path.size() + 1);

    // Start and end in one cell: start, the cell's centre, end.
    const Vector3 a = graph.GraphToWorld({1.2f, 0.0f, 1.3f});
    const Vector3 b = graph.GraphToWorld({1.8f, 0.0f, 1.6f});
    auto shortPath = service.FindPathNow(a, b);
    ASSERT_FALSE(shortPath->error);
    EXPECT_EQ(shortPath->vectorPath, (std::vector<Vector3>{a, graph.NodePosition(1, 1), b}));
}

// A graph's mask is 1 shifted left by its slot: slot 0 gives 1, slot 1 gives 2, slot 2 gives 4. An
// unknown name gives 0.
TEST_F(PathFindingTest, GraphMaskChoosesTheGraphAndSlotsKeepTheirBits) {
    GridGraph& ground = Ground(10, 10);
    GridGraph& free = service.AddGridGraph("FreeGraph");
    free.SetDimensions(10, 10);
    free.SetCenter({5.0f, 0.0f, 5.0f});
    for (int z = 0; z < 10; ++z) ground.SetWalkable(5, z, false);
    EXPECT_EQ(service.GraphMask("GroundGraph"), 1);
    EXPECT_EQ(service.GraphMask("FreeGraph"), 2);
    EXPECT_EQ(service.GraphMask("SoarGraph"), 0);

    const Vector3 left = ground.NodePosition(1, 5);
    const Vector3 right = ground.NodePosition(8, 5);
    EXPECT_TRUE(service.FindPathNow(left, right, service.GraphMask("GroundGraph"))->error);
    auto freePath = service.FindPathNow(left, right, service.GraphMask("FreeGraph"));
    ASSERT_FALSE(freePath->error);
    EXPECT_EQ(freePath->graphIndex, 1);
    // Columns 1 to 8 of one row, both ends counted.
    EXPECT_EQ(freePath->path.size(), 8u);
    // With every graph allowed the first one with the start over it is used.
    EXPECT_TRUE(service.FindPathNow(left, right)->error);
    // ... unless the start is only over a later one.
    GridGraph& offset = service.AddGridGraph("SoarGraph");
    offset.SetDimensions(4, 4);
    offset.SetCenter({100.0f, 0.0f, 0.0f});
    auto far = service.FindPathNow({99.0f, 0.0f, 0.0f}, {101.0f, 0.0f, 1.0f});
    ASSERT_FALSE(far->error) << far->errorLog;
    EXPECT_EQ(far->graphIndex, 2);

    // Replacing keeps the slot; removing frees it for the next graph.
    GridGraph& replaced = service.AddGridGraph("FreeGraph");
    EXPECT_EQ(service.GraphIndex(&replaced), 1);
    EXPECT_EQ(replaced.nodeCount(), 0);
    EXPECT_EQ(service.graphs().size(), 3u);
    EXPECT_TRUE(service.RemoveGraph("GroundGraph"));
    EXPECT_FALSE(service.RemoveGraph("GroundGraph"));
    EXPECT_EQ(service.FindGraph("GroundGraph"), nullptr);
    // Still slot 2, although slot 0 is now empty: masks held elsewhere stay valid when another
    // graph goes.
    EXPECT_EQ(service.GraphMask("SoarGraph"), 4);
    service.AddGridGraph("Other");
    EXPECT_EQ(service.GraphMask("Other"), 1);
}

TEST_F(PathFindingTest, ClaimedPathLivesUntilItsLastRelease) {
    LogCapture log;
    Ground(4, 4);
    std::weak_ptr<Path> watch;
    // Only the addresses matter; they serve as the owners' identities.
    int ownerA = 0, ownerB = 0;
    {
        auto path = service.FindPathNow({3.5f, 0, 3.5f}, {5.5f, 0, 5.5f});
        watch = path;
        path->Claim(&ownerA);
        path->Claim(&ownerB);
        path->Claim(&ownerA);
        EXPECT_TRUE(log.Contains("claimed twice", LogLevel::Warning));
        EXPECT_EQ(path->claimCount(), 2);
    }
    ASSERT_FALSE(watch.expired());
    // The pointer from lock() keeps the path alive until the end of the statement, so Release can
    // drop the last claim while it is still running on the object.
    watch.lock()->Release(&ownerA);
    EXPECT_FALSE(watch.expired());
    // A release without a claim is only warned about and must not use up the other owner's claim.
    watch.lock()->Release(&ownerA);
    EXPECT_TRUE(log.Contains("did not claim", LogLevel::Warning));
    watch.lock()->Release(&ownerB);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace engine
