#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "flow/Singleton.h"
#include "platform/core/ObjectRef.h"
#include "progression/PreferenceBool.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// The game's one sound player: a source for effects (one-shots) and a looping source for music,
// each into its own mixer, with the player's two switches kept in the preferences store.
class AudioController : public Singleton<AudioController> {
public:
    static constexpr const char* PrefsIsMusicOn = "IS_MUSIC_ON";
    static constexpr const char* PrefsIsSoundOn = "IS_SOUND_ON";
    static constexpr const char* SoundsPath = "Audio/Sounds/";
    static constexpr const char* MusicPath = "Audio/Music/";
    static constexpr const char* SoundMixerPath = "Audio/Mixers/Sound";
    static constexpr const char* MusicMixerPath = "Audio/Mixers/Music";
    static constexpr const char* OutputGroupName = "Master";
    // Each projectile impact family sounds at most once per this many seconds of game time.
    static constexpr double ImpactSoundInterval = 0.1;
    // The tracks of the main menu and of the levels, under "Audio/Music/".
    static constexpr const char* MenuMusic = "menu_theme";
    static constexpr const char* LevelMusic = "level_theme";

    static void Init();

    static bool IsMusicOn();
    static void SetIsMusicOn(bool on);
    static bool IsSoundOn();
    static void SetIsSoundOn(bool on);
    static void ToggleSound() { SetIsSoundOn(!IsSoundOn()); }
    static void ToggleMusic() { SetIsMusicOn(!IsMusicOn()); }

    // A clip under "Audio/Sounds/"; a name without a clip plays nothing.
    static void PlaySound(std::string_view name, float volume = 1.0f);
    static void PlaySound(engine::AudioClip* clip, float volume = 1.0f);
    static void PlayCoinSound();
    static void PlayProjectileDamageSound();
    static void PlayProjectileWallCollisionSound();

    static void PlayMusic(std::string_view name);
    static void PlayMusic(engine::AudioClip* clip);
    // Starts the track unless it is already playing, so that one level's music runs on into the next.
    static void KeepMusicPlaying(std::string_view name);

    static void StopSound();
    static void PauseSound();
    static void UnpauseSound();
    static void StopMusic();
    static void PauseMusic();
    static void UnpauseMusic();

    static engine::AudioSource* SoundSource() { return _soundSource.get(); }
    static engine::AudioSource* MusicSource() { return _musicSource.get(); }

private:
    friend struct AudioControllerState;

    static engine::AudioClip* LoadClip(const char* folder, std::string_view name);
    // Plays a random member of `family` unless one played less than the interval ago.
    static void PlayLimited(const std::vector<std::string>& family, double& lastSoundTime);
    static void ApplyVolume(engine::AudioSource* source, bool on);

    static inline std::unique_ptr<Hollowmere::PreferenceBool> isMusicOn;
    static inline std::unique_ptr<Hollowmere::PreferenceBool> isSoundOn;
    static inline engine::ObjectRef<engine::AudioSource> _soundSource;
    static inline engine::ObjectRef<engine::AudioSource> _musicSource;
    static inline double projectileDamageLastSoundTime = 0.0;
    static inline double projectileWallLastSoundTime = 0.0;
    static inline std::string _pathScratch;
};
