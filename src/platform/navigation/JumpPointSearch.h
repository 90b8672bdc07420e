#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class GridGraph;
class GridScanLines;

// Optimal paths on a grid graph: 8 neighbours, a diagonal step only when both orthogonal nodes
// beside it are walkable, the octile distance as heuristic. On a uniform-cost grid most nodes
// lie on straight or diagonal runs that an optimal path crosses without turning, so the search
// only opens the nodes where a run must end (jump points), and scans the straight runs a machine
// word of nodes at a time (GridGraph::ScanRows and ScanColumns). The per-node buffers grow to the
// largest graph searched and are reused, so a search allocates nothing once its result vector
// has room for the path.
class JumpPointSearch {
public:
    // Step costs in thousandths of a node: exact integers keep results reproducible.
    static constexpr int kStraightCost = 1000;
    static constexpr int kDiagonalCost = 1414;

    // The octile distance between two nodes dx, dz apart, in thousandths of a node.
    static int Octile(int dx, int dz);

    // Fills `nodes` with every node index from `start` to `goal` (both included) and returns true,
    // or clears it and returns false when either node is unwalkable or the goal is unreachable.
    bool Search(const GridGraph& graph, int start, int goal, std::vector<int>& nodes);

    // Jump points taken off the open list by the last search.
    int lastExpanded() const { return _lastExpanded; }
    // Cost of the last path found, in thousandths of a node.
    int lastCost() const { return _lastCost; }

private:
    struct NodeState {
        uint32_t seen = 0;    // == _searchId: the fields below are valid this search
        uint32_t closed = 0;  // == _searchId: expanded this search
        int g = 0;
        int parent = -1;
        int heapPosition = -1;
    };
    struct OpenEntry {
        int f;
        int g;
        int node;
        // Lower f first; on equal f the node nearer the goal (higher g).
        bool operator<(const OpenEntry& other) const { return f != other.f ? f < other.f : g > other.g; }
    };

    void Prepare(const GridGraph& graph, int goal);
    void Expand(int node);
    void Open(int node, int from, int g);
    // Jump points of the runs from (x, z), or -1 when the run ends without one.
    int JumpStraightX(int x, int z, int dx) const;
    int JumpStraightZ(int x, int z, int dz) const;
    int JumpDiagonal(int x, int z, int dx, int dz) const;
    void TraceBack(int start, int goal, std::vector<int>& nodes);

    void HeapPush(const OpenEntry& entry);
    void HeapDecrease(const OpenEntry& entry);
    int HeapPop();
    void SiftUp(int position);
    void SiftDown(int position);

    // The graph of the running search.
    const uint8_t* _walkable = nullptr;
    const uint8_t* _connections = nullptr;
    const GridScanLines* _rows = nullptr;
    const GridScanLines* _columns = nullptr;
    int _width = 0;
    int _depth = 0;
    int _goal = -1;
    int _goalX = 0;
    int _goalZ = 0;

    uint32_t _searchId = 0;
    std::vector<NodeState> _nodes;
    std::vector<OpenEntry> _heap;
    std::vector<int> _jumpPoints;
    int _lastExpanded = 0;
    int _lastCost = 0;
};

}  // namespace engine
