#pragma once

#include <string>

namespace engine {

// A loaded scene. Objects belong to the current scene or to the kept-across-loads scene.
struct Scene {
    int handle = 0;
    std::string name;
    int buildIndex = -1;
    std::string path;
    bool isLoaded = false;
};

}  // namespace engine
