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
    std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
    return distribution(State());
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
    uint64_t high = State()();
    uint64_t low = State()();
    high = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
    low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;    // variant 1
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF,
                       low >> 48, low & 0xFFFFFFFFFFFFull);
}

}  // namespace engine
