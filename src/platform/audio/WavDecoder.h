#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// PCM samples read from a RIFF/WAVE file: 8- or 16-bit integer PCM, mono or stereo, widened to
// interleaved 16-bit samples.
struct DecodedWav {
    int frequency = 0;
    int channels = 0;
    std::vector<int16_t> samples;
};

class WavDecoder {
public:
    // False with `error` saying what is wrong when the bytes are no WAV file we can play.
    static bool Decode(std::string_view bytes, DecodedWav& out, std::string& error);
};

}  // namespace engine
