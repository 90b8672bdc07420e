#pragma once

#include "pickups/PickableBonus.h"

// A pick-up that only says it was touched: it gives nothing and stays where it is.
class Totem : public PickableBonus {
public:
    void Activate() override;
};
