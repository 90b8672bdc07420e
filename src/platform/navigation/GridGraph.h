#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/LayerMask.h"
#include "platform/core/MathUtil.h"
#include "platform/navigation/GridScanLines.h"
#include "platform/core/Object.h"

namespace engine {
template <typename T>
class FieldTable;

// A flat grid of square nodes laid over the level. The grid is `width` nodes along its local x and
// `depth` nodes along its local z, centred on `center` and turned by `rotation` (Euler degrees).
// Node (x, z) sits at the centre of its cell on the grid's plane. A scan marks every node whose
// check box touches an obstacle collider as unwalkable.
//
// Also a content record ("GridGraph"), so graphs can be authored with NavigationGraphs.
class GridGraph : public Serializable {
public:
    // Neighbour directions: the four orthogonal ones first, then the diagonals.
    enum Direction { PosX, PosZ, NegX, NegZ, PosXPosZ, NegXPosZ, NegXNegZ, PosXNegZ, DirectionCount };
    static constexpr int kDirectionDx[DirectionCount] = {1, 0, -1, 0, 1, -1, -1, 1};
    static constexpr int kDirectionDz[DirectionCount] = {0, 1, 0, -1, 1, 1, -1, -1};

    // Decides whether one node is blocked: the check box of the node (centre in world space, half
    // extents along the graph's own axes; the box is turned like the graph).
    using BlockedTest = std::function<bool(const Vector3& boxCenter, const Vector3& halfExtents)>;

    GridGraph() = default;
    explicit GridGraph(std::string name);

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // Whoever put the graph into the path service, so it can take its own graphs out again.
    const void* owner() const { return _owner; }
    void SetOwner(const void* owner) { _owner = owner; }

    // ---- placement and size ----
    int width() const { return _width; }
    int depth() const { return _depth; }
    float nodeSize() const { return _nodeSize; }
    int nodeCount() const { return IsSized() ? static_cast<int>(_walkable.size()) : 0; }
    // Resizes the grid; every node becomes walkable until the next scan.
    void SetDimensions(int width, int depth, float nodeSize = 1.0f);

    const Vector3& center() const { return _center; }
    void SetCenter(const Vector3& center);
    const Vector3& rotation() const { return _rotation; }
    void SetRotation(const Vector3& eulerDegrees);
    const Quaternion& orientation() const { return _orientation; }

    // ---- scan settings ----
    // Layers whose (non-trigger) colliders block nodes.
    LayerMask collisionMask() const { return _collisionMask; }
    void SetCollisionMask(LayerMask mask) { _collisionMask = mask; }
    // Footprint of the check box, in node sizes (1: the whole cell).
    float collisionDiameter() const { return _collisionDiameter; }
    void SetCollisionDiameter(float diameter) { _collisionDiameter = diameter; }
    // Height of the check box, world units.
    float collisionHeight() const { return _collisionHeight; }
    void SetCollisionHeight(float height) { _collisionHeight = height; }
    // Gap between the grid's plane and the bottom of the check box, so the ground under the grid
    // never blocks it.
    float collisionOffset() const { return _collisionOffset; }
    void SetCollisionOffset(float offset) { _collisionOffset = offset; }

    // ---- scanning ----
    // Checks every node against the physics world (obstacle colliders of collisionMask, triggers
    // ignored).
    void Scan();
    // Same, with the given test in place of the physics query.
    void ScanWith(const BlockedTest& blocked);
    bool scanned() const { return _scanned; }
    // The check box of one node.
    Vector3 CheckBoxCenter(int x, int z) const;
    Vector3 CheckBoxHalfExtents() const;

    // ---- nodes ----
    // False for every node while the grid is not sized (settings read from content, not applied yet).
    bool IsInside(int x, int z) const { return x >= 0 && z >= 0 && x < _width && z < _depth && IsSized(); }
    // -1 outside the grid.
    int NodeIndex(int x, int z) const { return IsInside(x, z) ? z * _width + x : -1; }
    int NodeX(int index) const { return index % _width; }
    int NodeZ(int index) const { return index / _width; }
    bool IsWalkable(int x, int z) const { return IsInside(x, z) && _walkable[NodeIndex(x, z)] != 0; }
    bool IsWalkable(int index) const;
    void SetWalkable(int x, int z, bool walkable);
    Vector3 NodePosition(int x, int z) const;
    Vector3 NodePosition(int index) const { return NodePosition(NodeX(index), NodeZ(index)); }

    // Graph coordinates of a world point: x and z in nodes from the grid's corner (node (i, j) spans
    // [i, i + 1) x [j, j + 1)), y the height above the grid's plane in world units.
    Vector3 WorldToGraph(const Vector3& world) const;
    Vector3 GraphToWorld(const Vector3& graph) const;
    // True when the point lies over the grid (its height is ignored); the border counts as on.
    bool IsPointOnGraph(const Vector3& point) const;
    // The node whose cell holds the point, clamped to the grid; none when the grid has no nodes.
    std::optional<int> GetNearest(const Vector3& point) const;
    // The walkable node nearest to the point (clamped to the grid first); none when no node is walkable.
    std::optional<int> GetNearestWalkable(const Vector3& point) const;

    // Bits of the walkable neighbours of a node, by Direction. A diagonal neighbour counts only when
    // both orthogonal nodes beside the step are walkable (no corner cutting).
    uint8_t Connections(int index) const;
    // Connections of every node by index (valid until the next change of walkability).
    const uint8_t* ConnectionData() const;
    // Walkable nodes that reach each other share an area id (> 0); unwalkable nodes are in area 0.
    int Area(int index) const;
    // Walkability of every node by index, non-zero = walkable.
    const uint8_t* WalkableData() const { return _walkable.data(); }
    // Straight-scan tables of the rows (line z, cell x) and of the columns (line x, cell z); valid
    // until the next change of walkability.
    const GridScanLines& ScanRows() const;
    const GridScanLines& ScanColumns() const;

    static void DescribeFields(FieldTable<GridGraph>& fields);
    void OnAfterDeserialize(LoadContext& context) override;

private:
    bool IsSized() const {
        return _walkable.size() == static_cast<size_t>(_width) * static_cast<size_t>(_depth);
    }
    void UpdateOrientation();
    void MarkTopologyDirty() { _topologyDirty = true; }
    void RebuildTopology() const;

    std::string _name;
    const void* _owner = nullptr;
    int _width = 0;
    int _depth = 0;
    float _nodeSize = 1.0f;
    Vector3 _center{0.0f};
    Vector3 _rotation{0.0f};
    LayerMask _collisionMask;
    float _collisionDiameter = 1.0f;
    float _collisionHeight = 2.0f;
    float _collisionOffset = 0.05f;

    Quaternion _orientation{1, 0, 0, 0};
    Quaternion _inverseOrientation{1, 0, 0, 0};
    std::vector<uint8_t> _walkable;
    bool _scanned = false;

    // Derived from _walkable on first use after a change.
    mutable bool _topologyDirty = true;
    mutable std::vector<uint8_t> _connections;
    mutable std::vector<int> _areas;
    mutable std::vector<int> _floodQueue;
    mutable GridScanLines _scanRows;
    mutable GridScanLines _scanColumns;
};

}  // namespace engine
