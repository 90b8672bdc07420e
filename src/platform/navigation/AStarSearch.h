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
    // Everything one node needs during a search, side by side for the cache.
    struct NodeState {
        uint32_t seen = 0;    // == _searchId: the fields below are valid this search
        uint32_t closed = 0;  // == _searchId: expanded this search
        int g = 0;
        int parent = -1;
        int heapPosition = -1;
    };
    // The heap keeps its keys with the node, so sifting never leaves the heap's memory.
    struct OpenEntry {
        int f;
        int g;
        int node;
        // Lower f first; on equal f the node nearer the goal (higher g), which keeps the search
        // narrow across the many equal-cost fronts of a grid.
        bool operator<(const OpenEntry& other) const { return f != other.f ? f < other.f : g > other.g; }
    };

    void Prepare(int nodeCount);
    void HeapPush(const OpenEntry& entry);
    void HeapDecrease(const OpenEntry& entry);
    int HeapPop();
    void SiftUp(int position);
    void SiftDown(int position);

    uint32_t _searchId = 0;
    std::vector<NodeState> _nodes;
    std::vector<OpenEntry> _heap;
    int _lastExpanded = 0;
    int _lastCost = 0;
};

}  // namespace engine
