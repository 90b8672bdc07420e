#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// What differs between the two programs that share the runner.
struct AppDefaults {
    std::string programName;
    std::string windowTitle;
    std::string firstScene;
    std::string organization;  // names of the per-user data folder
    std::string application;
    std::string contentDir;  // used when --content is not given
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
