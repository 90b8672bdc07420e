/*
 * Follows sound content from raw WAV bytes to a playing source. Small helpers assemble WAV files
 * in memory, which go straight to WavDecoder or are written to a temporary content folder.
 * AudioResourcesTest fills that folder in its constructor and points the engine at it through
 * contentDir(), after which clips, mixers and templates load by resource path. Failures surface in
 * different ways along the route: the decoder returns false with a message, the clip cache returns
 * null, and mixers and templates throw ContentError.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/ContentError.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipCache.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavDecoder.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Writes the lowest byte first, as WAV requires: Le(1000, 2) gives E8 03. Bytes above the
// requested width are dropped.
std::string Le(uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
}

// The stored size leaves out the pad byte. "abc" is recorded as 3 but takes 4 bytes after the
// 8-byte header, so a reader must step over the padding itself.
std::string Chunk(const std::string& id, const std::string& body) {
    return id + Le(static_cast<uint32_t>(body.size()), 4) + body +
           (body.size() % 2 ? std::string(1, '\0') : "");
}

// The two derived values are bytes per sample frame and bytes per second. For 16-bit mono at 22050
// Hz they are 2 and 44100.
std::string Format(int tag, int channels, int rate, int bits) {
    const int block = channels * bits / 8;
    return Le(tag, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * block, 4) + Le(block, 2) + Le(bits, 2);
}

// The RIFF size counts what follows it, so the 4 bytes of "WAVE" are added to the chunks.
std::string Wav(const std::string& chunks) {
    return "RIFF" + Le(static_cast<uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

// 16-bit mono samples 1000, -1000, 32767.
std::string SmallWav() {
    // 0xFC18 is -1000 in 16-bit two's complement: 65536 - 1000 = 64536.
    return Wav(Chunk("fmt ", Format(1, 1, 22050, 16)) +
               Chunk("data", Le(1000, 2) + Le(0xFC18, 2) + Le(32767, 2)));
}

// The sample string is given an explicit length of 4 because it contains a zero byte, which would
// otherwise end it early.
TEST(WavDecoderTest, ReadsPcmAndSkipsOtherChunks) {
    // An odd-sized chunk before the data is padded to an even size.
    const std::string stereo8 = Wav(Chunk("fmt ", Format(1, 2, 8000, 8)) + Chunk("LIST", "abc") +
                                    Chunk("data", std::string("\x80\xff\x00\x80", 4)));
    DecodedWav decoded;
    std::string error;
    ASSERT_TRUE(WavDecoder::Decode(stereo8, decoded, error)) << error;
    EXPECT_EQ(decoded.channels, 2);
    EXPECT_EQ(decoded.frequency, 8000);
    // 8-bit WAV samples are unsigned around 128 and are widened to 16 bits: 0x80 gives 0, 0xff
    // gives 127 * 256 = 32512, and 0x00 gives -32768.
    EXPECT_EQ(decoded.samples, (std::vector<int16_t>{0, 127 << 8, -128 << 8, 0}));

    // Reuses the same output object, so Decode has to replace the earlier samples and not append
    // to them.
    ASSERT_TRUE(WavDecoder::Decode(SmallWav(), decoded, error)) << error;
    EXPECT_EQ(decoded.samples, (std::vector<int16_t>{1000, -1000, 32767}));
}

TEST(WavDecoderTest, SaysWhatIsWrongWithFilesItCannotPlay) {
    struct Case {
        std::string bytes;
        std::string error;
    };
    // The messages are compared in full, so rewording one in the decoder means changing it here.
    // The unsupported formats carry an empty data chunk, and the format complaint must still be
    // the one reported. In the last row the chunk claims 1000 bytes but only 2 follow.
    const Case cases[] = {
        {"not a sound at all", "not a RIFF/WAVE file"},
        {Wav(Chunk("fmt ", Format(3, 1, 44100, 32)) + Chunk("data", "")), "not integer PCM (format 3)"},
        {Wav(Chunk("fmt ", Format(1, 1, 44100, 24)) + Chunk("data", "")),
         "24-bit samples (8 or 16 are played)"},
        {Wav(Chunk("fmt ", Format(1, 6, 44100, 16)) + Chunk("data", "")), "6 channels (1 or 2 are played)"},
        {Wav(Chunk("data", "ab") + Chunk("fmt ", Format(1, 1, 44100, 16))),
         "the data chunk comes before the format chunk"},
        {Wav(Chunk("fmt ", Format(1, 1, 44100, 16))), "no data chunk"},
        {Wav(Chunk("fmt ", Format(1, 1, 44100, 16)) + "data" + Le(1000, 4) + "ab"),
         "chunk 'data' runs past the end of the file"},
    };
    for (const Case& c : cases) {
        DecodedWav decoded;
        std::string error;
        EXPECT_FALSE(WavDecoder::Decode(c.bytes, decoded, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

// Content made by the test: a clip, a broken clip, mixers and a template with a source.
class AudioResourcesTest : public testing::EngineFixture {
protected:
    // GoogleTest constructs the fixture before calling SetUp, so the content is on disk by the
    // time SetUp runs.
    AudioResourcesTest() {
        // The process id and test name keep the folders of tests running in parallel apart.
        _root =
            (fs::temp_directory_path() / ("hollowmere-audio-content-" + std::to_string(getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                .string();
        Write("resources/Audio/Sounds/beep.wav", SmallWav());
        // The RIFF/WAVE header is good but the 4 bytes after it are too few for a chunk header, so
        // the decoder ends without having met a format chunk.
        Write("resources/Audio/Sounds/broken.wav", "RIFF????WAVEjunk");
        // "Masters" is there as a trap: it begins with the text "Master" but is not part of that
        // group's tree.
        Write("resources/Audio/Mixers/Main.json",
              R"({"type": "AudioMixer", "groups": [{"name": "Master", "volume": 0.5},
                  {"name": "Effects", "parent": "Master"}, {"name": "Music", "parent": "Master", "volume": 0.2},
                  {"name": "Masters"}]})");
        Write("resources/Audio/Mixers/Orphan.json",
              R"({"type": "AudioMixer", "groups": [{"name": "Effects", "parent": "Master"}]})");
        Write("resources/Speaker.json", Speaker(R"("outputGroup": "Master/Effects")"));
        Write("resources/LostSpeaker.json", Speaker(R"("outputGroup": "Master/Voices")"));
    }
    // Runs after TearDown, so the folder outlasts the fixture's own shutdown step.
    ~AudioResourcesTest() override { fs::remove_all(_root); }

    std::string contentDir() const override { return _root; }

private:
    // The group argument is a raw JSON member spliced into the source component, so it must bring
    // its own quotes and no trailing comma.
    static std::string Speaker(const std::string& group) {
        return R"({"objects": [{"id": 1, "name": "Speaker", "components": [{"type": "AudioListener"},
                   {"type": "AudioSource", "clip": {"asset": "Audio/Sounds/beep"}, "volume": 0.6, "loop": true,
                    "outputMixer": {"asset": "Audio/Mixers/Main"}, )" +
               group + "}]}]}";
    }
    void Write(const std::string& path, const std::string& text) {
        // An ofstream does not create directories, so the parents are made first.
        fs::create_directories(fs::path(_root + "/" + path).parent_path());
        std::ofstream(_root + "/" + path, std::ios::binary) << text;
    }

    std::string _root;
};

TEST_F(AudioResourcesTest, WavFilesLoadAsSharedClipsByResourcePath) {
    AudioClip* clip = Resources::Load<AudioClip>("Audio/Sounds/beep");
    ASSERT_NE(clip, nullptr);
    // The clip is named after the last part of its path, without the extension.
    EXPECT_EQ(clip->name(), "beep");
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->samplesPerChannel(), 3);
    EXPECT_FLOAT_EQ(clip->length(), 3.0f / 22050.0f);
    EXPECT_EQ(AudioClipCache::Load("Audio/Sounds/beep"), clip);
}

TEST_F(AudioResourcesTest, TheClipCacheAnswersMissingAndBrokenClipsWithNothing) {
    EXPECT_EQ(AudioClipCache::Load("Audio/Sounds/none"), nullptr);
    // Asking again covers a name that has already been looked up once and not found.
    EXPECT_EQ(AudioClipCache::Load("Audio/Sounds/none"), nullptr);
    EXPECT_TRUE(log().Entries().empty());  // a missing name is no problem worth a message

    // This must come after the empty-log check, because decoding the broken file writes an error.
    EXPECT_EQ(AudioClipCache::Load("Audio/Sounds/broken"), nullptr);
    EXPECT_TRUE(log().Contains("broken.wav': no format chunk", LogLevel::Error));
}

TEST_F(AudioResourcesTest, MixerGroupsAreFoundByPath) {
    auto* mixer = Resources::Load<AudioMixer>("Audio/Mixers/Main");
    ASSERT_NE(mixer, nullptr);
    std::vector<std::string> paths;
    for (AudioMixerGroup* group : mixer->FindMatchingGroups("Master")) paths.push_back(group->path());
    // The group itself comes first, then its children in authored order; "Masters" is left out, so
    // matching goes by whole path parts.
    EXPECT_EQ(paths, (std::vector<std::string>{"Master", "Master/Effects", "Master/Music"}));
    AudioMixerGroup* music = mixer->FindGroup("Master/Music");
    ASSERT_NE(music, nullptr);
    // Volumes multiply up the tree: 0.2 for Music times 0.5 for Master.
    EXPECT_FLOAT_EQ(music->EffectiveVolume(), 0.1f);
    EXPECT_EQ(&music->audioMixer(), mixer);
}

TEST_F(AudioResourcesTest, AGroupWhoseParentIsUnknownFailsTheLoad) {
    try {
        Resources::Load<AudioMixer>("Audio/Mixers/Orphan");
        FAIL() << "the mixer loaded";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("Orphan.json"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("/groups/0/parent"), std::string::npos) << error.what();
    }
}

TEST_F(AudioResourcesTest, ASourceInATemplateIsRoutedAndPlaysOnAwake) {
    GameObject* speaker = Instantiate(Resources::Load<Prefab>("Speaker"));
    auto* source = speaker->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->outputAudioMixerGroup(), nullptr);
    EXPECT_EQ(source->outputAudioMixerGroup()->path(), "Master/Effects");
    // Nothing calls Play and the template does not set playOnAwake, so starting on creation is the
    // default.
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(AudioModule::Get().plays().size(), 1u);
    EXPECT_EQ(AudioModule::Get().plays()[0].clip, "beep");
    // 0.6 from the source times 0.5 from Master gives 0.3; Effects states no volume and so counts
    // as 1.
    EXPECT_FLOAT_EQ(AudioModule::Get().plays()[0].output, 0.3f);

    // Main has no "Voices" group. Loading and instantiating sit in one statement, so the error may
    // come from either step.
    EXPECT_THROW(Instantiate(Resources::Load<Prefab>("LostSpeaker")), ContentError);
}

}  // namespace
}  // namespace engine
