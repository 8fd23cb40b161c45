#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fw::text {

// Code points of UTF-8 text; a malformed sequence becomes U+FFFD.
void decodeUtf8(const std::string& text, std::vector<uint32_t>& out);

// Whether a line may end between prev and cur: after a space, or between Japanese characters
// unless that would start a line with closing punctuation or end one with an opening bracket.
bool canBreakBetween(uint32_t prev, uint32_t cur);

inline bool isLineBreak(uint32_t c) { return c == '\n' || c == '\r'; }
inline bool isSpace(uint32_t c) { return c == ' ' || c == '\t'; }

// One line of laid-out text: characters [begin, end) and their width without trailing spaces.
struct TextLine {
    size_t begin = 0;
    size_t end = 0;
    int64_t width = 0;
    bool firstOfParagraph = false;
};

// Breaks text into lines at "\n", "\r" and "\r\n" and, when wrapWidth > 0, wherever a line
// would grow wider than wrapWidth (the first line of a paragraph has `indent` less room).
// advances holds the width of each character (line breaks' are ignored). Spaces at a wrap
// hang past the edge; a word longer than a line is cut.
void layoutLines(const std::vector<uint32_t>& chars, const std::vector<int32_t>& advances, int64_t wrapWidth,
                 int64_t indent, std::vector<TextLine>& out);

}  // namespace fw::text
