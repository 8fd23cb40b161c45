/*
 * Turns the loop text notation into numbers: pitch names into MIDI note numbers, sequence text
 * into symbol and length steps, chord symbols into a root, an interval list and a bass pitch
 * class, and chords into concrete MIDI notes within a range. One letter reader serves both pitches
 * and chords, and pitchClass folds any semitone count, negatives included, into 0..11. Malformed
 * tokens throw std::invalid_argument.
 */
#include "audio/Notation.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <stdexcept>

namespace content::audio {

namespace {

// Reads a note letter and its accidentals from the front of `text`: semitones above the
// octave's C (B# is 12, Cb is -1) and how many characters were used; false when `text`
// does not start with a note letter.
bool readLetter(const std::string& text, int& semitones, size_t& used) {
    // Indexed by the letter minus 'A', and only uppercase letters pass the check, so "a4" is
    // rejected.
    static const int kNatural[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') return false;
    semitones = kNatural[text[0] - 'A'];
    used = 1;
    // Any run of accidentals is read, so "F##" gives 7; a 'b' straight after the letter is always
    // taken as a flat.
    while (used < text.size() && (text[used] == '#' || text[used] == 'b')) {
        semitones += text[used] == '#' ? 1 : -1;
        ++used;
    }
    return true;
}

// C++ % keeps the dividend's sign, so -1 % 12 is -1; adding 12 and taking % again gives 11.
int pitchClass(int semitones) { return (semitones % 12 + 12) % 12; }

}  // namespace

int parsePitch(const std::string& name) {
    int semitones = 0;
    size_t used = 0;
    // Exactly one octave digit must follow the accidentals, so "C" and "C10" both fail.
    if (!readLetter(name, semitones, used) || used + 1 != name.size() || name[used] < '0' || name[used] > '8')
        throw std::invalid_argument("bad pitch \"" + name + "\"");
    // "A4": 9 + 12 * 5 = 69; "Bb3": 10 + 12 * 4 = 58.
    return semitones + 12 * (name[used] - '0' + 1);
}

std::vector<Step> parseSteps(const std::string& text, double defaultBeats) {
    std::vector<Step> steps;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        // A bar line is skipped only as its own token; one glued to a note stays part of that
        // note's symbol.
        if (token == "|") continue;
        const auto colon = token.find(':');
        Step step{token.substr(0, colon), defaultBeats};
        if (colon != std::string::npos) {
            const std::string length = token.substr(colon + 1);
            size_t end = 0;
            // stod throws on text with no number, such as "x"; setting end to 0 makes that the
            // same error as trailing junk like "1.5x".
            try {
                step.beats = std::stod(length, &end);
            } catch (const std::exception&) {
                end = 0;
            }
            if (end != length.size() || step.beats <= 0)
                throw std::invalid_argument("bad length in \"" + token + "\"");
        }
        // A token such as ":2" leaves the symbol empty.
        if (step.symbol.empty()) throw std::invalid_argument("empty symbol in \"" + token + "\"");
        steps.push_back(step);
    }
    return steps;
}

Chord parseChord(const std::string& symbol) {
    // Intervals above 11, such as the ninths' 14, are reduced mod 12 when chordTones places them.
    static const std::map<std::string, std::vector<int>> kQualities = {
        {"", {0, 4, 7}},           {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},     {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},     {"m9", {0, 3, 7, 10, 14}}, {"maj9", {0, 4, 7, 11, 14}}, {"9", {0, 4, 7, 10, 14}},
        {"add9", {0, 4, 7, 14}},   {"madd9", {0, 3, 7, 14}}, {"6", {0, 4, 7, 9}},      {"m6", {0, 3, 7, 9}},
        {"sus2", {0, 2, 7}},       {"sus4", {0, 5, 7}},      {"7sus4", {0, 5, 7, 10}}, {"dim", {0, 3, 6}},
        {"m7b5", {0, 3, 6, 10}},   {"aug", {0, 4, 8}},
    };
    const auto slash = symbol.find('/');
    const std::string head = symbol.substr(0, slash);
    int root = 0;
    size_t used = 0;
    if (!readLetter(head, root, used)) throw std::invalid_argument("bad chord \"" + symbol + "\"");
    root = pitchClass(root);
    // The text after the letter and accidentals must match a quality exactly: "Cmaj7" leaves
    // "maj7", a bare "C" leaves "" for the major triad.
    const auto quality = kQualities.find(head.substr(used));
    if (quality == kQualities.end()) throw std::invalid_argument("unknown chord quality in \"" + symbol + "\"");
    // The bass defaults to the root; a slash part overrides it below.
    Chord chord{root, quality->second, root};
    if (slash != std::string::npos) {
        const std::string bass = symbol.substr(slash + 1);
        size_t bassUsed = 0;
        // The bass must be a bare letter with accidentals, with no octave or trailing text.
        if (!readLetter(bass, chord.bass, bassUsed) || bassUsed != bass.size())
            throw std::invalid_argument("bad bass in \"" + symbol + "\"");
        chord.bass = pitchClass(chord.bass);
    }
    return chord;
}

std::vector<int> chordTones(const Chord& chord, int low, int high) {
    std::vector<int> tones;
    for (int note = low; note <= high; ++note) {
        // Both sides are compared mod 12, so for Cm9 from 60 the note 62 matches the interval 14;
        // the break adds each note at most once, and notes come out ascending because they are
        // visited in order.
        const int above = pitchClass(note - chord.root);
        for (int interval : chord.intervals)
            if (interval % 12 == above) {
                tones.push_back(note);
                break;
            }
    }
    return tones;
}

// Pitch class 7 from 60: pitchClass(-53) is 7, so the result is 67.
int noteAtOrAbove(int pc, int low) { return low + pitchClass(pc - low); }

}  // namespace content::audio
