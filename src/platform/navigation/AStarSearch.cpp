#include "platform/navigation/AStarSearch.h"

#include <algorithm>
#include <cstdlib>

#include "platform/navigation/GridGraph.h"

namespace engine {

namespace {
int Octile(int dx, int dz) {
    dx = std::abs(dx);
    dz = std::abs(dz);
    const int low = std::min(dx, dz);
    const int high = std::max(dx, dz);
    return AStarSearch::kStraightCost * high + (AStarSearch::kDiagonalCost - AStarSearch::kStraightCost) * low;
}
}  // namespace

void AStarSearch::Prepare(int nodeCount) {
    if (static_cast<int>(_seen.size()) < nodeCount) {
        _seen.resize(nodeCount, 0);
        _closed.resize(nodeCount, 0);
        _g.resize(nodeCount);
        _f.resize(nodeCount);
        _parent.resize(nodeCount);
        _heapPosition.resize(nodeCount);
        _heap.reserve(nodeCount);
    }
    if (++_searchId == 0) {
        // The stamp wrapped around: old stamps could read as current.
        std::fill(_seen.begin(), _seen.end(), 0);
        std::fill(_closed.begin(), _closed.end(), 0);
        _searchId = 1;
    }
    _heap.clear();
}

bool AStarSearch::Search(const GridGraph& graph, int start, int goal, std::vector<int>& nodes) {
    nodes.clear();
    _lastExpanded = 0;
    _lastCost = 0;
    if (!graph.IsWalkable(start) || !graph.IsWalkable(goal)) return false;
    // Different areas: no search can connect them, so skip flooding the start's whole area.
    if (graph.Area(start) != graph.Area(goal)) return false;

    Prepare(graph.nodeCount());
    const int width = graph.width();
    const int goalX = graph.NodeX(goal);
    const int goalZ = graph.NodeZ(goal);
    int offsets[GridGraph::DirectionCount];
    for (int d = 0; d < GridGraph::DirectionCount; ++d)
        offsets[d] = GridGraph::kDirectionDx[d] + GridGraph::kDirectionDz[d] * width;

    _seen[start] = _searchId;
    _g[start] = 0;
    _f[start] = Octile(graph.NodeX(start) - goalX, graph.NodeZ(start) - goalZ);
    _parent[start] = -1;
    HeapPush(start);

    bool found = false;
    while (!_heap.empty()) {
        const int current = HeapPop();
        _closed[current] = _searchId;
        ++_lastExpanded;
        if (current == goal) {
            found = true;
            break;
        }
        const uint8_t connections = graph.Connections(current);
        const int currentG = _g[current];
        for (int d = 0; d < GridGraph::DirectionCount; ++d) {
            if (!(connections & (1u << d))) continue;
            const int next = current + offsets[d];
            if (_closed[next] == _searchId) continue;
            const int g = currentG + (d < 4 ? kStraightCost : kDiagonalCost);
            if (_seen[next] != _searchId) {
                _seen[next] = _searchId;
                _g[next] = g;
                _f[next] = g + Octile(next % width - goalX, next / width - goalZ);
                _parent[next] = current;
                HeapPush(next);
            } else if (g < _g[next]) {
                _f[next] += g - _g[next];
                _g[next] = g;
                _parent[next] = current;
                HeapDecrease(next);
            }
        }
    }
    if (!found) return false;

    _lastCost = _g[goal];
    for (int at = goal; at >= 0; at = _parent[at]) nodes.push_back(at);
    std::reverse(nodes.begin(), nodes.end());
    return true;
}

// ---- open list ----

// Lower f first; on equal f the node nearer the goal (higher g), which keeps the search narrow
// across the many equal-cost fronts of a grid.
bool AStarSearch::Less(int a, int b) const {
    if (_f[a] != _f[b]) return _f[a] < _f[b];
    return _g[a] > _g[b];
}

void AStarSearch::HeapPush(int node) {
    _heap.push_back(node);
    _heapPosition[node] = static_cast<int>(_heap.size()) - 1;
    SiftUp(_heapPosition[node]);
}

void AStarSearch::HeapDecrease(int node) { SiftUp(_heapPosition[node]); }

int AStarSearch::HeapPop() {
    const int top = _heap.front();
    const int last = _heap.back();
    _heap.pop_back();
    if (!_heap.empty()) {
        _heap[0] = last;
        _heapPosition[last] = 0;
        SiftDown(0);
    }
    return top;
}

void AStarSearch::SiftUp(int position) {
    const int node = _heap[position];
    while (position > 0) {
        const int parent = (position - 1) / 2;
        if (!Less(node, _heap[parent])) break;
        _heap[position] = _heap[parent];
        _heapPosition[_heap[position]] = position;
        position = parent;
    }
    _heap[position] = node;
    _heapPosition[node] = position;
}

void AStarSearch::SiftDown(int position) {
    const int count = static_cast<int>(_heap.size());
    const int node = _heap[position];
    while (true) {
        int child = 2 * position + 1;
        if (child >= count) break;
        if (child + 1 < count && Less(_heap[child + 1], _heap[child])) ++child;
        if (!Less(_heap[child], node)) break;
        _heap[position] = _heap[child];
        _heapPosition[_heap[position]] = position;
        position = child;
    }
    _heap[position] = node;
    _heapPosition[node] = position;
}

}  // namespace engine
