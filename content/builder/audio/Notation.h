#pragma once

#include <string>
#include <vector>

// The compact text in which the music loops are written down: notes such as "F#4:1.5"
// (a pitch and a length in beats), chords such as "Bbmaj7/D", and their sequences.
// Malformed text throws std::invalid_argument naming the offending token.
namespace content::audio {

// "C4" is MIDI 60; sharps "#", flats "b"; octaves 0 to 8.
int parsePitch(const std::string& name);

// One token of a sequence: its symbol and its length in beats.
struct Step {
    std::string symbol;
    double beats;
};

// Whitespace-separated tokens "symbol" or "symbol:beats"; a token without a length gets
// `defaultBeats`. A "|" token marks a bar line for the reader and is skipped.
std::vector<Step> parseSteps(const std::string& text, double defaultBeats);

// Pitch classes 0..11 (C = 0).
struct Chord {
    int root;
    std::vector<int> intervals;  // semitones above the root, ascending, the root's 0 first
    int bass;                    // the lowest note's pitch class: the root, or after a "/"
};

// Root, quality ("", m, 7, maj7, m7, m9, maj9, 9, add9, madd9, 6, m6, sus2, sus4, 7sus4,
// dim, m7b5, aug) and an optional "/bass".
Chord parseChord(const std::string& symbol);

// The chord's notes from `low` to `high` (MIDI, both included), ascending.
std::vector<int> chordTones(const Chord& chord, int low, int high);

// The lowest note at or above `low` whose pitch class is `pc`.
int noteAtOrAbove(int pc, int low);

}  // namespace content::audio
