#pragma once

#include <string>

namespace Equipment {

// One owned item in the save file: which definition, at which level.
struct EquipmentSaveObject {
    EquipmentSaveObject() = default;
    EquipmentSaveObject(std::string nameKey, int level) : _nameKey(std::move(nameKey)), _level(level) {}

    std::string _nameKey;
    int _level = 0;

    bool operator==(const EquipmentSaveObject&) const = default;
};

}  // namespace Equipment
