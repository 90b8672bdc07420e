#pragma once

#include <cstddef>
#include <vector>

#include "platform/audio/AudioPlay.h"

namespace engine {

// The latest sounds started, oldest first. It keeps a fixed number and then drops the oldest,
// reusing its slots, so a long session neither grows nor allocates.
class AudioPlayLog {
public:
    static constexpr size_t kCapacity = 4096;

    AudioPlayLog();

    AudioPlay& Add();
    void Clear();

    size_t size() const { return _count; }
    // Every play since the start, the dropped ones included.
    size_t total() const { return _total; }
    // i = 0 is the oldest kept.
    const AudioPlay& operator[](size_t i) const { return _slots[(_first + i) % kCapacity]; }
    std::vector<AudioPlay> Entries() const;

private:
    std::vector<AudioPlay> _slots;
    size_t _first = 0;
    size_t _count = 0;
    size_t _total = 0;
};

}  // namespace engine
