#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/core/Debug.h"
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

// The game's default portrait window, for benchmarks that draw.
inline constexpr int kScreenWidth = 540;
inline constexpr int kScreenHeight = 960;

// A quiet engine on Config(seed).
inline std::unique_ptr<engine::Engine> Boot(uint64_t seed) {
    engine::Debug::SetQuiet(true);
    return std::make_unique<engine::Engine>(Config(seed));
}

}  // namespace bench
