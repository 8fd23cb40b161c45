// The game's music and its two click effects. Every track is a short loop written down here
// as chords, melody and accompaniment, rendered by the builder's own synthesiser.
#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <numbers>
#include <thread>
#include <vector>

#include "Builder.h"
#include "audio/MusicLoop.h"
#include "audio/OggEncoder.h"
#include "audio/Synth.h"
#include "sound/SoundNames.h"

namespace content {

namespace {

using namespace audio;

constexpr double kPi = std::numbers::pi;
// Every track is levelled to the same loudness; the ceiling leaves room for the encoder,
// whose output peaks a little above its input.
constexpr double kMusicRms = 0.12;
constexpr double kMusicCeiling = 0.88;
constexpr float kMusicQuality = 0.3f;
constexpr float kEffectQuality = 0.5f;

int n(const char* pitch) { return parsePitch(pitch); }

// The title screen: a gentle piano theme in F over a soft pad, slow and unhurried.
std::vector<float> titleTheme() {
    MusicLoop loop(70, 4, 8, 0x7171E001);
    loop.room(0.75, 0.45);
    loop.echo(0.75, 0.25);
    loop.chords("F C/E Dm7 Bbmaj7 Gm7 F/A Bb C7sus4:2 C7:2");
    loop.melody({.voice = Voice::Piano, .gain = 0.42, .pan = 0.1, .reverb = 0.3, .echo = 0.08, .legato = 1.1,
                 .velocity = 0.6},
                "C5:1.5 A4:.5 G4:.5 A4:.5 F4:1 | G4:1.5 E4:.5 C4:2 | D4:.5 F4:.5 A4:1 C5:1 A4:1 | "
                "D5:1.5 C5:.5 A4:2 | Bb4:1 A4:.5 G4:.5 F4:1 G4:1 | A4:1.5 C5:.5 F5:2 | "
                "F5:1 D5:1 Bb4:1 A4:1 | G4:1.5 F4:.5 G4:1 E4:1");
    loop.arpeggio({.voice = Voice::Piano, .gain = 0.14, .pan = -0.25, .reverb = 0.3, .legato = 2.0, .velocity = 0.4},
                  n("C3"), 0.5, "1 2 3 2 4 2 3 2");
    loop.pad({.voice = Voice::Pad, .gain = 0.07, .reverb = 0.5, .legato = 1.0, .velocity = 0.5}, n("F3"));
    loop.bass({.voice = Voice::Bass, .gain = 0.18, .reverb = 0.1, .legato = 0.95, .velocity = 0.5}, n("E2"),
              "1:3 5:1");
    return loop.mix(kMusicRms, kMusicCeiling);
}

// The opening: bright and forward-moving in D, marimba and bell over plucked strings and a
// light beat.
std::vector<float> openingTheme() {
    MusicLoop loop(112, 4, 16, 0x0BE41402);
    loop.room(0.55, 0.4);
    loop.echo(0.75, 0.3);
    loop.chords("D A/C# Bm G D/F# G Em7 Asus4:2 A:2 G A F#m Bm Em7 D/F# G:2 A:2 Asus4:2 A7:2");
    const char* tune =
        "A4:.5 D5:.5 F#5:1 E5:.5 D5:.5 E5:1 | C#5:1.5 A4:.5 E5:2 | D5:.5 F#5:.5 B5:1 A5:.5 F#5:.5 D5:1 | "
        "E5:1.5 D5:.5 B4:2 | A4:.5 D5:.5 F#5:1 A5:1 F#5:1 | G5:1 F#5:.5 E5:.5 D5:1 B4:1 | "
        "E5:1 D5:.5 E5:.5 F#5:1 G5:1 | A5:3 r:1 | B5:1.5 A5:.5 G5:1 D5:1 | E5:1 C#5:.5 E5:.5 A5:2 | "
        "A5:1 F#5:.5 E5:.5 C#5:2 | D5:.5 E5:.5 F#5:1 B5:2 | G5:1.5 F#5:.5 E5:1 D5:1 | "
        "F#5:1 E5:.5 D5:.5 A4:2 | B4:1 D5:1 C#5:1 E5:1 | D5:1.5 E5:.5 C#5:2";
    loop.melody({.voice = Voice::Mallet, .gain = 0.4, .pan = 0.05, .reverb = 0.25, .legato = 1.0, .velocity = 0.75},
                tune);
    loop.melody({.voice = Voice::Bell, .gain = 0.1, .pan = 0.3, .reverb = 0.35, .echo = 0.25, .velocity = 0.5},
                tune);
    loop.arpeggio({.voice = Voice::Pluck, .gain = 0.2, .pan = -0.35, .reverb = 0.2, .legato = 1.2, .velocity = 0.6},
                  n("A3"), 0.5, "0 2 1 3 2 4 3 1");
    loop.pad({.voice = Voice::Strings, .gain = 0.045, .pan = 0.25, .reverb = 0.4, .legato = 1.0}, n("D4"));
    loop.bass({.voice = Voice::Bass, .gain = 0.21, .reverb = 0.05, .legato = 0.85, .velocity = 0.7}, n("D2"),
              "1:1 1:.5 5:.5 8:1 5:1");
    loop.drum(Drum::Kick, {.gain = 0.34}, "x.......x.x.....");
    loop.drum(Drum::Snare, {.gain = 0.14, .pan = 0.1, .reverb = 0.2}, "....x.......x...");
    loop.drum(Drum::Shaker, {.gain = 0.09, .pan = 0.35, .reverb = 0.1}, "o.x.o.x.o.x.o.xo");
    return loop.mix(kMusicRms, kMusicCeiling);
}

// Tense: D minor over a driving pulse, a bowed line climbing into the Neapolitan E flat.
std::vector<float> tenseTheme() {
    MusicLoop loop(120, 4, 16, 0x7E45E003);
    loop.room(0.6, 0.5);
    loop.echo(0.5, 0.25);
    loop.chords("Dm Dm Bb Bb Gm Gm A A7 Dm Eb Dm Eb Bb Gm Asus4 A");
    loop.melody({.voice = Voice::Strings, .gain = 0.3, .pan = 0.15, .reverb = 0.3, .echo = 0.05, .legato = 0.97,
                 .velocity = 0.7},
                "A4:3 Bb4:1 | A4:2 G4:1 F4:1 | D5:3 C5:1 | Bb4:2 r:2 | G4:2 A4:1 Bb4:1 | D5:2 C5:1 Bb4:1 | "
                "C#5:3 E5:1 | G5:2 E5:1 C#5:1 | D5:2 F5:1 E5:1 | Eb5:3 D5:1 | D5:1 C5:1 A4:2 | "
                "G4:2 Bb4:1 G4:1 | F4:2 D4:1 F4:1 | G4:2 Bb4:1 D5:1 | D5:3 E5:1 | E5:2 C#5:1 Bb4:1");
    loop.arpeggio({.voice = Voice::Pluck, .gain = 0.25, .pan = -0.3, .reverb = 0.15, .legato = 0.6, .velocity = 0.7,
                   .jitterMs = 4},
                  n("D3"), 0.5, "0 0 2 0 1 0 2 1");
    loop.pad({.voice = Voice::Pad, .gain = 0.05, .pan = 0.2, .reverb = 0.5, .legato = 1.0}, n("A3"));
    loop.bass({.voice = Voice::Bass, .gain = 0.16, .reverb = 0.05, .legato = 0.6, .velocity = 0.6, .jitterMs = 3},
              n("D2"), "1:.5 1:.5 1:.5 1:.5 1:.5 1:.5 8:.5 1:.5");
    loop.drum(Drum::Taiko, {.gain = 0.28, .reverb = 0.25}, "x.....x...x.....|x.....x...x...o.");
    loop.drum(Drum::Hat, {.gain = 0.07, .pan = 0.3, .reverb = 0.1}, "x.o.o.o.x.o.o.o.");
    return loop.mix(kMusicRms, kMusicCeiling);
}

// Melancholic: a slow piano song in A minor with a cello line and strings behind it.
std::vector<float> melancholicTheme() {
    MusicLoop loop(66, 4, 8, 0x3E1A4004);
    loop.room(0.8, 0.5);
    loop.echo(0.75, 0.3);
    loop.chords("Am Fmaj7 C G Dm7 Am Fmaj7 Bm7b5:2 E7:2");
    loop.melody({.voice = Voice::Piano, .gain = 0.4, .pan = 0.1, .reverb = 0.35, .echo = 0.12, .legato = 1.2,
                 .velocity = 0.55, .jitterMs = 12},
                "A4:.5 B4:.5 C5:1 E5:1.5 D5:.5 | C5:1.5 B4:.5 A4:2 | G4:.5 A4:.5 C5:1 G5:1.5 F5:.5 | "
                "E5:1 D5:1 B4:2 | F5:1.5 E5:.5 D5:1 C5:1 | C5:1 B4:.5 A4:.5 E4:2 | F4:1 A4:1 C5:1 E5:1 | "
                "D5:1.5 C5:.5 B4:1 G#4:1");
    loop.arpeggio({.voice = Voice::Piano, .gain = 0.13, .pan = -0.2, .reverb = 0.35, .legato = 2.0, .velocity = 0.35},
                  n("A2"), 0.5, "0 2 3 4 3 2 1 2");
    loop.pad({.voice = Voice::Strings, .gain = 0.05, .reverb = 0.5, .legato = 1.0, .velocity = 0.5}, n("A3"));
    loop.bass({.voice = Voice::Strings, .gain = 0.1, .pan = -0.1, .reverb = 0.3, .legato = 1.0}, n("E2"), "1:4");
    return loop.mix(kMusicRms, kMusicCeiling);
}

// Lively: a bouncing marimba tune in G with off-beat guitar and a dance beat.
std::vector<float> livelyTheme() {
    MusicLoop loop(136, 4, 16, 0x1B0C4005);
    loop.room(0.45, 0.4);
    loop.echo(0.75, 0.25);
    loop.chords("G Em C D G Em Am7 D7 C D Bm7 Em7 C D Em:2 C:2 Am7:2 D7:2");
    const char* tune =
        "D5:.5 B4:.5 D5:.5 G5:.5 r:.5 F#5:.5 G5:1 | E5:.5 B4:.5 E5:.5 G5:.5 r:.5 F#5:.5 E5:1 | "
        "C5:.5 E5:.5 G5:.5 E5:.5 A5:1 G5:1 | F#5:.5 E5:.5 D5:.5 E5:.5 F#5:1 A5:1 | "
        "D5:.5 B4:.5 D5:.5 G5:.5 r:.5 F#5:.5 G5:1 | E5:.5 B4:.5 E5:.5 G5:.5 r:.5 F#5:.5 E5:1 | "
        "C6:.5 B5:.5 A5:.5 G5:.5 E5:1 C5:1 | D5:1 F#5:.5 A5:.5 C6:1 r:1 | E5:1.5 D5:.5 C5:1 E5:1 | "
        "F#5:1.5 E5:.5 D5:1 A4:1 | B4:.5 D5:.5 F#5:.5 A5:.5 B5:1 A5:1 | G5:1.5 F#5:.5 E5:1 D5:1 | "
        "E5:.5 G5:.5 C6:1 B5:.5 A5:.5 G5:1 | F#5:.5 A5:.5 D6:1 C6:.5 A5:.5 F#5:1 | G5:1 B5:1 C6:1 G5:1 | "
        "A5:1 E5:1 F#5:.5 E5:.5 D5:.5 C5:.5";
    loop.melody({.voice = Voice::Mallet, .gain = 0.38, .pan = 0.1, .reverb = 0.2, .legato = 0.9, .velocity = 0.8,
                 .jitterMs = 5},
                tune);
    loop.melody({.voice = Voice::Pluck, .gain = 0.12, .pan = -0.25, .reverb = 0.15, .legato = 0.8, .velocity = 0.6,
                 .octave = -1, .jitterMs = 5},
                tune);
    loop.strum({.voice = Voice::Pluck, .gain = 0.08, .pan = 0.35, .reverb = 0.15, .legato = 0.5, .velocity = 0.6,
                .jitterMs = 4},
               n("G3"), "r:.5 x:.5");
    loop.bass({.voice = Voice::Bass, .gain = 0.22, .reverb = 0.05, .legato = 0.8, .velocity = 0.75, .jitterMs = 3},
              n("E2"), "1:.5 r:.5 5:.5 1:.5 8:.5 r:.5 5:.5 3:.5");
    loop.drum(Drum::Kick, {.gain = 0.34}, "x.....x.x.......");
    loop.drum(Drum::Snare, {.gain = 0.18, .pan = 0.05, .reverb = 0.15}, "....x.......x..o");
    loop.drum(Drum::Hat, {.gain = 0.09, .pan = 0.25}, "o.x.o.x.o.x.o.x.");
    return loop.mix(kMusicRms, kMusicCeiling);
}

// Mysterious: celesta phrases echoing over a dark pad in E minor, a harp turning slowly and
// a distant drum every other bar.
std::vector<float> mysteriousTheme() {
    MusicLoop loop(72, 4, 8, 0x4A55E006);
    loop.room(0.88, 0.35);
    loop.echo(0.75, 0.45);
    loop.chords("Em9 Cmaj7 Am9 B7sus4:2 B7:2 Em9 Cmaj7 F#m7b5 Fmaj7:2 B7:2");
    loop.melody({.voice = Voice::Bell, .gain = 0.3, .pan = 0.1, .reverb = 0.5, .echo = 0.35, .legato = 1.0,
                 .velocity = 0.6, .jitterMs = 12},
                "B4:2 F#5:1 G5:1 | E5:3 B4:1 | C5:1.5 B4:.5 A4:1 E5:1 | E5:2 D#5:2 | G5:1.5 F#5:.5 B4:2 | "
                "E5:1.5 F#5:.5 G5:1 B5:1 | A5:2 C5:1 E5:1 | E5:1.5 C5:.5 D#5:1 F#5:1");
    loop.arpeggio({.voice = Voice::Pluck, .gain = 0.14, .pan = -0.4, .reverb = 0.45, .echo = 0.2, .legato = 1.5,
                   .velocity = 0.45},
                  n("E3"), 0.5, "0 . 3 . 2 . 4 1");
    loop.pad({.voice = Voice::Pad, .gain = 0.08, .pan = 0.15, .reverb = 0.6, .legato = 1.0}, n("E3"));
    loop.bass({.voice = Voice::Bass, .gain = 0.16, .reverb = 0.2, .legato = 1.0, .velocity = 0.4}, n("A1"), "1:4");
    loop.drum(Drum::Taiko, {.gain = 0.14, .reverb = 0.45}, "x...............|................");
    return loop.mix(kMusicRms, kMusicCeiling);
}

// Calm: an unhurried waltz in C, flute over a fingerpicked guitar.
std::vector<float> calmTheme() {
    MusicLoop loop(80, 3, 12, 0xCA1E0007);
    loop.room(0.7, 0.45);
    loop.echo(1.0, 0.25);
    loop.chords("Cmaj7 Em7 Fmaj7 G Am7 Em7 Fmaj7 Gsus4 Fmaj7 Em7 Dm7 G7sus4");
    loop.melody({.voice = Voice::Flute, .gain = 0.22, .pan = 0.1, .reverb = 0.4, .echo = 0.1, .legato = 0.96,
                 .velocity = 0.55, .jitterMs = 10},
                "C5:1.5 D5:.5 E5:1 | D5:2 B4:1 | C5:1 A4:1 C5:1 | D5:3 | E5:1 G5:1 A5:1 | G5:2 E5:1 | "
                "F5:1 E5:1 C5:1 | D5:3 | A4:1 C5:1 F5:1 | E5:2 D5:1 | C5:1 D5:1 F5:1 | D5:1.5 C5:.5 B4:1");
    loop.arpeggio({.voice = Voice::Pluck, .gain = 0.24, .pan = -0.3, .reverb = 0.3, .legato = 1.5, .velocity = 0.5},
                  n("C3"), 0.5, "0 2 3 4 3 2");
    loop.pad({.voice = Voice::Pad, .gain = 0.05, .pan = 0.2, .reverb = 0.5, .legato = 1.0}, n("G3"));
    loop.bass({.voice = Voice::Bass, .gain = 0.15, .reverb = 0.1, .legato = 0.95, .velocity = 0.45}, n("C2"), "1:2 5:1");
    return loop.mix(kMusicRms, kMusicCeiling);
}

// A short fade at the end, so that the effect never stops on a step.
void fadeOut(std::vector<double>& s, double seconds) {
    const int n = std::min<int>(int(s.size()), int(seconds * kRate));
    for (int i = 0; i < n; ++i) s[s.size() - 1 - i] *= double(i) / n;
}

// Scales a mono effect to `peak` and doubles it to both sides.
std::vector<float> centredStereo(const std::vector<double>& mono, double peak) {
    double top = 0;
    for (double v : mono) top = std::max(top, std::abs(v));
    std::vector<float> out(mono.size() * 2);
    for (size_t i = 0; i < mono.size(); ++i) out[2 * i] = out[2 * i + 1] = float(mono[i] * peak / top);
    return out;
}

// The shell's click, for its own buttons: a rounded wooden "tock", a falling tick over a
// short body and a breath of filtered noise.
std::vector<float> buttonClick() {
    Rng rng(0xC11C0001);
    std::vector<double> s(int(0.075 * kRate));
    Biquad air = Biquad::bandpass(3200, 1.1);
    double tick = 0, body = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        tick += (1150 + 350 * std::exp(-t * 90)) / kRate;
        body += 480.0 / kRate;
        const double v = 0.6 * std::exp(-t * 75) * std::sin(2 * kPi * tick) +
                         0.35 * std::exp(-t * 110) * std::sin(2 * kPi * body) +
                         0.9 * std::exp(-t * 260) * air.process(float(rng.bipolar()));
        s[i] = v * std::min(1.0, t / 0.0004);
    }
    fadeOut(s, 0.008);
    return centredStereo(s, 0.8);
}

// The scenes' click, for pieces, map and pages: a crisper, higher snap whose second contact
// follows the first by a few milliseconds.
std::vector<float> sceneClick() {
    Rng rng(0xC11C0002);
    std::vector<double> s(int(0.055 * kRate));
    Biquad hiss = Biquad::highpass(4000);
    const double second = 0.007;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        auto snap = [&](double at, double level) {
            if (t < at) return 0.0;
            const double u = t - at;
            return level * (0.7 * std::exp(-u * 130) * std::sin(2 * kPi * 2600 * u) +
                            0.25 * std::exp(-u * 220) * std::sin(2 * kPi * 3900 * u));
        };
        const double noise = hiss.process(float(rng.bipolar()));
        const double contacts = std::exp(-t * 420) + (t >= second ? 0.5 * std::exp(-(t - second) * 420) : 0);
        const double v = snap(0, 1.0) + snap(second, 0.5) + 0.8 * contacts * noise;
        s[i] = v * std::min(1.0, t / 0.0003);
    }
    fadeOut(s, 0.008);
    return centredStereo(s, 0.75);
}

struct SoundFile {
    std::string path;
    std::function<std::vector<float>()> render;
    float quality;
};

}  // namespace

void game::writeSound(const Output& out) {
    using namespace names::sound;
    static_assert(std::size(kMusicFiles) == 7 && std::size(kEffectFiles) == 2, "a file for every track and effect");
    const std::string music = kFolder, effects = music + kEffectFolder;
    const std::vector<SoundFile> files = {
        {music + kMusicFiles[0], openingTheme, kMusicQuality},
        {music + kMusicFiles[1], titleTheme, kMusicQuality},
        {music + kMusicFiles[2], tenseTheme, kMusicQuality},
        {music + kMusicFiles[3], melancholicTheme, kMusicQuality},
        {music + kMusicFiles[4], livelyTheme, kMusicQuality},
        {music + kMusicFiles[5], mysteriousTheme, kMusicQuality},
        {music + kMusicFiles[6], calmTheme, kMusicQuality},
        {effects + kEffectFiles[0], buttonClick, kEffectQuality},
        {effects + kEffectFiles[1], sceneClick, kEffectQuality},
    };
    // Rendering and encoding take most of the builder's time: one thread per file, each with
    // its own fixed seed, so the bytes do not depend on the scheduling. Writing stays on this
    // thread.
    std::vector<std::vector<uint8_t>> encoded(files.size());
    std::vector<std::exception_ptr> errors(files.size());
    {
        std::vector<std::jthread> workers;
        for (size_t i = 0; i < files.size(); ++i)
            workers.emplace_back([&, i] {
                try {
                    encoded[i] = encodeOggVorbis(files[i].render(), 2, kRate, files[i].quality);
                } catch (...) {
                    errors[i] = std::current_exception();
                }
            });
    }
    for (size_t i = 0; i < files.size(); ++i) {
        if (errors[i]) std::rethrow_exception(errors[i]);
        out.write(files[i].path, encoded[i]);
    }
}

}  // namespace content
