/*
 * Writes the map's save text and reads it back. The first line is the scroll position, then each
 * event file has a line of its levels joined by split, and every line ends with lineSplit. Each
 * read splits the whole text anew, so readLevel drops the position line before it indexes files.
 * keyCounts tallies the levels into four buckets, joined by split.
 */
#include "map/MapSaveText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "shell/TextParse.h"

namespace map_save {

namespace {

// The separators are one character each; an empty one splits nothing.
std::vector<std::string> splitAt(const std::string& text, const std::string& separator) {
    // An empty separator leaves the text whole, as one piece.
    if (separator.empty()) return {text};
    return textparse::split(text, separator[0]);
}

bool isBlank(char c) { return c == ' ' || (c >= 9 && c <= 13); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string formatPosition(double position) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", position);
    return buffer;
}

std::string write(double position, const Levels& levels, const std::string& split, const std::string& lineSplit) {
    std::string text = formatPosition(position) + lineSplit;
    for (const auto& file : levels) {
        // Position 40, levels {{0,2},{1}}, split "," and lineSplit "|" give "40|0,2|1|".
        for (size_t j = 0; j < file.size(); ++j) text += (j ? split : "") + std::to_string(file[j]);
        text += lineSplit;
    }
    return text;
}

std::string keyCounts(const Levels& levels, const std::string& split) {
    std::vector<int> counts(4, 0);
    for (const auto& file : levels)
        for (int level : file) {
            // Negative levels are left out of every count.
            if (level < 0) continue;
            // A damaged save can hold any level: it counts as the nearest valid one, as its chip
            // is drawn, instead of lengthening the list to the level (2000000000 asked for 8 GB).
            ++counts[size_t(std::min(level, 3))];
        }
    std::string text;
    for (size_t i = 0; i < counts.size(); ++i) text += (i ? split : "") + std::to_string(counts[i]);
    return text;
}

std::optional<double> readPosition(const std::string& text, const std::string& lineSplit) {
    const std::string line = splitAt(text, lineSplit)[0];
    size_t begin = 0;
    while (begin < line.size() && isBlank(line[begin])) ++begin;
    // The longest decimal number at the start: sign, digits, point, digits, exponent.
    size_t end = begin;
    if (end < line.size() && (line[end] == '+' || line[end] == '-')) ++end;
    size_t digits = 0;
    while (end < line.size() && isDigit(line[end])) ++end, ++digits;
    if (end < line.size() && line[end] == '.') {
        ++end;
        while (end < line.size() && isDigit(line[end])) ++end, ++digits;
    }
    // A sign or point with no digit, such as "-.", is no number.
    if (digits == 0) return std::nullopt;
    // The exponent is taken only when a digit follows it, so "12e" reads as 12.
    if (end < line.size() && (line[end] == 'e' || line[end] == 'E')) {
        size_t exponent = end + 1;
        if (exponent < line.size() && (line[exponent] == '+' || line[exponent] == '-')) ++exponent;
        if (exponent < line.size() && isDigit(line[exponent])) {
            end = exponent;
            while (end < line.size() && isDigit(line[end])) ++end;
        }
    }
    // from_chars takes no leading "+".
    const char* first = line.data() + begin + (line[begin] == '+' ? 1 : 0);
    double value = 0;
    auto [ptr, ec] = std::from_chars(first, line.data() + end, value);
    // A span that from_chars cannot read, or a value too large for a double such as "1e999", gives
    // no position.
    if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
    return value;
}

LevelRead readLevel(const std::string& text, size_t file, size_t event, const std::string& split,
                    const std::string& lineSplit) {
    auto lines = splitAt(text, lineSplit);
    // Dropping the position line makes file 0 the first levels line.
    lines.erase(lines.begin());
    // A missing file line or value gives no level and an error text for the caller to report.
    if (file >= lines.size()) return {std::nullopt, "Load Error . keys[n] is notfound"};
    auto values = splitAt(lines[file], split);
    if (event >= values.size()) return {std::nullopt, "Load Error . PKey[" + std::to_string(event) + "] is notfound"};
    // An empty error text marks a read that reached a value.
    return {textparse::parseInt(values[event]), ""};
}

}  // namespace map_save
