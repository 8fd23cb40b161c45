#include "audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace content::audio {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDt = 1.0 / kRate;

// A sine table with linear interpolation: far cheaper than std::sin and, at this size, its
// error lies some 140 dB below the signal.
class SineTable {
public:
    static constexpr int kSize = 4096;
    SineTable() {
        for (int i = 0; i <= kSize; ++i) values_[i] = float(std::sin(2 * kPi * i / kSize));
    }
    // phase in cycles; any value, wrapped into [0, 1)
    float at(double phase) const {
        phase -= std::floor(phase);
        const double x = phase * kSize;
        const int i = int(x);
        const float f = float(x - i);
        return values_[i] + (values_[i + 1] - values_[i]) * f;
    }

private:
    std::array<float, kSize + 1> values_{};
};

const SineTable& sineTable() {
    static const SineTable table;
    return table;
}

inline float sine(double phase) { return sineTable().at(phase); }

// Attack, decay to the sustain level, then a release from wherever the note stood when let go.
struct Adsr {
    double attack, decay, sustain, release;
    int frames(double gate) const { return int((gate + release) * kRate) + 1; }
};

// Steps an Adsr one sample at a time; the decay is a running product rather than a call to
// exp per sample, which the long pad notes would otherwise spend most of their time in.
class Envelope {
public:
    Envelope(const Adsr& a, double gate)
        : sustain_(a.sustain),
          fallStep_(std::exp(-4.0 / (a.decay * kRate))),
          attackFrames_(std::max(1, int(a.attack * kRate))),
          gateFrames_(int(gate * kRate)),
          releaseFrames_(std::max(1, int(a.release * kRate))) {}

    double next() {
        double v;
        if (i_ < gateFrames_) {
            if (i_ < attackFrames_) {
                held_ = double(i_) / attackFrames_;
            } else {
                held_ = sustain_ + (1 - sustain_) * fall_;
                fall_ *= fallStep_;
            }
            v = held_;
        } else {
            const double x = double(i_ - gateFrames_) / releaseFrames_;
            v = x >= 1 ? 0 : held_ * (1 - x) * (1 - x);
        }
        ++i_;
        return v;
    }

private:
    double sustain_, fallStep_, fall_ = 1, held_ = 0;
    int attackFrames_, gateFrames_, releaseFrames_;
    int i_ = 0;
};

// A quantity that falls exponentially by `rate` per second, stepped by multiplication.
struct Decay {
    double value, step;
    Decay(double start, double rate) : value(start), step(std::exp(-rate / kRate)) {}
    double next() {
        const double v = value;
        value *= step;
        return v;
    }
};

// Band-limited sawtooth (polyBLEP), so the pads stay free of aliasing whistles.
inline double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

inline double saw(double& phase, double inc) {
    double v = 2 * phase - 1 - polyBlep(phase, inc);
    phase += inc;
    if (phase >= 1) phase -= 1;
    return v;
}

// Long enough to be heard, short enough to stay a note, whatever the tempo and legato ask for.
double clampGate(double gate) { return std::clamp(gate, 0.02, 12.0); }

// A partial of fixed frequency that decays exponentially, stepped without calling exp.
struct Partial {
    double phase, inc, amp, fall;
};

std::vector<float> renderPartials(std::vector<Partial> partials, int frames, double attack) {
    std::vector<float> out(frames);
    const int attackFrames = std::max(1, int(attack * kRate));
    for (int i = 0; i < frames; ++i) {
        double v = 0;
        for (auto& p : partials) {
            v += p.amp * sine(p.phase);
            p.phase += p.inc;
            if (p.phase >= 1) p.phase -= 1;
            p.amp *= p.fall;
        }
        if (i < attackFrames) v *= double(i) / attackFrames;
        out[i] = float(v);
    }
    return out;
}

// How long an exponential decay of `rate` per second needs to fall by 60 dB.
double decayTime(double rate) { return 6.91 / rate; }

// Multiplies a rendered note by a damper that lets go at `gate` over `release` seconds.
void applyDamper(std::vector<float>& s, double gate, double release) {
    const int from = int(gate * kRate), span = std::max(1, int(release * kRate));
    for (int i = from; i < int(s.size()); ++i) {
        const double x = double(i - from) / span;
        const double g = x >= 1 ? 0 : (1 - x) * (1 - x);
        s[i] = float(s[i] * g);
    }
    const int end = std::min<int>(int(s.size()), from + span);
    s.resize(std::max(end, 0));
}

std::vector<float> piano(double f, double gate, double vel, Rng& rng) {
    // Stretched partials as in a real string; brighter when struck harder, duller up high.
    const double inharmonic = 0.0004;
    const double pitchFactor = std::sqrt(f / 261.6);
    const double bright = 0.35 + 0.65 * vel;
    std::vector<Partial> ps;
    for (int k = 1; k <= 10; ++k) {
        const double fk = k * f * std::sqrt(1 + inharmonic * k * k);
        if (fk > 11000) break;
        double amp = std::pow(k, -1.3) * (k == 1 ? 1.0 : bright) * std::exp(-fk / 7000);
        const double rate = (0.55 + 0.45 * k) * pitchFactor;
        ps.push_back({rng.uniform(), fk * kDt, amp * 0.7, std::exp(-rate * kDt)});
        // A second string a hair sharp: the slow beating of a unison pair.
        if (k <= 3) ps.push_back({rng.uniform(), fk * 1.0009 * kDt, amp * 0.3, std::exp(-rate * 1.1 * kDt)});
    }
    const double ring = std::min(gate + 0.25, decayTime(0.55 * pitchFactor));
    auto s = renderPartials(ps, int(ring * kRate) + 1, 0.004);
    applyDamper(s, std::min(gate, ring), 0.25);
    return s;
}

std::vector<float> bell(double f, double gate, double vel, Rng&) {
    // A 1 : 3.5 FM pair: a glassy strike whose index falls away to a near-pure tone.
    const double length = std::min(gate + 1.2, 3.5);
    const int frames = int(length * kRate) + 1;
    std::vector<float> out(frames);
    double pc = 0, pm = 0, p2 = 0;
    const double ic = f * kDt, im = 3.5 * f * kDt, i2 = 4.07 * f * kDt;
    Decay amp(1, 1.6 * std::sqrt(f / 523.0)), strike(1.8 * vel, 7), glow(0.35 * vel, 1.5), overtone(0.18 * vel, 9);
    for (int i = 0; i < frames; ++i) {
        const double t = i * kDt;
        const double index = strike.next() + glow.next();
        double v = sine(pc + index * sine(pm) / (2 * kPi)) + overtone.next() * sine(p2);
        v *= amp.next() * std::min(1.0, t / 0.002);
        out[i] = float(v);
        pc += ic;
        pm += im;
        p2 += i2;
        if (pc >= 1) pc -= 1;
        if (pm >= 1) pm -= 1;
        if (p2 >= 1) p2 -= 1;
    }
    applyDamper(out, length - 0.3, 0.3);
    return out;
}

std::vector<float> mallet(double f, double gate, double vel, Rng& rng) {
    const double pf = std::sqrt(f / 300.0);
    std::vector<Partial> ps = {
        {0, f * kDt, 1.0, std::exp(-3.0 * pf * kDt)},
        {0, 3.93 * f * kDt, 0.3 * vel, std::exp(-11.0 * pf * kDt)},
        {0, 9.96 * f * kDt, 0.1 * vel, std::exp(-26.0 * pf * kDt)},
    };
    const double length = std::min(gate + 0.6, decayTime(3.0 * pf));
    auto s = renderPartials(ps, int(length * kRate) + 1, 0.001);
    // The mallet's knock: a few milliseconds of soft noise.
    Biquad knock = Biquad::lowpass(2500);
    for (int i = 0; i < int(0.006 * kRate) && i < int(s.size()); ++i)
        s[i] += float(0.25 * vel * (1 - i / (0.006 * kRate)) * knock.process(float(rng.bipolar())));
    applyDamper(s, length - 0.05, 0.05);
    return s;
}

std::vector<float> pluck(double f, double gate, double vel, Rng& rng) {
    // Karplus-Strong: a burst of noise circulating through a delay of one period, averaged
    // each pass; a first-order all-pass supplies the fraction of a sample the tuning needs.
    const double period = kRate / f;
    const int delay = std::max(2, int(period - 0.6));
    const double frac = period - 0.5 - delay;
    const double ap = (1 - frac) / (1 + frac);
    const double t60 = std::clamp(2.8 * std::pow(196.0 / f, 0.5), 0.6, 5.0);
    const double loss = std::pow(0.001, 1 / (f * t60));

    std::vector<double> line(delay);
    // A finger, not a plectrum: the noise is smoothed twice, less for harder plucks.
    const double soft = 0.15 + 0.45 * vel;
    double lp1 = 0, lp2 = 0, mean = 0;
    for (auto& x : line) {
        lp1 += soft * (rng.bipolar() - lp1);
        lp2 += soft * (lp1 - lp2);
        x = lp2;
        mean += lp2;
    }
    mean /= delay;
    double energy = 0;
    for (auto& x : line) {
        x -= mean;
        energy += x * x;
    }
    const double scale = 0.6 / std::sqrt(energy / delay + 1e-12);
    for (auto& x : line) x *= scale;

    const double length = std::min(gate + 0.15, t60);
    const int frames = int(length * kRate) + 1;
    std::vector<float> out(frames);
    double last = 0, apIn = 0, apOut = 0;
    int idx = 0;
    Biquad dc = Biquad::highpass(50);
    for (int i = 0; i < frames; ++i) {
        const double y = line[idx];
        const double avg = loss * 0.5 * (y + last);
        last = y;
        const double z = ap * avg + apIn - ap * apOut;
        apIn = avg;
        apOut = z;
        line[idx] = z;
        idx = idx + 1 == delay ? 0 : idx + 1;
        out[i] = dc.process(float(y * std::min(1.0, i / 40.0)));
    }
    applyDamper(out, std::max(0.0, length - 0.15), 0.15);
    return out;
}

// Detuned saws through a low-pass: the pads and the bowed strings.
std::vector<float> sawEnsemble(double f, double gate, const Adsr& env, double cutoff, double vibrato, Rng& rng) {
    const int frames = env.frames(gate);
    std::vector<float> out(frames);
    const double detune[3] = {-0.0045, 0.0, 0.0052};
    double phase[3] = {rng.uniform(), rng.uniform(), rng.uniform()};
    double sub = 0;
    Biquad lp1 = Biquad::lowpass(cutoff, 0.6), lp2 = Biquad::lowpass(cutoff * 1.3, 0.55);
    const double vibRate = 5.2 + 0.6 * rng.uniform();
    const double vibPhase0 = rng.uniform();
    Envelope level(env, gate);
    for (int i = 0; i < frames; ++i) {
        const double t = i * kDt;
        const double bend = 1 + vibrato * std::min(1.0, t / 0.4) * sine(vibPhase0 + vibRate * t);
        double v = 0;
        for (int k = 0; k < 3; ++k) v += saw(phase[k], f * (1 + detune[k]) * bend * kDt);
        v = v / 3 + 0.35 * sine(sub);
        sub += 0.5 * f * bend * kDt;
        if (sub >= 1) sub -= 1;
        out[i] = float(lp2.process(lp1.process(float(v))) * level.next());
    }
    return out;
}

std::vector<float> bass(double f, double gate, double vel, Rng&) {
    const Adsr env{0.006, 0.5, 0.55, 0.08};
    const int frames = env.frames(gate);
    std::vector<float> out(frames);
    double p = 0;
    Envelope level(env, gate);
    Decay twang(1, 6);
    for (int i = 0; i < frames; ++i) {
        // The upper harmonics fade first, as on a plucked string, and keep the line audible
        // on small speakers.
        const double tone = twang.next();
        const double v = sine(p) + (0.3 + 0.25 * vel * tone) * sine(2 * p) + 0.15 * tone * sine(3 * p) +
                         0.06 * tone * sine(4 * p);
        out[i] = float(v * level.next());
        p += f * kDt;
        if (p >= 1) p -= 1;
    }
    return out;
}

std::vector<float> flute(double f, double gate, double vel, Rng& rng) {
    const Adsr env{0.07, 0.3, 0.85, 0.18};
    const int frames = env.frames(gate);
    std::vector<float> out(frames);
    Biquad breath = Biquad::bandpass(std::min(f * 3, 6000.0), 1.2);
    Biquad chiffFilter = Biquad::bandpass(std::min(f * 5, 8000.0), 2.0);
    double p = 0;
    const double vibRate = 4.8 + 0.4 * rng.uniform();
    Envelope level(env, gate);
    Decay chiff(0.5 * vel, 40);
    for (int i = 0; i < frames; ++i) {
        const double t = i * kDt;
        const double vib = 1 + 0.005 * std::clamp((t - 0.25) / 0.35, 0.0, 1.0) * sine(vibRate * t);
        const double e = level.next();
        double v = sine(p) + 0.2 * sine(2 * p) + 0.07 * sine(3 * p);
        v += 0.09 * breath.process(float(rng.bipolar()));
        v += chiff.next() * chiffFilter.process(float(rng.bipolar()));
        out[i] = float(v * e);
        p += f * vib * kDt;
        if (p >= 1) p -= 1;
    }
    return out;
}

// A pitched thump whose pitch falls from `from` to `to` Hz.
void sweep(std::vector<float>& out, double from, double to, double pitchFall, double ampFall, double gain) {
    double p = 0;
    for (int i = 0; i < int(out.size()); ++i) {
        const double t = i * kDt;
        const double f = to + (from - to) * std::exp(-t * pitchFall);
        out[i] += float(gain * std::exp(-t * ampFall) * std::min(1.0, t / 0.001) * sine(p));
        p += f * kDt;
    }
}

// Filtered noise under an attack and an exponential fall.
void noise(std::vector<float>& out, Biquad filter, double attack, double fall, double gain, Rng& rng) {
    for (int i = 0; i < int(out.size()); ++i) {
        const double t = i * kDt;
        const double e = std::min(1.0, t / attack) * std::exp(-t * fall);
        out[i] += float(gain * e * filter.process(float(rng.bipolar())));
    }
}

// A short fade at the end, so that a hit cut to length never clicks.
void fadeTail(std::vector<float>& s, double seconds) {
    const int n = std::min<int>(int(s.size()), int(seconds * kRate));
    for (int i = 0; i < n; ++i) s[s.size() - 1 - i] *= float(double(i) / n);
}

}  // namespace

uint32_t Rng::next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return uint32_t((state_ * 0x2545F4914F6CDD1Dull) >> 32);
}

double Rng::uniform() { return next() / 4294967296.0; }
double Rng::bipolar() { return 2 * uniform() - 1; }

namespace {
struct Coefficients {
    double w, c, s;
};
Coefficients prepare(double freq) {
    const double w = 2 * kPi * std::clamp(freq, 10.0, kRate * 0.45) / kRate;
    return {w, std::cos(w), std::sin(w)};
}
}  // namespace

Biquad Biquad::lowpass(double freq, double q) {
    const auto k = prepare(freq);
    const double alpha = k.s / (2 * q), a0 = 1 + alpha;
    Biquad b;
    b.b0_ = (1 - k.c) / 2 / a0;
    b.b1_ = (1 - k.c) / a0;
    b.b2_ = b.b0_;
    b.a1_ = -2 * k.c / a0;
    b.a2_ = (1 - alpha) / a0;
    return b;
}

Biquad Biquad::highpass(double freq, double q) {
    const auto k = prepare(freq);
    const double alpha = k.s / (2 * q), a0 = 1 + alpha;
    Biquad b;
    b.b0_ = (1 + k.c) / 2 / a0;
    b.b1_ = -(1 + k.c) / a0;
    b.b2_ = b.b0_;
    b.a1_ = -2 * k.c / a0;
    b.a2_ = (1 - alpha) / a0;
    return b;
}

Biquad Biquad::bandpass(double freq, double q) {
    const auto k = prepare(freq);
    const double alpha = k.s / (2 * q), a0 = 1 + alpha;
    Biquad b;
    b.b0_ = alpha / a0;
    b.b1_ = 0;
    b.b2_ = -alpha / a0;
    b.a1_ = -2 * k.c / a0;
    b.a2_ = (1 - alpha) / a0;
    return b;
}

float Biquad::process(float x) {
    // Transposed direct form II: one pair of state values, well behaved at low cut-offs.
    const double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return float(y);
}

double midiToFreq(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

std::vector<float> renderNote(Voice voice, double freq, double gate, double velocity, Rng& rng) {
    gate = clampGate(gate);
    velocity = std::clamp(velocity, 0.0, 1.0);
    switch (voice) {
    case Voice::Piano: return piano(freq, gate, velocity, rng);
    case Voice::Bell: return bell(freq, gate, velocity, rng);
    case Voice::Mallet: return mallet(freq, gate, velocity, rng);
    case Voice::Pluck: return pluck(freq, gate, velocity, rng);
    case Voice::Pad:
        return sawEnsemble(freq, gate, {0.6, 1.5, 0.8, 1.2}, std::min(freq * 3.5, 2200.0), 0.0015, rng);
    case Voice::Strings:
        return sawEnsemble(freq, gate, {0.09, 0.6, 0.85, 0.3}, std::min(freq * 5.0, 4200.0), 0.004, rng);
    case Voice::Bass: return bass(freq, gate, velocity, rng);
    case Voice::Flute: return flute(freq, gate, velocity, rng);
    }
    throw std::logic_error("renderNote: unknown voice");
}

std::vector<float> renderDrum(Drum drum, double velocity, Rng& rng) {
    const double v = std::clamp(velocity, 0.0, 1.0);
    std::vector<float> s;
    switch (drum) {
    case Drum::Kick:
        s.assign(int(0.45 * kRate), 0.0f);
        sweep(s, 150, 48, 28, 7.5, 1.0);
        noise(s, Biquad::lowpass(3000), 0.0005, 300, 0.25, rng);  // the beater
        break;
    case Drum::Snare:
        s.assign(int(0.3 * kRate), 0.0f);
        sweep(s, 260, 185, 40, 28, 0.45);
        noise(s, Biquad::bandpass(2200, 0.7), 0.0008, 19, 0.9, rng);
        break;
    case Drum::Hat:
        s.assign(int(0.09 * kRate), 0.0f);
        noise(s, Biquad::highpass(7500), 0.0005, 55, 0.7, rng);
        break;
    case Drum::OpenHat:
        s.assign(int(0.4 * kRate), 0.0f);
        noise(s, Biquad::highpass(7000), 0.001, 9, 0.5, rng);
        break;
    case Drum::Shaker:
        s.assign(int(0.12 * kRate), 0.0f);
        noise(s, Biquad::bandpass(6000, 1.0), 0.012, 38, 0.9, rng);
        break;
    case Drum::Taiko:
        s.assign(int(0.9 * kRate), 0.0f);
        sweep(s, 120, 68, 14, 4.5, 1.0);
        noise(s, Biquad::lowpass(500), 0.001, 30, 0.6, rng);
        break;
    case Drum::Rim:
        s.assign(int(0.08 * kRate), 0.0f);
        sweep(s, 1900, 1700, 60, 70, 0.6);
        noise(s, Biquad::bandpass(3500, 2.0), 0.0003, 120, 0.8, rng);
        break;
    }
    fadeTail(s, 0.01);
    for (auto& x : s) x = float(x * v);
    return s;
}

}  // namespace content::audio
