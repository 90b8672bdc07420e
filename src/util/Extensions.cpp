#include "util/Extensions.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace Hollowmere {
namespace {
std::mt19937_64 g_rng(0x5eedULL);

// A stream of its own, so shuffles do not shift the engine's random sequence.
const bool g_registered = [] {
    engine::Engine::RegisterStaticReset(
        [] { g_rng.seed(engine::Engine::Current().config().seed ^ 0x9E3779B97F4A7C15ULL); });
    return true;
}();
}  // namespace

std::mt19937_64& Extensions::rng() {
    return g_rng;
}

float Extensions::RandomBetween(const engine::Vector2& range) {
    return range.x + (range.y - range.x) * engine::Random::Value();
}

}  // namespace Hollowmere
