#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace engine {

template <typename T>
class FieldTable;
class AudioClip;
class AudioMixer;
class AudioMixerGroup;

// Plays clips: its own `clip` with Play (again and again while `loop`), and any number of
// overlapping one-shots. Volume changes reach what is already playing. Disabling or destroying
// the source stops it. Content routes it with "outputMixer" and "outputGroup" (a group path).
class AudioSource : public Component {
public:
    AudioClip* clip = nullptr;
    float volume = 1.0f;  // 0..1
    bool loop = false;
    bool playOnAwake = true;
    AudioMixer* outputMixer = nullptr;
    std::string outputGroup;

    static void DescribeFields(FieldTable<AudioSource>& fields);
    void OnAfterDeserialize(LoadContext& context) override;

    AudioMixerGroup* outputAudioMixerGroup() const { return _output; }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group) { _output = group; }

    // Restarts `clip` from its start; its one-shots go on.
    void Play();
    // Plays `oneShotClip` once at volume x `volumeScale`, over whatever is playing.
    void PlayOneShot(AudioClip* oneShotClip, float volumeScale = 1.0f);
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();

    // Something of this source is sounding (not paused).
    bool isPlaying() const;
    // Seconds into `clip` since Play; 0 when it is not playing.
    float time() const;

    ~AudioSource() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int _mainVoice = -1;
    uint64_t _mainSerial = 0;
    AudioMixerGroup* _output = nullptr;
};

}  // namespace engine
