/*
 * Plays each voice on the SDL_mixer channel of the same number. Open starts SDL audio, opens the
 * device and asks which format it got; Start then fetches the clip's chunk in that format,
 * converting it on first use, and plays it. The converted bytes and their chunks stay in a map
 * until the destructor, which halts playback before it frees them.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/AudioClip.h"
#include "platform/core/Debug.h"

namespace engine {
namespace {

constexpr int kDeviceFrequency = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kDeviceBufferFrames = 1024;

// Maps a gain to the mixer's 0..128 scale: 0.5 gives 64, and 1.5 is clamped and gives 128.
int MixVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(int voices, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kDeviceFrequency, AUDIO_S16SYS, kDeviceChannels, kDeviceBufferFrames) != 0) {
        error = std::string("cannot open the audio device: ") + Mix_GetError();
        // Balances the successful SDL_InitSubSystem above, since no backend exists yet whose
        // destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    // The device can open with values other than those requested, so clips are converted to what
    // is reported here.
    Mix_QuerySpec(&backend->_frequency, &backend->_format, &backend->_channels);
    Mix_AllocateChannels(voices);
    Mix_ReserveChannels(voices);  // every channel belongs to the module's voices
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Playing channels read from the chunks, so they are halted before the memory goes.
    // Mix_FreeChunk releases just the chunk here; the sample bytes belong to the vectors in the
    // map.
    Mix_HaltChannel(-1);
    for (auto& [id, converted] : _chunks) Mix_FreeChunk(converted.chunk);
    _chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns null for an empty clip or a failed conversion. Failures are not stored, so the next play
// of that clip tries again and logs again.
Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip) {
    if (auto found = _chunks.find(clip.GetInstanceID()); found != _chunks.end()) return found->second.chunk;
    const auto& samples = clip.samples();
    if (samples.empty()) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), clip.frequency(), _format,
                          static_cast<Uint8>(_channels), _frequency) < 0) {
        Debug::LogError("Audio: cannot convert the clip '" + clip.name() + "': " + SDL_GetError());
        return nullptr;
    }
    const int sourceBytes = static_cast<int>(samples.size() * sizeof(int16_t));
    Converted converted;
    // SDL converts in place and may need more room than the source takes: 1000 samples are 2000
    // bytes, and a len_mult of 2 makes the buffer 4000.
    converted.bytes.resize(static_cast<size_t>(sourceBytes) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(converted.bytes.data(), samples.data(), static_cast<size_t>(sourceBytes));
    cvt.buf = converted.bytes.data();
    cvt.len = sourceBytes;
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Debug::LogError("Audio: cannot convert the clip '" + clip.name() + "': " + SDL_GetError());
        return nullptr;
    }
    // Cut to the converted length before the chunk is made, because the chunk keeps a pointer to
    // these bytes and their size rather than a copy.
    converted.bytes.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : sourceBytes));
    converted.chunk = Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(converted.bytes.size()));
    if (!converted.chunk) {
        Debug::LogError("Audio: cannot load the clip '" + clip.name() + "': " + Mix_GetError());
        return nullptr;
    }
    Mix_Chunk* chunk = converted.chunk;
    _chunks.emplace(clip.GetInstanceID(), std::move(converted));  // the vector's buffer does not move
    return chunk;
}

void MixerAudioBackend::Start(int voice, const AudioClip& clip, bool loop, float gain) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    // Set before playing, so the sound does not begin at the volume left by the channel's previous
    // one.
    Mix_Volume(voice, MixVolume(gain));
    if (Mix_PlayChannel(voice, chunk, loop ? -1 : 0) < 0)
        Debug::LogWarning("Audio: cannot play '" + clip.name() + "': " + Mix_GetError());
}

void MixerAudioBackend::Stop(int voice) {
    Mix_HaltChannel(voice);
}

void MixerAudioBackend::SetPaused(int voice, bool paused) {
    if (paused)
        Mix_Pause(voice);
    else
        Mix_Resume(voice);
}

void MixerAudioBackend::SetGain(int voice, float gain) {
    Mix_Volume(voice, MixVolume(gain));
}

// Mix_Playing also counts a paused channel as playing, so a paused voice is not taken for one that
// has ended.
bool MixerAudioBackend::IsSounding(int voice) const {
    return Mix_Playing(voice) != 0;
}

}  // namespace engine
