/*
 * Turns WAV files into clips held in memory and answers their size and duration. A loader
 * registered for ".wav" sends such files to LoadFile, which reads the bytes, decodes them and
 * passes the samples on to a new clip.
 */
#include "platform/audio/AudioClip.h"

#include <filesystem>

#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/audio/WavDecoder.h"
#include "platform/core/Debug.h"
#include "platform/core/FileUtil.h"

namespace engine {
namespace {

// The constant exists only so that the registration runs during static initialisation.
const bool g_wavLoader = [] {
    Resources::RegisterLoader(".wav",
                              [](const std::string& file, const std::string&) -> std::unique_ptr<Object> {
                                  return AudioClip::LoadFile(file);
                              });
    return true;
}();

}  // namespace

HM_REGISTER(AudioClip);

// Channel counts and frequencies of zero or less become 1, because both are divisors below.
AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency)
    : _samples(std::move(samples)),
      _channels(channels > 0 ? channels : 1),
      _frequency(frequency > 0 ? frequency : 1) {
    SetName(std::move(name));
}

std::unique_ptr<AudioClip> AudioClip::LoadFile(const std::string& file) {
    auto bytes = ReadFile(file);
    if (!bytes) {
        Debug::LogError("AudioClip: cannot read '" + file + "'");
        return nullptr;
    }
    DecodedWav decoded;
    std::string error;
    if (!WavDecoder::Decode(*bytes, decoded, error)) {
        Debug::LogError("AudioClip: cannot play '" + file + "': " + error);
        return nullptr;
    }
    // The clip is named after the file without folder or extension: "Sounds/Hit.wav" gives "Hit".
    return std::make_unique<AudioClip>(std::filesystem::path(file).stem().string(),
                                       std::move(decoded.samples), decoded.channels, decoded.frequency);
}

// Integer division drops an incomplete last frame: 7 samples in 2 channels count as 3.
int AudioClip::samplesPerChannel() const {
    return static_cast<int>(_samples.size()) / _channels;
}

float AudioClip::length() const {
    return static_cast<float>(samplesPerChannel()) / static_cast<float>(_frequency);
}

}  // namespace engine
