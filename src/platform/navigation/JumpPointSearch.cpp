/*
 * Finds the cheapest route between two grid nodes with A* over jump points. Search turns away
 * hopeless requests, has Prepare point the members at the graph, then keeps taking the best open
 * node and handing it to Expand, which runs the jumps and offers what they find to Open. Open
 * records cost, parent and direction, and TraceBack turns the parent chain into a full node list.
 * The jump methods read the graph pointers and goal that Prepare set, so they are meaningful only
 * within a search.
 */
#include "platform/navigation/JumpPointSearch.h"

#include <algorithm>
#include <cstdlib>

#include "platform/navigation/GridGraph.h"
#include "platform/navigation/GridScanLines.h"

namespace engine {

namespace {
int Sign(int value) {
    return (value > 0) - (value < 0);
}

// The connection bit of the diagonal step (dx, dz).
unsigned DiagonalBit(int dx, int dz) {
    if (dz > 0) return dx > 0 ? 1u << GridGraph::PosXPosZ : 1u << GridGraph::NegXPosZ;
    return dx > 0 ? 1u << GridGraph::PosXNegZ : 1u << GridGraph::NegXNegZ;
}
}  // namespace

// Matches the offset of each consecutive pair to a direction and tests that bit in the connections
// of the node being left. Directions below 4 count as straight, so one straight and one diagonal
// step cost 1000 + 1414 = 2414. A list of fewer than two nodes costs 0.
long JumpPointSearch::PathCost(const GridGraph& graph, const std::vector<int>& nodes) {
    long cost = 0;
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
        const int dx = graph.NodeX(nodes[i + 1]) - graph.NodeX(nodes[i]);
        const int dz = graph.NodeZ(nodes[i + 1]) - graph.NodeZ(nodes[i]);
        int direction = -1;
        for (int d = 0; d < GridGraph::DirectionCount; ++d)
            if (GridGraph::kDirectionDx[d] == dx && GridGraph::kDirectionDz[d] == dz) direction = d;
        if (direction < 0 || !(graph.Connections(nodes[i]) & (1u << direction))) return -1;
        cost += direction < 4 ? kStraightCost : kDiagonalCost;
    }
    return cost;
}

// The shorter side is covered diagonally and the rest straight: (5, -2) gives 1000 * 5 + 414 * 2 =
// 5828, the same as three straight and two diagonal steps.
int JumpPointSearch::Octile(int dx, int dz) {
    dx = std::abs(dx);
    dz = std::abs(dz);
    const int low = std::min(dx, dz);
    const int high = std::max(dx, dz);
    return kStraightCost * high + (kDiagonalCost - kStraightCost) * low;
}

void JumpPointSearch::Prepare(const GridGraph& graph, int goal) {
    const int nodeCount = graph.nodeCount();
    if (static_cast<int>(_nodes.size()) < nodeCount) {
        _nodes.resize(nodeCount);
        _heap.reserve(nodeCount);
        _ready.reserve(nodeCount);
        _jumpPoints.reserve(nodeCount);
    }
    // Each search owns two stamps, so nodes need no clearing in between: if one search uses 2 and
    // 3, the next uses 4 and 5, and everything left from before reads as untouched.
    _openStamp += 2;
    if (_openStamp == 0) {
        // The stamp wrapped around: old stamps could read as current.
        for (NodeState& node : _nodes) node.stamp = 0;
        _openStamp = 2;
    }
    _heap.clear();
    _ready.clear();
    _currentF = -1;
    _walkable = graph.WalkableData();
    _connections = graph.ConnectionData();
    _rows = &graph.ScanRows();
    _columns = &graph.ScanColumns();
    _width = graph.width();
    _depth = graph.depth();
    _goal = goal;
    _goalX = graph.NodeX(goal);
    _goalZ = graph.NodeZ(goal);
}

// ---- jumps ----

inline int JumpPointSearch::JumpX(int x, int z, int dx) const {
    const int stop = dx > 0 ? _rows->NextStop(z, x) : _rows->PreviousStop(z, x);
    // The goal need not be a stop of its own, so it is looked for first, anywhere up to the stop:
    // from x = 3 with the stop at 9 and the goal at 6 in this row, the run ends at 6. Otherwise a
    // stop outside the grid or on an unwalkable node means the run found nothing.
    if (_goalZ == z && (dx > 0 ? _goalX > x && _goalX <= stop : _goalX < x && _goalX >= stop)) return _goalX;
    if (stop < 0 || stop >= _width || !_walkable[z * _width + stop]) return -1;
    return stop;
}

// The same as JumpX along a column; the scan lines take the column first, then the position in it.
inline int JumpPointSearch::JumpZ(int x, int z, int dz) const {
    const int stop = dz > 0 ? _columns->NextStop(x, z) : _columns->PreviousStop(x, z);
    if (_goalX == x && (dz > 0 ? _goalZ > z && _goalZ <= stop : _goalZ < z && _goalZ >= stop)) return _goalZ;
    if (stop < 0 || stop >= _depth || !_walkable[stop * _width + x]) return -1;
    return stop;
}

// A diagonal run ends where one of its straight halves finds a jump point; a diagonal move has no
// side that can open up, since both its orthogonal neighbours were walkable.
int JumpPointSearch::JumpDiagonal(int x, int z, int dx, int dz) const {
    const unsigned bit = DiagonalBit(dx, dz);
    const int step = dx + dz * _width;
    int node = z * _width + x;
    // The bit is tested on the node being left, so a blocked step ends the run with 0. The index
    // and the coordinates advance together: at width 10, step (1, -1) adds -9, taking 54 at (4, 5)
    // to 45 at (5, 4).
    for (int steps = 1; _connections[node] & bit; ++steps) {
        node += step;
        x += dx;
        z += dz;
        if (node == _goal || JumpX(x, z, dx) >= 0 || JumpZ(x, z, dz) >= 0) return steps;
    }
    return 0;
}

// ---- search ----

bool JumpPointSearch::Search(const GridGraph& graph, int start, int goal, std::vector<int>& nodes) {
    nodes.clear();
    _lastExpanded = 0;
    _lastCost = 0;
    if (!graph.IsWalkable(start) || !graph.IsWalkable(goal)) return false;
    // Different areas: no search can connect them, so skip flooding the start's whole area.
    if (graph.Area(start) != graph.Area(goal)) return false;

    Prepare(graph, goal);
    NodeState& first = _nodes[start];
    first.stamp = _openStamp;
    first.g = 0;
    first.parent = -1;
    // A zero direction marks the start, which Expand answers by trying all eight ways out.
    first.dx = first.dz = 0;
    HeapPush(OpenEntry::Make(Octile(graph.NodeX(start) - _goalX, graph.NodeZ(start) - _goalZ), 0, start));

    while (true) {
        int current;
        if (!_ready.empty()) {
            current = _ready.back();
            _ready.pop_back();
        } else if (!_heap.empty()) {
            const OpenEntry entry = HeapPop();
            current = entry.node;
            _currentF = entry.f();
        } else {
            break;
        }
        NodeState& state = _nodes[current];
        if (state.stamp == _openStamp + 1) continue;  // a costlier copy of an expanded node
        // The octile estimate never exceeds the real cost and never drops by more than a step
        // costs, so a node's g is final once it is taken here and needs no second expansion.
        state.stamp = _openStamp + 1;
        ++_lastExpanded;
        // The search ends when the goal is taken, not when it is first opened, since a cheaper way
        // to it could still turn up in between.
        if (current == goal) break;
        Expand(current);
    }
    // Start and goal share an area, so this holds unless the pruning is wrong; never trace garbage.
    if (_nodes[goal].stamp != _openStamp + 1) return false;
    _lastCost = _nodes[goal].g;
    TraceBack(start, goal, nodes);
    return true;
}

// Only the directions an optimal path through `node` can continue in: straight on, plus the
// turns into sides that opened up beside a straight run, or both halves of a diagonal one.
void JumpPointSearch::Expand(int node) {
    const int x = node % _width;
    const int z = node / _width;
    const NodeState& state = _nodes[node];
    const int g = state.g;
    auto straightX = [&](int dx) {
        const int to = JumpX(x, z, dx);
        if (to >= 0) Open(to, z, g + kStraightCost * std::abs(to - x), node, dx, 0);
    };
    auto straightZ = [&](int dz) {
        const int to = JumpZ(x, z, dz);
        if (to >= 0) Open(x, to, g + kStraightCost * std::abs(to - z), node, 0, dz);
    };
    auto diagonal = [&](int dx, int dz) {
        const int steps = JumpDiagonal(x, z, dx, dz);
        if (steps > 0) Open(x + steps * dx, z + steps * dz, g + kDiagonalCost * steps, node, dx, dz);
    };
    // Nodes outside the grid count as walls, so the side tests below work along the border too.
    auto walkable = [&](int cx, int cz) {
        return cx >= 0 && cz >= 0 && cx < _width && cz < _depth && _walkable[cz * _width + cx] != 0;
    };

    const int dx = state.dx;
    const int dz = state.dz;
    if (dx == 0 && dz == 0) {  // the start: every way out
        for (int d : {-1, 1}) {
            straightX(d);
            straightZ(d);
            diagonal(d, 1);
            diagonal(d, -1);
        }
    } else if (dx != 0 && dz != 0) {
        straightX(dx);
        straightZ(dz);
        diagonal(dx, dz);
    } else if (dx != 0) {
        straightX(dx);
        for (int side : {-1, 1}) {
            // A side matters only where the node beside is open and the one behind it is blocked.
            // Running towards +x through (5, 2), side 1 opens if (4, 3) is blocked and (5, 3) is
            // free. Were (4, 3) free, the diagonal from (4, 2) would reach (5, 3) for 1414 instead
            // of 2000, without passing here.
            if (walkable(x - dx, z + side) || !walkable(x, z + side)) continue;
            straightZ(side);
            diagonal(dx, side);
        }
    } else {
        straightZ(dz);
        for (int side : {-1, 1}) {
            if (walkable(x + side, z - dz) || !walkable(x + side, z)) continue;
            straightX(side);
            diagonal(side, dz);
        }
    }
}

void JumpPointSearch::Open(int x, int z, int g, int from, int dx, int dz) {
    const int node = z * _width + x;
    NodeState& state = _nodes[node];
    // Expanded nodes are final and an equal cost is no improvement. A node with an older stamp
    // passes whatever its g says, because that g belongs to an earlier search.
    if (state.stamp == _openStamp + 1 || (state.stamp == _openStamp && state.g <= g)) return;
    state.stamp = _openStamp;
    state.g = g;
    state.parent = from;
    state.dx = static_cast<int8_t>(dx);
    state.dz = static_cast<int8_t>(dz);
    const int f = g + Octile(x - _goalX, z - _goalZ);
    // With the goal at (10, 0), a run from (0, 0) to (4, 0) gives 4000 + 6000 = 10000, the f of
    // the start, so the node goes straight to the ready list.
    if (f == _currentF)
        _ready.push_back(node);
    else
        HeapPush(OpenEntry::Make(f, g, node));
}

// Jump points are joined by straight or diagonal runs; the path lists every node along them.
void JumpPointSearch::TraceBack(int start, int goal, std::vector<int>& nodes) {
    _jumpPoints.clear();
    for (int at = goal; at != start; at = _nodes[at].parent) _jumpPoints.push_back(at);
    nodes.push_back(start);
    int from = start;
    for (auto it = _jumpPoints.rbegin(); it != _jumpPoints.rend(); ++it) {
        const int to = *it;
        // The signs reduce a run to one index step: at width 10, from 12 to 45 the step is 1 + 10,
        // visiting 23, 34 and 45. The loop below ends only because a run is exactly straight or
        // diagonal.
        const int step = Sign(to % _width - from % _width) + Sign(to / _width - from / _width) * _width;
        while (from != to) {
            from += step;
            nodes.push_back(from);
        }
    }
}

// ---- open list ----

void JumpPointSearch::HeapPush(const OpenEntry& entry) {
    // The new slot is a hole that moves up while parents have larger keys, and the entry is
    // written once at the end. It is read after slots have moved, so it must not refer to an
    // element of the heap.
    _heap.push_back(entry);
    int position = static_cast<int>(_heap.size()) - 1;
    while (position > 0) {
        const int parent = (position - 1) / 2;
        if (entry.key >= _heap[parent].key) break;
        _heap[position] = _heap[parent];
        position = parent;
    }
    _heap[position] = entry;
}

// The heap must not be empty. The last entry refills the gap at the root: the smaller child moves
// up until that entry fits.
JumpPointSearch::OpenEntry JumpPointSearch::HeapPop() {
    const OpenEntry top = _heap.front();
    const OpenEntry last = _heap.back();
    _heap.pop_back();
    const int count = static_cast<int>(_heap.size());
    if (count == 0) return top;
    int position = 0;
    while (true) {
        int child = 2 * position + 1;
        if (child >= count) break;
        // Adds 1 when the right child has the smaller key, so the smaller of the two moves up.
        if (child + 1 < count) child += _heap[child + 1].key < _heap[child].key;
        if (_heap[child].key >= last.key) break;
        _heap[position] = _heap[child];
        position = child;
    }
    _heap[position] = last;
    return top;
}

}  // namespace engine
