// Splitting, trimming and the integer parse that every reader of texts shares.
#include <gtest/gtest.h>

#include <climits>

#include "shell/TextParse.h"

namespace {

using textparse::parseInt;
using textparse::split;
using textparse::trim;

// Each separator ends one part and begins the next, so n separators give n + 1 parts: "a::b" has
// an empty middle part, and even the empty text gives one empty part, not none.
TEST(TextParse, SplitKeepsEmptyParts) {
    struct Case {
        std::string text;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a:b", {"a", "b"}},
        {"a:", {"a", ""}},
        {":a", {"", "a"}},
        {"a::b", {"a", "", "b"}},
        {":", {"", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(split(c.text, ':'), c.parts) << '"' << c.text << '"';
}

// Blanks go from both ends only, so the space inside "a b" stays.
TEST(TextParse, TrimRemovesOnlyTheAsciiBlanks) {
    EXPECT_EQ(trim(" \t\r\n\v\fa b\r\n "), "a b");
    EXPECT_EQ(trim("   "), "");
    EXPECT_EQ(trim(""), "");
    // An ideographic space (U+3000) and a no-break space are text, not blanks.
    EXPECT_EQ(trim("\u3000あ\u3000"), "\u3000あ\u3000");
    EXPECT_EQ(trim("\u00a0x"), "\u00a0x");
}

// Blanks before the sign are skipped but not after it ("- 3" is 0), "0x" reads hex, reading stops
// at the first non-digit, and out-of-range values clamp to INT_MAX or INT_MIN.
TEST(TextParse, IntegerParseReadsTheLeadingNumber) {
    struct Case {
        std::string text;
        int value;
    };
    const Case cases[] = {
        {"6", 6},          {"  42", 42},      {"\t\n7", 7},     {"-3", -3},        {"+5", 5},
        {"12abc", 12},     {"0x1F", 31},      {"0X10", 16},     {"-0x10", -16},    {" 0xffz", 255},
        {"0x", 0},         {"0xg", 0},        {"", 0},          {"abc", 0},        {"-", 0},
        {"- 3", 0},        {"3.9", 3},        {"007", 7},       {"2147483647", INT_MAX},
        {"99999999999", INT_MAX},             {"-99999999999", INT_MIN},           {"１２", 0},
    };
    // The input is quoted so that an empty or blank case can be told apart in the failure message.
    for (const auto& c : cases) EXPECT_EQ(parseInt(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
