/*
 * Draws integers, floats and GUIDs from one shared 64-bit generator, so a result depends on the
 * seed and on how many draws came before it. Adding or removing a draw anywhere shifts the later
 * results of a seeded run. Empty ranges return early without using up a draw.
 */
#include "platform/core/Random.h"

#include <fmt/format.h>

namespace engine {
namespace {
std::mt19937_64& State() {
    static std::mt19937_64 generator(0x5eed);
    return generator;
}
}  // namespace

void Random::InitState(uint64_t seed) { State().seed(seed); }

std::mt19937_64& Random::Generator() { return State(); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, because the distance between two ints can exceed what an int
    // holds.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(Below(State(), span)));
}

uint64_t Random::Below(std::mt19937_64& generator, uint64_t bound) {
    if (bound == 0) return 0;
    // Multiply-and-shift with rejection of the few values that would favour some results.
    unsigned __int128 product = static_cast<unsigned __int128>(generator()) * bound;
    auto low = static_cast<uint64_t>(product);
    // The high half of the product is the result and the low half decides rejection. The threshold
    // is 2^64 mod bound, 6 for a bound of 10, and always less than bound, so the costly modulo is
    // skipped whenever low is already at least bound.
    if (low < bound) {
        const uint64_t threshold = (0 - bound) % bound;
        while (low < threshold) {
            product = static_cast<unsigned __int128>(generator()) * bound;
            low = static_cast<uint64_t>(product);
        }
    }
    return static_cast<uint64_t>(product >> 64);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
    // 24 random bits give every float in [0, 1] on a uniform grid, both ends included.
    return static_cast<float>(State()() >> 40) / static_cast<float>((1u << 24) - 1);
}

std::string Guid::NewGuid() {
    // Two separate statements fix the order of the draws, which keeps GUIDs repeatable for a given
    // seed.
    uint64_t high = State()();
    uint64_t low = State()();
    high = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
    low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;    // variant 1
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF,
                       low >> 48, low & 0xFFFFFFFFFFFFull);
}

}  // namespace engine
