#pragma once

#include <optional>
#include <vector>

#include "progression/EquipmentSaveObject.h"

namespace Equipment {

// The save record of the equipment inventory.
struct EquipmentData {
    std::vector<EquipmentSaveObject> _playerItemsInventory;
    // Nothing fills it; a stored list (or null) is written back as it was read.
    std::optional<std::vector<EquipmentSaveObject>> _onPlayerItems;
};

}  // namespace Equipment
