/*
 * Turns grid settings into per-node walkability and derives from it the links, areas and scan
 * tables that path searches read. SetDimensions, ScanWith and SetWalkable write _walkable and mark
 * the topology dirty; the first topology getter called afterwards rebuilds everything at once, so
 * even const reads may write the mutable caches. Sizes read from content take effect only when
 * ScanWith passes them through SetDimensions; until then the grid counts as having no nodes.
 * Positions convert between world and graph space through _center, _nodeSize and the two
 * quaternions.
 */
#include "platform/navigation/GridGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/assets/TypeRegistry.h"
#include "platform/physics/Physics.h"

namespace engine {

HM_REGISTER_AS(GridGraph, "GridGraph", void);

namespace {
// A box that only touches the border of a cell must not block it: obstacles authored flush with
// the grid lines would otherwise close the neighbouring cells too.
constexpr float kTouchTolerance = 1e-3f;
}  // namespace

GridGraph::GridGraph(std::string name) : _name(std::move(name)) {}

// Lists settings only. Walkability comes from a later scan, and the quaternions are derived from
// the rotation in OnAfterDeserialize.
void GridGraph::DescribeFields(FieldTable<GridGraph>& fields) {
    fields.Field("name", &GridGraph::_name)
        .Field("width", &GridGraph::_width)
        .Field("depth", &GridGraph::_depth)
        .Field("nodeSize", &GridGraph::_nodeSize)
        .Field("center", &GridGraph::_center)
        .Field("rotation", &GridGraph::_rotation)
        .Field("collisionMask", &GridGraph::_collisionMask)
        .Field("collisionDiameter", &GridGraph::_collisionDiameter)
        .Field("collisionHeight", &GridGraph::_collisionHeight)
        .Field("collisionOffset", &GridGraph::_collisionOffset);
}

void GridGraph::OnAfterDeserialize(LoadContext& context) {
    if (_name.empty()) context.Fail("a graph name");
    if (_width < 0 || _depth < 0) context.Fail("a width and a depth of 0 nodes or more");
    // Written as a negation so that NaN fails too; WorldToGraph divides by this value.
    if (!(_nodeSize > 0.0f)) context.Fail("a node size above 0");
    if (_collisionDiameter < 0.0f || _collisionHeight < 0.0f)
        context.Fail("a collision diameter and height of 0 or more");
    UpdateOrientation();
}

// Clamps bad input instead of failing: (-3, 5, 0) gives a 0 x 5 grid with node size 1, which has
// no nodes.
void GridGraph::SetDimensions(int width, int depth, float nodeSize) {
    _width = std::max(width, 0);
    _depth = std::max(depth, 0);
    _nodeSize = nodeSize > 0.0f ? nodeSize : 1.0f;
    _walkable.assign(static_cast<size_t>(_width) * static_cast<size_t>(_depth), 1);
    _scanned = false;
    UpdateOrientation();
    MarkTopologyDirty();
}

// Walkability stays as last scanned, so a moved graph needs a new scan to match the obstacles
// around it. Links and areas depend on indices alone and remain valid.
void GridGraph::SetCenter(const Vector3& center) {
    _center = center;
}

void GridGraph::SetRotation(const Vector3& eulerDegrees) {
    _rotation = eulerDegrees;
    UpdateOrientation();
}

// Has to follow every write to _rotation, or WorldToGraph and GraphToWorld would use an old turn.
void GridGraph::UpdateOrientation() {
    _orientation = Quat::Euler(_rotation);
    _inverseOrientation = glm::inverse(_orientation);
}

// ---- scanning ----

void GridGraph::Scan() {
    // Obstacles moved or switched since the last fixed step count too.
    Physics::SyncTransforms();
    const int mask = _collisionMask.value;
    // Reads _orientation through this at call time, after ScanWith has refreshed it by way of
    // SetDimensions.
    ScanWith([this, mask](const Vector3& boxCenter, const Vector3& halfExtents) {
        return Physics::CheckBox(boxCenter, halfExtents, _orientation, mask, QueryTriggerInteraction::Ignore);
    });
}

void GridGraph::ScanWith(const BlockedTest& blocked) {
    // Settings may have been read from content since the last resize.
    SetDimensions(_width, _depth, _nodeSize);
    // Taken after the resize, which may have replaced a node size of 0 or less.
    const Vector3 halfExtents = CheckBoxHalfExtents();
    for (int z = 0; z < _depth; ++z) {
        for (int x = 0; x < _width; ++x) {
            // An empty test blocks nothing, so every node ends up walkable.
            const bool isBlocked = blocked && blocked(CheckBoxCenter(x, z), halfExtents);
            _walkable[NodeIndex(x, z)] = isBlocked ? 0 : 1;
        }
    }
    _scanned = true;
    // Needed although SetDimensions marked it already: a test that asks for areas or links during
    // the scan would have rebuilt them from half-filled data.
    MarkTopologyDirty();
}

Vector3 GridGraph::CheckBoxCenter(int x, int z) const {
    return NodePosition(x, z) +
           _orientation * Vector3(0.0f, _collisionOffset + 0.5f * _collisionHeight, 0.0f);
}

Vector3 GridGraph::CheckBoxHalfExtents() const {
    // Diameter 1 and node size 1 give 0.499. Only the sideways extents shrink; the clamp keeps a
    // tiny diameter from turning negative.
    const float half = std::max(0.5f * _collisionDiameter * _nodeSize - kTouchTolerance, 0.0f);
    return {half, std::max(0.5f * _collisionHeight, 0.0f), half};
}

// ---- nodes ----

bool GridGraph::IsWalkable(int index) const {
    return index >= 0 && index < nodeCount() && _walkable[index] != 0;
}

// Nodes outside the grid are ignored. A batch of edits costs one rebuild, as long as nothing reads
// the topology in between.
void GridGraph::SetWalkable(int x, int z, bool walkable) {
    if (!IsInside(x, z)) return;
    _walkable[NodeIndex(x, z)] = walkable ? 1 : 0;
    MarkTopologyDirty();
}

Vector3 GridGraph::NodePosition(int x, int z) const {
    return GraphToWorld(Vector3(static_cast<float>(x) + 0.5f, 0.0f, static_cast<float>(z) + 0.5f));
}

// For a width of 10, node size 2 and an unturned grid centred on the origin, world x 3 becomes 3 /
// 2 + 5 = 6.5, the centre of node 6. The height is not divided by the node size.
Vector3 GridGraph::WorldToGraph(const Vector3& world) const {
    const Vector3 local = _inverseOrientation * (world - _center);
    return {local.x / _nodeSize + 0.5f * static_cast<float>(_width), local.y,
            local.z / _nodeSize + 0.5f * static_cast<float>(_depth)};
}

Vector3 GridGraph::GraphToWorld(const Vector3& graph) const {
    const Vector3 local((graph.x - 0.5f * static_cast<float>(_width)) * _nodeSize, graph.y,
                        (graph.z - 0.5f * static_cast<float>(_depth)) * _nodeSize);
    return _center + _orientation * local;
}

bool GridGraph::IsPointOnGraph(const Vector3& point) const {
    if (nodeCount() == 0) return false;
    const Vector3 g = WorldToGraph(point);
    // In node units; absorbs rounding for points exactly on the edge.
    constexpr float kBorder = 1e-4f;
    return g.x >= -kBorder && g.z >= -kBorder && g.x <= static_cast<float>(_width) + kBorder &&
           g.z <= static_cast<float>(_depth) + kBorder;
}

std::optional<int> GridGraph::GetNearest(const Vector3& point) const {
    if (nodeCount() == 0) return std::nullopt;
    const Vector3 g = WorldToGraph(point);
    // A point on the far border has g.x equal to the width and lands in the last node. The check
    // for an empty grid above keeps the upper limit from being -1.
    const int x = std::clamp(static_cast<int>(std::floor(g.x)), 0, _width - 1);
    const int z = std::clamp(static_cast<int>(std::floor(g.z)), 0, _depth - 1);
    return NodeIndex(x, z);
}

std::optional<int> GridGraph::GetNearestWalkable(const Vector3& point) const {
    const std::optional<int> own = GetNearest(point);
    if (!own) return std::nullopt;
    if (_walkable[*own]) return own;

    // Rings of growing Chebyshev radius around the point's own cell. A node on ring r is at least
    // r - 0.5 nodes away, so once that exceeds the best distance found no later ring can win.
    const Vector3 g = WorldToGraph(point);
    const float px = std::clamp(g.x, 0.0f, static_cast<float>(_width));
    const float pz = std::clamp(g.z, 0.0f, static_cast<float>(_depth));
    const int cx = NodeX(*own);
    const int cz = NodeZ(*own);
    // The longer side is enough for the rings to reach all nodes from any cell.
    const int maxRadius = std::max(_width, _depth);
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    auto consider = [&](int x, int z) {
        if (!IsInside(x, z) || !_walkable[NodeIndex(x, z)]) return;
        const float dx = static_cast<float>(x) + 0.5f - px;
        const float dz = static_cast<float>(z) + 0.5f - pz;
        const float distance = dx * dx + dz * dz;
        // Strictly less, so the first node visited wins a tie: from the centre of a blocked cell
        // with open neighbours on all sides, that is the one at cz - 1.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = NodeIndex(x, z);
        }
    };
    for (int r = 1; r <= maxRadius; ++r) {
        const float bound = static_cast<float>(r) - 0.5f;
        // Both sides are squared distances in nodes. If ring 1 offers only a diagonal node, at 2
        // from the cell centre, ring 2's bound of 1.5 * 1.5 = 2.25 ends the search.
        if (best >= 0 && bound * bound > bestDistance) break;
        for (int i = -r; i <= r; ++i) {
            consider(cx + i, cz - r);
            consider(cx + i, cz + r);
            // The two rows above already covered the corners.
            if (i != -r && i != r) {
                consider(cx - r, cz + i);
                consider(cx + r, cz + i);
            }
        }
    }
    if (best < 0) return std::nullopt;
    return best;
}

// The index is not checked here, unlike in Area, and must be below nodeCount().
uint8_t GridGraph::Connections(int index) const {
    if (_topologyDirty) RebuildTopology();
    return _connections[index];
}

const uint8_t* GridGraph::ConnectionData() const {
    if (_topologyDirty) RebuildTopology();
    return _connections.data();
}

int GridGraph::Area(int index) const {
    // Out of range shares 0 with unwalkable nodes, so equal areas prove a connection only once
    // both nodes are known to be walkable.
    if (index < 0 || index >= nodeCount()) return 0;
    if (_topologyDirty) RebuildTopology();
    return _areas[index];
}

const GridScanLines& GridGraph::ScanRows() const {
    if (_topologyDirty) RebuildTopology();
    return _scanRows;
}

const GridScanLines& GridGraph::ScanColumns() const {
    if (_topologyDirty) RebuildTopology();
    return _scanColumns;
}

void GridGraph::RebuildTopology() const {
    const int count = nodeCount();
    // An unsized grid gets depth 0, so the loops and tables below never index a _walkable of the
    // wrong size.
    const int depth = count > 0 ? _depth : 0;
    _connections.assign(count, 0);
    for (int z = 0; z < depth; ++z) {
        for (int x = 0; x < _width; ++x) {
            const int index = z * _width + x;
            if (!_walkable[index]) continue;
            uint8_t bits = 0;
            // Orthogonal bits come first because the diagonal pass reads them.
            for (int d = 0; d < 4; ++d) {
                if (IsWalkable(x + kDirectionDx[d], z + kDirectionDz[d])) bits |= uint8_t(1u << d);
            }
            // Diagonal d (4..7) lies between orthogonals d - 4 and (d - 3) % 4.
            for (int d = 4; d < 8; ++d) {
                const int a = d - 4;
                // For d = 7 (PosXNegZ), a is 3 (NegZ) and b is 4 % 4 = 0 (PosX).
                const int b = (d - 3) % 4;
                if ((bits & (1u << a)) && (bits & (1u << b)) &&
                    IsWalkable(x + kDirectionDx[d], z + kDirectionDz[d]))
                    bits |= uint8_t(1u << d);
            }
            _connections[index] = bits;
        }
    }

    // Without corner cutting a diagonal step always has an orthogonal detour, so areas are the
    // 4-connected components.
    _areas.assign(count, 0);
    _floodQueue.clear();
    _floodQueue.reserve(count);
    int nextArea = 0;
    for (int seed = 0; seed < count; ++seed) {
        if (!_walkable[seed] || _areas[seed] != 0) continue;
        // Ids start at 1, as 0 marks nodes that are unwalkable or not reached yet.
        const int area = ++nextArea;
        _areas[seed] = area;
        _floodQueue.clear();
        _floodQueue.push_back(seed);
        // Walks by index because the queue grows inside the loop.
        for (size_t head = 0; head < _floodQueue.size(); ++head) {
            const int at = _floodQueue[head];
            const int x = at % _width;
            const int z = at / _width;
            for (int d = 0; d < 4; ++d) {
                if (!(_connections[at] & (1u << d))) continue;
                const int next = NodeIndex(x + kDirectionDx[d], z + kDirectionDz[d]);
                if (_areas[next] == 0) {
                    // Marked when queued rather than when visited, so no node enters the queue
                    // twice.
                    _areas[next] = area;
                    _floodQueue.push_back(next);
                }
            }
        }
    }
    // Rows and columns read the same array with swapped strides. At width 5, node (3, 2) is index
    // 13: row 2, cell 3 gives 2 * 5 + 3, and column 3, cell 2 gives 3 + 2 * 5.
    _scanRows.Build(_walkable.data(), depth, depth > 0 ? _width : 0, _width, 1);
    _scanColumns.Build(_walkable.data(), depth > 0 ? _width : 0, depth, 1, _width);
    // Cleared last, so an allocation that throws above leaves the topology due for another
    // rebuild.
    _topologyDirty = false;
}

}  // namespace engine
