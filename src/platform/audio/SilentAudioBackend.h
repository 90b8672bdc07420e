#pragma once

#include "platform/audio/AudioBackend.h"

namespace engine {

// Plays nothing and opens no device: headless runs and tests. The module still times every
// voice and notes every play, so what would have sounded can be checked.
class SilentAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "silent"; }
    void Start(int, const AudioClip&, bool, float) override {}
    void Stop(int) override {}
    void SetPaused(int, bool) override {}
    void SetGain(int, float) override {}
    bool IsSounding(int) const override { return true; }
};

}  // namespace engine
