#pragma once

#include <cstddef>
#include <vector>

namespace synth {

// A mono sound being made, in samples of about -1..1.
class Signal {
public:
    static constexpr int kSampleRate = 44100;

    explicit Signal(double seconds);

    size_t size() const { return _samples.size(); }
    double& operator[](size_t i) { return _samples[i]; }
    double Time(size_t i) const { return static_cast<double>(i) / kSampleRate; }
    size_t At(double seconds) const;
    const std::vector<double>& samples() const { return _samples; }

    // Removes any constant offset, so a sound starts and ends at rest.
    void BlockDc();
    // Raised-cosine fades at both ends: no click where playback starts or stops.
    void Fade(double inSeconds, double outSeconds);
    // Scales the loudest sample to `peak`.
    void Normalise(double peak);
    // Adds the part past `loopSeconds` onto the start and cuts it off: a loop whose last notes ring
    // on into its next round.
    void WrapTail(double loopSeconds);

private:
    std::vector<double> _samples;
};

}  // namespace synth
