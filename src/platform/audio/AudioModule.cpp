/*
 * Shares a fixed set of voices among all audio sources and drives the backend that sounds them.
 * Start claims a voice, computes its gain, starts the backend and records the play. AfterRoutines
 * then advances each voice by time, stops those that have finished and refreshes the gains. The
 * voice table is the module's own record of what plays, and the backend is told only of changes.
 * An active voice needs a live source, because GainOf reads through that pointer, so StopAll has
 * to run before a source goes away.
 */
#include "platform/audio/AudioModule.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace engine {
namespace {

std::unique_ptr<AudioBackend> MakeBackend() {
    if (Application::isHeadless()) return std::make_unique<SilentAudioBackend>();
    std::string error;
    // A device that cannot be opened is not fatal: the reason is logged and the silent backend
    // takes its place.
    if (auto mixer = MixerAudioBackend::Open(AudioModule::kVoiceCount, error)) return mixer;
    Debug::LogWarning("Audio: " + error + "; playing silently");
    return std::make_unique<SilentAudioBackend>();
}

}  // namespace

AudioModule::AudioModule() : _backend(MakeBackend()) {}

AudioModule::~AudioModule() = default;

AudioModule& AudioModule::Get() {
    return Engine::Current().Module<AudioModule>();
}

// Unlike Get, this gives null without a current engine, which suits calls made during teardown.
AudioModule* AudioModule::Find() {
    return Engine::HasCurrent() ? Engine::Current().FindModule<AudioModule>() : nullptr;
}

void AudioModule::Shutdown() {
    for (int i = 0; i < kVoiceCount; ++i) Stop(i);
}

// Takes the first idle voice. When all are busy it picks the oldest one-shot, and the oldest voice
// of any kind only if there is no one-shot. With loops of serial 3 and 5 and a one-shot of serial
// 9, the one-shot is taken although it is the newest.
int AudioModule::FreeVoice() const {
    int oldestOneShot = -1;
    int oldest = 0;
    for (int i = 0; i < kVoiceCount; ++i) {
        const AudioVoice& voice = _voices[static_cast<size_t>(i)];
        if (!voice.active) return i;
        if (voice.serial < _voices[static_cast<size_t>(oldest)].serial) oldest = i;
        if (voice.oneShot &&
            (oldestOneShot < 0 || voice.serial < _voices[static_cast<size_t>(oldestOneShot)].serial))
            oldestOneShot = i;
    }
    return oldestOneShot >= 0 ? oldestOneShot : oldest;
}

int AudioModule::Start(AudioSource& source, AudioClip& clip, float volumeScale, bool loop, bool oneShot) {
    // An empty clip takes no voice; Holds answers false for the -1.
    if (clip.samples().empty()) return -1;
    const int index = FreeVoice();
    AudioVoice& voice = _voices[static_cast<size_t>(index)];
    if (voice.active) Stop(index);
    voice.source = &source;
    voice.clip = &clip;
    voice.length = clip.length();
    voice.volumeScale = volumeScale;
    voice.position = 0.0;
    // A fresh serial for each start lets Holds tell this play from a later one in the same voice.
    voice.serial = _nextSerial++;
    voice.startFrame = Time::frameCount;
    voice.active = true;
    voice.loop = loop;
    voice.oneShot = oneShot;
    voice.paused = false;
    // GainOf reads the source and volumeScale, so both must be set by now.
    voice.gain = GainOf(voice);
    _backend->Start(index, clip, loop, voice.gain);
    Note(voice);
    return index;
}

void AudioModule::Note(const AudioVoice& voice) {
    AudioPlay& play = _plays.Add();
    play.clip = voice.clip->name();
    // `volume` is what the source asked for, while `output` also includes listener and mixer group
    // volumes and is 0 with no listener.
    play.volume = voice.source->volume * voice.volumeScale;
    play.output = voice.gain;
    play.time = Time::timeAsDouble;
    play.unscaledTime = Time::unscaledTimeAsDouble;
    play.frame = Time::frameCount;
    play.loop = voice.loop;
    play.oneShot = voice.oneShot;
}

void AudioModule::End(AudioVoice& voice) {
    voice.active = false;
    // With the source cleared, StopAll no longer matches this voice.
    voice.source = nullptr;
    voice.clip.reset();
}

void AudioModule::Stop(int index) {
    AudioVoice& voice = _voices[static_cast<size_t>(index)];
    if (!voice.active) return;
    _backend->Stop(index);
    End(voice);
}

void AudioModule::StopAll(const AudioSource& source) {
    for (int i = 0; i < kVoiceCount; ++i) {
        if (_voices[static_cast<size_t>(i)].source == &source) Stop(i);
    }
}

void AudioModule::SetPausedAll(const AudioSource& source, bool paused) {
    for (int i = 0; i < kVoiceCount; ++i) {
        AudioVoice& voice = _voices[static_cast<size_t>(i)];
        if (voice.active && voice.source == &source && voice.paused != paused) {
            voice.paused = paused;
            _backend->SetPaused(i, paused);
        }
    }
}

bool AudioModule::IsPlaying(const AudioSource& source) const {
    return std::any_of(_voices.begin(), _voices.end(), [&](const AudioVoice& voice) {
        return voice.active && voice.source == &source && !voice.paused;
    });
}

// True only while the voice is still on the play that got `serial`; once it has ended or been
// reused the answer is false.
bool AudioModule::Holds(int index, uint64_t serial) const {
    if (index < 0 || index >= kVoiceCount) return false;
    const AudioVoice& voice = _voices[static_cast<size_t>(index)];
    return voice.active && voice.serial == serial;
}

float AudioModule::GainOf(const AudioVoice& voice) const {
    // Without a listener voices are muted, not stopped, so they keep their position and become
    // audible when one is added.
    if (_listeners.empty()) return 0.0f;
    // Source volume 0.5, scale 1, listener volume 0.8 and a group at 0.5 give 0.2.
    float gain = voice.source->volume * voice.volumeScale * _listenerVolume;
    if (const AudioMixerGroup* group = voice.source->outputAudioMixerGroup())
        gain *= group->EffectiveVolume();
    return std::clamp(gain, 0.0f, 1.0f);
}

void AudioModule::RefreshGains() {
    for (int i = 0; i < kVoiceCount; ++i) {
        AudioVoice& voice = _voices[static_cast<size_t>(i)];
        if (!voice.active) continue;
        const float gain = GainOf(voice);
        if (gain != voice.gain) {
            voice.gain = gain;
            _backend->SetGain(i, gain);
        }
    }
}

void AudioModule::AfterRoutines() {
    for (int i = 0; i < kVoiceCount; ++i) {
        AudioVoice& voice = _voices[static_cast<size_t>(i)];
        // A voice started this frame is not advanced, since the frame's delta covers time before
        // it began.
        if (!voice.active || voice.paused || voice.startFrame == Time::frameCount) continue;
        // Unscaled time keeps positions independent of the game's time scale.
        voice.position += Time::unscaledDeltaTime;
        // The length test keeps a zero-length loop out of the wrapping loop, which would never
        // end; such a voice is stopped below instead. For other loops the remainder is kept: 2.5 s
        // into a 2 s clip becomes 0.5 s.
        if (voice.loop && voice.length > 0.0f) {
            while (voice.position >= voice.length) voice.position -= voice.length;
        } else if (voice.position >= voice.length || !_backend->IsSounding(i)) {
            Stop(i);
        }
    }
    // Changes to a source's or group's volume do not notify the module, so they are picked up
    // here.
    RefreshGains();
    if (!_warnedNoListener && _listeners.empty() &&
        std::any_of(_voices.begin(), _voices.end(), [](const AudioVoice& voice) { return voice.active; })) {
        _warnedNoListener = true;
        Debug::LogWarning("Audio: sounds are playing but there is no audio listener to hear them");
    }
}

void AudioModule::Add(AudioListener* listener) {
    // Adding a listener twice keeps one entry, so a single Remove is enough.
    if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end())
        _listeners.push_back(listener);
    RefreshGains();
}

void AudioModule::Remove(AudioListener* listener) {
    _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), listener), _listeners.end());
    RefreshGains();
}

void AudioModule::SetListenerVolume(float volume) {
    _listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    RefreshGains();
}

}  // namespace engine
