#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "GridTestSupport.h"
#include "platform/navigation/GridGraph.h"

namespace engine {
namespace {

struct Box {
    Vector3 min;
    Vector3 max;
};

// Overlap of a graph's (unturned) check box with axis-aligned world boxes, as a physics query would.
GridGraph::BlockedTest Overlaps(std::vector<Box> boxes) {
    return [boxes = std::move(boxes)](const Vector3& center, const Vector3& half) {
        for (const Box& box : boxes) {
            const Vector3 lo = center - half;
            const Vector3 hi = center + half;
            if (lo.x < box.max.x && hi.x > box.min.x && lo.y < box.max.y && hi.y > box.min.y &&
                lo.z < box.max.z && hi.z > box.min.z)
                return true;
        }
        return false;
    };
}

using gridtest::Unwalkable;

TEST(GridGraphTest, ScanMarksTheCellsUnderBoxesButNotThoseTheyOnlyTouch) {
    // 10 x 6 cells centred on the origin: cell (i, j) spans x in [i - 5, i - 4], z in [j - 3, j - 2].
    GridGraph graph("GroundGraph");
    graph.SetDimensions(10, 6);
    graph.ScanWith(Overlaps({
        {{-5, 0, -3}, {-3, 1, -2}},          // cells (0, 0) and (1, 0), flush with the grid lines
        {{0.2f, 0, 0.2f}, {0.4f, 1, 0.4f}},  // a post inside cell (5, 3)
        {{2, 0, 1}, {3, 1, 3}},              // cells (7, 4) and (7, 5)
        {{-10, -5, -10}, {10, -0.01f, 10}},  // the ground under the grid never blocks
        {{-10, 3, -10}, {10, 4, 10}},        // nor a roof above the check height
    }));
    EXPECT_TRUE(graph.scanned());
    EXPECT_EQ(Unwalkable(graph), (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {5, 3}, {7, 4}, {7, 5}}));

    // Resizing starts over with every node walkable and unscanned.
    graph.SetDimensions(4, 4);
    EXPECT_FALSE(graph.scanned());
    EXPECT_TRUE(Unwalkable(graph).empty());
}

TEST(GridGraphTest, CheckBoxFollowsNodeSizeDiameterAndHeight) {
    GridGraph graph;
    graph.SetDimensions(2, 2, 2.0f);
    graph.SetCenter({0, 1, 0});
    graph.SetCollisionDiameter(0.5f);
    graph.SetCollisionHeight(3.0f);
    graph.SetCollisionOffset(0.1f);
    const Vector3 half = graph.CheckBoxHalfExtents();
    EXPECT_NEAR(half.x, 0.5f, 1e-2f);
    EXPECT_NEAR(half.y, 1.5f, 1e-6f);
    EXPECT_NEAR(half.z, 0.5f, 1e-2f);
    const Vector3 center = graph.CheckBoxCenter(1, 0);
    EXPECT_NEAR(center.x, 1.0f, 1e-5f);
    EXPECT_NEAR(center.y, 1.0f + 0.1f + 1.5f, 1e-5f);
    EXPECT_NEAR(center.z, -1.0f, 1e-5f);
}

// 4 x 2 nodes around (10, 0, -5), turned 90 degrees about y: the graph's x runs along world -z and
// its z along world +x.
TEST(GridGraphTest, TurnedAndMovedGraphMapsPointsToNodes) {
    GridGraph graph;
    graph.SetDimensions(4, 2);
    graph.SetCenter({10, 0, -5});
    graph.SetRotation({0, 90, 0});

    struct NodeCase {
        int x, z;
        Vector3 world;
    };
    for (const NodeCase& c : {NodeCase{0, 0, {9.5f, 0, -3.5f}}, NodeCase{3, 1, {10.5f, 0, -6.5f}},
                              NodeCase{1, 0, {9.5f, 0, -4.5f}}, NodeCase{0, 1, {10.5f, 0, -3.5f}}}) {
        SCOPED_TRACE(testing::Message() << "node " << c.x << "," << c.z);
        const Vector3 p = graph.NodePosition(c.x, c.z);
        EXPECT_NEAR(p.x, c.world.x, 1e-4f);
        EXPECT_NEAR(p.y, c.world.y, 1e-4f);
        EXPECT_NEAR(p.z, c.world.z, 1e-4f);
        EXPECT_EQ(graph.GetNearest(c.world), graph.NodeIndex(c.x, c.z));
    }

    struct PointCase {
        Vector3 world;
        bool onGraph;
        int nearestX, nearestZ;
    };
    for (const PointCase& c : {
             PointCase{{10.9f, 5, -6.9f}, true, 3, 1},  // height does not matter
             PointCase{{9.2f, 0, -3.2f}, true, 0, 0},
             PointCase{{11.0f, 0, -7.0f}, true, 3, 1},   // the far corner is on the border
             PointCase{{11.1f, 0, -5.3f}, false, 2, 1},  // beyond the graph's depth: clamped
             PointCase{{10.2f, 0, -2.5f}, false, 0, 1},  // before its first column
             PointCase{{8.0f, 0, -5.5f}, false, 2, 0},
         }) {
        SCOPED_TRACE(testing::Message() << "point " << c.world.x << "," << c.world.z);
        EXPECT_EQ(graph.IsPointOnGraph(c.world), c.onGraph);
        EXPECT_EQ(graph.GetNearest(c.world), graph.NodeIndex(c.nearestX, c.nearestZ));
    }

    // Graph coordinates go both ways.
    const Vector3 world(10.3f, 0.7f, -4.2f);
    const Vector3 back = graph.GraphToWorld(graph.WorldToGraph(world));
    EXPECT_NEAR(back.x, world.x, 1e-4f);
    EXPECT_NEAR(back.y, world.y, 1e-4f);
    EXPECT_NEAR(back.z, world.z, 1e-4f);
}

TEST(GridGraphTest, TurnedGraphScansWithTurnedCheckBoxes) {
    // An obstacle at world x in [10, 11], z in [-6, -5]: with the turn above that is graph x in
    // [2, 3] and z in [1, 2], so node (2, 1).
    GridGraph graph;
    graph.SetDimensions(4, 2);
    graph.SetCenter({10, 0, -5});
    graph.SetRotation({0, 90, 0});
    graph.ScanWith([](const Vector3& center, const Vector3&) {
        return center.x > 10 && center.x < 11 && center.z > -6 && center.z < -5;
    });
    EXPECT_EQ(Unwalkable(graph), (std::set<std::pair<int, int>>{{2, 1}}));
}

TEST(GridGraphTest, NearestWalkableNodeSnapsOutOfObstacles) {
    GridGraph graph;
    graph.SetDimensions(7, 7);
    for (int z = 1; z <= 5; ++z)
        for (int x = 1; x <= 4; ++x) graph.SetWalkable(x, z, false);
    // Cell (i, j) spans [i - 3.5, i - 2.5] in x and [j - 3.5, j - 2.5] in z.
    struct Case {
        Vector3 point;
        int x, z;
    };
    for (const Case& c : {
             Case{{-2.4f, 0, -0.3f}, 0, 3},  // just inside cell (1, 3): out to the left
             Case{{1.4f, 0, -0.3f}, 5, 3},   // just inside cell (4, 3): out to the right
             Case{{-1.2f, 0, 2.4f}, 2, 6},   // near the top edge
             Case{{0.0f, 0, 0.0f}, 5, 3},    // the middle: the free column on the right is nearest
             Case{{-3.0f, 0, 0.0f}, 0, 3},   // already walkable
             Case{{-9.0f, 0, 0.0f}, 0, 3},   // off the graph: clamped first
         }) {
        SCOPED_TRACE(testing::Message() << "point " << c.point.x << "," << c.point.z);
        EXPECT_EQ(graph.GetNearestWalkable(c.point), graph.NodeIndex(c.x, c.z));
    }

    GridGraph blocked;
    blocked.SetDimensions(2, 2);
    for (int i = 0; i < 4; ++i) blocked.SetWalkable(i % 2, i / 2, false);
    EXPECT_FALSE(blocked.GetNearestWalkable({0, 0, 0}).has_value());
    EXPECT_FALSE(GridGraph().GetNearest({0, 0, 0}).has_value());
}

TEST(GridGraphTest, DiagonalNeighboursNeedBothSideNodes) {
    GridGraph graph;
    graph.SetDimensions(3, 3);
    graph.SetWalkable(2, 1, false);  // right of the middle
    const uint8_t middle = graph.Connections(graph.NodeIndex(1, 1));
    EXPECT_FALSE(middle & (1u << GridGraph::PosX));
    EXPECT_FALSE(middle & (1u << GridGraph::PosXPosZ));
    EXPECT_FALSE(middle & (1u << GridGraph::PosXNegZ));
    EXPECT_EQ(middle & ((1u << GridGraph::PosZ) | (1u << GridGraph::NegX) | (1u << GridGraph::NegZ) |
                        (1u << GridGraph::NegXPosZ) | (1u << GridGraph::NegXNegZ)),
              (1u << GridGraph::PosZ) | (1u << GridGraph::NegX) | (1u << GridGraph::NegZ) |
                  (1u << GridGraph::NegXPosZ) | (1u << GridGraph::NegXNegZ));

    // A cell closed in by blocked orthogonals is its own area even though its diagonals are open.
    graph.SetWalkable(1, 0, false);
    graph.SetWalkable(1, 2, false);
    graph.SetWalkable(0, 1, false);
    EXPECT_EQ(graph.Connections(graph.NodeIndex(1, 1)), 0);
    EXPECT_NE(graph.Area(graph.NodeIndex(1, 1)), graph.Area(graph.NodeIndex(0, 0)));
    EXPECT_NE(graph.Area(graph.NodeIndex(0, 0)), graph.Area(graph.NodeIndex(2, 2)));
    EXPECT_EQ(graph.Area(graph.NodeIndex(1, 0)), 0);
}

}  // namespace
}  // namespace engine
