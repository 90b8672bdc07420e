#pragma once

#include <cstdint>

#include "platform/core/MathUtil.h"

namespace engine {

// The zigzag of a position shake, worked out from a seed so that any point of it can be found
// again (restarts, loops, jumps to the end) without storing the path.
class ShakePath {
public:
    // Offset from the rest position at progress t in [0, 1]; exactly zero at 0 and 1.
    static Vector3 Offset(uint64_t seed, const Vector3& strength, int vibrato, float randomness, bool fadeOut,
                          float t);
    // Straight pieces of the path: one per shake, the last one back to rest.
    static int Segments(int vibrato);
};

}  // namespace engine
