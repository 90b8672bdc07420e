#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/MathUtil.h"

namespace engine {

// Triangles of a shape with a normal per corner: round surfaces share smooth normals, edges and
// caps get their own corners so they stay sharp. Triangles wind so that their outward side is
// the one the right-hand rule points to.
struct ShapeMesh {
    struct Vertex {
        Vector3 position;
        Vector3 normal;
        glm::vec2 uv;
    };
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;

    // Unit shapes centred on the origin, one unit across.
    static const ShapeMesh& Box();
    static const ShapeMesh& Ellipsoid();
    static const ShapeMesh& Cylinder();    // along y
    static const ShapeMesh& GroundQuad();  // in the xz plane, facing up; uv (0, 0) at the far left
    // A capsule of that full size (x and z across, y tall), in real units.
    static void BuildCapsule(ShapeMesh& out, const Vector3& size);

    uint16_t Add(const Vector3& position, const Vector3& normal, const glm::vec2& uv = {0, 0});
    // A triangle turned so that its outward side faces along `outward`.
    void AddTriangle(uint16_t a, uint16_t b, uint16_t c, const Vector3& outward);
};

}  // namespace engine
