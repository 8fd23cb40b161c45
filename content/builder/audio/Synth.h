#pragma once

#include <cstdint>
#include <vector>

// A small synthesiser for the game's music and effects: instrument voices and drums, each
// rendered one note at a time as mono samples that the music loop places, pans and mixes.
namespace content::audio {

inline constexpr int kRate = 44100;

// Deterministic randomness (xorshift64*): a fixed seed gives the same bytes on every build,
// which the standard distributions do not promise across library versions.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    uint32_t next();
    double uniform();  // [0, 1)
    double bipolar();  // [-1, 1)

private:
    uint64_t state_;
};

// A second-order filter (the usual cookbook forms), run sample by sample.
class Biquad {
public:
    static Biquad lowpass(double freq, double q = 0.707);
    static Biquad highpass(double freq, double q = 0.707);
    static Biquad bandpass(double freq, double q);  // unit gain at the centre
    float process(float x);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

// The tuned instruments. Every voice starts softly enough not to click and fades to silence.
enum class Voice {
    Piano,    // soft felt piano: stretched partials, the high ones dying first
    Bell,     // celesta-like FM bell
    Mallet,   // marimba: a wooden bar's few inharmonic modes
    Pluck,    // plucked string (Karplus-Strong)
    Pad,      // slow, warm detuned saws through a low-pass
    Strings,  // bowed ensemble: quicker attack, vibrato, brighter
    Bass,     // round electric bass
    Flute,    // breathy sine lead with delayed vibrato
};

enum class Drum { Kick, Snare, Hat, OpenHat, Shaker, Taiko, Rim };

double midiToFreq(double midi);

// One note held for `gate` seconds, then released; velocity 0..1. The samples run until the
// note has died away, so they may be longer than the gate.
std::vector<float> renderNote(Voice voice, double freq, double gate, double velocity, Rng& rng);

// One drum hit, velocity 0..1, from its attack to silence.
std::vector<float> renderDrum(Drum drum, double velocity, Rng& rng);

}  // namespace content::audio
