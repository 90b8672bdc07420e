#pragma once

#include <string>

namespace engine {

// One sound started by a source, as the audio module noted it.
struct AudioPlay {
    std::string clip;     // the clip's name
    float volume = 0.0f;  // the source's volume times the one-shot scale
    float output = 0.0f;  // what reached the speakers: also times the mixer groups and the listener
    double time = 0.0;    // game time
    double unscaledTime = 0.0;
    int frame = 0;
    bool loop = false;
    bool oneShot = false;
};

}  // namespace engine
