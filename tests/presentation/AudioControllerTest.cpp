/*
 * Checks the audio controller mainly through the log of plays kept by the audio module: a test
 * triggers a sound, then reads the clip name, volume, loop flag or time of the entries it left.
 * Frames and Seconds move time forward, which drives the impact sound limits and the music
 * position. One fixture starts the controller itself, while the other boots the game and expects
 * the audio to be started by that. Saved preferences, the state dump and the samples of the clips
 * are checked as well.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "flow/GameBoot.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipCache.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/StateDump.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "presentation/AudioController.h"
#include "presentation/SoundNames.h"

namespace {

using engine::AudioModule;
using engine::AudioPlay;

class AudioControllerTest : public flowtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AudioController::Init();
        // A frame is a sixtieth of a second, so ten make about 0.17 s, more than the tenth of a
        // second for which impact sounds are limited. Without this the first impact sound of a
        // test could be held back.
        Frames(10);  // past the first impact interval of game time
    }

    // Returns a copy, so a list taken before a sound does not grow with it; call this again after
    // each action.
    static std::vector<AudioPlay> Plays() { return AudioModule::Get().plays().Entries(); }
    // Counts by prefix because the variant within a family is picked at random. Each match is a
    // bool that adds 0 or 1.
    static int CountStartingWith(const std::string& prefix) {
        int count = 0;
        for (const AudioPlay& play : Plays()) count += play.clip.starts_with(prefix);
        return count;
    }
    static constexpr const char* kThump = "bullet_impact_body_thump_";
    static constexpr const char* kGrass = "bullet_impact_grass_";
};

TEST_F(AudioControllerTest, FirstLaunchWritesBothSwitchesOnAndPlaysAtFullVolume) {
    // The fallback of -1 is neither on nor off, so a key that was never written fails the check.
    EXPECT_EQ(engine::Prefs::GetInt(AudioController::PrefsIsMusicOn, -1), 1);
    EXPECT_EQ(engine::Prefs::GetInt(AudioController::PrefsIsSoundOn, -1), 1);
    EXPECT_TRUE(AudioController::IsMusicOn());
    EXPECT_TRUE(AudioController::IsSoundOn());
    EXPECT_FLOAT_EQ(AudioController::SoundSource()->volume, 1.0f);
    EXPECT_FLOAT_EQ(AudioController::MusicSource()->volume, 1.0f);
    EXPECT_TRUE(AudioController::MusicSource()->loop);
    ASSERT_NE(AudioController::SoundSource()->outputAudioMixerGroup(), nullptr);
    EXPECT_EQ(AudioController::SoundSource()->outputAudioMixerGroup()->name(), "Master");
    EXPECT_NE(AudioController::SoundSource()->outputAudioMixerGroup(),
              AudioController::MusicSource()->outputAudioMixerGroup());

    Restart();  // the keys reached the disk
    const std::string prefs = dataDir() + "/" + engine::Prefs::kFileName;
    // Reads the file directly instead of asking Prefs, so a value held only in memory cannot
    // satisfy the test.
    const auto values = nlohmann::json::parse(std::ifstream(prefs))["values"];
    EXPECT_EQ(values["IS_MUSIC_ON"], 1);
    EXPECT_EQ(values["IS_SOUND_ON"], 1);
}

TEST_F(AudioControllerTest, SwitchesAreKeptAcrossRestarts) {
    // Both switches start on, so a single toggle turns the music off.
    AudioController::ToggleMusic();
    AudioController::SetIsSoundOn(false);
    EXPECT_FLOAT_EQ(AudioController::MusicSource()->volume, 0.0f);
    Restart();
    // The controller is started again after the restart, so the switches and volumes below come
    // from the stored values.
    AudioController::Init();
    EXPECT_FALSE(AudioController::IsMusicOn());
    EXPECT_FALSE(AudioController::IsSoundOn());
    EXPECT_FLOAT_EQ(AudioController::MusicSource()->volume, 0.0f);
    EXPECT_FLOAT_EQ(AudioController::SoundSource()->volume, 0.0f);
    AudioController::ToggleSound();
    EXPECT_FLOAT_EQ(AudioController::SoundSource()->volume, 1.0f);
}

TEST_F(AudioControllerTest, WithSoundsOffEveryEffectPlaysAtVolumeZero) {
    // Covers the overload that takes a clip rather than a name. It has to outlive the list below,
    // whose second entry captures it by reference.
    engine::AudioClip ownClip("weapon_fire", std::vector<int16_t>(100, 500), 1, 1000);
    const std::vector<std::function<void()>> effects = {
        [] { AudioController::PlaySound(SoundNames::ButtonMain, 0.7f); },
        [&] { AudioController::PlaySound(&ownClip, 0.9f); },
        [] { AudioController::PlayCoinSound(); },
        [] { AudioController::PlayProjectileDamageSound(); },
        [] { AudioController::PlayProjectileWallCollisionSound(); },
    };
    // The round with sounds on must come first, because the checks after the loop take entries 0
    // and 1 to be the first two effects at their full volumes.
    for (bool on : {true, false}) {
        AudioController::SetIsSoundOn(on);
        for (const auto& effect : effects) {
            const size_t before = Plays().size();
            effect();
            // An effect is logged even with sounds off: the switch silences the play but does not
            // skip it.
            ASSERT_EQ(Plays().size(), before + 1);
            // The controller leaves the volume of the latest effect on the source, so with sounds
            // on the expected value is read from there: 0.7 after the first effect, 0.9 after the
            // second.
            EXPECT_EQ(Plays().back().volume, on ? AudioController::SoundSource()->volume : 0.0f);
            if (!on) {
                EXPECT_FLOAT_EQ(Plays().back().output, 0.0f);
            }
        }
        Seconds(0.2f);  // the impact sounds may play again
    }
    EXPECT_FLOAT_EQ(Plays()[0].volume, 0.7f);
    EXPECT_FLOAT_EQ(Plays()[1].volume, 0.9f);
    EXPECT_EQ(Plays()[1].clip, "weapon_fire");
}

TEST_F(AudioControllerTest, ImpactSoundsPlayAtMostOncePerTenthOfASecondPerFamily) {
    for (int frame = 0; frame < 3; ++frame) {  // twenty hits within 0.05 s
        // Seven hits in each of the first two frames and six in the third, where 14 + hit must
        // stay below 20.
        for (int hit = 0; hit < 7 && frame * 7 + hit < 20; ++hit)
            AudioController::PlayProjectileDamageSound();
        Frames(1);
    }
    EXPECT_EQ(CountStartingWith(kThump), 1);
    // Time moves in whole frames, so 0.04 s gives two of them. With the three above that is 5/60
    // s, still under the tenth.
    Seconds(0.04f);  // 0.083 s after the first one
    AudioController::PlayProjectileDamageSound();
    EXPECT_EQ(CountStartingWith(kThump), 1);
    // Seven frames after the first thump, 7/60 s is past the limit and the next one is let
    // through.
    Frames(2);  // 0.117 s
    AudioController::PlayProjectileDamageSound();
    EXPECT_EQ(CountStartingWith(kThump), 2);

    // The limit follows game time: a paused game plays no second thump.
    engine::Time::timeScale = 0.0f;
    // With the time scale at zero this second adds nothing to game time, so the last thump still
    // counts as just played.
    Seconds(1.0f);
    AudioController::PlayProjectileDamageSound();
    EXPECT_EQ(CountStartingWith(kThump), 2);
    // The time scale is shared state, so normal speed is put back before the test ends.
    engine::Time::timeScale = 1.0f;
}

TEST_F(AudioControllerTest, EachImpactFamilyHasItsOwnLimit) {
    for (int i = 0; i < 3; ++i) {
        AudioController::PlayProjectileDamageSound();
        AudioController::PlayProjectileWallCollisionSound();
    }
    EXPECT_EQ(CountStartingWith(kThump), 1);
    EXPECT_EQ(CountStartingWith(kGrass), 1);
    // The total of two shows that neither family blocks the other and that nothing else was
    // played.
    EXPECT_EQ(Plays().size(), 2u);
}

TEST_F(AudioControllerTest, RandomFamiliesPickEveryVariantAndNothingElse) {
    struct Case {
        std::function<void()> play;
        const std::vector<std::string>& family;
    };
    const Case cases[] = {
        {[] { AudioController::PlayCoinSound(); }, SoundNames::Coins()},
        {[] { AudioController::PlayProjectileDamageSound(); }, SoundNames::BodyThumps()},
        {[] { AudioController::PlayProjectileWallCollisionSound(); }, SoundNames::GrassImpacts()}};
    for (const Case& c : cases) {
        std::set<std::string> heard;
        // Enough draws to make a missed variant practically impossible: in a family of five
        // equally likely clips, a given one would stay unheard with a chance of 0.8 to the power
        // 200, about 4e-20.
        for (int i = 0; i < 200; ++i) {
            const size_t before = Plays().size();
            c.play();
            // Seven frames are 0.117 s, just over the impact limit; six would land right on it,
            // and a held back sound would fail the count below.
            Frames(7);
            ASSERT_EQ(Plays().size(), before + 1);
            heard.insert(Plays().back().clip);
        }
        // Comparing whole sets catches both a variant that never played and a clip from outside
        // the family.
        EXPECT_EQ(heard, std::set<std::string>(c.family.begin(), c.family.end()));
    }
}

TEST_F(AudioControllerTest, AMissingClipPlaysNothingAndSaysNothing) {
    // Drops the messages from starting up, so the count at the end covers just the two calls
    // below.
    log().Clear();
    AudioController::PlaySound("no_such_sound", 1.0f);
    AudioController::PlayMusic("no_such_music");
    EXPECT_TRUE(Plays().empty());
    EXPECT_EQ(log().Entries().size(), 0u);
}

TEST_F(AudioControllerTest, MusicLoopsOnItsOwnSourceUntilStopped) {
    AudioController::PlayMusic("menu_theme");
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_TRUE(Plays()[0].loop);
    AudioController::PlaySound(SoundNames::ButtonMain, 0.5f);  // effects leave the music alone
    EXPECT_FLOAT_EQ(AudioController::MusicSource()->volume, 1.0f);
    Seconds(12.0f);
    EXPECT_TRUE(AudioController::MusicSource()->isPlaying());
    AudioController::PauseMusic();
    EXPECT_FALSE(AudioController::MusicSource()->isPlaying());
    AudioController::UnpauseMusic();
    EXPECT_TRUE(AudioController::MusicSource()->isPlaying());
    AudioController::PlayMusic("level_theme");
    EXPECT_EQ(Plays().back().clip, "level_theme");
    // No frame has run since the new track began, so its position is still exactly zero.
    EXPECT_FLOAT_EQ(AudioController::MusicSource()->time(), 0.0f);
    AudioController::StopMusic();
    EXPECT_FALSE(AudioController::MusicSource()->isPlaying());
}

TEST_F(AudioControllerTest, TheStateDumpListsTheSoundsOfTheLastSecond) {
    // Lets every registered writer fill an empty object, then takes the sounds part. The ordered
    // JSON type keeps the order of keys, so name has to come before volume.
    auto dumped = [] {
        nlohmann::ordered_json root = nlohmann::ordered_json::object();
        for (const auto& writer : engine::StateDump::Writers()) writer(root);
        return root["sounds"];
    };
    AudioController::PlaySound(SoundNames::ButtonMain, 0.5f);
    Seconds(0.5f);
    AudioController::SetIsSoundOn(false);
    AudioController::PlaySound(SoundNames::AbilityPicked, 1.0f);
    EXPECT_EQ(dumped(), nlohmann::ordered_json::parse(R"([{"name": "ButtonMain", "volume": 0.5},
                                                          {"name": "magic_light_bubble_05", "volume": 0.0}])"));
    // The first sound is now 1.1 s old and drops out; the second is 0.6 s old and stays, although
    // it was silent.
    Seconds(0.6f);
    EXPECT_EQ(dumped(),
              nlohmann::ordered_json::parse(R"([{"name": "magic_light_bubble_05", "volume": 0.0}])"));
}

// The generated clips, as the game finds them.
TEST_F(AudioControllerTest, EveryNamedSoundIsAShortCleanNormalisedClip) {
    std::vector<std::vector<std::string>> families = {SoundNames::Coins(), SoundNames::BodyThumps(),
                                                      SoundNames::GrassImpacts(),
                                                      SoundNames::BodyFleshImpacts()};
    families.push_back({SoundNames::ButtonMain, SoundNames::HealingMagicSpell,
                        SoundNames::NewAbilityAvailable, SoundNames::AbilityPicked,
                        SoundNames::SuperModeStarted});
    for (const auto& family : families) {
        // Starts empty for each family, so a clip is compared with the earlier variants of its own
        // family and two variants cannot share the same samples.
        std::vector<const engine::AudioClip*> clips;
        for (const std::string& name : family) {
            SCOPED_TRACE(name);
            const engine::AudioClip* clip = engine::AudioClipCache::Load(AudioController::SoundsPath + name);
            ASSERT_NE(clip, nullptr);
            EXPECT_GT(clip->length(), 0.05f);
            EXPECT_LT(clip->length(), 2.0f);
            const auto& samples = clip->samples();
            int peak = 0;
            for (int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
            // One decibel below full scale is 10^(-1/20), about 0.891, or a peak near 29195. The
            // tolerance admits roughly 28868 to 29523.
            EXPECT_NEAR(peak / 32767.0, 0.891, 0.01);   // -1 dBFS
            EXPECT_LT(std::abs(samples.front()), 100);  // fades in and out: no click
            EXPECT_LT(std::abs(samples.back()), 100);
            for (const engine::AudioClip* other : clips)
                EXPECT_NE(other->samples(), samples) << other->name();
            clips.push_back(clip);
        }
    }
    for (const char* music : {"menu_theme", "level_theme"}) {
        const engine::AudioClip* clip =
            engine::AudioClipCache::Load(std::string(AudioController::MusicPath) + music);
        ASSERT_NE(clip, nullptr) << music;
        EXPECT_GT(clip->length(), 4.0f);
        // A looping track jumps from its last sample to its first, so both must be near zero for
        // the seam to pass without a click.
        EXPECT_LT(std::abs(clip->samples().front()), 100) << music;
        EXPECT_LT(std::abs(clip->samples().back()), 100) << music;
    }
}

// Adds no setup on purpose: calling Init here would hide a boot that fails to start the audio.
class AudioAtStartUpTest : public flowtest::GameFixture {};

// The menu has its track and the levels theirs; walking on from level to level keeps the
// level track running rather than starting it over.
TEST_F(AudioAtStartUpTest, TheMenuAndTheLevelsEachPlayTheirMusicWhichRunsOnAcrossLevels) {
    Boot();
    Frames(5);
    // Gives a plain word when the source is absent, stopped or without a clip, so such a case
    // shows up as a readable mismatch instead of a null access.
    const auto playing = [] {
        const engine::AudioSource* music = AudioController::MusicSource();
        return music && music->isPlaying() && music->clip ? music->clip->name() : std::string("nothing");
    };
    EXPECT_EQ(playing(), AudioController::MenuMusic);
    engine::SceneManager::LoadSceneNow("Level_1_1");
    Seconds(1.0f);
    EXPECT_EQ(playing(), AudioController::LevelMusic);
    // Taken a second into the level. Had the next load started the track over, its position one
    // frame later would be near zero and fall below this.
    const float before = AudioController::MusicSource()->time();
    engine::SceneManager::LoadSceneNow("Level_1_2");
    Frames(1);
    EXPECT_EQ(playing(), AudioController::LevelMusic);
    EXPECT_GE(AudioController::MusicSource()->time(), before) << "not started over";
    engine::SceneManager::LoadSceneNow("MainMenu");
    Frames(1);
    EXPECT_EQ(playing(), AudioController::MenuMusic);
}

TEST_F(AudioAtStartUpTest, TheGameStartsItsAudioAndTheClearedLevelPlaysTheSpellOnce) {
    BootWithoutEnemies("Level_1_1");  // a level without enemies: the fight is over at once
    ASSERT_NE(AudioController::SoundSource(), nullptr);
    Seconds(3.0f);
    int spells = 0;
    for (const AudioPlay& play : AudioModule::Get().plays().Entries()) {
        if (play.clip != SoundNames::HealingMagicSpell) continue;
        ++spells;
        EXPECT_FLOAT_EQ(play.volume, 1.0f);
        EXPECT_GE(play.time, 0.5);
    }
    // The checks inside the loop do not run if the spell was never played, so this count is what
    // catches that case.
    EXPECT_EQ(spells, 1);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);  // headless: no audio device, not even a dummy one
}

}  // namespace
