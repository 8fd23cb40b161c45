// The map's save text as plain rules: the text written byte for byte, the key counts, and
// what is read back from a text, damaged ones included.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "map/MapSaveText.h"

namespace {

TEST(MapSaveText, WritesThePositionThenALineOfLevelsPerFile) {
    EXPECT_EQ(map_save::write(800, {{2, 2, 1}, {0, 0}}, ",", "\n"), "800\n2,2,1\n0,0\n");
    // A file of one event has no separator; a file of none an empty line.
    EXPECT_EQ(map_save::write(0, {{3}, {}}, ",", "\n"), "0\n3\n\n");
    const struct {
        double position;
        const char* text;
    } positions[] = {{0, "0"}, {800, "800"}, {523.25, "523.25"}, {-12.5, "-12.5"},
                     {1.0 / 3, "0.333333333333333"}, {1e20, "1e+20"}};
    for (const auto& p : positions) EXPECT_EQ(map_save::formatPosition(p.position), p.text);
}

TEST(MapSaveText, CountsEventsPerLevel) {
    const struct {
        map_save::Levels levels;
        const char* counts;
    } rows[] = {
        {{{2, 2, 1}, {0, 0}}, "2,1,2,0"},
        {{{0, 0, 0}, {0, 0}}, "5,0,0,0"},
        {{{3}, {}}, "0,0,0,1"},
        // Only a damaged save holds these: above 3 counts as 3, below 0 counts nowhere.
        {{{5, 0}, {-1}}, "1,0,0,1"},
        {{{2000000000, 3}, {}}, "0,0,0,2"},
    };
    for (const auto& r : rows) EXPECT_EQ(map_save::keyCounts(r.levels, ","), r.counts);
}

TEST(MapSaveText, ReadsTheNumberTheFirstLineStartsWith) {
    const struct {
        const char* text;
        std::optional<double> position;
    } rows[] = {
        {"800\n2\n", 800},        {"523.25\n", 523.25}, {" \t12.5xyz\n", 12.5}, {"-3e2", -300},
        {"+7", 7},                {".5", 0.5},          {"5.", 5},              {"1e", 1},
        // No number: an empty or damaged file must not move the map to a position that is none.
        {"", std::nullopt},       {"\n0,0\n", std::nullopt}, {"abc", std::nullopt}, {"-.", std::nullopt},
        {"nan", std::nullopt},    {"inf", std::nullopt},     {"1e999", std::nullopt},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(map_save::readPosition(r.text, "\n"), r.position);
    }
}

TEST(MapSaveText, ReadsEachLevelOrSaysWhyThereIsNone) {
    const std::string text = "800\n2,2,1\n0,,3abc\n";
    const struct {
        size_t file, event;
        std::optional<int> level;
        const char* error;
    } rows[] = {
        {0, 0, 2, ""},
        {0, 2, 1, ""},
        {0, 3, std::nullopt, "Load Error . PKey[3] is notfound"},
        {1, 1, 0, ""},  // empty between two separators
        {1, 2, 3, ""},  // a number followed by other text
        // The line break after the last line leaves one empty piece: one empty value.
        {2, 0, 0, ""},
        {2, 1, std::nullopt, "Load Error . PKey[1] is notfound"},
        {3, 0, std::nullopt, "Load Error . keys[n] is notfound"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.file) + "." + std::to_string(r.event));
        auto read = map_save::readLevel(text, r.file, r.event, ",", "\n");
        EXPECT_EQ(read.level, r.level);
        EXPECT_EQ(read.error, r.error);
    }
    EXPECT_EQ(map_save::readLevel("", 0, 0, ",", "\n").error, "Load Error . keys[n] is notfound");
}

}  // namespace
