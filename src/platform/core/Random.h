#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace engine {

// The one seeded random source of a run; `--seed` makes a run reproducible.
class Random {
public:
    static void InitState(uint64_t seed);
    // Integers: min inclusive, max exclusive (an empty range returns min).
    static int Range(int minInclusive, int maxExclusive);
    // Floats: both ends inclusive.
    static float Range(float minInclusive, float maxInclusive);
    // In [0, 1].
    static float Value();
    static std::mt19937_64& Generator();

    // Maps a generator's output to [0, bound) the same way on every platform (the standard
    // distributions differ between standard libraries). A bound of 0 gives 0.
    static uint64_t Below(std::mt19937_64& generator, uint64_t bound);
};

// Random version-4 GUIDs in the 8-4-4-4-12 lower-case form.
class Guid {
public:
    static std::string NewGuid();
};

}  // namespace engine
