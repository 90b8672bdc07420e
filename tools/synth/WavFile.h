#pragma once

#include <string>

#include "Signal.h"

namespace synth {

// Writes 16-bit mono PCM WAV files.
class WavFile {
public:
    // Writes through a temporary file and a rename; an identical file is left as it is. Returns
    // the file's size in bytes, or -1 with `error` set.
    static long Write(const std::string& path, const Signal& signal, std::string& error);
};

}  // namespace synth
