/*
 * Turns a frequency and Q into coefficients and runs samples through them one at a time; Set
 * leaves the stored past samples alone, so a sweep can call it between Process calls.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

void Biquad::Set(double frequency, double q) {
    // Keeps w strictly between 0 and pi: at 44100 Hz a request for 30000 is held to 19845.
    const double nyquistSafe = std::clamp(frequency, 10.0, _sampleRate * 0.45);
    const double w = 2.0 * std::numbers::pi * nyquistSafe / _sampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double cosw = std::cos(w);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (_kind) {
        case Kind::LowPass:
            b0 = (1 - cosw) / 2;
            b1 = 1 - cosw;
            b2 = (1 - cosw) / 2;
            break;
        case Kind::HighPass:
            b0 = (1 + cosw) / 2;
            b1 = -(1 + cosw);
            b2 = (1 + cosw) / 2;
            break;
        case Kind::BandPass:
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
            break;
    }
    // Dividing by a0 here spares Process a division per sample.
    const double a0 = 1 + alpha;
    _b0 = b0 / a0;
    _b1 = b1 / a0;
    _b2 = b2 / a0;
    _a1 = -2 * cosw / a0;
    _a2 = (1 - alpha) / a0;
}

double Biquad::Process(double input) {
    const double output = _b0 * input + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    _x2 = _x1;
    _x1 = input;
    _y2 = _y1;
    _y1 = output;
    return output;
}

}  // namespace synth
