/*
 * Decodes UTF-8 into code points and splits them into lines. Paragraphs end at line-break
 * characters and are wrapped at break points when a wrap width is given. canBreakBetween allows
 * breaks after spaces and between ideographic characters, except before closing marks or after
 * opening brackets. Callers pass one advance per character.
 */
#include "fw/text/TextLayout.h"

#include <algorithm>
#include <iterator>

namespace fw::text {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// Characters that must not begin a line (closing marks, small kana, the prolonged sound mark).
constexpr char32_t kNoLineStart[] =
    U"、。，．・：；？！ー）」』】〕〉》’”…‥々ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ),.!?:;]}";
// Characters that must not end a line (opening brackets).
constexpr char32_t kNoLineEnd[] = U"（「『【〔〈《‘“([{";

bool in(const char32_t* set, size_t n, uint32_t c) { return std::find(set, set + n, char32_t(c)) != set + n; }

// The size minus one leaves out the literal's closing NUL.
bool noLineStart(uint32_t c) { return in(kNoLineStart, std::size(kNoLineStart) - 1, c); }
bool noLineEnd(uint32_t c) { return in(kNoLineEnd, std::size(kNoLineEnd) - 1, c); }

// Japanese and other scripts written without spaces, where any two characters may part.
bool isIdeographic(uint32_t c) { return c >= 0x2E80; }

}  // namespace

void decodeUtf8(const std::string& text, std::vector<uint32_t>& out) {
    out.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char c = s[i];
        // The lead byte gives the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and 11110xxx
        // is 4; continuation bytes and 0xF8 and up give 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A bad or truncated lead gives one U+FFFD and moves one byte, so the next byte is read as
        // a new lead.
        if (len == 0 || i + len > n) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Keeps the lead's payload bits: for len 2 the mask is 0xFF >> 3 = 0x1F.
        uint32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = cp << 6 | (s[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are not characters.
        static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        // For example, C0 80 decodes to 0, below 0x80, and ED A0 80 decodes to 0xD800; both are
        // replaced. Only one byte is skipped, so each leftover continuation byte becomes its own
        // U+FFFD.
        if (!ok || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(len);
    }
}

// The order matters: a space never starts a line, anything may follow a space, and two
// non-ideographic characters never part.
bool canBreakBetween(uint32_t prev, uint32_t cur) {
    if (isSpace(cur)) return false;  // spaces stay with the line they follow
    if (isSpace(prev)) return true;
    if (!isIdeographic(prev) && !isIdeographic(cur)) return false;
    return !noLineStart(cur) && !noLineEnd(prev);
}

void layoutLines(const std::vector<uint32_t>& chars, const std::vector<int32_t>& advances, int64_t wrapWidth,
                 int64_t indent, std::vector<TextLine>& out) {
    out.clear();
    size_t n = chars.size(), i = 0;
    for (;;) {
        size_t paragraphEnd = i;
        while (paragraphEnd < n && !isLineBreak(chars[paragraphEnd])) ++paragraphEnd;

        size_t start = i;
        bool first = true;
        // A do-while, so an empty paragraph still gives one empty line; empty text gives one line.
        do {
            int64_t room = wrapWidth - (first ? indent : 0);
            size_t end = paragraphEnd;
            // A wrap width of 0 or less means each paragraph is one line.
            if (wrapWidth > 0) {
                int64_t x = 0;
                size_t lastBreak = start;
                for (size_t k = start; k < paragraphEnd; ++k) {
                    if (k > start && canBreakBetween(chars[k - 1], chars[k])) lastBreak = k;
                    // k > start makes every line take at least one character, and spaces never
                    // force a break. With room 100 and advances of 30, "ab cd" reaches x = 90
                    // after the space; c would make 120, so the line ends at the break before c.
                    if (k > start && !isSpace(chars[k]) && x + advances[k] > room) {
                        // With no break point, the word is cut at k.
                        end = lastBreak > start ? lastBreak : k;
                        break;
                    }
                    x += advances[k];
                }
            }
            size_t visibleEnd = end;
            while (visibleEnd > start && isSpace(chars[visibleEnd - 1])) --visibleEnd;
            TextLine line{start, visibleEnd, 0, first};
            for (size_t k = start; k < visibleEnd; ++k) line.width += advances[k];
            out.push_back(line);
            start = end;
            // Spaces where a line wrapped are not carried to the next one.
            if (start < paragraphEnd)
                while (start < paragraphEnd && isSpace(chars[start])) ++start;
            first = false;
        } while (start < paragraphEnd);

        // Text that ends in a line break loops once more and adds a final empty line.
        if (paragraphEnd >= n) break;
        // CR LF counts as one break.
        i = paragraphEnd + (chars[paragraphEnd] == '\r' && paragraphEnd + 1 < n && chars[paragraphEnd + 1] == '\n' ? 2 : 1);
    }
}

}  // namespace fw::text
