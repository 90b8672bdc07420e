#pragma once

#include <cstdlib>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

#include "platform/navigation/GridGraph.h"
#include "platform/navigation/JumpPointSearch.h"

namespace engine::gridtest {

// Plain A* over every node and its connections, with the octile estimate: the cost the jump
// point search must match. Returns -1 when the goal is unreachable or either node is blocked.
inline int AStarReferenceCost(const GridGraph& graph, int start, int goal) {
    if (!graph.IsWalkable(start) || !graph.IsWalkable(goal)) return -1;
    const int w = graph.width();
    auto estimate = [&](int node) {
        return JumpPointSearch::Octile(node % w - goal % w, node / w - goal / w);
    };
    std::vector<int> best(graph.nodeCount(), -1);
    std::vector<char> closed(graph.nodeCount(), 0);
    using Entry = std::pair<int, int>;  // f, node
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    best[start] = 0;
    open.push({estimate(start), start});
    while (!open.empty()) {
        const int at = open.top().second;
        open.pop();
        if (closed[at]) continue;
        closed[at] = 1;
        if (at == goal) return best[at];
        const unsigned bits = graph.Connections(at);
        for (int d = 0; d < GridGraph::DirectionCount; ++d) {
            if (!(bits & (1u << d))) continue;
            const int next = at + GridGraph::kDirectionDx[d] + GridGraph::kDirectionDz[d] * w;
            const int g =
                best[at] + (d < 4 ? JumpPointSearch::kStraightCost : JumpPointSearch::kDiagonalCost);
            if (closed[next] || (best[next] >= 0 && best[next] <= g)) continue;
            best[next] = g;
            open.push({g + estimate(next), next});
        }
    }
    return -1;
}

}  // namespace engine::gridtest
