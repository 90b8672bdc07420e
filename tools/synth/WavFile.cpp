/*
 * Encodes a signal into a complete file image in memory, then puts it on disk only if the bytes
 * differ from what is there. Having the whole image first allows that comparison before anything
 * is written. New content reaches the final path by the rename alone, so a failed write leaves the
 * earlier file in place.
 */
#include "WavFile.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace synth {
namespace {

constexpr int kBitsPerSample = 16;
constexpr int kChannels = 1;
constexpr double kFullScale = 32767.0;

// Low byte first, whatever the machine's own order: 0x1234 goes out as 34 12.
void Put16(std::string& out, uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void Put32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

std::string Encode(const Signal& signal) {
    const uint32_t dataBytes = static_cast<uint32_t>(signal.size() * sizeof(int16_t));
    const uint32_t byteRate = Signal::kSampleRate * kChannels * kBitsPerSample / 8;
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // This size leaves out the first 8 of the 44 header bytes, hence 36.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // integer PCM
    Put16(out, kChannels);
    Put32(out, Signal::kSampleRate);
    Put32(out, byteRate);
    Put16(out, kChannels * kBitsPerSample / 8);
    Put16(out, kBitsPerSample);
    out += "data";
    Put32(out, dataBytes);
    for (double sample : signal.samples()) {
        // Clamped before scaling, so an overshoot of 1.2 becomes 32767 instead of wrapping to a
        // negative sample.
        const long value = std::lround(std::clamp(sample, -1.0, 1.0) * kFullScale);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(value)));
    }
    return out;
}

bool SameContent(const std::string& path, const std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened counts as different, so it gets written.
    if (!in) return false;
    std::string existing((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return existing == bytes;
}

}  // namespace

long WavFile::Write(const std::string& path, const Signal& signal, std::string& error) {
    const std::string bytes = Encode(signal);
    if (SameContent(path, bytes)) return static_cast<long>(bytes.size());
    std::error_code code;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), code);
    // Several build folders may write the same files at once: each through its own temporary.
    const std::string temporary = path + ".tmp" + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Errors can stay hidden in the buffer until the flush, so the stream is tested after it.
        // The end of this block closes the file before the rename.
        out.flush();
        if (!out) {
            error = "cannot write " + temporary;
            return -1;
        }
    }
    std::filesystem::rename(temporary, path, code);
    if (code) {
        // The message is built first because remove reuses code and would overwrite the reason.
        error = "cannot rename " + temporary + " to " + path + ": " + code.message();
        std::filesystem::remove(temporary, code);
        return -1;
    }
    return static_cast<long>(bytes.size());
}

}  // namespace synth
