/*
 * Renders two chord loops by adding notes, plucks and drums into one buffer, where parts may
 * overlap. Each track walks its bars and places events by start time in seconds, in a buffer
 * longer than the loop so that late notes can ring out. Finish folds that overhang back and sets
 * the level, so it has to run after the last note is added.
 */
#include "MusicTracks.h"

#include <cmath>
#include <numbers>

#include "Biquad.h"
#include "Noise.h"

namespace synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kPeak = 0.891;
// The longest overhang is the menu's last pluck: it starts 0.333 s before the loop ends and runs
// 1.75 s, so 1.417 s lie past the end. Longer notes need a longer tail, as At clamps to the buffer
// and the rest would be cut.
constexpr double kTail = 1.5;        // seconds rendered past the loop, folded onto its start
constexpr double kSeamFade = 0.004;  // seconds

double Hz(int midi) {
    // Twelve steps double the frequency, counted from note 69 at 440 Hz: note 57 gives 220.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Adds one note: a sine with a little second and third harmonic, attack then decay.
void Note(Signal& s, double start, double length, int midi, double level, double attack, double release,
          double brightness) {
    const double f = Hz(midi);
    const size_t from = s.At(start);
    const size_t to = s.At(start + length + release);
    for (size_t i = from; i < to; ++i) {
        const double t = s.Time(i) - start;
        double envelope = t < attack ? t / attack : 1.0;
        // A quarter of the release as time constant leaves exp(-4), about 2%, where the loop
        // stops.
        if (t > length) envelope *= std::exp(-(t - length) / (release / 4.0));
        const double p = kTwoPi * f * t;
        s[i] +=
            level * envelope * (std::sin(p) + brightness * (0.5 * std::sin(2 * p) + 0.25 * std::sin(3 * p)));
    }
}

// A plucked note: fast attack, exponential decay.
void Pluck(Signal& s, double start, int midi, double level, double tau) {
    const double f = Hz(midi);
    const size_t from = s.At(start);
    // After seven time constants the envelope is below 0.1%, so the cut is not heard.
    const size_t to = s.At(start + tau * 7.0);
    for (size_t i = from; i < to; ++i) {
        const double t = s.Time(i) - start;
        const double envelope = std::min(1.0, t / 0.003) * std::exp(-t / tau);
        const double p = kTwoPi * f * t;
        s[i] += level * envelope * (std::sin(p) + 0.35 * std::sin(2 * p) + 0.1 * std::sin(4 * p));
    }
}

void Kick(Signal& s, double start, double level) {
    const size_t from = s.At(start);
    const size_t to = s.At(start + 0.25);
    double phase = 0;
    for (size_t i = from; i < to; ++i) {
        const double t = s.Time(i) - start;
        // The pitch falls from 160 Hz towards 50, so the phase is summed step by step; multiplying
        // the current frequency by t would bend the pitch wrongly.
        phase += kTwoPi * (50.0 + 110.0 * std::exp(-t / 0.03)) / Signal::kSampleRate;
        s[i] += level * std::min(1.0, t / 0.002) * std::exp(-t / 0.07) * std::sin(phase);
    }
}

void HiHat(Signal& s, double start, double level, Noise& noise) {
    // A new filter per hit starts with empty history, while the caller's generator runs on and
    // gives the next hit different noise.
    Biquad high(Biquad::Kind::HighPass, Signal::kSampleRate);
    high.Set(7000, 0.7);
    const size_t from = s.At(start);
    const size_t to = s.At(start + 0.08);
    for (size_t i = from; i < to; ++i) {
        const double t = s.Time(i) - start;
        s[i] += level * std::min(1.0, t / 0.001) * std::exp(-t / 0.018) * high.Process(noise.White());
    }
}

Signal Finish(Signal s, double loopSeconds) {
    // Folding comes first so the later steps work on the final loop. The fade follows the DC
    // filter, which can move the ends off zero, and scaling is last so the peak is exact.
    s.WrapTail(loopSeconds);
    s.BlockDc();
    s.Fade(kSeamFade, kSeamFade);
    s.Normalise(kPeak);
    return s;
}

struct Chord {
    int root;  // midi
    int third;
    int fifth;
};

}  // namespace

Signal MusicTracks::Menu() {
    // 90 beats a minute, four bars of A minor, F, C, G.
    constexpr double kBeat = 60.0 / 90.0;
    constexpr double kBar = 4 * kBeat;
    constexpr Chord kChords[] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
    constexpr int kArpeggio[] = {0, 1, 2, 1, 2, 3, 2, 1};
    const double loop = 4 * kBar;
    Signal s(loop + kTail);
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& chord = kChords[bar];
        const double start = bar * kBar;
        for (int note : {chord.root, chord.third, chord.fifth})
            Note(s, start, kBar - 0.3, note, 0.12, 0.35, 0.9, 0.1);
        Note(s, start, kBar * 0.5 - 0.1, chord.root - 12, 0.3, 0.02, 0.3, 0.4);
        Note(s, start + kBar * 0.5, kBar * 0.5 - 0.1, chord.root - 12, 0.25, 0.02, 0.3, 0.4);
        // Over A minor these are 69, 72, 76 and 81, and the arpeggio plays 69 72 76 72 76 81 76
        // 72.
        const int tones[] = {chord.root + 12, chord.third + 12, chord.fifth + 12, chord.root + 24};
        for (int step = 0; step < 8; ++step)
            Pluck(s, start + step * kBeat / 2, tones[kArpeggio[step]], 0.18, 0.25);
    }
    return Finish(std::move(s), loop);
}

Signal MusicTracks::Level() {
    // 128 beats a minute, four bars of D minor, B flat, C, A minor.
    constexpr double kBeat = 60.0 / 128.0;
    constexpr double kBar = 4 * kBeat;
    constexpr Chord kChords[] = {{50, 53, 57}, {46, 50, 53}, {48, 52, 55}, {45, 48, 52}};
    constexpr int kRiff[] = {0, 2, 1, 2, 3, 2, 1, 2};
    Noise noise(900);
    const double loop = 4 * kBar;
    Signal s(loop + kTail);
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& chord = kChords[bar];
        const double start = bar * kBar;
        for (int beat = 0; beat < 4; ++beat) {
            Kick(s, start + beat * kBeat, 0.55);
            HiHat(s, start + beat * kBeat + kBeat / 2, 0.12, noise);
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            // The fourth and eighth notes jump up a fifth: over D minor the bar is 38 38 38 45,
            // twice.
            const int bass = chord.root - 12 + (eighth % 4 == 3 ? 7 : 0);
            // The 0.08 s release outlasts the 0.06 s gap, so neighbouring bass notes overlap by
            // 0.02 s.
            Note(s, start + eighth * kBeat / 2, kBeat / 2 - 0.06, bass, 0.22, 0.005, 0.08, 0.6);
        }
        const int tones[] = {chord.root + 12, chord.third + 12, chord.fifth + 12, chord.root + 24};
        for (int sixteenth = 0; sixteenth < 16; ++sixteenth)
            Pluck(s, start + sixteenth * kBeat / 4, tones[kRiff[sixteenth % 8]], 0.12, 0.09);
        for (int note : {chord.third, chord.fifth})
            Note(s, start, kBar - 0.2, note + 12, 0.05, 0.1, 0.4, 0.2);
    }
    return Finish(std::move(s), loop);
}

}  // namespace synth
