#pragma once

#include <string>

namespace Hollowmere::SaveSystem::V1 {

// The star record of one level, by the level's id.
struct LevelData {
    LevelData() = default;
    explicit LevelData(std::string id) : Id(std::move(id)) {}

    std::string Id;
    int Stars = 0;
};

}  // namespace Hollowmere::SaveSystem::V1
