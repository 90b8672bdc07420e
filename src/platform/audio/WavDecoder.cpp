/*
 * Decodes a WAV file held in memory into 16-bit samples. Decode walks the chunks in file order,
 * lets ReadFormat check the format chunk, and hands the first data chunk to ReadSamples, which
 * relies on those checks. The format therefore has to come before the data, and chunks of other
 * kinds are skipped.
 */
#include "platform/audio/WavDecoder.h"

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr size_t kChunkHeaderSize = 8;
constexpr size_t kFmtMinimumSize = 16;
constexpr size_t kExtensibleSubFormatOffset = 24;

// Builds the value byte by byte, so neither alignment nor the machine's byte order matters: bytes
// 0x44 0xAC give 0xAC44, or 44100. Reading them as unsigned keeps high bytes from turning
// negative.
uint16_t U16(const char* at) {
    const auto* b = reinterpret_cast<const unsigned char*>(at);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

uint32_t U32(const char* at) {
    const auto* b = reinterpret_cast<const unsigned char*>(at);
    return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
           (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
};

bool ReadFormat(std::string_view chunk, Format& format, std::string& error) {
    if (chunk.size() < kFmtMinimumSize) {
        error = "the format chunk is too short";
        return false;
    }
    format.tag = U16(chunk.data());
    format.channels = U16(chunk.data() + 2);
    // A rate too large for an int comes out negative and is refused by the check for a positive
    // rate below.
    format.frequency = static_cast<int>(U32(chunk.data() + 4));
    format.bits = U16(chunk.data() + 14);
    // The extensible format keeps the real tag at the start of its sub-format. If the chunk is too
    // short to hold it, the tag stays 0xFFFE and is refused below as format 65534.
    if (format.tag == kFormatExtensible && chunk.size() >= kExtensibleSubFormatOffset + 2)
        format.tag = U16(chunk.data() + kExtensibleSubFormatOffset);
    if (format.tag != kFormatPcm) {
        error = "not integer PCM (format " + std::to_string(format.tag) + ")";
        return false;
    }
    if (format.channels != 1 && format.channels != 2) {
        error = std::to_string(format.channels) + " channels (1 or 2 are played)";
        return false;
    }
    if (format.bits != 8 && format.bits != 16) {
        error = std::to_string(format.bits) + "-bit samples (8 or 16 are played)";
        return false;
    }
    if (format.frequency <= 0) {
        error = "no sample rate";
        return false;
    }
    return true;
}

void ReadSamples(std::string_view data, const Format& format, std::vector<int16_t>& samples) {
    const size_t bytesPerSample = static_cast<size_t>(format.bits / 8);
    const size_t frameBytes = bytesPerSample * static_cast<size_t>(format.channels);
    // Dividing first drops an incomplete last frame: 10 bytes of 16-bit stereo hold 2 whole frames
    // of 4 bytes, so 4 samples are read and 2 bytes ignored. ReadFormat has ruled out a frame size
    // of zero.
    const size_t count = data.size() / frameBytes * static_cast<size_t>(format.channels);
    samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const char* at = data.data() + i * bytesPerSample;
        // On the 8-bit path, byte 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
        if (format.bits == 16) {
            samples[i] = static_cast<int16_t>(U16(at));
        } else {
            // 8-bit WAV samples are unsigned around 128.
            samples[i] = static_cast<int16_t>((static_cast<int>(static_cast<unsigned char>(*at)) - 128) << 8);
        }
    }
}

}  // namespace

bool WavDecoder::Decode(std::string_view bytes, DecodedWav& out, std::string& error) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return false;
    }
    Format format;
    bool haveFormat = false;
    size_t at = 12;
    // Fewer than 8 bytes left at the end cannot hold a chunk header and are ignored.
    while (at + kChunkHeaderSize <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const size_t size = U32(bytes.data() + at + 4);
        const size_t body = at + kChunkHeaderSize;
        // Compared with the bytes left rather than by adding size to body, which could overflow
        // where size_t is 32 bits. The loop condition keeps the subtraction from going below zero.
        if (size > bytes.size() - body) {
            error = "chunk '" + std::string(id) + "' runs past the end of the file";
            return false;
        }
        const std::string_view chunk = bytes.substr(body, size);
        if (id == "fmt ") {
            if (!ReadFormat(chunk, format, error)) return false;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                error = "the data chunk comes before the format chunk";
                return false;
            }
            // The output is first written here, so a failed decode leaves it as it was. An empty
            // data chunk succeeds with no samples.
            out.frequency = format.frequency;
            out.channels = format.channels;
            ReadSamples(chunk, format, out.samples);
            return true;
        }
        // A chunk at 12 with size 5 has its body at 20, so the next one starts at 26.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
}

}  // namespace engine
