#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// Voices on SDL_mixer channels, one channel per voice. Clips are converted to the device's
// format on their first play and kept until the backend closes.
class MixerAudioBackend final : public AudioBackend {
public:
    // Opens the default audio device; null with `error` set when there is none.
    static std::unique_ptr<MixerAudioBackend> Open(int voices, std::string& error);
    ~MixerAudioBackend() override;

    const char* name() const override { return "sdl_mixer"; }
    void Start(int voice, const AudioClip& clip, bool loop, float gain) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetGain(int voice, float gain) override;
    bool IsSounding(int voice) const override;

private:
    struct Converted {
        std::vector<uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };

    MixerAudioBackend() = default;
    Mix_Chunk* ChunkFor(const AudioClip& clip);

    int _frequency = 0;
    uint16_t _format = 0;
    int _channels = 0;
    // By clip instance id: an address can be reused by a later clip.
    std::unordered_map<int, Converted> _chunks;
};

}  // namespace engine
