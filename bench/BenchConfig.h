#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/core/Engine.h"

namespace bench {

// What every benchmark boots its engine with: the source tree's content, a data folder of its own
// in the temporary folder, headless, a fixed seed.
inline engine::EngineConfig Config(uint64_t seed = 1) {
    engine::EngineConfig config;
    config.headless = true;
    config.seed = seed;
    config.contentDir = HOLLOWMERE_CONTENT_DIR;
    config.dataDir = (std::filesystem::temp_directory_path() / "hollowmere-bench").string();
    return config;
}

}  // namespace bench
