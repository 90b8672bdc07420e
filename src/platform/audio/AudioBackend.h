#pragma once

namespace engine {

class AudioClip;

// Where the audio module's voices sound. Voices are numbered 0..AudioModule::kVoiceCount-1; the
// module decides which voice plays what and at which gain (0..1).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    virtual void Start(int voice, const AudioClip& clip, bool loop, float gain) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void SetGain(int voice, float gain) = 0;
    // False once the device has finished a started voice (the module also ends voices by time).
    virtual bool IsSounding(int voice) const = 0;
};

}  // namespace engine
