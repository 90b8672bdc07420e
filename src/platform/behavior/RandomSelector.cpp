/*
 * Shuffles child indices at the start of each run and lets Selector walk them by position.
 */
#include "platform/behavior/RandomSelector.h"

#include <utility>

#include "platform/core/Random.h"

namespace engine {

HM_REGISTER_DERIVED(RandomSelector, Selector);

void RandomSelector::Begin() {
    Selector::Begin();
    _order.resize(_children.size());
    for (int i = 0; i < childCount(); ++i) _order[i] = i;
    for (int i = childCount() - 1; i > 0; --i) std::swap(_order[i], _order[Random::Range(0, i + 1)]);
}

// Inverse of ChildAt: with order 2, 0, 1, child 0 is at position 1, so resuming there continues
// with child 1.
int RandomSelector::PositionOf(int childIndex) const {
    for (int position = 0; position < static_cast<int>(_order.size()); ++position) {
        if (_order[position] == childIndex) return position;
    }
    return childIndex;
}

}  // namespace engine
