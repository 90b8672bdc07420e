/*
 * Fills the experience table from a parsed sheet and answers lookups into it by level. Each parse
 * starts from an empty table, and the total is summed only after the last row has been read.
 */
#include "leveling/LevelingExperienceData.h"

#include <numeric>
#include <stdexcept>
#include <string>

#include "flow/Episode.h"

bool LevelingExperienceData::TryGetNextLevelExperienceAmount(int fromLevel, int& experienceNeeded) const {
    experienceNeeded = -1;
    // With the default entries 0, 100, 200, 300, level 2 yields 300. Level 3 would need entry 4
    // and fails, as does a level below -1.
    if (fromLevel + 1 >= MaxLevel() || fromLevel + 1 < 0) return false;
    experienceNeeded = _levelExperience[fromLevel + 1];
    return true;
}

int LevelingExperienceData::GetMaxExperienceAt(int level) const {
    return _levelExperience.at(level);
}

void LevelingExperienceData::OnTableParsed(int /*sheetId*/, const Table& table) {
    _levelExperience.clear();
    for (size_t row = 1; row < table.size(); ++row) {
        if (table[row].size() < 2)
            throw std::invalid_argument("sheet row " + std::to_string(row) + " has fewer than two cells");
        _levelExperience.push_back(Episode::ParseSheetInt(table[row][1]));
    }
    _totalExperience = std::accumulate(_levelExperience.begin(), _levelExperience.end(), 0);
}

void LevelingExperienceData::DescribeFields(engine::FieldTable<LevelingExperienceData>& f) {
    f.Field("_totalExperience", &LevelingExperienceData::_totalExperience)
        .Field("_startAbilitiesCount", &LevelingExperienceData::_startAbilitiesCount)
        .Field("_levelExperience", &LevelingExperienceData::_levelExperience);
}

HM_REGISTER_DERIVED(LevelingExperienceData, GoogleCSVDataAsset);
