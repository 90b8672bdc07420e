#pragma once

#include <random>
#include <utility>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"

namespace Hollowmere {

class Extensions {
public:
    // The shared generator of the shuffles; seeded at every boot from the run's seed.
    static std::mt19937_64& rng();

    // Fisher–Yates from the end: for i = count .. 2, swap element i - 1 with a uniform j in [0, i).
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        for (size_t i = list.size(); i > 1; --i) {
            const auto j = static_cast<size_t>(engine::Random::Below(rng(), i));
            std::swap(list[j], list[i - 1]);
        }
    }

    // a + (b - a) * r with r uniform in [0, 1].
    static float RandomBetween(const engine::Vector2& range);
};

}  // namespace Hollowmere
