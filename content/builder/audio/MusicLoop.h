#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "audio/Notation.h"
#include "audio/Synth.h"

// A piece of background music that the game plays round and round.
namespace content::audio {

// How a tuned part sounds in the mix.
struct PartStyle {
    Voice voice = Voice::Piano;
    double gain = 0.5;
    double pan = 0;          // -1 left .. 1 right
    double reverb = 0.25;    // share sent to the room
    double echo = 0;         // share sent to the echo
    double legato = 0.95;    // held share of each note's length; above 1 the notes ring on
    double velocity = 0.75;  // 0..1, before accents and humanising
    int octave = 0;          // shifts every note of the part by whole octaves
    double jitterMs = 8;     // largest timing deviation either way, so the parts breathe
};

struct DrumStyle {
    double gain = 0.5;
    double pan = 0;
    double reverb = 0.1;
};

// A loop of whole bars at one tempo: a chord progression, the parts played over it, a room
// and an echo. Every note is written into a buffer exactly one loop long and wraps past its
// end, so notes still ringing at the end sound under the first bar; the room and the echo run
// over the loop twice and keep the second pass. The loop therefore joins itself without a seam.
class MusicLoop {
public:
    MusicLoop(double bpm, int beatsPerBar, int bars, uint64_t seed);

    void room(double size, double damping);
    void echo(double beats, double feedback);

    // The harmony: chord symbols, one bar each unless a length is given ("Dm7:2"). It must
    // fill the loop exactly. The parts below that follow the chords need it first.
    void chords(const std::string& progression);

    // Notes with their lengths ("A4:1.5"; "r:1" rests). They must fill the loop exactly.
    void melody(const PartStyle& style, const std::string& notes);
    // Each chord held for its length, its notes in the octave from `low` up.
    void pad(const PartStyle& style, int low);
    // The chord's notes from `low` up two octaves, picked by index ("0 2 1 3", "." rests)
    // every `stepBeats`; the pattern starts again at each chord.
    void arpeggio(const PartStyle& style, int low, double stepBeats, const std::string& pattern);
    // The chord (its notes in the octave from `low`) struck in a rhythm: "x:1 r:.5 X:.5",
    // "X" accented; the rhythm starts again at each chord.
    void strum(const PartStyle& style, int low, const std::string& rhythm);
    // A line by degrees of each chord, starting again at each chord: "1" its bass note in the
    // octave from `low`, "5" the root's fifth above that, "8" the octave, "3" and "7" the
    // chord's third and seventh above the bass note, "r" a rest.
    void bass(const PartStyle& style, int low, const std::string& pattern);
    // A drum on a grid of sixteenths, repeated through the loop: "x" a hit, "o" a soft one,
    // "." nothing; "|" and spaces are only for the eye.
    void drum(Drum drum, const DrumStyle& style, const std::string& grid);

    // The finished loop: interleaved stereo at kRate, exactly one loop long, scaled to
    // `targetRms` unless that would lift the peak above `ceiling`.
    std::vector<float> mix(double targetRms, double ceiling) const;

    int frames() const { return frames_; }

private:
    struct ChordSpan {
        double start, beats;
        Chord chord;
    };
    struct Buffer {
        std::vector<float> left, right;
    };

    double loopBeats() const { return double(beatsPerBar_) * bars_; }
    int frameAt(double beat) const;
    double secondsOf(double beats) const { return beats * 60.0 / bpm_; }
    double accent(double beat) const;
    void requireChords() const;
    // Renders a note and adds it, wrapping, at `beat` (plus the style's humanising).
    void playNote(const PartStyle& style, double beat, double beats, int midi, double velocity,
                  double delaySeconds = 0);
    void add(const std::vector<float>& samples, int start, double gain, double pan, double reverb, double echo);

    double bpm_;
    int beatsPerBar_, bars_, frames_;
    Rng rng_;
    double roomSize_ = 0.6, roomDamping_ = 0.4;
    double echoBeats_ = 0.75, echoFeedback_ = 0.3;
    std::vector<ChordSpan> chords_;
    Buffer dry_, roomSend_, echoSend_;
};

}  // namespace content::audio
