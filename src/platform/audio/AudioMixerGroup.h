#pragma once

#include <string>

#include "platform/core/Object.h"

namespace engine {

class AudioMixer;

// A named group of a mixer that sources play into. Its volume (0..1) scales everything routed
// into it and into its child groups.
class AudioMixerGroup : public Object {
public:
    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent, float volume);

    AudioMixer& audioMixer() const { return _mixer; }
    AudioMixerGroup* parent() const { return _parent; }
    // "Master/Effects": the names from the top group down.
    const std::string& path() const { return _path; }

    float volume() const { return _volume; }
    void SetVolume(float volume);
    // This group's volume times its parents'.
    float EffectiveVolume() const;

private:
    AudioMixer& _mixer;
    AudioMixerGroup* _parent;
    std::string _path;
    float _volume;
};

}  // namespace engine
