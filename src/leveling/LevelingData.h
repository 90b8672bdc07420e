#pragma once

#include <string>
#include <vector>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Object.h"

// The profile's leveling record, kept in the save file.
class LevelingData : public engine::Serializable {
public:
    int Experience = 0;
    int Level = 0;
    std::vector<std::string> Abilities;

    static void DescribeFields(engine::FieldTable<LevelingData>& f);
};
