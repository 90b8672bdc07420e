/*
 * Plays effects as one-shots on one source and music on a second, looping one, both kept in static
 * members. Init has to run once the singleton exists, since it creates the two sources; until then
 * the play, stop and pause calls find no source and do nothing. Calls by name build a path in
 * LoadClip and pass the clip to the overload that takes one. The switches mute by setting a
 * source's volume to zero, so playback itself goes on.
 */
#include "presentation/AudioController.h"

#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipCache.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/StateDump.h"
#include "platform/core/Time.h"
#include "presentation/SoundNames.h"
#include "util/Utils.h"

// How long the state dump's list of sounds looks back, in real seconds.
constexpr double kDumpedSoundsWindow = 1.0;

// AudioController names this struct as a friend, which lets Reset reach its private statics.
struct AudioControllerState {
    static void Reset() {
        // Made at every boot, so a missing key is written as on before anything reads it.
        AudioController::isMusicOn =
            std::make_unique<Hollowmere::PreferenceBool>(AudioController::PrefsIsMusicOn, true);
        AudioController::isSoundOn =
            std::make_unique<Hollowmere::PreferenceBool>(AudioController::PrefsIsSoundOn, true);
        // Only the references are dropped here; Init fills them again with new sources.
        AudioController::_soundSource.reset();
        AudioController::_musicSource.reset();
        // A time left from an earlier run could lie ahead of the clock, and PlayLimited would then
        // hold the family back until the clock caught up.
        AudioController::projectileDamageLastSoundTime = 0.0;
        AudioController::projectileWallLastSoundTime = 0.0;
    }

    // The clips started in the last second, by any source.
    static void Dump(nlohmann::ordered_json& root) {
        nlohmann::ordered_json sounds = nlohmann::ordered_json::array();
        // Without an audio module the list stays empty, but the "sounds" key is still written.
        if (const engine::AudioModule* module = engine::AudioModule::Find()) {
            const engine::AudioPlayLog& plays = module->plays();
            for (size_t i = 0; i < plays.size(); ++i) {
                const engine::AudioPlay& play = plays[i];
                // The comparison is strict: a clip started at 12.5 is listed at 13.25 (0.75 s ago)
                // but no longer at 13.5 (exactly 1.0 s ago).
                if (engine::Time::unscaledTimeAsDouble - play.unscaledTime < kDumpedSoundsWindow)
                    sounds.push_back({{"name", play.clip}, {"volume", play.volume}});
            }
        }
        root["sounds"] = std::move(sounds);
    }
};

namespace {

// The lambda runs for its side effects while statics are initialised, so both hooks are registered
// without a call from elsewhere.
const bool g_registered = [] {
    engine::Engine::RegisterStaticReset(&AudioControllerState::Reset);
    engine::StateDump::AddWriter(&AudioControllerState::Dump);
    return true;
}();

engine::AudioMixerGroup* FirstGroupNamed(const char* mixerPath, const char* groupName) {
    auto* mixer = engine::Resources::Load<engine::AudioMixer>(mixerPath);
    if (!mixer) return nullptr;
    for (engine::AudioMixerGroup* group : mixer->FindMatchingGroups(groupName)) {
        // Only an exact name counts, whatever else the search matched; with no such group the
        // caller gets null.
        if (group->name() == groupName) return group;
    }
    return nullptr;
}

}  // namespace

// Call it once per controller object, because each call adds another listener and another pair of
// sources.
void AudioController::Init() {
    AudioController* instance = Instance();
    if (!instance) return;
    engine::GameObject* object = instance->gameObject();
    object->AddComponent<engine::AudioListener>();

    engine::AudioSource* sound = object->AddComponent<engine::AudioSource>();
    sound->playOnAwake = false;
    sound->SetOutputAudioMixerGroup(FirstGroupNamed(SoundMixerPath, OutputGroupName));
    _soundSource = sound;

    engine::AudioSource* music = object->AddComponent<engine::AudioSource>();
    music->playOnAwake = false;
    music->loop = true;
    music->SetOutputAudioMixerGroup(FirstGroupNamed(MusicMixerPath, OutputGroupName));
    _musicSource = music;

    // Writing the stored values back changes no setting, but it puts them into effect on the new
    // sources: a switch that was off sets its volume to 0.
    SetIsMusicOn(IsMusicOn());
    SetIsSoundOn(IsSoundOn());
}

bool AudioController::IsMusicOn() {
    return isMusicOn && isMusicOn->Value();
}

void AudioController::SetIsMusicOn(bool on) {
    if (!isMusicOn) return;
    isMusicOn->SetValue(on);
    // Before Init there is no source, so only the preference changes, and Init applies it later.
    ApplyVolume(_musicSource.get(), isMusicOn->Value());
}

bool AudioController::IsSoundOn() {
    return isSoundOn && isSoundOn->Value();
}

void AudioController::SetIsSoundOn(bool on) {
    if (!isSoundOn) return;
    isSoundOn->SetValue(on);
    // Switching on gives full volume, which lasts until the next PlaySound sets its own.
    ApplyVolume(_soundSource.get(), isSoundOn->Value());
}

void AudioController::ApplyVolume(engine::AudioSource* source, bool on) {
    if (source) source->volume = on ? 1.0f : 0.0f;
}

engine::AudioClip* AudioController::LoadClip(const char* folder, std::string_view name) {
    // One shared string is refilled for each path, so its storage is reused; "Audio/Sounds/" and
    // "ButtonMain" give "Audio/Sounds/ButtonMain".
    _pathScratch.assign(folder);
    _pathScratch.append(name);
    return engine::AudioClipCache::Load(_pathScratch);
}

void AudioController::PlaySound(std::string_view name, float volume) {
    PlaySound(LoadClip(SoundsPath, name), volume);
}

void AudioController::PlaySound(engine::AudioClip* clip, float volume) {
    engine::AudioSource* source = _soundSource.get();
    if (!clip || !source) return;
    // The volume is set on the shared source, so each call replaces the value left by the one
    // before. It also has to ask the switch again here, or a muted game would become audible with
    // the next effect.
    source->volume = IsSoundOn() ? volume : 0.0f;
    source->clip = clip;
    source->PlayOneShot(clip);
}

void AudioController::PlayCoinSound() {
    PlaySound(Utils::GetRandomItem(SoundNames::Coins()), 1.0f);
}

void AudioController::PlayLimited(const std::vector<std::string>& family, double& lastSoundTime) {
    const double now = engine::Time::timeAsDouble;
    // With the last sound at 5.00, a call at 5.05 is dropped and one at 5.12 plays. Dropped calls
    // leave the time alone, so a steady stream of hits still sounds about every 0.1 s. Each family
    // passes its own time, so body hits don't silence wall hits.
    if (now - lastSoundTime < ImpactSoundInterval) return;
    PlaySound(Utils::GetRandomItem(family), 1.0f);
    lastSoundTime = now;
}

void AudioController::PlayProjectileDamageSound() {
    PlayLimited(SoundNames::BodyThumps(), projectileDamageLastSoundTime);
}

void AudioController::PlayProjectileWallCollisionSound() {
    PlayLimited(SoundNames::GrassImpacts(), projectileWallLastSoundTime);
}

void AudioController::PlayMusic(std::string_view name) {
    PlayMusic(LoadClip(MusicPath, name));
}

void AudioController::PlayMusic(engine::AudioClip* clip) {
    engine::AudioSource* source = _musicSource.get();
    if (!source) return;
    // The old track stops even when the new clip is null; unlike PlaySound, this method doesn't
    // turn a null clip away.
    source->Stop();
    source->clip = clip;
    source->Play();
}

void AudioController::KeepMusicPlaying(std::string_view name) {
    engine::AudioSource* source = _musicSource.get();
    engine::AudioClip* clip = LoadClip(MusicPath, name);
    // Tracks are compared by clip pointer, so this relies on the cache giving the same object for
    // the same path. The right clip that isn't playing is started again through PlayMusic.
    if (!source || (source->clip == clip && source->isPlaying())) return;
    PlayMusic(clip);
}

void AudioController::StopSound() {
    if (_soundSource) _soundSource->Stop();
}

void AudioController::PauseSound() {
    if (_soundSource) _soundSource->Pause();
}

void AudioController::UnpauseSound() {
    if (_soundSource) _soundSource->UnPause();
}

void AudioController::StopMusic() {
    if (_musicSource) _musicSource->Stop();
}

void AudioController::PauseMusic() {
    if (_musicSource) _musicSource->Pause();
}

void AudioController::UnpauseMusic() {
    if (_musicSource) _musicSource->UnPause();
}

HM_REGISTER(AudioController);
