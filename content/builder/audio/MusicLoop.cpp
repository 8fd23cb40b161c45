/*
 * Builds one seamless stereo music loop by summing rendered notes and drum hits into three
 * loop-length buffers: a dry mix, a room send and an echo send. Parts are laid in by `melody`,
 * `pad`, `arpeggio`, `strum`, `bass` and `drum`, each calling `playNote` or `add`, which wraps
 * anything that runs past the loop's end back onto its start. `chords` must come before any part
 * that follows the harmony. `room` and `echo` only store settings that `mix` reads. `mix` runs the
 * sends through the effects, adds the dry mix and scales the result to a loudness target.
 */
#include "audio/MusicLoop.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "audio/DelayEffects.h"

namespace content::audio {

namespace {

// Beat sums are doubles, so three steps of a third of a beat add up to just under 1 rather than
// exactly 1; comparisons allow this slack.
constexpr double kBeatTolerance = 1e-6;

void requireLength(double beats, double loopBeats, const char* what) {
    if (std::abs(beats - loopBeats) > kBeatTolerance)
        throw std::invalid_argument(std::string(what) + " lasts " + std::to_string(beats) + " beats, the loop " +
                                    std::to_string(loopBeats));
}

}  // namespace

MusicLoop::MusicLoop(double bpm, int beatsPerBar, int bars, uint64_t seed)
    : bpm_(bpm), beatsPerBar_(beatsPerBar), bars_(bars), rng_(seed) {
    // The loop's length in samples, rounded once; each buffer and every wrap in `add` use this
    // same count.
    frames_ = int(std::lround(secondsOf(loopBeats()) * kRate));
    for (auto* b : {&dry_, &roomSend_, &echoSend_}) {
        b->left.assign(frames_, 0.0f);
        b->right.assign(frames_, 0.0f);
    }
}

// Stored only; `mix` builds its `Reverb` from these, so `room` and `echo` may be called at any
// point before `mix`.
void MusicLoop::room(double size, double damping) {
    roomSize_ = size;
    roomDamping_ = damping;
}

void MusicLoop::echo(double beats, double feedback) {
    echoBeats_ = beats;
    echoFeedback_ = feedback;
}

int MusicLoop::frameAt(double beat) const { return int(std::lround(secondsOf(beat) * kRate)); }

// Players lean a little on the first beat of a bar and less on the other beats.
double MusicLoop::accent(double beat) const {
    // With 4 beats a bar, beat 4 gives inBar 0 (+0.1), beat 5 gives 1 (+0.04), and beat 5.5 falls
    // off the beat (-0.03).
    const double inBar = std::fmod(beat, beatsPerBar_);
    if (inBar < kBeatTolerance) return 0.1;
    if (std::abs(inBar - std::round(inBar)) < kBeatTolerance) return 0.04;
    return -0.03;
}

void MusicLoop::requireChords() const {
    if (chords_.empty()) throw std::logic_error("MusicLoop: a part follows the chords, but none were given");
}

// Replaces any earlier progression; each chord starts where the previous one ended, and the whole
// progression must fill the loop exactly.
void MusicLoop::chords(const std::string& progression) {
    chords_.clear();
    double at = 0;
    for (const auto& step : parseSteps(progression, beatsPerBar_)) {
        chords_.push_back({at, step.beats, parseChord(step.symbol)});
        at += step.beats;
    }
    requireLength(at, loopBeats(), "the chord progression");
}

void MusicLoop::add(const std::vector<float>& samples, int start, double gain, double pan, double reverb,
                    double echo) {
    // Constant-power panning: a part keeps its loudness wherever it stands.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1) * std::numbers::pi / 4;
    // Pan -1 gives angle 0 (all left); pan 0 gives π/4, so both sides get gain × 0.707.
    const float l = float(gain * std::cos(angle)), r = float(gain * std::sin(angle));
    // Jitter can move a start before frame 0 or past the end; with 1000 frames, a start of -5
    // lands at 995.
    int at = ((start % frames_) + frames_) % frames_;
    for (float s : samples) {
        dry_.left[at] += s * l;
        dry_.right[at] += s * r;
        // The sends are copies of the dry signal at the same pan, scaled by the part's reverb and
        // echo amounts.
        if (reverb > 0) {
            roomSend_.left[at] += float(s * l * reverb);
            roomSend_.right[at] += float(s * r * reverb);
        }
        if (echo > 0) {
            echoSend_.left[at] += float(s * l * echo);
            echoSend_.right[at] += float(s * r * echo);
        }
        if (++at == frames_) at = 0;
    }
}

void MusicLoop::playNote(const PartStyle& style, double beat, double beats, int midi, double velocity,
                        double delaySeconds) {
    const double jitter = style.jitterMs / 1000 * rng_.bipolar();
    const double v = std::clamp(velocity + accent(beat) + 0.06 * rng_.bipolar(), 0.05, 1.0);
    const double freq = midiToFreq(midi + 12 * style.octave);
    const auto samples = renderNote(style.voice, freq, secondsOf(beats) * style.legato, v, rng_);
    // Position on the grid, plus a random drift of up to `jitterMs` scaled by `rng_.bipolar()`,
    // plus any fixed delay, all rounded to samples.
    const int start = frameAt(beat) + int(std::lround((jitter + delaySeconds) * kRate));
    // Louder notes are louder, but gently: the velocity mostly shapes the tone.
    add(samples, start, style.gain * (0.55 + 0.45 * v), style.pan, style.reverb, style.echo);
}

void MusicLoop::melody(const PartStyle& style, const std::string& notes) {
    double at = 0;
    for (const auto& step : parseSteps(notes, 1)) {
        // "r" is a rest: time moves on but nothing sounds.
        if (step.symbol != "r") playNote(style, at, step.beats, parsePitch(step.symbol), style.velocity);
        at += step.beats;
    }
    requireLength(at, loopBeats(), "a melody");
}

void MusicLoop::pad(const PartStyle& style, int low) {
    requireChords();
    for (const auto& span : chords_) {
        // Every chord tone within the octave starting at `low` sounds for the whole span.
        const auto tones = chordTones(span.chord, low, low + 11);
        for (int note : tones) playNote(style, span.start, span.beats, note, style.velocity);
    }
}

void MusicLoop::arpeggio(const PartStyle& style, int low, double stepBeats, const std::string& pattern) {
    requireChords();
    const auto steps = parseSteps(pattern, stepBeats);
    if (steps.empty()) throw std::invalid_argument("an empty arpeggio pattern");
    for (const auto& span : chords_) {
        const auto tones = chordTones(span.chord, low, low + 24);
        size_t k = 0;
        // `k` restarts at 0 for each chord, so every chord begins the pattern from its first step;
        // a step that crosses the chord's end is cut short by the `min` below.
        for (double at = 0; at < span.beats - kBeatTolerance; at += steps[k].beats, k = (k + 1) % steps.size()) {
            const auto& step = steps[k];
            if (step.symbol == ".") continue;
            const int index = std::stoi(step.symbol);
            // A digit past the available tones plays the highest one; with 4 tones, "5" plays
            // `tones[3]`.
            const int note = tones[std::clamp<size_t>(index, 0, tones.size() - 1)];
            playNote(style, span.start + at, std::min(step.beats, span.beats - at), note, style.velocity);
        }
    }
}

void MusicLoop::strum(const PartStyle& style, int low, const std::string& rhythm) {
    requireChords();
    const auto steps = parseSteps(rhythm, 1);
    if (steps.empty()) throw std::invalid_argument("an empty strum rhythm");
    for (const auto& span : chords_) {
        const auto tones = chordTones(span.chord, low, low + 11);
        size_t k = 0;
        for (double at = 0; at < span.beats - kBeatTolerance; at += steps[k].beats, k = (k + 1) % steps.size()) {
            const auto& step = steps[k];
            if (step.symbol == "r") continue;
            // "X" is an accented strum, 0.15 louder than any other symbol.
            const double v = style.velocity + (step.symbol == "X" ? 0.15 : 0);
            // A strum is not a block: the strings sound one after another, low to high.
            for (size_t n = 0; n < tones.size(); ++n)
                playNote(style, span.start + at, std::min(step.beats, span.beats - at), tones[n], v - 0.04 * n,
                         0.012 * n);
        }
    }
}

void MusicLoop::bass(const PartStyle& style, int low, const std::string& pattern) {
    requireChords();
    const auto steps = parseSteps(pattern, 1);
    if (steps.empty()) throw std::invalid_argument("an empty bass pattern");
    for (const auto& span : chords_) {
        const Chord& c = span.chord;
        // Degrees other than "1" and "8" are placed above the bass note; "3" falls back to the
        // root and "7" to the octave when the chord has too few intervals.
        const int bassNote = noteAtOrAbove(c.bass, low);
        auto above = [&](int interval) { return noteAtOrAbove((c.root + interval) % 12, bassNote + 1); };
        size_t k = 0;
        for (double at = 0; at < span.beats - kBeatTolerance; at += steps[k].beats, k = (k + 1) % steps.size()) {
            const auto& step = steps[k];
            int note;
            if (step.symbol == "r") continue;
            else if (step.symbol == "1") note = bassNote;
            else if (step.symbol == "8") note = bassNote + 12;
            else if (step.symbol == "5") note = above(7);
            else if (step.symbol == "3") note = above(c.intervals.size() > 1 ? c.intervals[1] : 0);
            else if (step.symbol == "7") note = above(c.intervals.size() > 3 ? c.intervals[3] : 12);
            else throw std::invalid_argument("bad bass degree \"" + step.symbol + "\"");
            playNote(style, span.start + at, std::min(step.beats, span.beats - at), note, style.velocity);
        }
    }
}

void MusicLoop::drum(Drum drum, const DrumStyle& style, const std::string& grid) {
    std::string cells;
    for (char ch : grid)
        if (ch == 'x' || ch == 'o' || ch == '.') cells += ch;
        else if (ch != '|' && ch != ' ') throw std::invalid_argument(std::string("bad drum cell '") + ch + "'");
    if (cells.empty()) throw std::invalid_argument("an empty drum grid");
    // The grid repeats over every sixteenth of the loop; over 16 beats (64 sixteenths), a 16-cell
    // grid plays four times.
    const int sixteenths = int(std::lround(loopBeats() * 4));
    for (int i = 0; i < sixteenths; ++i) {
        // Bar lines and spaces were dropped above, so they only lay the grid out for reading.
        const char cell = cells[i % cells.size()];
        if (cell == '.') continue;
        const double beat = i / 4.0;
        const double v = (cell == 'x' ? 0.9 : 0.5) + 0.05 * rng_.bipolar();
        const auto samples = renderDrum(drum, v, rng_);
        // Drummers drift less than the other players.
        const int start = frameAt(beat) + int(std::lround(0.002 * rng_.bipolar() * kRate));
        // Drums feed the room but never the echo.
        add(samples, start, style.gain, style.pan, style.reverb, 0);
    }
}

std::vector<float> MusicLoop::mix(double targetRms, double ceiling) const {
    Reverb reverb(roomSize_, roomDamping_);
    Echo echo(frameAt(echoBeats_), echoFeedback_);
    std::vector<float> out(size_t(frames_) * 2);
    // The first pass only fills the room and the echo with the loop's end, which the second
    // pass then carries over its start.
    for (int pass = 0; pass < 2; ++pass) {
        // On the first pass nothing is written out; it only fills the delay lines, so the second
        // pass starts with the loop end's tail already sounding.
        for (int i = 0; i < frames_; ++i) {
            float el, er, rl, rr;
            echo.process(echoSend_.left[i], echoSend_.right[i], el, er);
            // 40% of the echo's output also goes into the room.
            reverb.process(roomSend_.left[i] + 0.4f * el, roomSend_.right[i] + 0.4f * er, rl, rr);
            if (pass == 1) {
                out[2 * i] = dry_.left[i] + el + rl;
                out[2 * i + 1] = dry_.right[i] + er + rr;
            }
        }
    }
    double peak = 0, energy = 0;
    for (float s : out) {
        peak = std::max(peak, double(std::abs(s)));
        energy += double(s) * s;
    }
    const double rms = std::sqrt(energy / out.size());
    // A silent loop is returned as it is, which keeps the gain below from dividing by zero.
    if (peak <= 0) return out;
    // The smaller of the two gains wins: with target 0.2 and rms 0.1, and ceiling 0.9 and peak
    // 0.6, the gain is min(2, 1.5) = 1.5.
    const double gain = std::min(targetRms / rms, ceiling / peak);
    for (auto& s : out) s = float(s * gain);
    return out;
}

}  // namespace content::audio
