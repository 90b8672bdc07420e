#pragma once

#include <vector>

#include "platform/assets/TypeRegistry.h"
#include "tables/GoogleCSVDataAsset.h"

// An episode's experience table: entry n is the experience needed to reach level n.
class LevelingExperienceData : public GoogleCSVDataAsset {
public:
    // The number of entries.
    int MaxLevel() const { return static_cast<int>(_levelExperience.size()); }
    // Entry fromLevel + 1, when it is a valid position; experienceNeeded is -1 otherwise.
    bool TryGetNextLevelExperienceAmount(int fromLevel, int& experienceNeeded) const;
    // Entry `level`; throws std::out_of_range outside the table.
    int GetMaxExperienceAt(int level) const;
    int GetAbilitiesCountOnLevel(int level) const { return level + _startAbilitiesCount; }
    int StartAbilitiesCount() const { return _startAbilitiesCount; }
    const std::vector<int>& LevelExperience() const { return _levelExperience; }

    // Rows after the header: cell 1 of each is the next entry (cell 0 is for the authors). A short
    // row or a cell that is not an integer throws std::invalid_argument.
    void OnTableParsed(int sheetId, const Table& table) override;

    static void DescribeFields(engine::FieldTable<LevelingExperienceData>& f);

private:
    // Sum of the entries, for the authors.
    int _totalExperience = 0;
    int _startAbilitiesCount = 0;
    std::vector<int> _levelExperience{0, 100, 200, 300};
};
