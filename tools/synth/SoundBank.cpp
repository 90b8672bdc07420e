/*
 * Builds the list of clips, pairing each name with a function that renders the sound only when
 * called. The renderers here share a shape: for each sample, oscillators and filtered noise are
 * multiplied by envelopes and summed, and Finish cleans up the whole. Generators, filters and
 * phases are locals, so clips can be made in any order. Within a clip that uses noise, its
 * parameters and its noise come from one seeded sequence, so adding or moving a draw changes the
 * values after it.
 */
#include "SoundBank.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "Biquad.h"
#include "MusicTracks.h"
#include "Noise.h"

namespace synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kPeak = 0.891;  // -1 dBFS
constexpr double kFadeIn = 0.002;
constexpr double kFadeOut = 0.02;
constexpr double kSampleRate = Signal::kSampleRate;

// A phase that follows a changing frequency.
class Phase {
public:
    double Advance(double frequency) {
        const double now = _phase;
        // Wrapping at 2 pi keeps the number small without a jump in the sine. Callers may multiply
        // the returned phase by whole numbers for harmonics; a fractional multiple would jump at
        // each wrap.
        _phase = std::fmod(_phase + kTwoPi * frequency / kSampleRate, kTwoPi);
        return now;
    }

private:
    double _phase = 0;
};

double Decay(double t, double tau) {
    // Without the test, times before zero would give values above 1 instead of silence.
    return t < 0 ? 0 : std::exp(-t / tau);
}

// A short attack then an exponential decay, starting at `start`.
double Strike(double t, double start, double attack, double tau) {
    const double local = t - start;
    if (local < 0) return 0;
    if (local < attack) return local / attack;
    // The decay clock starts when the attack ends, so the two parts meet at 1. With an attack of
    // 0.002 and a tau of 0.022 the level is 0.5 at 1 ms, 1 at 2 ms and 0.37 at 24 ms.
    return Decay(local - attack, tau);
}

Signal Finish(Signal signal) {
    // The DC filter can leave the ends off zero, so the fade follows it; both change the loudest
    // sample, so scaling is last.
    signal.BlockDc();
    signal.Fade(kFadeIn, kFadeOut);
    signal.Normalise(kPeak);
    return signal;
}

std::string Numbered(const char* prefix, int n) {
    char text[64];
    // Pads to two digits: "spore_shot_" and 1 give "spore_shot_01". Text past 63 characters would
    // be cut.
    std::snprintf(text, sizeof(text), "%s%02d", prefix, n);
    return text;
}

Signal ButtonClick() {
    Signal s(0.09);
    Phase phase, overtone;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = s.Time(i);
        // Glides from 1200 Hz towards 700, passing 884 after 15 ms; the overtone gets twice this,
        // so it stays an octave above.
        const double f = 700.0 + 500.0 * Decay(t, 0.015);
        s[i] = Strike(t, 0, 0.002, 0.022) *
               (std::sin(phase.Advance(f)) + 0.25 * std::sin(overtone.Advance(2.0 * f)));
    }
    return Finish(std::move(s));
}

// Coins: bright strikes of inharmonic metal modes, a second coin landing just after the first.
Signal CoinRing(int variant) {
    static constexpr double kModes[] = {1.0, 2.756, 5.404, 8.933};
    static constexpr double kModeLevels[] = {1.0, 0.55, 0.32, 0.18};
    static constexpr double kModeDecays[] = {0.28, 0.14, 0.08, 0.045};
    // The variant indexes this table and the next, so it must be 0 to 3. The highest partial is
    // 2180 * 1.063 * 8.933, about 20700 Hz; one above 22050, half the sample rate, would fold back
    // as a wrong lower tone.
    static constexpr double kBase[] = {1650.0, 1920.0, 2180.0, 1780.0};
    static constexpr double kSecondStrike[] = {0.065, 0.085, 0.05, 0.11};
    Noise noise(100 + static_cast<uint64_t>(variant));
    Signal s(0.6);
    Biquad click(Biquad::Kind::HighPass, kSampleRate);
    click.Set(5000, 0.7);
    // For variant 1 the strikes fall at 0, 0.085 and 0.1955 s. In even variants the third has
    // level 0 and is skipped below.
    const double strikes[] = {0.0, kSecondStrike[variant], kSecondStrike[variant] * 2.3};
    const double strikeLevels[] = {1.0, 0.7, variant % 2 ? 0.35 : 0.0};
    const double strikePitch[] = {1.0, 1.063, 0.947};
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = s.Time(i);
        double value = 0;
        double clickLevel = 0;
        for (int k = 0; k < 3; ++k) {
            const double local = t - strikes[k];
            if (local < 0 || strikeLevels[k] == 0) continue;
            clickLevel += strikeLevels[k] * Decay(local, 0.002);
            for (int m = 0; m < 4; ++m) {
                // The frequency is fixed for each strike and mode, so the phase can come straight
                // from local and needs no Phase object.
                const double f = kBase[variant] * strikePitch[k] * kModes[m];
                value += strikeLevels[k] * kModeLevels[m] * Strike(local, 0, 0.001, kModeDecays[m]) *
                         std::sin(kTwoPi * f * local);
            }
            // A gem's glassy shimmer over the metal.
            value += 0.12 * strikeLevels[k] * Decay(local, 0.2) *
                     std::sin(kTwoPi * 4200.0 * strikePitch[k] * local) *
                     (1.0 + 0.3 * std::sin(kTwoPi * 9.0 * local));
        }
        // One noise value is drawn per sample however many strikes are sounding, so the filter
        // sees an unbroken stream and clickLevel alone shapes the clicks.
        s[i] = value + 0.4 * clickLevel * click.Process(noise.White());
    }
    return Finish(std::move(s));
}

// Thumps: a falling low sine with a dull burst of noise, like a hit on a body.
Signal BodyThump(int variant) {
    Noise noise(200 + static_cast<uint64_t>(variant));
    const double startHz = noise.Range(150, 230);
    const double endHz = noise.Range(42, 70);
    const double sweep = noise.Range(0.02, 0.04);
    const double tau = noise.Range(0.045, 0.08);
    Biquad dull(Biquad::Kind::LowPass, kSampleRate);
    dull.Set(noise.Range(500, 1300), 0.9);
    Signal s(0.24);
    Phase phase;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = s.Time(i);
        // Drops fast, then settles: from 200 Hz to 50 with a sweep of 0.03, it is at 105 Hz after
        // 30 ms.
        const double f = endHz + (startHz - endHz) * Decay(t, sweep);
        s[i] = Strike(t, 0, 0.002, tau) * std::sin(phase.Advance(f)) +
               0.6 * Strike(t, 0, 0.001, 0.014) * dull.Process(noise.White());
    }
    return Finish(std::move(s));
}

// Grass: a bright rustle of band-passed noise with a few snapping crackles and a soft thud.
Signal GrassImpact(int variant) {
    Noise noise(300 + static_cast<uint64_t>(variant));
    Biquad rustle(Biquad::Kind::BandPass, kSampleRate);
    rustle.Set(noise.Range(2500, 5200), 0.9);
    Biquad crackleTone(Biquad::Kind::BandPass, kSampleRate);
    crackleTone.Set(noise.Range(1800, 3500), 2.0);
    const double tau = noise.Range(0.035, 0.07);
    double crackles[6];
    // Variants 0 to 5 give 3, 4, 5, 6, 3 and 4 crackles; the remainder keeps the count within the
    // array's six.
    const int crackleCount = 3 + variant % 4;
    for (int k = 0; k < crackleCount; ++k) crackles[k] = noise.Range(0.005, 0.14);
    const double thudHz = noise.Range(180, 320);
    Signal s(0.26);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = s.Time(i);
        double crackle = 0;
        for (int k = 0; k < crackleCount; ++k) crackle += Strike(t, crackles[k], 0.0005, 0.004);
        s[i] = 2.0 * Strike(t, 0, 0.003, tau) * rustle.Process(noise.White()) +
               2.5 * crackle * crackleTone.Process(noise.White()) +
               0.35 * Strike(t, 0, 0.002, 0.03) * std::sin(kTwoPi * thudHz * t);
    }
    return Finish(std::move(s));
}

// A weapon's shot: a soft puff of air under a quick falling pop; the variants differ in pitch.
Signal SporeShot(int variant) {
    Noise noise(500 + static_cast<uint64_t>(variant));
    Biquad puff(Biquad::Kind::BandPass, kSampleRate);
    puff.Set(noise.Range(900, 1600), 0.8);
    const double popHz = noise.Range(420, 640);
    Signal s(0.16);
    Phase phase;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = s.Time(i);
        // Settles at 60% of the starting pitch: 500 Hz falls towards 300.
        const double f = popHz * (0.6 + 0.4 * Decay(t, 0.03));
        s[i] = 1.2 * Strike(t, 0, 0.002, 0.035) * puff.Process(noise.White()) +
               0.8 * Strike(t, 0, 0.001, 0.025) * std::sin(phase.Advance(f));
    }
    return Finish(std::move(s));
}

// Flesh: a thump under a wet, falling squelch that wobbles.
Signal BodyFlesh(int variant) {
    Noise noise(400 + static_cast<uint64_t>(variant));
    Biquad squelch(Biquad::Kind::LowPass, kSampleRate);
    const double fromHz = noise.Range(1800, 2600);
    const double toHz = noise.Range(250, 450);
    const double wobbleHz = noise.Range(22, 38);
    const double thumpHz = noise.Range(85, 120);
    Signal s(0.32);
    Phase phase;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = s.Time(i);
        // Retuned for each sample so the cutoff glides down without steps. The Q of 6 lifts the
        // band around the cutoff, which makes the glide itself audible.
        squelch.Set(toHz + (fromHz - toHz) * Decay(t, 0.05), 6.0);
        const double wobble = 0.6 + 0.4 * std::sin(kTwoPi * wobbleHz * t);
        // The squelch starts 4 ms after the thump, so the hit is heard first. The thump begins at
        // twice thumpHz and drops to it.
        s[i] = 0.5 * Strike(t, 0.004, 0.006, 0.07) * wobble * squelch.Process(noise.White()) +
               0.8 * Strike(t, 0, 0.002, 0.05) * std::sin(phase.Advance(thumpHz * (1.0 + Decay(t, 0.02))));
    }
    return Finish(std::move(s));
}

// The exit's spell: a rising major arpeggio that rings on, with a soft high shimmer.
Signal HealingSpell() {
    static constexpr double kNotes[] = {523.25, 659.25, 783.99, 1046.5, 1318.5, 1568.0};
    constexpr double kStep = 0.11;
    Noise noise(500);
    Biquad shimmer(Biquad::Kind::BandPass, kSampleRate);
    shimmer.Set(7000, 1.5);
    Signal s(1.7);
    Phase phases[6];
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = s.Time(i);
        double value = 0;
        for (int n = 0; n < 6; ++n) {
            const double local = t - n * kStep;
            // Skipping the note here also leaves its phase untouched, so each one begins at phase
            // 0 on its own onset; the sixth enters at 0.55 s.
            if (local < 0) continue;
            const double vibrato = 1.0 + 0.004 * std::sin(kTwoPi * 5.5 * local);
            const double p = phases[n].Advance(kNotes[n] * vibrato);
            value += Strike(local, 0, 0.01, 0.45) * (std::sin(p) + 0.3 * std::sin(2.0 * p));
        }
        // Peaks at 0.75 s and is back to zero at 1.5. The min holds it there; without it the
        // shimmer would return for the last 0.2 s.
        const double swell = std::sin(std::numbers::pi * std::min(1.0, t / 1.5));
        value += 0.25 * swell * shimmer.Process(noise.White());
        s[i] = value;
    }
    return Finish(std::move(s));
}

// Bubbles: short sine blips whose pitch rises as each one pops.
Signal MagicBubbles(int variant) {
    Noise noise(600 + static_cast<uint64_t>(variant));
    const int count = variant == 0 ? 5 : 4;
    const double spacing = variant == 0 ? 0.075 : 0.11;
    // With five bubbles the last can end at 4 * 0.075 + 0.015 + 0.07 = 0.385 s. The other set
    // needs room for the chime to ring. The arrays below hold five, the larger count.
    Signal s(variant == 0 ? 0.45 : 0.75);
    double starts[5], bases[5], lengths[5];
    for (int b = 0; b < count; ++b) {
        starts[b] = b * spacing + noise.Range(0, 0.015);
        // One set climbs, the other falls and then lands on a bright chime.
        bases[b] = variant == 0 ? 620.0 * std::pow(1.2, b) : 1250.0 * std::pow(0.85, b);
        lengths[b] = noise.Range(0.04, 0.07);
    }
    Phase phases[5];
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = s.Time(i);
        double value = 0;
        for (int b = 0; b < count; ++b) {
            const double local = t - starts[b];
            if (local < 0 || local > lengths[b]) continue;
            // Runs from 0 to 1 over the blip. The level sin(pi * x) is zero at both ends, so the
            // cut makes no click, and the pitch ends at 1.9 times its base.
            const double x = local / lengths[b];
            // A bubble's pitch rises as it pops.
            value +=
                std::sin(std::numbers::pi * x) * std::sin(phases[b].Advance(bases[b] * (1.0 + 0.9 * x * x)));
        }
        if (variant == 1) {
            // The chime enters at 4 * 0.11 = 0.44 s; before that local is negative and Strike
            // returns 0.
            const double local = t - count * spacing;
            value += 0.7 * Strike(local, 0, 0.005, 0.16) *
                     (std::sin(kTwoPi * 1760.0 * local) + 0.4 * std::sin(kTwoPi * 2640.0 * local));
        }
        s[i] = value;
    }
    return Finish(std::move(s));
}

// The flame: a rising whoosh of filtered noise, crackling, over a climbing bright tone.
Signal FlameOfLight() {
    Noise noise(700);
    Biquad whoosh(Biquad::Kind::BandPass, kSampleRate);
    Biquad crackleTone(Biquad::Kind::HighPass, kSampleRate);
    crackleTone.Set(3000, 0.7);
    constexpr double kLength = 1.3;
    Signal s(kLength);
    Phase tone;
    double crackle = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = s.Time(i);
        const double rise = std::min(1.0, t / 0.5);
        // Squaring holds the sweep back at first: 925 Hz halfway through the rise, then 2500 at
        // 0.5 s.
        whoosh.Set(400.0 + 2100.0 * rise * rise, 1.2);
        // Swells for 0.25 s, holds until 0.45, then dies away. The max keeps Decay at 1 during the
        // hold, since a negative time would return 0.
        const double body = std::min(1.0, t / 0.25) * Decay(std::max(0.0, t - 0.45), 0.3);
        // Fires about 40 times a second at 44100 samples. Setting the level instead of adding
        // keeps it from passing 1, and the factor below halves it in about 99 samples, 2.2 ms.
        if (noise.Unit() < 0.0009) crackle = 1.0;
        crackle *= 0.993;
        const double f = 220.0 * (1.0 + rise);
        const double tremolo = 0.8 + 0.2 * std::sin(kTwoPi * 7.0 * t);
        const double p = tone.Advance(f);
        s[i] = 1.6 * body * whoosh.Process(noise.White()) +
               0.5 * crackle * body * crackleTone.Process(noise.White()) +
               0.25 * body * tremolo * (std::sin(p) + 0.5 * std::sin(2 * p) + 0.25 * std::sin(3 * p));
    }
    return Finish(std::move(s));
}

// Names count from 1 and variants from 0, so the name ending in 03 is made with variant 2. The
// lambda copies make and v because the recipe outlives this call.
void AddFamily(std::vector<Recipe>& recipes, const char* prefix, int count, Signal (*make)(int)) {
    for (int v = 0; v < count; ++v)
        recipes.push_back({"Sounds", Numbered(prefix, v + 1), [make, v] { return make(v); }});
}

}  // namespace

std::vector<Recipe> SoundBank::All() {
    std::vector<Recipe> recipes;
    recipes.push_back({"Sounds", "ButtonMain", ButtonClick});
    // CoinRing's tables have four entries, so a larger count needs more of them.
    AddFamily(recipes, "coin_bag_ring_gemstone_item_", 4, CoinRing);
    AddFamily(recipes, "bullet_impact_body_thump_", 8, BodyThump);
    AddFamily(recipes, "bullet_impact_grass_", 6, GrassImpact);
    AddFamily(recipes, "bullet_impact_body_flesh_", 4, BodyFlesh);
    AddFamily(recipes, "spore_shot_", 2, SporeShot);
    recipes.push_back({"Sounds", "healing_magic_spell_03", HealingSpell});
    recipes.push_back({"Sounds", "magic_light_bubble_04", [] { return MagicBubbles(0); }});
    recipes.push_back({"Sounds", "magic_light_bubble_05", [] { return MagicBubbles(1); }});
    recipes.push_back({"Sounds", "magic_flame_of_light_02", FlameOfLight});
    recipes.push_back({"Music", "menu_theme", MusicTracks::Menu});
    recipes.push_back({"Music", "level_theme", MusicTracks::Level});
    return recipes;
}

}  // namespace synth
