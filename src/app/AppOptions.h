#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// What differs between the two programs that share the runner.
struct AppDefaults {
    std::string programName = "hollowmere";
    std::string windowTitle = "Hollowmere";
    std::string firstScene = "Bootstrap";
};

// The command line, parsed.
struct AppOptions {
    bool headless = false;
    std::optional<uint64_t> seed;  // none: a fresh seed per run
    std::string dataDir;           // empty: the per-user folder
    std::string contentDir;        // empty: the source tree's content/
    std::string scene;             // empty: AppDefaults::firstScene
    int frames = -1;               // -1: no limit
    std::string scriptFile;
    bool autoplay = false;
    std::string dumpStateFile;
    std::string screenshotFile;
    int windowWidth = 540;
    int windowHeight = 960;
};

}  // namespace app
