#include "platform/audio/AudioPlayLog.h"

namespace engine {

AudioPlayLog::AudioPlayLog() : _slots(kCapacity) {}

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
