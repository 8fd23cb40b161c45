#pragma once

// The rules of one event's text, with no display object: characters counted by the lead byte
// of their UTF-8 sequence, the header and its picture, the lines list with its
// cursor, the cut of long lines into rows, page breaks, the hide mark and the end mark. The
// event scene carries out what these rules decide.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "event/EventNames.h"

namespace event_text {

inline constexpr int kColumns = names::event::kColumns;
inline constexpr int kRows = names::event::kRows;
inline constexpr std::string_view kHeaderMark = ">";
inline constexpr std::string_view kHideMark = "[s]";
inline constexpr std::string_view kEndMark = "[end]";
inline constexpr std::string_view kNoImage = "none";
inline constexpr std::string_view kEndingImage = "ending";
inline constexpr int kMinSpeed = 1;
inline constexpr int kMaxSpeed = 5;

// Bytes of the sequence a lead byte starts: up to 127 one, up to 223 two, up to 239 three,
// above that four.
int sequenceLength(unsigned char lead);
// Characters (code points) of a text, counted by lead bytes; a sequence cut short by the end
// of the text still counts as one.
int length(std::string_view text);
// `count` characters from character `from` (all of the rest when count is negative); empty
// past the end.
std::string substr(std::string_view text, int from, int count = -1);

// The lines and the picture of an event text, before anything is read.
struct Prepared {
    std::vector<std::string> lines;  // untrimmed, the header taken off
    std::string image;               // the event image, "none" without a header
};
// The whole text trimmed and split at "\n", as every text of the game is; line 0 is the
// header when it begins with ">", and its first "/"-part without the ">" names the picture.
Prepared prepare(std::string_view eventText);

// The lines list with its cursor and its last-line flag, as the scene keeps them.
struct LineCursor {
    std::vector<std::string>& lines;
    int& cursor;
    bool& last;
};
// Takes the line under the cursor, trimmed, and moves on; sets the last-line flag when that
// was the last one. Nothing when the flag is already set, an empty line when the cursor is
// past the end (it never reads beyond the list).
std::optional<std::string> takeLine(LineCursor c);

// What the next line of a page turned out to be.
enum class LineKind {
    PageEnd,  // the page ends here: no line left, or a page break below row 0
    Hide,     // a hide mark while the window is shown: hide it, the page ends
    End,      // an end mark: the event ends now, opening `mapId` when there is one
    Row,      // `row` is the next row to type (it may be empty)
};
struct NextLine {
    LineKind kind = LineKind::PageEnd;
    std::string row;
    std::optional<std::string> mapId;
};
// Reads the next row of a page at `row` (0 to 3), as the scene's readLine does: the page
// break, the skip of an empty line at row 0 (once), the cut of a line past 25 characters
// (its rest goes back under the cursor), the hide mark (a plain row when the window is
// already hidden) and the end mark.
NextLine readNext(LineCursor c, int row, bool windowShown);

// The end mark at the start of a line, and the map id after it when the line is longer.
bool isEndMark(std::string_view line);
std::optional<std::string> endMapId(std::string_view line);
// What a skip finds: the last line of the list, trimmed (nothing when the list is empty),
// and whether it is an end mark.
std::optional<std::string> lastLine(const std::vector<std::string>& lines);

// A text speed as the scene uses it: the nearest of 1 to 5, so that no delay is 0 or below.
int clampSpeed(int speed);
// One character every speed × 10 ms.
int typingDelay(int speed);

}  // namespace event_text
