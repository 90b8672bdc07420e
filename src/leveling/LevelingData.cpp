/*
 * Ties each field of the leveling record to its name and registers the type.
 */
#include "leveling/LevelingData.h"

void LevelingData::DescribeFields(engine::FieldTable<LevelingData>& f) {
    f.Field("Experience", &LevelingData::Experience)
        .Field("Level", &LevelingData::Level)
        .Field("Abilities", &LevelingData::Abilities);
}

HM_REGISTER(LevelingData);
