#pragma once

#include <vector>

#include "platform/behavior/Selector.h"

namespace engine {

// A Selector that tries its children in a new random order on every run. The order comes from
// the engine's seeded Random, so a run with the same seed repeats.
class RandomSelector : public Selector {
public:
    void Begin() override;

protected:
    int ChildAt(int position) const override { return _order[position]; }
    int PositionOf(int childIndex) const override;

private:
    std::vector<int> _order;  // kept between runs: shuffling reuses it
};

}  // namespace engine
