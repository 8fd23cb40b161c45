// Splitting, trimming and the integer parse shared by every reader of texts.
#include "shell/TextParse.h"

#include <climits>
#include <cstdint>

namespace textparse {

namespace {

// The range '\t' to '\r' takes tab, line feed, vertical tab, form feed and carriage return, as
// std::isspace does in the "C" locale.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// -1 marks a character that is no hex digit, which ends parseInt's digit loop.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Empty parts are kept: "a,,b" gives "a", "", "b", and an empty text gives one empty part.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string trim(const std::string& text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && isBlank(text[first])) ++first;
    while (last > first && isBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

// Digits end at the first other character, so "12ab" gives 12 and a text with no digits gives 0;
// no blanks are skipped after the sign.
int parseInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Accumulated past the range of int only as far as needed to know it must be clamped.
    constexpr int64_t kLimit = int64_t(INT_MAX) + 1;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        int digit = base == 16 ? hexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (digit < 0) break;
        value = value * base + digit;
        if (value > kLimit) value = kLimit;
    }
    // A magnitude of kLimit fits only as a negative: "-2147483648" gives INT_MIN, while
    // "2147483648" clamps to INT_MAX.
    if (negative) return value >= kLimit ? INT_MIN : int(-value);
    return value >= kLimit ? INT_MAX : int(value);
}

}  // namespace textparse
