#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioPlayLog.h"
#include "platform/audio/AudioVoice.h"
#include "platform/core/EngineModule.h"

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;

// The engine's sound service: a fixed set of voices that sources play their clips on, the
// listeners, and a log of every sound started. Windowed runs play through SDL_mixer; headless
// runs (and tests) use a backend that plays nothing and never opens an audio device.
class AudioModule final : public EngineModule {
public:
    static constexpr int kVoiceCount = 32;

    AudioModule();
    ~AudioModule() override;

    // Made on first use; Find() is null when there is none (or no engine).
    static AudioModule& Get();
    static AudioModule* Find();

    void AfterRoutines() override;
    void Shutdown() override;

    // Starts `clip` for `source` and returns the voice (its index and serial), or -1 when the clip
    // is empty. With every voice busy the oldest one-shot (else the oldest voice) gives way.
    int Start(AudioSource& source, AudioClip& clip, float volumeScale, bool loop, bool oneShot);
    void Stop(int voice);
    void StopAll(const AudioSource& source);
    void SetPausedAll(const AudioSource& source, bool paused);
    // Any voice of the source sounding (started and not paused).
    bool IsPlaying(const AudioSource& source) const;
    // Whether `voice` still plays what was started with `serial`.
    bool Holds(int voice, uint64_t serial) const;
    const AudioVoice& voice(int index) const { return _voices[static_cast<size_t>(index)]; }

    // Gains follow source volumes, mixer groups and the listener; applied every frame and at once.
    void RefreshGains();

    void Add(AudioListener* listener);
    void Remove(AudioListener* listener);
    // The master volume of the listener (0..1). With no enabled listener nothing is heard.
    float listenerVolume() const { return _listenerVolume; }
    void SetListenerVolume(float volume);

    const AudioPlayLog& plays() const { return _plays; }
    const char* backendName() const { return _backend->name(); }

private:
    int FreeVoice() const;
    float GainOf(const AudioVoice& voice) const;
    void Note(const AudioVoice& voice);
    void End(AudioVoice& voice);

    std::unique_ptr<AudioBackend> _backend;
    std::array<AudioVoice, kVoiceCount> _voices;
    std::vector<AudioListener*> _listeners;
    AudioPlayLog _plays;
    uint64_t _nextSerial = 1;
    float _listenerVolume = 1.0f;
    bool _warnedNoListener = false;
};

}  // namespace engine
