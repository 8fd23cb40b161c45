/*
 * UTF-8 text helpers for the event scene. They count and slice characters using lead bytes, split
 * an event text into an optional picture header and its lines, and read those lines one at a time
 * through a LineCursor. readNext wraps a row longer than kColumns by inserting the remainder into
 * the cursor's lines at its position, so the next read returns it.
 */
#include "event/EventText.h"

#include <algorithm>

#include "shell/TextParse.h"

namespace event_text {

using textparse::split;
using textparse::trim;

namespace {

// Byte offset of character `index`, or the text's size when it has fewer characters.
size_t offsetOf(std::string_view text, int index) {
    // A sequence cut short at the end can step past the text, hence the clamp to its size.
    size_t at = 0;
    for (int i = 0; i < index && at < text.size(); ++i) at += sequenceLength(static_cast<unsigned char>(text[at]));
    return std::min(at, text.size());
}

}  // namespace

// Decided from the lead byte alone: 0-127 is one byte, up to 223 two, up to 239 three, else four.
// Continuation bytes are not checked, so a stray one (128-191) counts as a two-byte lead.
int sequenceLength(unsigned char lead) {
    if (lead <= 127) return 1;
    if (lead <= 223) return 2;
    if (lead <= 239) return 3;
    return 4;
}

int length(std::string_view text) {
    int count = 0;
    for (size_t at = 0; at < text.size(); at += sequenceLength(static_cast<unsigned char>(text[at]))) ++count;
    return count;
}

std::string substr(std::string_view text, int from, int count) {
    // A negative from starts at 0, and a negative count takes the rest. Example: substr("abcdef",
    // 2, 3) is "cde".
    size_t begin = offsetOf(text, std::max(from, 0));
    std::string_view rest = text.substr(begin);
    if (count < 0) return std::string(rest);
    return std::string(rest.substr(0, offsetOf(rest, count)));
}

Prepared prepare(std::string_view eventText) {
    Prepared p;
    p.lines = split(trim(std::string(eventText)), '\n');
    if (p.lines.front().starts_with(kHeaderMark)) {
        // Only the picture is the scene's; the map part after "/" is read by the event map.
        p.image = split(trim(p.lines.front()), '/').front().substr(kHeaderMark.size());
        p.lines.erase(p.lines.begin());
    } else {
        p.image = kNoImage;
    }
    return p;
}

std::optional<std::string> takeLine(LineCursor c) {
    if (c.last) return std::nullopt;
    std::string line;
    if (c.cursor >= 0 && c.cursor < static_cast<int>(c.lines.size())) line = trim(c.lines[c.cursor]);
    ++c.cursor;
    // The call that takes the final line already sets last, so the next call returns nullopt.
    if (c.cursor >= static_cast<int>(c.lines.size())) c.last = true;
    return line;
}

NextLine readNext(LineCursor c, int row, bool windowShown) {
    NextLine next;
    if (c.last) return next;
    std::string line = takeLine(c).value_or("");
    if (line.empty()) {
        if (row != 0) return next;
        // At the top of a page an empty line is passed over, once; what follows is typed as
        // it is, even an empty row.
        line = takeLine(c).value_or("");
    }
    if (length(line) > kColumns) {
        // Example: a line of kColumns + 5 characters types its first kColumns and inserts the last
        // 5 at the cursor. Clearing last lets that remainder still be read.
        c.lines.insert(c.lines.begin() + std::min<size_t>(c.cursor, c.lines.size()), substr(line, kColumns));
        line = substr(line, 0, kColumns);
        c.last = false;
    }
    if (line == kHideMark) {
        // With the window hidden, the hide mark is typed as an ordinary row.
        next.kind = windowShown ? LineKind::Hide : LineKind::Row;
        if (!windowShown) next.row = line;
        return next;
    }
    if (isEndMark(line)) {
        next.kind = LineKind::End;
        next.mapId = endMapId(line);
        return next;
    }
    next.kind = LineKind::Row;
    next.row = std::move(line);
    return next;
}

bool isEndMark(std::string_view line) { return line.starts_with(kEndMark); }

std::optional<std::string> endMapId(std::string_view line) {
    // An end mark with nothing after it yields no map id.
    if (!isEndMark(line) || line.size() <= kEndMark.size()) return std::nullopt;
    return std::string(line.substr(kEndMark.size()));
}

std::optional<std::string> lastLine(const std::vector<std::string>& lines) {
    if (lines.empty()) return std::nullopt;
    return trim(lines.back());
}

int clampSpeed(int speed) { return std::clamp(speed, kMinSpeed, kMaxSpeed); }

// Example: speed 3 gives 30. Speeds outside kMinSpeed..kMaxSpeed are clamped first.
int typingDelay(int speed) { return clampSpeed(speed) * 10; }

}  // namespace event_text
