#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/MathUtil.h"

namespace engine {

// Flat-shaded polygons of a convex shape. Faces are polygons over `positions` (listed in
// `indices`), each with its outward normal; they are drawn as triangle fans.
struct ShapeMesh {
    struct Face {
        uint16_t first;
        uint16_t count;
        Vector3 normal;
    };
    std::vector<Vector3> positions;
    std::vector<uint16_t> indices;
    std::vector<Face> faces;

    // Unit shapes centred on the origin, one unit across.
    static const ShapeMesh& Box();
    static const ShapeMesh& Ellipsoid();
    static const ShapeMesh& Cylinder();    // along y
    static const ShapeMesh& GroundQuad();  // in the xz plane, facing up
    // A capsule of that full size (x and z across, y tall), in real units.
    static void BuildCapsule(ShapeMesh& out, const Vector3& size);

    void AddFace(std::initializer_list<uint16_t> corners, const Vector3& normal);
    uint16_t AddPosition(const Vector3& p);
};

}  // namespace engine
