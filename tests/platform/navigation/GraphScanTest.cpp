#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "GridTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/LayerMask.h"
#include "platform/navigation/PathService.h"
#include "platform/physics/BoxCollider.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using gridtest::Unwalkable;

class GraphScanTest : public testing::EngineFixture {
protected:
    BoxCollider* Box(const char* name, const char* layer, const Vector3& position, const Vector3& size,
                     bool trigger = false, const Vector3& euler = Vector3(0.0f)) {
        GameObject* object = GameObject::Create(name);
        object->SetLayer(LayerMask::NameToLayer(layer));
        object->transform()->SetPosition(position);
        object->transform()->SetEulerAngles(euler);
        auto* box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
};

TEST_F(GraphScanTest, ScanBlocksNodesUnderSolidCollidersOfTheObstacleLayers) {
    // 10 x 6 cells centred on the origin: cell (i, j) spans x in [i - 5, i - 4], z in [j - 3, j - 2].
    GridGraph& graph = PathService::Instance().AddGridGraph("GroundGraph");
    graph.SetDimensions(10, 6);
    graph.SetCollisionMask(LayerMask::GetMask({"Wall"}));

    // The ground itself is on an obstacle layer, its top face on the graph's plane.
    Box("Ground", "Wall", {0, -0.05f, 0}, {10, 0.1f, 6});
    Box("Flush", "Wall", {-2, 0.5f, -2.5f}, {2, 1, 1});           // cells (2, 0) and (3, 0) exactly
    Box("Trigger", "Wall", {0.5f, 0.5f, 0.5f}, {1, 1, 1}, true);  // cell (5, 3), a trigger
    Box("Water", "Water", {2.5f, 0.5f, 1.5f}, {1, 1, 1});         // cell (7, 4), another layer
    Box("Turned", "Wall", {2.5f, 0.5f, -1.5f}, {0.6f, 1, 0.6f}, false, {0, 45, 0});  // inside cell (7, 1)
    Box("High", "Wall", {-3.5f, 3.5f, 1.5f}, {1, 1, 1});                             // above the check height
    Box("Post", "Wall", {-4.5f, 1.0f, 2.4f}, {0.2f, 2, 0.2f});                       // cell (0, 5)

    PathService::Instance().Scan();
    EXPECT_TRUE(graph.scanned());
    EXPECT_EQ(Unwalkable(graph), (std::set<std::pair<int, int>>{{2, 0}, {3, 0}, {7, 1}, {0, 5}}));

    // A trigger made solid for the scan blocks its cell, and the cell stays blocked once it is a
    // trigger again (how hazards are kept off the walking graph).
    BoxCollider* hazard = GameObject::Find("Trigger")->GetComponent<BoxCollider>();
    hazard->SetIsTrigger(false);
    PathService::Instance().Scan();
    hazard->SetIsTrigger(true);
    Frames(1);
    EXPECT_FALSE(graph.IsWalkable(5, 3));

    // The next scan sees moved obstacles, and the trigger no more.
    GameObject::Find("Post")->transform()->SetPosition({4.5f, 1.0f, -2.5f});
    PathService::Instance().Scan(graph);
    EXPECT_EQ(Unwalkable(graph), (std::set<std::pair<int, int>>{{2, 0}, {3, 0}, {7, 1}, {9, 0}}));
}

TEST_F(GraphScanTest, TurnedGraphScansAndRoutesAroundAWall) {
    // Turned 90 degrees about y: the graph's x runs along world -z, its z along world +x.
    GridGraph& graph = PathService::Instance().AddGridGraph("GroundGraph");
    graph.SetDimensions(12, 12);
    graph.SetCenter({20, 0, 0});
    graph.SetRotation({0, 90, 0});
    graph.SetCollisionMask(LayerMask::GetMask({"Wall"}));
    // A wall along world x at z = 0.5 (graph column x = 5), open at the graph's top rows.
    Box("Wall", "Wall", {19, 0.5f, 0.5f}, {10, 1, 1});
    PathService::Instance().Scan();
    for (int z = 0; z < 12; ++z) EXPECT_EQ(graph.IsWalkable(5, z), z >= 10) << "row " << z;
    EXPECT_EQ(Unwalkable(graph).size(), 10u);

    auto path = PathService::Instance().FindPathNow(graph.NodePosition(2, 1), graph.NodePosition(9, 1));
    ASSERT_FALSE(path->error) << path->errorLog;
    for (const PathNode& node : path->path) EXPECT_TRUE(graph.IsWalkable(node.x, node.z));
    EXPECT_GE(std::max_element(path->path.begin(), path->path.end(),
                               [](const PathNode& a, const PathNode& b) { return a.z < b.z; })
                  ->z,
              10);
}

}  // namespace
}  // namespace engine
