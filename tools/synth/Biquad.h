#pragma once

namespace synth {

// A second-order filter (the usual cookbook low-pass, high-pass and band-pass); its frequency
// may be changed per sample for sweeps.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };

    Biquad(Kind kind, double sampleRate) : _kind(kind), _sampleRate(sampleRate) {}

    void Set(double frequency, double q);
    double Process(double input);

private:
    Kind _kind;
    double _sampleRate;
    double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

}  // namespace synth
