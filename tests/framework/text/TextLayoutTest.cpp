/*
 * Checks UTF-8 decoding and line breaking. Each case is decoded, laid out with one fixed advance,
 * and compared as lines of code points, so the expectations read as strings rather than index
 * ranges.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw/text/TextLayout.h"

using namespace fw::text;

namespace {

// Lays out text where every character is 10 wide and returns the lines as strings of code
// points (ASCII only in the expectations, Japanese written as \u escapes).
std::vector<std::u32string> lines(const std::string& utf8, int64_t wrapWidth, int64_t indent = 0) {
    std::vector<uint32_t> chars;
    decodeUtf8(utf8, chars);
    // With every advance at 10, a width is ten times a count of characters, so a wrap of 30 holds
    // three characters.
    std::vector<int32_t> advances(chars.size(), 10);
    std::vector<TextLine> out;
    layoutLines(chars, advances, wrapWidth, indent, out);
    std::vector<std::u32string> result;
    for (const auto& l : out) {
        std::u32string s;
        // Only begin..end is copied, so a space hanging past the wrap is left out of the line, as
        // the width check below expects.
        for (size_t i = l.begin; i < l.end; ++i) s += char32_t(chars[i]);
        EXPECT_EQ(l.width, int64_t(s.size()) * 10) << "width of a line without its trailing spaces";
        result.push_back(s);
    }
    return result;
}

}  // namespace

TEST(TextLayout, DecodesUtf8AndReplacesMalformedBytes) {
    struct Case {
        std::string in;
        std::vector<uint32_t> out;
    };
    // A malformed sequence gives one U+FFFD per byte it spans in these cases: the three-byte
    // surrogate gives three, and the sequence cut short after two bytes gives two.
    const std::vector<Case> cases = {
        {"ab", {'a', 'b'}},
        {"\xE3\x81\x82", {0x3042}},                 // あ
        {"\xF0\x9F\x98\x80", {0x1F600}},            // four bytes
        {"\xE3\x81", {0xFFFD, 0xFFFD}},             // cut short
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},             // overlong
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}}, // a surrogate
        {"a\xFFz", {'a', 0xFFFD, 'z'}},
    };
    for (const auto& c : cases) {
        std::vector<uint32_t> out;
        decodeUtf8(c.in, out);
        EXPECT_EQ(out, c.out) << testing::PrintToString(c.in);
    }
}

TEST(TextLayout, BreaksLinesAtBreaksAndWraps) {
    struct Case {
        const char* name;
        std::string text;
        int64_t wrap, indent;
        std::vector<std::u32string> expected;
    };
    const std::vector<Case> cases = {
        {"empty text is one empty line", "", 0, 0, {U""}},
        {"no wrapping keeps a long line", "abc def ghi", 0, 0, {U"abc def ghi"}},
        {"newline, return and both", "a\nb\rc\r\nd", 0, 0, {U"a", U"b", U"c", U"d"}},
        {"a trailing break opens an empty line", "a\n", 0, 0, {U"a", U""}},
        {"wraps after spaces, which hang", "abc def ghi", 70, 0, {U"abc def", U"ghi"}},
        {"a word longer than the line is cut", "abcdefgh", 30, 0, {U"abc", U"def", U"gh"}},
        {"Japanese breaks between any characters", "\u3042\u3044\u3046\u3048\u304A", 30, 0,
         {U"\u3042\u3044\u3046", U"\u3048\u304A"}},
        {"closing punctuation does not start a line", "\u3042\u3044\u3046\u3002\u3048", 30, 0,
         {U"\u3042\u3044", U"\u3046\u3002\u3048"}},
        {"an opening bracket does not end a line", "\u3042\u3044\u300C\u3046\u300D", 30, 0,
         {U"\u3042\u3044", U"\u300C\u3046\u300D"}},
        {"the first line of a paragraph has less room by its indent", "abc def\nabc def", 70, 20, {U"abc", U"def", U"abc", U"def"}},
    };
    // In the indent case, the wrap is 70 and the indent 20, so the first line has room for 50.
    // "abc def" needs 70, so it splits into "abc" and "def". The text after the newline starts a
    // new paragraph and is indented again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lines(c.text, c.wrap, c.indent), c.expected);
    }
}
