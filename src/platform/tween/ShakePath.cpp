/*
 * Finds a point on a shake's zigzag by rebuilding the path from its seed on each call, up to the
 * piece that holds t. No path is stored, so the result depends on the random draws coming in the
 * same sequence each time; adding or skipping a draw changes the shakes that existing seeds give.
 * The work grows with t and vibrato.
 */
#include "platform/tween/ShakePath.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// splitmix64: small, fast and good enough to scatter a handful of directions.
struct Scatter {
    uint64_t state;
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    float Range(float from, float to) {
        // Keeps the top 24 bits, which a float holds exactly, so unit stays below 1.
        const float unit = static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24);
        return from + (to - from) * unit;
    }
    // A random direction inside the axes the mask keeps.
    Vector3 Direction(const Vector3& mask) {
        // Points outside the unit ball are dropped so that the cube's corners are not favoured,
        // and tiny ones because they cannot be normalised well. After 16 misses the first kept
        // axis is used.
        for (int tries = 0; tries < 16; ++tries) {
            Vector3 v = Vector3(Range(-1, 1), Range(-1, 1), Range(-1, 1)) * mask;
            float length = glm::length(v);
            if (length > 1e-3f && length <= 1.0f) return v / length;
        }
        if (mask.x != 0.0f) return Axis::Right;
        if (mask.y != 0.0f) return Axis::Up;
        return Axis::Forward;
    }
};

}  // namespace

int ShakePath::Segments(int vibrato) {
    // At least one piece out and one back; this also keeps the fade's division by segments - 1 off
    // zero.
    return std::max(2, vibrato);
}

Vector3 ShakePath::Offset(uint64_t seed, const Vector3& strength, int vibrato, float randomness, bool fadeOut,
                          float t) {
    const Vector3 mask(strength.x != 0.0f ? 1.0f : 0.0f, strength.y != 0.0f ? 1.0f : 0.0f,
                       strength.z != 0.0f ? 1.0f : 0.0f);
    if (mask == Vector3(0.0f)) return Vector3(0.0f);
    t = std::clamp(t, 0.0f, 1.0f);
    const int segments = Segments(vibrato);
    const float along = t * static_cast<float>(segments);
    // At t = 1 with 10 segments, along is 10; the cap gives segment 9 and part 1, the end of the
    // last piece.
    const int segment = std::min(static_cast<int>(along), segments - 1);
    const float part = along - static_cast<float>(segment);
    const float spread = std::clamp(randomness, 0.0f, 180.0f);

    // Walk the path up to the piece we are on: each swing heads back roughly opposite the last
    // one, turned by up to `randomness` degrees.
    Scatter scatter{seed};
    Vector3 direction(0.0f);
    Vector3 previous(0.0f);
    Vector3 current(0.0f);
    for (int k = 0; k <= segment; ++k) {
        previous = current;
        // The last piece leads back to rest, whatever the fade.
        if (k == segments - 1) {
            current = Vector3(0.0f);
            break;
        }
        if (k == 0) {
            direction = scatter.Direction(mask);
        } else {
            Vector3 back = -direction;
            Vector3 axis = glm::cross(back, scatter.Direction(mask));
            const float angle = scatter.Range(-spread, spread);
            // With strength on one axis the two directions are parallel and give no axis to turn
            // about, so the swing is a plain reversal.
            if (glm::length(axis) > 1e-4f) {
                back = glm::angleAxis(angle * Mathf::Deg2Rad, glm::normalize(axis)) * back;
                // The turn can tip the direction out of the kept axes, so it is flattened and
                // normalised again.
                back *= mask;
                const float length = glm::length(back);
                if (length > 1e-4f)
                    back /= length;
                else
                    back = -direction;
            }
            direction = back;
        }
        // With 10 segments the swings scale from 1 at k = 0 down to 1/9 at k = 8.
        const float fade = fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(segments - 1) : 1.0f;
        current = direction * strength * fade;
    }
    return previous * (1.0f - part) + current * part;
}

}  // namespace engine
