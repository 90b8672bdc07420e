#include "platform/audio/AudioPlayLog.h"

namespace engine {

// Names longer than this grow their slot once; the game's clip names are shorter.
constexpr size_t kReservedNameLength = 47;

// Every slot's name is given room up front, so the first lap of the ring allocates no more
// than the later ones.
AudioPlayLog::AudioPlayLog() : _slots(kCapacity) {
    for (AudioPlay& slot : _slots) slot.clip.reserve(kReservedNameLength);
}

AudioPlay& AudioPlayLog::Add() {
    ++_total;
    if (_count < kCapacity) return _slots[(_first + _count++) % kCapacity];
    AudioPlay& reused = _slots[_first];
    _first = (_first + 1) % kCapacity;
    return reused;
}

void AudioPlayLog::Clear() {
    _first = 0;
    _count = 0;
}

std::vector<AudioPlay> AudioPlayLog::Entries() const {
    std::vector<AudioPlay> entries;
    entries.reserve(_count);
    for (size_t i = 0; i < _count; ++i) entries.push_back((*this)[i]);
    return entries;
}

}  // namespace engine
