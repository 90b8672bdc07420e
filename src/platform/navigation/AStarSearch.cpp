/*
 * Expands nodes from the start in order of g plus the octile estimate, then follows parent links
 * back from the goal. Search drives the heap helpers, and all of them share _nodes and _heap, so
 * one object runs one search at a time. Each change to the heap writes an entry's new slot into
 * heapPosition, because HeapDecrease finds the entry through it.
 */
#include "platform/navigation/AStarSearch.h"

#include <algorithm>
#include <cstdlib>

#include "platform/navigation/GridGraph.h"

namespace engine {

namespace {
// Cost across an empty grid, diagonals first: dx 3 and dz -1 give 1000 * 3 + 414 * 1 = 3414, one
// diagonal plus two straight steps. Obstacles can only add to that, so the estimate never exceeds
// the true cost.
int Octile(int dx, int dz) {
    dx = std::abs(dx);
    dz = std::abs(dz);
    const int low = std::min(dx, dz);
    const int high = std::max(dx, dz);
    return AStarSearch::kStraightCost * high +
           (AStarSearch::kDiagonalCost - AStarSearch::kStraightCost) * low;
}
}  // namespace

void AStarSearch::Prepare(int nodeCount) {
    if (static_cast<int>(_nodes.size()) < nodeCount) {
        _nodes.resize(nodeCount);
        _heap.reserve(nodeCount);
    }
    // A new id makes all state of earlier searches stale without clearing it. Id 0 is skipped
    // because nodes just added carry stamp 0 and would read as seen.
    if (++_searchId == 0) {
        // The stamp wrapped around: old stamps could read as current.
        for (NodeState& node : _nodes) node.seen = node.closed = 0;
        _searchId = 1;
    }
    _heap.clear();
}

bool AStarSearch::Search(const GridGraph& graph, int start, int goal, std::vector<int>& nodes) {
    nodes.clear();
    _lastExpanded = 0;
    _lastCost = 0;
    // Indices out of range fail here too, so an empty grid returns before NodeX divides by its
    // width.
    if (!graph.IsWalkable(start) || !graph.IsWalkable(goal)) return false;
    // Different areas: no search can connect them, so skip flooding the start's whole area.
    if (graph.Area(start) != graph.Area(goal)) return false;

    Prepare(graph.nodeCount());
    const uint8_t* connections = graph.ConnectionData();
    const int width = graph.width();
    const int goalX = graph.NodeX(goal);
    const int goalZ = graph.NodeZ(goal);
    int offsets[GridGraph::DirectionCount];
    for (int d = 0; d < GridGraph::DirectionCount; ++d)
        offsets[d] = GridGraph::kDirectionDx[d] + GridGraph::kDirectionDz[d] * width;

    NodeState& first = _nodes[start];
    first.seen = _searchId;
    first.g = 0;
    first.parent = -1;
    HeapPush({Octile(graph.NodeX(start) - goalX, graph.NodeZ(start) - goalZ), 0, start});

    bool found = false;
    while (!_heap.empty()) {
        const int current = HeapPop();
        NodeState& at = _nodes[current];
        at.closed = _searchId;
        ++_lastExpanded;
        // Tested when the goal is popped, not when it is first seen: until then a cheaper parent
        // may still turn up.
        if (current == goal) {
            found = true;
            break;
        }
        const unsigned bits = connections[current];
        const int x = current % width;
        const int z = current / width;
        for (int d = 0; d < GridGraph::DirectionCount; ++d) {
            if (!(bits & (1u << d))) continue;
            // Needs no bounds check, since a connection bit is set only for a neighbour inside the
            // grid.
            const int next = current + offsets[d];
            NodeState& neighbour = _nodes[next];
            if (neighbour.closed == _searchId) continue;
            const int g = at.g + (d < 4 ? kStraightCost : kDiagonalCost);
            if (neighbour.seen != _searchId) {
                neighbour.seen = _searchId;
                neighbour.g = g;
                neighbour.parent = current;
                const int h =
                    Octile(x + GridGraph::kDirectionDx[d] - goalX, z + GridGraph::kDirectionDz[d] - goalZ);
                HeapPush({g + h, g, next});
            } else if (g < neighbour.g) {
                // Recovers h from the queued entry, so this must run before neighbour.g changes.
                // With f 6242 and g 2828, h is 3414, and a new g of 2000 queues f 5414.
                const int h = _heap[neighbour.heapPosition].f - neighbour.g;
                neighbour.g = g;
                neighbour.parent = current;
                HeapDecrease({g + h, g, next});
            }
        }
    }
    if (!found) return false;

    _lastCost = _nodes[goal].g;
    // The start's parent of -1 ends the walk; start == goal yields that single node at cost 0.
    for (int at = goal; at >= 0; at = _nodes[at].parent) nodes.push_back(at);
    std::reverse(nodes.begin(), nodes.end());
    return true;
}

// ---- open list ----

void AStarSearch::HeapPush(const OpenEntry& entry) {
    _heap.push_back(entry);
    SiftUp(static_cast<int>(_heap.size()) - 1);
}

// The node must still be queued, and its key may only shrink, which is why sifting up is enough.
void AStarSearch::HeapDecrease(const OpenEntry& entry) {
    const int position = _nodes[entry.node].heapPosition;
    _heap[position] = entry;
    SiftUp(position);
}

int AStarSearch::HeapPop() {
    const int top = _heap.front().node;
    const OpenEntry last = _heap.back();
    _heap.pop_back();
    if (!_heap.empty()) {
        _heap[0] = last;
        SiftDown(0);
    }
    return top;
}

void AStarSearch::SiftUp(int position) {
    const OpenEntry entry = _heap[position];
    while (position > 0) {
        const int parent = (position - 1) / 2;
        if (!(entry < _heap[parent])) break;
        _heap[position] = _heap[parent];
        _nodes[_heap[position].node].heapPosition = position;
        position = parent;
    }
    _heap[position] = entry;
    _nodes[entry.node].heapPosition = position;
}

// Moves the smaller child up into the gap until neither child precedes the entry, then writes the
// entry once.
void AStarSearch::SiftDown(int position) {
    const int count = static_cast<int>(_heap.size());
    const OpenEntry entry = _heap[position];
    while (true) {
        int child = 2 * position + 1;
        if (child >= count) break;
        if (child + 1 < count && _heap[child + 1] < _heap[child]) ++child;
        if (!(_heap[child] < entry)) break;
        _heap[position] = _heap[child];
        _nodes[_heap[position].node].heapPosition = position;
        position = child;
    }
    _heap[position] = entry;
    _nodes[entry.node].heapPosition = position;
}

}  // namespace engine
