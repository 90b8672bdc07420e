#pragma once

#include <string>

namespace engine {

// Facts about the running program, set by the runner at boot.
class Application {
public:
    static const std::string& persistentDataPath();
    static const std::string& contentPath();
    static bool isHeadless();
    static bool isFocused();
    // Asks the runner to end the run after this frame with the given exit status.
    static void Quit(int exitCode = 0);
    static bool quitRequested();
    static int exitCode();
};

}  // namespace engine
