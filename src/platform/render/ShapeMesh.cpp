/*
 * Builds triangle meshes of simple solids centred on the origin. The box, ellipsoid, cylinder and
 * ground quad have unit size, are built on first use and are shared from then on; the capsule is
 * rebuilt into the caller's mesh for each size, because stretching a finished one would distort
 * its round ends. All of them go through Add, which normalises the normal and returns the new
 * index, and AddTriangle, which settles the winding. Indices are 16 bits wide, so a mesh can
 * address at most 65536 vertices.
 */
#include "platform/render/ShapeMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kSegments = 16;  // around
constexpr int kRings = 8;      // pole to pole

// A latitude/longitude surface: `place` maps (latitude, longitude) to a point and its normal.
// The poles are rings of one point per segment so every triangle has its own corner normals.
template <typename Place>
void BuildRound(ShapeMesh& mesh, int rings, Place place) {
    // Indices count from here, so the surface can be appended to a mesh that already has vertices.
    const auto first = static_cast<uint16_t>(mesh.vertices.size());
    for (int ring = 0; ring <= rings; ++ring) {
        const float latitude =
            -Mathf::PI / 2 + Mathf::PI * static_cast<float>(ring) / static_cast<float>(rings);
        // The last point repeats the first one's position with u = 1 instead of 0, so the texture
        // does not run backwards across the final segment. That makes 17 points per ring for 16
        // segments.
        for (int s = 0; s <= kSegments; ++s) {
            const float longitude = 2 * Mathf::PI * static_cast<float>(s) / kSegments;
            Vector3 normal;
            const Vector3 position = place(ring, latitude, longitude, normal);
            mesh.Add(position, normal,
                     {static_cast<float>(s) / kSegments,
                      1.0f - static_cast<float>(ring) / static_cast<float>(rings)});
        }
    }
    auto at = [&](int ring, int s) { return static_cast<uint16_t>(first + ring * (kSegments + 1) + s); };
    for (int ring = 0; ring < rings; ++ring) {
        for (int s = 0; s < kSegments; ++s) {
            const uint16_t a = at(ring, s), b = at(ring, s + 1), c = at(ring + 1, s + 1), d = at(ring + 1, s);
            const Vector3 outward = mesh.vertices[a].normal + mesh.vertices[b].normal +
                                    mesh.vertices[c].normal + mesh.vertices[d].normal;
            // At a pole two corners of the quad coincide and one of its triangles would have no
            // area. In the first band a and b meet, so a, b, c is dropped; in the last band c and
            // d meet, so a, c, d is dropped.
            if (ring > 0) mesh.AddTriangle(a, b, c, outward);
            if (ring + 1 < rings) mesh.AddTriangle(a, c, d, outward);
        }
    }
}

// Corners must run around the edge in order, because both triangles share the diagonal from corner
// 0 to corner 2.
void AddQuad(ShapeMesh& mesh, const Vector3 corners[4], const Vector3& normal) {
    static const glm::vec2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    uint16_t index[4];
    for (int i = 0; i < 4; ++i) index[i] = mesh.Add(corners[i], normal, kUv[i]);
    mesh.AddTriangle(index[0], index[1], index[2], normal);
    mesh.AddTriangle(index[0], index[2], index[3], normal);
}

}  // namespace

uint16_t ShapeMesh::Add(const Vector3& position, const Vector3& normal, const glm::vec2& uv) {
    vertices.push_back({position, Vec3::Normalized(normal), uv});
    return static_cast<uint16_t>(vertices.size() - 1);
}

// Makes the triangle counter-clockwise seen from the side `outward` points to; its length does not
// matter. With a = (0, 0, 0), b = (1, 0, 0), c = (0, 0, 1) and outward (0, 1, 0), the cross
// product is (0, -1, 0), so b and c are swapped.
void ShapeMesh::AddTriangle(uint16_t a, uint16_t b, uint16_t c, const Vector3& outward) {
    const Vector3 turn =
        glm::cross(vertices[b].position - vertices[a].position, vertices[c].position - vertices[a].position);
    if (glm::dot(turn, outward) < 0.0f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

const ShapeMesh& ShapeMesh::Box() {
    static const ShapeMesh mesh = [] {
        ShapeMesh m;
        for (int axis = 0; axis < 3; ++axis) {
            for (float sign : {-1.0f, 1.0f}) {
                Vector3 normal(0.0f);
                normal[axis] = sign;
                // The two axes spanning the face, taken cyclically: for axis 1, u is 2 and v is 0.
                // Faces share no vertices, which keeps the edges hard: 24 vertices and 36 indices
                // in all.
                const int u = (axis + 1) % 3, v = (axis + 2) % 3;
                Vector3 corners[4];
                const float us[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, vs[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
                for (int i = 0; i < 4; ++i) {
                    corners[i] = normal * 0.5f;
                    corners[i][u] = us[i];
                    corners[i][v] = vs[i];
                }
                AddQuad(m, corners, normal);
            }
        }
        return m;
    }();
    return mesh;
}

const ShapeMesh& ShapeMesh::Ellipsoid() {
    static const ShapeMesh mesh = [] {
        ShapeMesh m;
        BuildRound(m, kRings, [](int, float latitude, float longitude, Vector3& normal) {
            // On a sphere of radius 1 a point is its own normal; half of it gives a diameter of 1.
            normal = Vector3(std::cos(latitude) * std::sin(longitude), std::sin(latitude),
                             std::cos(latitude) * std::cos(longitude));
            return normal * 0.5f;
        });
        return m;
    }();
    return mesh;
}

const ShapeMesh& ShapeMesh::Cylinder() {
    static const ShapeMesh mesh = [] {
        ShapeMesh m;
        for (int s = 0; s < kSegments; ++s) {
            const float a0 = 2 * Mathf::PI * s / kSegments, a1 = 2 * Mathf::PI * (s + 1) / kSegments;
            const Vector3 n0(std::sin(a0), 0, std::cos(a0)), n1(std::sin(a1), 0, std::cos(a1));
            const uint16_t b0 = m.Add(n0 * 0.5f + Vector3(0, -0.5f, 0), n0);
            const uint16_t b1 = m.Add(n1 * 0.5f + Vector3(0, -0.5f, 0), n1);
            const uint16_t t1 = m.Add(n1 * 0.5f + Vector3(0, 0.5f, 0), n1);
            const uint16_t t0 = m.Add(n0 * 0.5f + Vector3(0, 0.5f, 0), n0);
            // The sum of the two edge normals points out through the middle of the segment.
            // Neighbouring segments repeat the same normals along their common edge, so the side
            // shades as a smooth curve.
            m.AddTriangle(b0, b1, t1, n0 + n1);
            m.AddTriangle(b0, t1, t0, n0 + n1);
        }
        // The caps add their own rim points with vertical normals; sharing the side's points would
        // round off the shading at the rim. Doubling y turns -0.5 and 0.5 into the unit directions
        // -1 and 1.
        for (float y : {-0.5f, 0.5f}) {
            const Vector3 up(0, y * 2, 0);
            const uint16_t centre = m.Add({0, y, 0}, up);
            for (int s = 0; s < kSegments; ++s) {
                const float a0 = 2 * Mathf::PI * s / kSegments, a1 = 2 * Mathf::PI * (s + 1) / kSegments;
                const uint16_t p0 = m.Add({0.5f * std::sin(a0), y, 0.5f * std::cos(a0)}, up);
                const uint16_t p1 = m.Add({0.5f * std::sin(a1), y, 0.5f * std::cos(a1)}, up);
                m.AddTriangle(centre, p0, p1, up);
            }
        }
        return m;
    }();
    return mesh;
}

const ShapeMesh& ShapeMesh::GroundQuad() {
    static const ShapeMesh mesh = [] {
        ShapeMesh m;
        // Starts at -x, +z, so texture u grows towards +x and v towards -z.
        const Vector3 corners[4] = {{-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}};
        AddQuad(m, corners, {0, 1, 0});
        return m;
    }();
    return mesh;
}

void ShapeMesh::BuildCapsule(ShapeMesh& out, const Vector3& size) {
    out.vertices.clear();
    out.indices.clear();
    const float rx = std::abs(size.x) * 0.5f, rz = std::abs(size.z) * 0.5f;
    // The caps are no taller than the smaller horizontal radius or half the height, and `half` is
    // what remains for the straight part. Size (1, 3, 1) gives ry = 0.5 and half = 1, so y runs
    // from -1.5 to 1.5. Size (1, 0.6, 1) gives ry = 0.3 and half = 0, a flattened ellipsoid.
    const float ry = std::min(std::min(rx, rz), std::abs(size.y) * 0.5f);
    const float half = std::max(0.0f, std::abs(size.y) * 0.5f - ry);
    // Twice the rings with the equator doubled: the lower half-sphere, then the upper one raised,
    // and the band between them is the straight part.
    const int rings = kRings + 1;
    BuildRound(out, rings, [&](int ring, float, float longitude, Vector3& normal) {
        // Rings 0 to 4 take steps 0 to 4 and rings 5 to 9 take steps 4 to 8, so the equator, step
        // 4, appears once at -half and once at +half.
        const bool upper = ring * 2 > kRings;
        const int step = upper ? ring - 1 : ring;
        const float latitude = -Mathf::PI / 2 + Mathf::PI * static_cast<float>(step) / kRings;
        const float c = std::cos(latitude), s = std::sin(latitude);
        // An ellipsoid's normal divides by the radii where the position multiplies by them. The
        // lower limit keeps a zero size from dividing by zero, and Add brings the result to unit
        // length.
        normal = Vector3(c * std::sin(longitude) / std::max(rx, 1e-4f), s / std::max(ry, 1e-4f),
                         c * std::cos(longitude) / std::max(rz, 1e-4f));
        return Vector3(rx * c * std::sin(longitude), ry * s + (upper ? half : -half),
                       rz * c * std::cos(longitude));
    });
}

}  // namespace engine
