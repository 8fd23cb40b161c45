// Sounds the framework's tests decode and play: a short stereo tone, a mono click at half
// the output rate, and two pieces long enough to be streamed (one needs resampling).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "testdata/TestSounds.h"

#include "audio/OggEncoder.h"

namespace content {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A fade at both ends keeps each note from clicking.
double envelope(double t, double length, double attack, double release) {
    if (t < attack) return t / attack;
    if (t > length - release) return std::max(0.0, (length - t) / release);
    return 1.0;
}

// 1 s at 44.1 kHz: 440 Hz on the left, 660 Hz on the right, so the channels can be told apart.
std::vector<float> tone() {
    const int rate = 44100, frames = rate;
    std::vector<float> pcm(frames * 2);
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        const double e = 0.5 * envelope(t, 1.0, 0.01, 0.01);
        pcm[2 * i] = float(e * std::sin(2 * kPi * 440 * t));
        pcm[2 * i + 1] = float(e * std::sin(2 * kPi * 660 * t));
    }
    return pcm;
}

// 60 ms mono at 22.05 kHz: a fast-decaying burst of noise over a 2 kHz ping.
std::vector<float> click() {
    const int rate = 22050, frames = rate * 60 / 1000;
    std::vector<float> pcm(frames);
    uint32_t seed = 12345;
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        seed = seed * 1664525u + 1013904223u;
        const double noise = double(seed >> 8) / double(1u << 24) * 2 - 1;
        const double decay = std::exp(-t * 90);
        pcm[i] = float(0.6 * decay * (0.5 * noise + 0.5 * std::sin(2 * kPi * 2000 * t)));
    }
    return pcm;
}

// A plucked note with a few harmonics, added into a stereo buffer at a pan position.
void addNote(std::vector<float>& pcm, int rate, double start, double length, double freq, double pan,
             double gain) {
    const int first = int(start * rate), count = int(length * rate);
    const double left = gain * (1 - pan) / 2, right = gain * (1 + pan) / 2;
    for (int i = 0; i < count && first + i < int(pcm.size() / 2); ++i) {
        const double t = double(i) / rate;
        const double e = envelope(t, length, 0.005, 0.05) * std::exp(-t * 3);
        const double v = e * (std::sin(2 * kPi * freq * t) + 0.3 * std::sin(4 * kPi * freq * t) +
                              0.1 * std::sin(6 * kPi * freq * t));
        pcm[2 * (first + i)] += float(left * v);
        pcm[2 * (first + i) + 1] += float(right * v);
    }
}

// 15 s at 44.1 kHz stereo: a pentatonic melody over a bass line, long enough to be streamed.
std::vector<float> tune() {
    const int rate = 44100;
    const double seconds = 15, beat = 0.375;
    std::vector<float> pcm(size_t(seconds * rate) * 2);
    const int melody[] = {0, 2, 4, 7, 9, 7, 4, 2, 4, 7, 9, 12, 9, 7, 4, 0};
    const int bass[] = {0, -5, -3, -7};
    const int beats = int(seconds / beat);
    for (int b = 0; b < beats; ++b) {
        const double at = b * beat;
        const int m = melody[b % 16];
        addNote(pcm, rate, at, beat * 1.5, 440 * std::pow(2.0, m / 12.0), 0.3, 0.25);
        if (b % 4 == 0)
            addNote(pcm, rate, at, beat * 4, 110 * std::pow(2.0, bass[(b / 4) % 4] / 12.0), -0.3, 0.3);
    }
    return pcm;
}

// 11 s mono at 22.05 kHz: a slow two-voice hum, streamed and resampled on playback.
std::vector<float> hum() {
    const int rate = 22050, frames = 11 * rate;
    std::vector<float> pcm(frames);
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        const double e = 0.4 * envelope(t, 11.0, 0.5, 0.5);
        pcm[i] = float(e * (0.6 * std::sin(2 * kPi * 196 * t) + 0.4 * std::sin(2 * kPi * 293.66 * t) *
                                                                     (0.5 + 0.5 * std::sin(2 * kPi * 0.25 * t))));
    }
    return pcm;
}

}  // namespace

void writeTestSounds(const Output& out) {
    out.write("testdata/sound/tone.ogg", encodeOggVorbis(tone(), 2, 44100));
    out.write("testdata/sound/click.ogg", encodeOggVorbis(click(), 1, 22050));
    out.write("testdata/sound/tune.ogg", encodeOggVorbis(tune(), 2, 44100, 0.1f));
    out.write("testdata/sound/hum.ogg", encodeOggVorbis(hum(), 1, 22050, 0.0f));
}

}  // namespace content
