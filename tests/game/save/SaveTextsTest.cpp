// The texts of a saved game as plain rules: the stage save text and its option record byte for
// byte, the puzzle archive and the puzzle ids, and what is read back from damaged texts.
#include <gtest/gtest.h>

#include <climits>

#include "save/SaveTexts.h"

namespace {

using namespace save_texts;

// The stage text is three lines: the date, the time and the map's record joined by ","; then the
// seven stage values, each followed by ","; then the option record as given, with no line end
// after it.
TEST(SaveTexts, StageTextIsThreeLinesEndingInTheOptionRecord) {
    // As at the title: no scene (-1), empty names and zeros, written "-1,,0,,,0,0,".
    const StageValues fresh{-1, "", 0, "", "", 0, 0};
    // Every value, the last one too, is followed by the separator, so seven values give
    // "3,0,1,2,1,2,1,".
    const std::string defaults = optionRecord({3, 0, 1, 2, 1, 2, 1}, ",");
    EXPECT_EQ(stageText("2026-01-02", "03:04:05", "5,0,0,0", fresh, defaults, ",", "\n"),
              "2026-01-02,03:04:05,5,0,0,0\n-1,,0,,,0,0,\n3,0,1,2,1,2,1,");
    // With an empty option record, the text ends on the line end after the values.
    const StageValues playing{1, "comic", 4, "c05", "e_same", 12, 99999};
    EXPECT_EQ(stageText("2026-12-31", "23:59:59", "1,2,3,4", playing, "", ",", "\n"),
              "2026-12-31,23:59:59,1,2,3,4\n1,comic,4,c05,e_same,12,99999,\n");
    EXPECT_EQ(optionRecord({}, ","), "");
    EXPECT_EQ(optionRecord({-2, 10}, ","), "-2,10,");
}

TEST(SaveTexts, StageTextReadsBackWhatWasWritten) {
    const StageValues values{2, "comic", 4, "c05", "e_kuroki", 7, 1234};
    // The option record comes back as the whole third line, exactly as it was written.
    const auto read = readStage(stageText("d", "t", "1,2,3,4", values, "3,0,1,", ",", "\n"), ",", "\n");
    EXPECT_EQ(read.values.stageIndex, 2);
    EXPECT_EQ(read.values.lastFileId, "comic");
    EXPECT_EQ(read.values.lastCount, 4);
    EXPECT_EQ(read.values.lastImage, "c05");
    EXPECT_EQ(read.values.eventFileId, "e_kuroki");
    EXPECT_EQ(read.values.eventCount, 7);
    EXPECT_EQ(read.values.points, 1234);
    EXPECT_EQ(read.options, "3,0,1,");
}

// Files changed by hand or cut short: what is missing reads 0 or empty, the option line is
// none only where the text has no third line.
TEST(SaveTexts, DamagedStageTextsReadWhatTheyHold) {
    // "x" reads 0; "-4z" reads its leading -4; "+12" reads 12. 99999999999 clamps to INT_MAX and
    // INT_MIN. Lines ended by "\r\n" read as if ended by "\n", so the third line is "rest" alone.
    const struct {
        const char* text;
        int stageIndex;
        const char* eventFileId;
        int eventCount;
        int points;
        std::optional<std::string> options;
    } rows[] = {
        {"only one line", 0, "", 0, 0, std::nullopt},
        {"d\n1,a,2,b,comic", 1, "comic", 0, 0, std::nullopt},
        {"d\n1,a,2,b,comic,3,120000,\n", 1, "comic", 3, 120000, ""},
        {"d\nx,a,y,b,f,-4z,+12\n7,", 0, "f", -4, 12, "7,"},
        {"d\n99999999999,a,2,b,f,1,-99999999999,\n", INT_MAX, "f", 1, INT_MIN, ""},
        {"d\r\n1,a,2,b,f,3,4,\r\nrest", 1, "f", 3, 4, "rest"},
    };
    for (const auto& r : rows) {
        const auto read = readStage(r.text, ",", "\n");
        EXPECT_EQ(read.values.stageIndex, r.stageIndex) << r.text;
        EXPECT_EQ(read.values.eventFileId, r.eventFileId) << r.text;
        EXPECT_EQ(read.values.eventCount, r.eventCount) << r.text;
        EXPECT_EQ(read.values.points, r.points) << r.text;
        EXPECT_EQ(read.options, r.options) << r.text;
    }
}

// With a count of 7, missing parts read as null and empty parts read 0.
TEST(SaveTexts, OptionRecordPartsAreCountedWithTheEmptyLastOne) {
    using Values = std::vector<std::optional<int>>;
    const struct {
        const char* record;
        Values values;
    } rows[] = {
        {"3,0,1,2,1,2,1,", {3, 0, 1, 2, 1, 2, 1}},
        // Five values: the empty part after the last "," is the sixth, the seventh is missing.
        {"3,0,1,2,1,", {3, 0, 1, 2, 1, 0, std::nullopt}},
        {"", {0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
        {"9,x,-1,2,1,2,1,5,6", {9, 0, -1, 2, 1, 2, 1}},
    };
    // "9,x,-1,2,1,2,1,5,6" has nine parts: the first seven are kept, and "x" reads 0.
    for (const auto& r : rows) EXPECT_EQ(readOptionRecord(r.record, 7, ","), r.values) << r.record;
}

// Each of the nine slots is followed by "[pazzle]", so an empty slot is the separator alone.
TEST(SaveTexts, ArchiveHoldsNineTerminatedSlots) {
    const std::vector<std::string> empty(9);
    EXPECT_EQ(archive(empty, "[pazzle]"),
              "[pazzle][pazzle][pazzle][pazzle][pazzle][pazzle][pazzle][pazzle][pazzle]");
    std::vector<std::string> slots(9);
    // A slot may hold line ends; only the separator splits the text.
    slots[0] = "p0\nx";
    slots[8] = "p8";
    const std::string text = archive(slots, "[pazzle]");
    EXPECT_EQ(text, "p0\nx[pazzle][pazzle][pazzle][pazzle][pazzle][pazzle][pazzle][pazzle]p8[pazzle]");
    // Every slot is read back, none of them null.
    std::vector<std::optional<std::string>> back(slots.begin(), slots.end());
    EXPECT_EQ(readArchive(text, 9, "[pazzle]"), back);
}

TEST(SaveTexts, ArchivePartsThatAreMissingOrNullCarryNothing) {
    using Slots = std::vector<std::optional<std::string>>;
    // Only a part that is exactly "null" reads as null: "NULL" and " null" are kept as text. Text
    // after the ninth separator is dropped.
    const auto none = std::nullopt;
    const struct {
        const char* text;
        Slots slots;
    } rows[] = {
        // A missing archive reads as the empty text: one empty part, for slot 0 alone.
        {"", {"", none, none, none, none, none, none, none, none}},
        {"a[pazzle]null[pazzle]c", {"a", none, "c", none, none, none, none, none, none}},
        {"a[pazzle]b[pazzle]c[pazzle]d[pazzle]e[pazzle]f[pazzle]g[pazzle]h[pazzle]i[pazzle]after",
         {"a", "b", "c", "d", "e", "f", "g", "h", "i"}},
        {"[pazzle]NULL[pazzle] null", {"", "NULL", " null", none, none, none, none, none, none}},
    };
    for (const auto& r : rows) EXPECT_EQ(readArchive(r.text, 9, "[pazzle]"), r.slots) << r.text;
}

// The id is built from the third, fourth and fifth fields of the first line, as
// "[file_count_image]". A missing name reads "null" and a missing or non-numeric count reads 0, as
// "x7" does. A field that is there but empty stays empty, so "d,t,,," gives "[_0_]".
TEST(SaveTexts, PuzzleIdsComeFromTheFirstLineOfThePuzzleText) {
    const struct {
        const char* text;
        const char* id;
    } rows[] = {
        {"", "[null_0_null]"},
        {"2026-12-12,10:00:00,comic,4,c05,\n3,8,6,\n", "[comic_4_c05]"},
        {"2026-12-12,10:00:00,comic", "[comic_0_null]"},
        {"d,t,same,x7,s02,extra", "[same_0_s02]"},
        {"d,t,,,\nrest", "[_0_]"},
    };
    for (const auto& r : rows) EXPECT_EQ(puzzleIdOf(r.text, ",", "\n"), r.id) << r.text;
    // Given the parts directly, "null" as a name gives the same id as an empty puzzle text.
    EXPECT_EQ(puzzleId("comic", 4, "c05"), "[comic_4_c05]");
    EXPECT_EQ(puzzleId("null", 0, "null"), "[null_0_null]");
}

}  // namespace
