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
    // What a node path (start first) costs to walk on `graph`, or -1 when a step is not a move the
    // graph allows: for checking paths from this or any other search.
    static long PathCost(const GridGraph& graph, const std::vector<int>& nodes);

    // Fills `nodes` with every node index from `start` to `goal` (both included) and returns true,
    // or clears it and returns false when either node is unwalkable or the goal is unreachable.
    bool Search(const GridGraph& graph, int start, int goal, std::vector<int>& nodes);

    // Jump points taken off the open list by the last search.
    int lastExpanded() const { return _lastExpanded; }
    // Cost of the last path found, in thousandths of a node.
    int lastCost() const { return _lastCost; }

private:
    struct NodeState {
        // _openStamp: reached this search (the fields below are valid); _openStamp + 1: also
        // expanded; anything lower: untouched since an earlier search.
        uint32_t stamp = 0;
        int g = 0;
        int parent = -1;
        int8_t dx = 0;  // direction of the run that reached the node
        int8_t dz = 0;
    };
    // The open list holds a node once per improvement of its cost; stale entries are skipped when
    // they come up, which is cheaper than tracking every node's place in the heap.
    struct OpenEntry {
        // f in the high half, then the complement of g: lower f first, on equal f the node nearer
        // the goal (higher g). One comparison orders two entries.
        uint64_t key;
        int node;
        static OpenEntry Make(int f, int g, int node) {
            return {(uint64_t(uint32_t(f)) << 32) | uint32_t(~uint32_t(g)), node};
        }
        int f() const { return static_cast<int>(key >> 32); }
    };

    void Prepare(const GridGraph& graph, int goal);
    void Expand(int node);
    // Offers the jump point (x, z), reached from `from` by a run in direction (dx, dz).
    void Open(int x, int z, int g, int from, int dx, int dz);
    // The x (or z) where the straight run from (x, z) finds a jump point, -1 when it finds none.
    int JumpX(int x, int z, int dx) const;
    int JumpZ(int x, int z, int dz) const;
    // Steps of the diagonal run from (x, z) to its jump point, 0 when it finds none.
    int JumpDiagonal(int x, int z, int dx, int dz) const;
    void TraceBack(int start, int goal, std::vector<int>& nodes);

    void HeapPush(const OpenEntry& entry);
    OpenEntry HeapPop();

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

    uint32_t _openStamp = 0;
    std::vector<NodeState> _nodes;
    std::vector<OpenEntry> _heap;
    // Jump points as cheap as the node being expanded: nothing on the heap can come before them,
    // so they skip it (most of them, on a grid, since a run towards the goal keeps f).
    std::vector<int> _ready;
    int _currentF = -1;
    std::vector<int> _jumpPoints;
    int _lastExpanded = 0;
    int _lastCost = 0;
};

}  // namespace engine
