/*
 * Holds a sound as samples and reshapes it in place; times in seconds go through At, which clamps
 * them to the buffer, so a range may run past either end.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {
constexpr double kDcCutoffHz = 15.0;
}

Signal::Signal(double seconds) : _samples(static_cast<size_t>(std::ceil(seconds * kSampleRate)), 0.0) {}

size_t Signal::At(double seconds) const {
    return std::min(_samples.size(), static_cast<size_t>(std::max(0.0, seconds) * kSampleRate));
}

void Signal::BlockDc() {
    const double r = std::exp(-2.0 * std::numbers::pi * kDcCutoffHz / kSampleRate);
    double previousIn = 0, previousOut = 0;
    for (double& sample : _samples) {
        // A constant input passes once at full value, then shrinks by r, about 0.998, each sample.
        const double out = sample - previousIn + r * previousOut;
        previousIn = sample;
        previousOut = out;
        sample = out;
    }
}

void Signal::Fade(double inSeconds, double outSeconds) {
    const size_t in = std::min(At(inSeconds), _samples.size());
    const size_t out = std::min(At(outSeconds), _samples.size());
    auto shape = [](double x) { return 0.5 - 0.5 * std::cos(std::numbers::pi * x); };
    // The weight is 0 at i = 0, so the first sample becomes exactly zero; an empty fade skips the
    // loop and its division.
    for (size_t i = 0; i < in; ++i) _samples[i] *= shape(static_cast<double>(i) / static_cast<double>(in));
    for (size_t i = 0; i < out; ++i)
        _samples[_samples.size() - 1 - i] *= shape(static_cast<double>(i) / static_cast<double>(out));
}

void Signal::Normalise(double peak) {
    double loudest = 0;
    for (double sample : _samples) loudest = std::max(loudest, std::abs(sample));
    // Silence has no peak to divide by.
    if (loudest <= 0) return;
    for (double& sample : _samples) sample *= peak / loudest;
}

void Signal::WrapTail(double loopSeconds) {
    const size_t loop = At(loopSeconds);
    // The modulo lets a tail longer than the loop wrap more than once.
    for (size_t i = loop; i < _samples.size(); ++i) _samples[(i - loop) % loop] += _samples[i];
    _samples.resize(loop);
}

}  // namespace synth
