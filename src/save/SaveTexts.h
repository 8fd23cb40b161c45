#pragma once

// The texts a saved game is made of, with no display object: the stage save text (the moment
// of the save with the map's key counts, the stage's values, the option record), the archive
// of the nine puzzle slots, and the id that tells which event a stored puzzle was cut from.
// Separators are passed in as the shell keeps them; a field or line separator is one character.

#include <optional>
#include <string>
#include <vector>

namespace save_texts {

// The stage's values as line 1 of the stage save text holds them, in this order.
struct StageValues {
    int stageIndex = 0;
    std::string lastFileId;
    int lastCount = 0;
    std::string lastImage;
    std::string eventFileId;
    int eventCount = 0;
    int points = 0;
};

// The option record: every value followed by `split`.
std::string optionRecord(const std::vector<int>& values, const std::string& split);

// Line 0: date, time and the key counts; line 1: the stage's values, each followed by `split`;
// line 2: the option record, with no line end after it.
std::string stageText(const std::string& date, const std::string& time, const std::string& keyCounts,
                      const StageValues& values, const std::string& optionRecord, const std::string& split,
                      const std::string& lineSplit);

// Line 1 read back: a missing line or field, or one that does not start with a number, reads
// as 0 or the empty text. `options` is line 2 whole, none when the text has no line 2.
struct StageRead {
    StageValues values;
    std::optional<std::string> options;
};
StageRead readStage(const std::string& text, const std::string& split, const std::string& lineSplit);

// The option record's values in order, each none where the record has no such part; the
// empty part after the last separator counts as a part.
std::vector<std::optional<int>> readOptionRecord(const std::string& record, size_t count, const std::string& split);

// Every slot's text followed by the terminator.
std::string archive(const std::vector<std::string>& slots, const std::string& terminator);
// Splits at a separator of any length; the text after the last one is a part too, so an
// archive of nine slots has ten parts. An empty separator splits nothing.
std::vector<std::string> splitAt(const std::string& text, const std::string& separator);
// The first `count` parts of an archive, each none where the archive has no such part or the
// part is the text "null"; the part after the last terminator is ignored.
std::vector<std::optional<std::string>> readArchive(const std::string& text, size_t count,
                                                    const std::string& terminator);

// "[" + file id + "_" + index + "_" + image + "]".
std::string puzzleId(const std::string& fileId, int count, const std::string& image);
// The id of a stored puzzle, from fields 2, 3 and 4 of its first line: a missing text field
// reads "null", a missing or non-numeric index 0.
std::string puzzleIdOf(const std::string& puzzleText, const std::string& split, const std::string& lineSplit);

}  // namespace save_texts
