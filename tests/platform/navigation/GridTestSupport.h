#pragma once

#include <set>
#include <utility>

#include "platform/navigation/GridGraph.h"

namespace engine::gridtest {

// The (x, z) cells a scan marked unwalkable.
inline std::set<std::pair<int, int>> Unwalkable(const GridGraph& graph) {
    std::set<std::pair<int, int>> cells;
    for (int z = 0; z < graph.depth(); ++z)
        for (int x = 0; x < graph.width(); ++x)
            if (!graph.IsWalkable(x, z)) cells.insert({x, z});
    return cells;
}

}  // namespace engine::gridtest
