/*
 * Holds one mixer group's volume and path, and combines volumes up the parent chain.
 */
#include "platform/audio/AudioMixerGroup.h"

#include <algorithm>

namespace engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent, float volume)
    : _mixer(mixer), _parent(parent), _volume(std::clamp(volume, 0.0f, 1.0f)) {
    // Built once from the parent's path, before `name` is moved away.
    _path = parent ? parent->path() + "/" + name : name;
    SetName(std::move(name));
}

void AudioMixerGroup::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixerGroup::EffectiveVolume() const {
    float volume = _volume;
    // A group at 0.5 under a parent at 0.8 gives 0.4.
    for (const AudioMixerGroup* group = _parent; group; group = group->parent()) volume *= group->volume();
    return volume;
}

}  // namespace engine
