#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/core/ObjectRef.h"

namespace engine {

class AudioSource;

// One sound being played for a source: its main clip or one of its one-shots.
struct AudioVoice {
    AudioSource* source = nullptr;  // sources stop their voices before they go
    ObjectRef<AudioClip> clip;
    float length = 0.0f;  // seconds
    float volumeScale = 1.0f;
    float gain = 0.0f;      // last gain given to the backend
    double position = 0.0;  // seconds played (real time: audio does not follow the time scale)
    uint64_t serial = 0;    // tells a reused voice from the one a source started
    int startFrame = 0;
    bool active = false;
    bool loop = false;
    bool oneShot = false;
    bool paused = false;
};

}  // namespace engine
