#include "platform/render/ShapeMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kSegments = 16;  // around
constexpr int kRings = 10;     // pole to pole

struct Ring {
    float sinLat, cosLat;
    int hemisphere;  // -1 below the equator, 1 above
};

std::vector<Ring> PoleToPole(bool splitEquator) {
    std::vector<Ring> rings;
    for (int ring = 1; ring < kRings; ++ring) {
        const float latitude = -Mathf::PI / 2 + Mathf::PI * ring / kRings;
        if (splitEquator && ring * 2 == kRings) {
            rings.push_back({0.0f, 1.0f, -1});
            rings.push_back({0.0f, 1.0f, 1});
        } else {
            rings.push_back({std::sin(latitude), std::cos(latitude), ring * 2 < kRings ? -1 : 1});
        }
    }
    return rings;
}

// A latitude/longitude mesh; `place` maps a ring and a longitude to a point.
template <typename Place>
void BuildRound(ShapeMesh& mesh, const std::vector<Ring>& rings, Place place) {
    const uint16_t south = mesh.AddPosition(place(Ring{-1.0f, 0.0f, -1}, 0.0f));
    std::vector<uint16_t> ringStart;
    for (const Ring& ring : rings) {
        ringStart.push_back(static_cast<uint16_t>(mesh.positions.size()));
        for (int s = 0; s < kSegments; ++s) mesh.AddPosition(place(ring, 2 * Mathf::PI * s / kSegments));
    }
    const uint16_t north = mesh.AddPosition(place(Ring{1.0f, 0.0f, 1}, 0.0f));
    auto at = [&](int ring, int s) { return static_cast<uint16_t>(ringStart[ring] + (s % kSegments)); };
    auto centreOf = [&](std::initializer_list<uint16_t> corners) {
        Vector3 centre(0.0f);
        for (uint16_t c : corners) centre += mesh.positions[c];
        return centre / static_cast<float>(corners.size());
    };
    const int last = static_cast<int>(ringStart.size()) - 1;
    for (int s = 0; s < kSegments; ++s) {
        auto bottom = {south, at(0, s + 1), at(0, s)};
        mesh.AddFace(bottom, centreOf(bottom));
        for (int ring = 0; ring < last; ++ring) {
            auto quad = {at(ring, s), at(ring, s + 1), at(ring + 1, s + 1), at(ring + 1, s)};
            mesh.AddFace(quad, centreOf(quad));
        }
        auto top = {north, at(last, s), at(last, s + 1)};
        mesh.AddFace(top, centreOf(top));
    }
}

}  // namespace

uint16_t ShapeMesh::AddPosition(const Vector3& p) {
    positions.push_back(p);
    return static_cast<uint16_t>(positions.size() - 1);
}

void ShapeMesh::AddFace(std::initializer_list<uint16_t> corners, const Vector3& normal) {
    faces.push_back({static_cast<uint16_t>(indices.size()), static_cast<uint16_t>(corners.size()),
                     Vec3::Normalized(normal)});
    indices.insert(indices.end(), corners.begin(), corners.end());
}

const ShapeMesh& ShapeMesh::Box() {
    static const ShapeMesh mesh = [] {
        ShapeMesh m;
        for (int i = 0; i < 8; ++i)
            m.AddPosition({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
        m.AddFace({0, 2, 6, 4}, {-1, 0, 0});
        m.AddFace({1, 5, 7, 3}, {1, 0, 0});
        m.AddFace({0, 4, 5, 1}, {0, -1, 0});
        m.AddFace({2, 3, 7, 6}, {0, 1, 0});
        m.AddFace({0, 1, 3, 2}, {0, 0, -1});
        m.AddFace({4, 6, 7, 5}, {0, 0, 1});
        return m;
    }();
    return mesh;
}

const ShapeMesh& ShapeMesh::Ellipsoid() {
    static const ShapeMesh mesh = [] {
        ShapeMesh m;
        BuildRound(m, PoleToPole(false), [](const Ring& ring, float longitude) {
            return Vector3(ring.cosLat * std::sin(longitude), ring.sinLat,
                           ring.cosLat * std::cos(longitude)) *
                   0.5f;
        });
        return m;
    }();
    return mesh;
}

const ShapeMesh& ShapeMesh::Cylinder() {
    static const ShapeMesh mesh = [] {
        ShapeMesh m;
        for (int s = 0; s < kSegments; ++s) {
            const float angle = 2 * Mathf::PI * s / kSegments;
            const float x = 0.5f * std::sin(angle), z = 0.5f * std::cos(angle);
            m.AddPosition({x, -0.5f, z});
            m.AddPosition({x, 0.5f, z});
        }
        for (int s = 0; s < kSegments; ++s) {
            const uint16_t a = static_cast<uint16_t>(2 * s),
                           b = static_cast<uint16_t>(2 * ((s + 1) % kSegments));
            const float middle = 2 * Mathf::PI * (s + 0.5f) / kSegments;
            m.AddFace({a, b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(a + 1)},
                      {std::sin(middle), 0, std::cos(middle)});
        }
        // Caps as fans around their rims.
        m.faces.push_back({static_cast<uint16_t>(m.indices.size()), kSegments, {0, 1, 0}});
        for (int s = 0; s < kSegments; ++s) m.indices.push_back(static_cast<uint16_t>(2 * s + 1));
        m.faces.push_back({static_cast<uint16_t>(m.indices.size()), kSegments, {0, -1, 0}});
        for (int s = kSegments - 1; s >= 0; --s) m.indices.push_back(static_cast<uint16_t>(2 * s));
        return m;
    }();
    return mesh;
}

const ShapeMesh& ShapeMesh::GroundQuad() {
    static const ShapeMesh mesh = [] {
        ShapeMesh m;
        // Corners in drawing order; the first is the far-left one, so textures stand upright.
        m.AddPosition({-0.5f, 0, 0.5f});
        m.AddPosition({0.5f, 0, 0.5f});
        m.AddPosition({0.5f, 0, -0.5f});
        m.AddPosition({-0.5f, 0, -0.5f});
        m.AddFace({0, 1, 2, 3}, {0, 1, 0});
        return m;
    }();
    return mesh;
}

void ShapeMesh::BuildCapsule(ShapeMesh& out, const Vector3& size) {
    out.positions.clear();
    out.indices.clear();
    out.faces.clear();
    const float rx = std::abs(size.x) * 0.5f, rz = std::abs(size.z) * 0.5f;
    const float ry = std::min(std::min(rx, rz), std::abs(size.y) * 0.5f);
    const float half = std::max(0.0f, std::abs(size.y) * 0.5f - ry);
    // Two rings on the equator, one per hemisphere, bound the straight part.
    BuildRound(out, PoleToPole(true), [&](const Ring& ring, float longitude) {
        return Vector3(rx * ring.cosLat * std::sin(longitude),
                       ry * ring.sinLat + half * float(ring.hemisphere),
                       rz * ring.cosLat * std::cos(longitude));
    });
    // Normals of a stretched shape are not its centroids: recompute from the surface direction.
    for (auto& face : out.faces) {
        Vector3 centre(0.0f);
        for (int i = 0; i < face.count; ++i) centre += out.positions[out.indices[face.first + i]];
        centre /= static_cast<float>(face.count);
        const float y = centre.y > half ? centre.y - half : (centre.y < -half ? centre.y + half : 0.0f);
        face.normal =
            Vec3::Normalized(Vector3(centre.x / std::max(rx * rx, 1e-6f), y / std::max(ry * ry, 1e-6f),
                                     centre.z / std::max(rz * rz, 1e-6f)));
    }
}

}  // namespace engine
