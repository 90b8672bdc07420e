#pragma once

#include <cstdint>

namespace synth {

// A small seeded generator (xorshift64*): the same seed gives the same sounds on every build.
class Noise {
public:
    explicit Noise(uint64_t seed) : _state(seed * 0x9E3779B97F4A7C15ull + 1) {}

    uint64_t Next() {
        _state ^= _state >> 12;
        _state ^= _state << 25;
        _state ^= _state >> 27;
        return _state * 0x2545F4914F6CDD1Dull;
    }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [low, high).
    double Range(double low, double high) { return low + (high - low) * Unit(); }
    // White noise in [-1, 1).
    double White() { return Unit() * 2.0 - 1.0; }

private:
    uint64_t _state;
};

}  // namespace synth
