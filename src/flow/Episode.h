#pragma once

#include <string>
#include <vector>

#include "combat/AbilityPool.h"
#include "flow/Level.h"
#include "leveling/LevelingExperienceData.h"
#include "tables/GoogleCSVDataAsset.h"

// An ordered list of levels; the position in Levels is the level number.
class Episode : public GoogleCSVDataAsset {
public:
    // Sums over Levels, kept for the authors; recomputed by every sheet parse.
    int totalCoins = 0;
    int totalExperience = 0;
    int totalCharge = 0;
    int index = -1;
    std::vector<Level> Levels;
    // The abilities offered during this episode.
    AbilityPool* abilityPool = nullptr;
    // The experience table of the episode and its start-ability count.
    ::LevelingExperienceData* LevelingExperienceData = nullptr;

    // Rows after the header: scene name, charge, coins, experience (integers), enemy max health
    // multiplier and health recovery (decimals, a comma works as the decimal mark). Rows naming no
    // level are skipped; a short row or a cell that does not parse throws std::invalid_argument.
    void OnTableParsed(int sheetId, const Table& table) override;

    static void DescribeFields(engine::FieldTable<Episode>& f) {
        f.Field("totalCoins", &Episode::totalCoins)
            .Field("totalExperience", &Episode::totalExperience)
            .Field("totalCharge", &Episode::totalCharge)
            .Field("index", &Episode::index)
            .Field("Levels", &Episode::Levels)
            .Field("abilityPool", &Episode::abilityPool)
            .Field("LevelingExperienceData", &Episode::LevelingExperienceData);
    }

    // The sheet's number formats.
    static int ParseSheetInt(const std::string& cell);
    static float ParseSheetDecimal(const std::string& cell);
};
