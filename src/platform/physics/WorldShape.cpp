/*
 * Answers ray, point, distance and overlap queries on placed boxes, spheres and capsules. Spheres
 * and capsules are both handled as a segment with a radius, a sphere's segment having zero length,
 * so the same closest-point helpers serve the two. Queries against a box first turn the other
 * operand into the box's frame, where the box is axis-aligned around the origin; two boxes are
 * compared by separating axes instead. The functions share no state and depend only on their
 * arguments and the shape's fields.
 */
#include "platform/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Below this a squared length, a direction component or a determinant counts as zero, which keeps
// it out of a division. Compared with a squared length, it makes a segment of up to about 1e-6 a
// point.
constexpr float kParallel = 1e-12f;

float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }

// Projects the point onto the line through a and b, then clamps the parameter to the segment. For
// a = (0,0,0), b = (4,0,0) and point (6,3,0), t is 24 / 16 = 1.5, clamped to 1, so the result is
// b.
Vector3 ClosestOnSegment(const Vector3& point, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float lengthSq = Dot(ab, ab);
    // A sphere arrives here with both ends at its centre; dividing by its zero length would give
    // NaN.
    if (lengthSq <= kParallel) return a;
    const float t = std::clamp(Dot(point - a, ab) / lengthSq, 0.0f, 1.0f);
    return a + ab * t;
}

// Squared distance between the segments p1-q1 and p2-q2.
float SegmentSegmentDistanceSq(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
    // Looks for s along the first segment and t along the second, both in [0, 1], that bring the
    // two points closest. Segments that have shrunk to a point are handled first, because a or e
    // is then no valid divisor.
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= kParallel && e <= kParallel) return Dot(r, r);
    if (a <= kParallel) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Dot(d1, r);
        if (e <= kParallel) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Dot(d1, d2);
            const float denom = a * e - b * b;
            // The denominator goes to zero as the segments become parallel. Any s is then an
            // equally good start, so 0 is taken and t follows from it.
            s = denom > kParallel ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When t leaves its range it is pinned to that end of the second segment, and s must
            // be solved again for that end; the earlier s belonged to the unclamped t.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const Vector3 between = (p1 + d1 * s) - (p2 + d2 * t);
    return Dot(between, between);
}

// Box-local helpers: the box is [-h, h] around the origin.
float PointBoxDistanceSq(const Vector3& p, const Vector3& h) {
    // An axis on which the point lies between the two faces contributes 0, so a point inside gives
    // 0. For p = (3,0,0) and h = (1,1,1), outside is (2,0,0) and the result 4.
    const Vector3 outside = glm::max(glm::abs(p) - h, Vector3(0.0f));
    return Dot(outside, outside);
}

// Cuts the parameter range of the segment down by the pair of faces on each axis; what is left
// after three axes lies in the box. Starting from [0, 1] limits the test to the segment rather
// than its whole line. A single shared point still counts, as only tMin > tMax rejects.
bool SegmentTouchesBox(const Vector3& a, const Vector3& b, const Vector3& h) {
    const Vector3 d = b - a;
    float tMin = 0.0f, tMax = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < kParallel) {
            // With no movement along this axis there is no crossing to compute: the segment is
            // between the faces for its whole length or not at all.
            if (std::abs(a[i]) > h[i]) return false;
            continue;
        }
        float t1 = (-h[i] - a[i]) / d[i], t2 = (h[i] - a[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    return true;
}

// Squared distance between a segment and a box (both in the box's frame). When they do not
// meet, the nearest pair has an end of the segment or a point on an edge of the box.
float SegmentBoxDistanceSq(const Vector3& a, const Vector3& b, const Vector3& h) {
    if (SegmentTouchesBox(a, b, h)) return 0.0f;
    float best = std::min(PointBoxDistanceSq(a, h), PointBoxDistanceSq(b, h));
    // For a segment that is a point, the end distances are already the answer.
    if (Dot(b - a, b - a) <= kParallel) return best;
    for (int axis = 0; axis < 3; ++axis) {
        // The edges parallel to `axis` differ only in the signs of the other two coordinates. The
        // two bits of `corner` choose these, so three axes with four corners cover all twelve
        // edges.
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (int corner = 0; corner < 4; ++corner) {
            Vector3 start(0.0f);
            start[u] = (corner & 1) ? h[u] : -h[u];
            start[v] = (corner & 2) ? h[v] : -h[v];
            Vector3 end = start;
            start[axis] = -h[axis];
            end[axis] = h[axis];
            best = std::min(best, SegmentSegmentDistanceSq(a, b, start, end));
        }
    }
    return best;
}

glm::mat3 Basis(const Quaternion& q) { return glm::mat3_cast(q); }

// Separating-axis test of two oriented boxes; touching counts as overlapping.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    const glm::mat3 ra = Basis(a.rotation), rb = Basis(b.rotation);
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Cosine between axis i of a and axis j of b, which expresses b's orientation in a's
            // frame; glm matrices are indexed by column, so ra[i] is an axis.
            r[i][j] = Dot(ra[i], rb[j]);
            // The small addition matters for the edge-edge axes below: with nearly parallel edges
            // their cross product almost vanishes, and rounding alone could otherwise report a
            // gap.
            absR[i][j] = std::abs(r[i][j]) + 1e-6f;
        }
    }
    const Vector3 d = b.center - a.center;
    const float t[3] = {Dot(d, ra[0]), Dot(d, ra[1]), Dot(d, ra[2])};
    const Vector3& ea = a.halfExtents;
    const Vector3& eb = b.halfExtents;
    // Face axes of a: the boxes are apart if the distance between centres along one exceeds the
    // sum of both projected half sizes.
    for (int i = 0; i < 3; ++i) {
        const float radiusB = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ea[i] + radiusB) return false;
    }
    // The same for the face axes of b, with the centre offset carried over from a's frame.
    for (int j = 0; j < 3; ++j) {
        const float radiusA = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float distance = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(distance) > radiusA + eb[j]) return false;
    }
    // The nine axes made by crossing an edge of a with an edge of b. Each is perpendicular to both
    // edges, so axis i of a and axis j of b add nothing to the projected sizes and are left out of
    // the sums.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float radiusA = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float radiusB = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float distance = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(distance) > radiusA + radiusB) return false;
        }
    }
    return true;
}

// Solves for the first point on the sphere, relying on a unit direction to drop the quadratic's
// leading factor. From (0,0,-5) along +z towards a radius 1 sphere at the origin, b = -5, c = 24
// and the discriminant is 1, so t = 4. A start inside yields 0 through the clamp.
bool RaySphere(const Vector3& origin, const Vector3& direction, const Vector3& center, float radius, float& t) {
    const Vector3 m = origin - center;
    const float b = Dot(m, direction);
    const float c = Dot(m, m) - radius * radius;
    // The origin is outside and the ray leads away from the centre, so both roots would lie behind
    // it.
    if (c > 0.0f && b > 0.0f) return false;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return false;
    t = std::max(0.0f, -b - std::sqrt(discriminant));
    return true;
}

}  // namespace

WorldShape WorldShape::Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents) {
    WorldShape shape;
    shape.kind = Kind::Box;
    shape.center = center;
    shape.rotation = rotation;
    shape.halfExtents = halfExtents;
    return shape;
}

WorldShape WorldShape::Sphere(const Vector3& center, float radius) {
    WorldShape shape;
    shape.kind = Kind::Sphere;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

WorldShape WorldShape::Capsule(const Vector3& center, const Quaternion& rotation, float radius, float halfHeight) {
    WorldShape shape;
    shape.kind = Kind::Capsule;
    shape.center = center;
    shape.rotation = rotation;
    shape.radius = radius;
    shape.halfHeight = halfHeight;
    return shape;
}

Vector3 WorldShape::segmentStart() const {
    return kind == Kind::Capsule ? center - axis() * halfHeight : center;
}

Vector3 WorldShape::segmentEnd() const {
    return kind == Kind::Capsule ? center + axis() * halfHeight : center;
}

Bounds WorldShape::bounds() const {
    switch (kind) {
    case Kind::Box: {
        const glm::mat3 basis = Basis(rotation);
        Vector3 extents(0.0f);
        // Each rotated box axis adds its absolute components scaled by its half extent, giving the
        // tightest world-aligned reach. A unit half-extent box turned 45 degrees about z reaches
        // about 1.414 along x and y.
        for (int column = 0; column < 3; ++column) extents += glm::abs(basis[column]) * halfExtents[column];
        return Bounds(center, extents * 2.0f);
    }
    case Kind::Sphere:
        return Bounds(center, Vector3(radius * 2.0f));
    case Kind::Capsule: {
        // The segment's reach per world axis plus the radius on all of them. Upright with
        // halfHeight 1 and radius 0.5, this is (0.5, 1.5, 0.5).
        const Vector3 reach = glm::abs(axis()) * halfHeight + Vector3(radius);
        return Bounds(center, reach * 2.0f);
    }
    }
    return {};
}

bool WorldShape::ContainsPoint(const Vector3& point) const {
    switch (kind) {
    case Kind::Box: {
        const Vector3 local = glm::inverse(rotation) * (point - center);
        return std::abs(local.x) < halfExtents.x && std::abs(local.y) < halfExtents.y &&
               std::abs(local.z) < halfExtents.z;
    }
    case Kind::Sphere:
    case Kind::Capsule: {
        const Vector3 offset = point - ClosestOnSegment(point, segmentStart(), segmentEnd());
        return Dot(offset, offset) < radius * radius;
    }
    }
    return false;
}

float WorldShape::DistanceToPoint(const Vector3& point) const {
    if (kind == Kind::Box) {
        const Vector3 local = glm::inverse(rotation) * (point - center);
        return std::sqrt(PointBoxDistanceSq(local, halfExtents));
    }
    const float toAxis = glm::length(point - ClosestOnSegment(point, segmentStart(), segmentEnd()));
    return std::max(0.0f, toAxis - radius);
}

bool WorldShape::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                         Vector3& normal) const {
    if (ContainsPoint(origin)) return false;
    switch (kind) {
    case Kind::Box: {
        const Quaternion inverse = glm::inverse(rotation);
        const Vector3 o = inverse * (origin - center);
        const Vector3 d = inverse * direction;
        // Starts unbounded, unlike the segment test, so that a box behind the origin shows up as a
        // negative exit instead of being confused with a hit.
        float tEnter = -std::numeric_limits<float>::infinity();
        float tExit = std::numeric_limits<float>::infinity();
        Vector3 enterNormal = -direction;
        bool haveNormal = false;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(d[i]) < kParallel) {
                if (std::abs(o[i]) > halfExtents[i]) return false;
                continue;
            }
            float t1 = (-halfExtents[i] - o[i]) / d[i];
            float t2 = (halfExtents[i] - o[i]) / d[i];
            if (t1 > t2) std::swap(t1, t2);
            if (t1 > tEnter) {
                tEnter = t1;
                Vector3 local(0.0f);
                // The face entered looks against the travel along its axis: moving towards +x
                // meets the -x face. The normal is built in the box's frame and rotated back to
                // the world.
                local[i] = d[i] > 0.0f ? -1.0f : 1.0f;
                enterNormal = rotation * local;
                haveNormal = true;
            }
            tExit = std::min(tExit, t2);
            if (tEnter > tExit) return false;
        }
        // A negative exit means the box lies wholly behind the ray. Without a normal no axis had
        // usable movement, so no face was entered.
        if (tExit < 0.0f || !haveNormal) return false;
        distance = std::max(0.0f, tEnter);
        if (distance > maxDistance) return false;
        normal = enterNormal;
        return true;
    }
    case Kind::Sphere: {
        float t = 0.0f;
        if (!RaySphere(origin, direction, center, radius, t) || t > maxDistance) return false;
        distance = t;
        normal = glm::normalize(origin + direction * t - center);
        return true;
    }
    case Kind::Capsule: {
        const Vector3 a = segmentStart(), b = segmentEnd();
        const Vector3 u = axis();
        const float length = halfHeight * 2.0f;
        float best = std::numeric_limits<float>::infinity();
        Vector3 bestNormal(0.0f);
        // The side: an infinite cylinder, kept where the hit projects onto the segment.
        const Vector3 m = origin - a;
        // Taking out the part along the axis reduces the side to a ray against a circle. When
        // nothing remains the ray runs along the axis, and only the caps can be met.
        const Vector3 dPerp = direction - u * Dot(direction, u);
        const Vector3 mPerp = m - u * Dot(m, u);
        const float qa = Dot(dPerp, dPerp);
        if (qa > kParallel) {
            const float qb = Dot(mPerp, dPerp);
            const float qc = Dot(mPerp, mPerp) - radius * radius;
            const float discriminant = qb * qb - qa * qc;
            if (discriminant >= 0.0f) {
                const float t = std::max(0.0f, (-qb - std::sqrt(discriminant)) / qa);
                const float along = Dot(m + direction * t, u);
                // A hit past either end of the segment is on the infinite cylinder but not on the
                // capsule, so it is left to the caps.
                if (along >= 0.0f && along <= length) {
                    best = t;
                    bestNormal = glm::normalize(mPerp + dPerp * t);
                }
            }
        }
        // Both caps are tested as whole spheres and replace the side hit only when nearer.
        for (const Vector3& cap : {a, b}) {
            float t = 0.0f;
            if (RaySphere(origin, direction, cap, radius, t) && t < best) {
                best = t;
                bestNormal = glm::normalize(origin + direction * t - cap);
            }
        }
        if (best > maxDistance) return false;
        distance = best;
        normal = bestNormal;
        return true;
    }
    }
    return false;
}

bool WorldShape::Overlaps(const WorldShape& other) const {
    if (kind == Kind::Box && other.kind == Kind::Box) return BoxesOverlap(*this, other);
    if (kind == Kind::Box || other.kind == Kind::Box) {
        // Overlap is symmetric, so the operands can be swapped to make one code path serve
        // box-against-round in either order.
        const WorldShape& box = kind == Kind::Box ? *this : other;
        const WorldShape& round = kind == Kind::Box ? other : *this;
        const Quaternion inverse = glm::inverse(box.rotation);
        const Vector3 a = inverse * (round.segmentStart() - box.center);
        const Vector3 b = inverse * (round.segmentEnd() - box.center);
        return SegmentBoxDistanceSq(a, b, box.halfExtents) <= round.radius * round.radius;
    }
    // Two round shapes meet when their inner segments come within the sum of the radii. Spheres of
    // radius 1 and 0.5 with centres 1.5 apart give 2.25 <= 2.25 and so touch.
    const float reach = radius + other.radius;
    return SegmentSegmentDistanceSq(segmentStart(), segmentEnd(), other.segmentStart(), other.segmentEnd()) <=
           reach * reach;
}

}  // namespace engine
