/*
 * Lets a component start, stop and time its sounds on the audio module's shared voices. Play
 * remembers the voice index together with the serial the module gave it, and later calls check the
 * pair before trusting the index. One-shots leave no handle here and are reached through the
 * module by source. Disabling, destroying and the destructor all end in Stop.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/assets/TypeRegistry.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioModule.h"

namespace engine {

HM_REGISTER(AudioSource);

void AudioSource::DescribeFields(FieldTable<AudioSource>& fields) {
    fields.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("outputMixer", &AudioSource::outputMixer)
        .Field("outputGroup", &AudioSource::outputGroup);
}

// Turns the loaded mixer and group path into the group pointer. A group without a mixer is an
// error, and so is a mixer with an empty or unknown group path; with neither set, the output stays
// null.
void AudioSource::OnAfterDeserialize(LoadContext& context) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    _output = nullptr;
    if (!outputMixer) {
        if (!outputGroup.empty()) {
            LoadContext::Scope scope(context, "outputMixer");
            context.Fail("the mixer that holds outputGroup '" + outputGroup + "'");
        }
        return;
    }
    _output = outputGroup.empty() ? nullptr : outputMixer->FindGroup(outputGroup);
    if (!_output) {
        LoadContext::Scope scope(context, "outputGroup");
        context.Fail("the path of a group of the output mixer");
    }
}

void AudioSource::Play() {
    AudioModule& module = AudioModule::Get();
    // The voice may have been handed to another sound since, so it is stopped only while its
    // serial still matches.
    if (module.Holds(_mainVoice, _mainSerial)) module.Stop(_mainVoice);
    _mainVoice = -1;
    if (!clip) return;
    _mainVoice = module.Start(*this, *clip, 1.0f, loop, false);
    // Start gives -1 for an empty clip, and there is then no voice to read a serial from.
    if (_mainVoice >= 0) _mainSerial = module.voice(_mainVoice).serial;
}

void AudioSource::PlayOneShot(AudioClip* oneShotClip, float volumeScale) {
    if (!oneShotClip) return;
    // A negative scale becomes 0, while one above 1 is passed on unchanged. The returned voice is
    // dropped, so time() does not follow one-shots.
    AudioModule::Get().Start(*this, *oneShotClip, std::max(volumeScale, 0.0f), false, true);
}

void AudioSource::Stop() {
    // Find, unlike Get, does not make the module, so stopping during teardown cannot bring it
    // back.
    if (AudioModule* module = AudioModule::Find()) module->StopAll(*this);
    _mainVoice = -1;
}

void AudioSource::Pause() {
    if (AudioModule* module = AudioModule::Find()) module->SetPausedAll(*this, true);
}

void AudioSource::UnPause() {
    if (AudioModule* module = AudioModule::Find()) module->SetPausedAll(*this, false);
}

bool AudioSource::isPlaying() const {
    const AudioModule* module = AudioModule::Find();
    return module && module->IsPlaying(*this);
}

float AudioSource::time() const {
    const AudioModule* module = AudioModule::Find();
    if (!module || !module->Holds(_mainVoice, _mainSerial)) return 0.0f;
    return static_cast<float>(module->voice(_mainVoice).position);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

AudioSource::~AudioSource() {
    // Voices hold a plain pointer to their source, so they have to be stopped before this object
    // is gone.
    Stop();
}

}  // namespace engine
