#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

// A sound held in memory as interleaved 16-bit PCM. WAV files under content/resources load as
// clips by resource path ("Audio/Sounds/ButtonMain" for ".../ButtonMain.wav").
class AudioClip : public Object {
public:
    AudioClip() = default;
    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency);

    // Null, with the file and the reason logged, when the file cannot be read or decoded.
    static std::unique_ptr<AudioClip> LoadFile(const std::string& file);

    int frequency() const { return _frequency; }
    int channels() const { return _channels; }
    // Sample frames (one sample per channel).
    int samplesPerChannel() const;
    // Seconds.
    float length() const;
    const std::vector<int16_t>& samples() const { return _samples; }

private:
    std::vector<int16_t> _samples;
    int _channels = 1;
    int _frequency = 44100;
};

}  // namespace engine
