#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class GridGraph;

// A* over a grid graph: 8 neighbours without corner cutting, the octile distance as heuristic and
// an indexed binary heap as open list. The per-node buffers grow to the largest graph searched and
// are reused, so a search allocates nothing but its result.
class AStarSearch {
public:
    // Step costs in thousandths of a node: exact integers keep results reproducible.
    static constexpr int kStraightCost = 1000;
    static constexpr int kDiagonalCost = 1414;

    // Fills `nodes` with the node indices from `start` to `goal` (both included) and returns true,
    // or clears it and returns false when either node is unwalkable or the goal is unreachable.
    bool Search(const GridGraph& graph, int start, int goal, std::vector<int>& nodes);

    // Nodes taken off the open list by the last search.
    int lastExpanded() const { return _lastExpanded; }
    // Cost of the last path found, in thousandths of a node.
    int lastCost() const { return _lastCost; }

private:
    void Prepare(int nodeCount);
    void HeapPush(int node);
    void HeapDecrease(int node);
    int HeapPop();
    bool Less(int a, int b) const;
    void SiftUp(int position);
    void SiftDown(int position);

    uint32_t _searchId = 0;
    std::vector<uint32_t> _seen;    // == _searchId: g and parent are valid this search
    std::vector<uint32_t> _closed;  // == _searchId: expanded this search
    std::vector<int> _g;
    std::vector<int> _f;
    std::vector<int> _parent;
    std::vector<int> _heapPosition;
    std::vector<int> _heap;
    int _lastExpanded = 0;
    int _lastCost = 0;
};

}  // namespace engine
