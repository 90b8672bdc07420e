/*
 * Drives AudioSource through simulated time and checks what AudioModule records. Two views are
 * used: plays(), a log that gains an entry when a sound is started, and the voice slots, which
 * show what is sounding now and at what gain. Time passes only when a test calls Frames or
 * Seconds, so the clip lengths of 0.5 s and 0.2 s decide what should still be playing at each
 * check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

constexpr int kRate = 1000;  // few samples per second keep the clips small

// The sample count is seconds times kRate, so 0.5 s is 500 mono samples, each of value 1000.
std::unique_ptr<AudioClip> MakeClip(const std::string& name, float seconds) {
    return std::make_unique<AudioClip>(name, std::vector<int16_t>(static_cast<size_t>(seconds * kRate), 1000),
                                       1, kRate);
}

class AudioSourceTest : public testing::EngineFixture {
protected:
    // The source starts without a clip, so enabling it plays nothing and the log is still empty
    // when a test begins.
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* object = GameObject::Create("Speaker");
        object->AddComponent<AudioListener>();
        source = object->AddComponent<AudioSource>();
        longClip = MakeClip("long", 0.5f);
        shortClip = MakeClip("short", 0.2f);
    }

    AudioModule& module() { return AudioModule::Get(); }
    // Compares addresses without reading through them, which allows a call for a source that has
    // already been destroyed. Paused voices are counted too.
    int VoicesOf(const AudioSource& of) {
        int count = 0;
        for (int i = 0; i < AudioModule::kVoiceCount; ++i)
            count += module().voice(i).active && module().voice(i).source == &of;
        return count;
    }

    AudioSource* source = nullptr;
    // The fixture owns the clips and sources get bare pointers; as fixture members the clips last
    // until after TearDown.
    std::unique_ptr<AudioClip> longClip;
    std::unique_ptr<AudioClip> shortClip;
};

TEST_F(AudioSourceTest, PlayIsNotedAndEndsAfterTheClip) {
    source->clip = longClip.get();
    source->volume = 0.8f;
    source->Play();
    ASSERT_EQ(module().plays().size(), 1u);
    const AudioPlay& play = module().plays()[0];
    EXPECT_EQ(play.clip, "long");
    EXPECT_FLOAT_EQ(play.volume, 0.8f);
    EXPECT_FALSE(play.loop);
    EXPECT_FALSE(play.oneShot);
    EXPECT_EQ(std::string(module().backendName()), "silent");  // a headless engine opens no device

    Seconds(0.4f);
    EXPECT_TRUE(source->isPlaying());
    // Time advances in whole frames, so the position is checked with a tolerance.
    EXPECT_NEAR(source->time(), 0.4f, 0.02f);
    // 0.4 + 0.15 = 0.55 s is past the 0.5 s clip, and the position then returns to 0.
    Seconds(0.15f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, ALoopingClipGoesRoundWithoutNewPlays) {
    source->clip = shortClip.get();
    source->loop = true;
    source->Play();
    // One second is about five rounds of the 0.2 s clip, yet the position stays within one round
    // and the log keeps a single entry.
    Seconds(1.0f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->time(), 0.2f);
    EXPECT_EQ(module().plays().size(), 1u);
    EXPECT_TRUE(module().plays()[0].loop);
}

TEST_F(AudioSourceTest, OneShotsOverlapTheClipAndScaleTheVolume) {
    source->volume = 0.5f;
    source->clip = longClip.get();
    source->Play();
    source->PlayOneShot(shortClip.get(), 0.5f);
    source->PlayOneShot(shortClip.get());
    EXPECT_EQ(VoicesOf(*source), 3);
    ASSERT_EQ(module().plays().size(), 3u);
    EXPECT_TRUE(module().plays()[1].oneShot);
    // The one-shot's scale multiplies the source volume: 0.5 * 0.5 = 0.25. The next one passes no
    // scale and keeps the full 0.5.
    EXPECT_FLOAT_EQ(module().plays()[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(module().plays()[2].volume, 0.5f);

    // Moves the clip off its start, so that the return to 0 after the second Play can be seen.
    Frames(3);
    source->Play();  // restarts the clip; the one-shots go on
    EXPECT_EQ(VoicesOf(*source), 3);
    EXPECT_FLOAT_EQ(source->time(), 0.0f);

    Seconds(0.3f);  // the one-shots have ended, the clip has not
    EXPECT_EQ(VoicesOf(*source), 1);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOnFromIt) {
    source->clip = longClip.get();
    source->Play();
    source->PlayOneShot(shortClip.get());
    Seconds(0.1f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    const float held = source->time();
    // Longer than either clip, so a voice that kept running while paused would have ended by now.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(source->time(), held);
    EXPECT_EQ(VoicesOf(*source), 2);

    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // The clip has now played 0.1 + 0.3 = 0.4 s of its 0.5 s; the next 0.15 s takes it past the
    // end.
    Seconds(0.3f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(VoicesOf(*source), 1);  // the one-shot finished its remaining 0.1 s
    Seconds(0.15f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(module().plays().size(), 2u);  // resuming is no new play
}

TEST_F(AudioSourceTest, StopDisableAndDestroyEndEverythingTheSourcePlays) {
    // Looping keeps the clip from ending by itself, so when the voices disappear it is due to the
    // call under test.
    auto start = [&] {
        source->clip = longClip.get();
        source->loop = true;
        source->Play();
        source->PlayOneShot(shortClip.get());
        ASSERT_EQ(VoicesOf(*source), 2);
    };
    start();
    source->Stop();
    EXPECT_EQ(VoicesOf(*source), 0);
    EXPECT_FALSE(source->isPlaying());

    start();
    source->SetEnabled(false);
    EXPECT_EQ(VoicesOf(*source), 0);
    // Must be cleared before enabling again, or the source would start its clip and the count
    // would not be 0.
    source->playOnAwake = false;
    source->SetEnabled(true);
    EXPECT_EQ(VoicesOf(*source), 0);

    start();
    // Kept only as an address to compare with; the component is gone after the next line.
    const AudioSource* gone = source;
    DestroyImmediate(source);
    EXPECT_EQ(VoicesOf(*gone), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenEnabled) {
    GameObject* object = GameObject::Create("Ambience");
    // Deactivating first leaves time to set the clip. Added to an active object, the source would
    // be enabled with nothing to play.
    object->SetActive(false);
    auto* ambience = object->AddComponent<AudioSource>();
    ambience->clip = shortClip.get();
    EXPECT_EQ(module().plays().size(), 0u);
    object->SetActive(true);
    EXPECT_TRUE(ambience->isPlaying());
}

TEST_F(AudioSourceTest, MixerGroupsAndTheListenerScaleWhatIsHeard) {
    AudioMixer mixer;
    AudioMixerGroup* master = mixer.AddGroup("Master", nullptr, 0.5f);
    AudioMixerGroup* effects = mixer.AddGroup("Effects", master, 0.8f);
    source->SetOutputAudioMixerGroup(effects);
    source->clip = longClip.get();
    source->loop = true;
    source->Play();
    const AudioPlay& play = module().plays()[0];
    EXPECT_FLOAT_EQ(play.volume, 1.0f);
    // 1.0 * 0.8 * 0.5 = 0.4: volume is the source's own level, while output also includes the
    // mixer groups.
    EXPECT_FLOAT_EQ(play.output, 0.4f);

    // Takes the first active voice, which is enough because one sound plays here; -1 means none
    // was active and matches no expected gain.
    auto gain = [&] {
        for (int i = 0; i < AudioModule::kVoiceCount; ++i)
            if (module().voice(i).active) return module().voice(i).gain;
        return -1.0f;
    };
    // Group and source changes are checked after a frame: 0.25 * 0.8 = 0.2, then halved to 0.1.
    // The listener's volume and its disabling are checked with no frame between, so they must act
    // at once.
    master->SetVolume(0.25f);
    Frames(1);
    EXPECT_FLOAT_EQ(gain(), 0.2f);
    source->volume = 0.5f;
    Frames(1);
    EXPECT_FLOAT_EQ(gain(), 0.1f);
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(gain(), 0.05f);
    source->gameObject()->GetComponent<AudioListener>()->SetEnabled(false);
    EXPECT_FLOAT_EQ(gain(), 0.0f);  // no listener, nothing heard
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, WithEveryVoiceBusyTheOldestOneShotGivesWay) {
    source->clip = longClip.get();
    source->loop = true;
    source->Play();
    // The loop holds one voice and the first kVoiceCount - 1 one-shots fill the rest. The
    // remaining 4 each have to take over a voice from an earlier one-shot.
    for (int i = 0; i < AudioModule::kVoiceCount + 3; ++i) source->PlayOneShot(shortClip.get());
    EXPECT_EQ(VoicesOf(*source), AudioModule::kVoiceCount);
    source->PlayOneShot(shortClip.get());
    Seconds(0.3f);
    EXPECT_TRUE(source->isPlaying());  // the looping clip was never the one taken
    EXPECT_EQ(VoicesOf(*source), 1);
}

TEST_F(AudioSourceTest, TheLogKeepsTheLatestPlaysOnceFull) {
    // Plays 0 to 4 fall out of the log. Odd plays have volume 1.0 and even ones 0.5, so the last
    // check, on play kCapacity + 4, relies on kCapacity being even.
    for (size_t i = 0; i < AudioPlayLog::kCapacity + 5; ++i)
        source->PlayOneShot(shortClip.get(), i % 2 ? 1.0f : 0.5f);
    const AudioPlayLog& plays = module().plays();
    EXPECT_EQ(plays.size(), AudioPlayLog::kCapacity);
    EXPECT_EQ(plays.total(), AudioPlayLog::kCapacity + 5);
    EXPECT_FLOAT_EQ(plays[0].volume, 1.0f);  // play 5 (odd) is the oldest kept
    EXPECT_FLOAT_EQ(plays[plays.size() - 1].volume, 0.5f);
}

}  // namespace
}  // namespace engine
