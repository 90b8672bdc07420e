/*
 * Keeps the audio module's list of listeners in step with which listener components are enabled,
 * and forwards the master volume there.
 */
#include "platform/audio/AudioListener.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/audio/AudioModule.h"

namespace engine {

HM_REGISTER(AudioListener);

float AudioListener::volume() {
    return AudioModule::Get().listenerVolume();
}

void AudioListener::SetVolume(float volume) {
    AudioModule::Get().SetListenerVolume(volume);
}

void AudioListener::OnEnable() {
    AudioModule::Get().Add(this);
}

AudioListener::~AudioListener() {
    OnDisable();
}

void AudioListener::OnDisable() {
    // Find, not Get: a listener may be destroyed after the module is gone.
    if (AudioModule* module = AudioModule::Find()) module->Remove(this);
}

}  // namespace engine
