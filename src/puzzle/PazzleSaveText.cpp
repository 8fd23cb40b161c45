// Writing and reading the puzzle's save text.
#include "puzzle/PazzleSaveText.h"

#include <set>
#include <utility>

#include "puzzle/PuzzleGrid.h"
#include "shell/TextParse.h"

namespace pazzle_save {

namespace {

// Separators: ',' ends each field and '\n' each line. Within a piece line, '/' ends each part, '='
// splits the key from the sides, and '_' splits the row from the column.
constexpr char kField = ',';
constexpr char kLine = '\n';
constexpr char kPart = '/';
constexpr char kKey = '=';
constexpr char kPlace = '_';
// Only this exact third part counts as placed. Any other value, including another number, reads
// back as not placed.
constexpr const char* kPlacedMark = "1";
constexpr int kHeaderFields = 5;

// The element at `index` read as an integer; 0 when the list is shorter.
int intAt(const std::vector<std::string>& parts, size_t index) {
    return index < parts.size() ? textparse::parseInt(parts[index]) : 0;
}

std::string textAt(const std::vector<std::string>& parts, size_t index) {
    return index < parts.size() ? parts[index] : std::string();
}

bool isDigit(char c, bool hex) {
    return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
}

// Whether the whole text is one number as the integer parse reads it: a sign, then decimal
// digits or "0x" and hexadecimal ones. A key element must be, or it would name piece 0.
bool isWholeNumber(const std::string& text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool hex = false;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // An empty text, a lone sign or a bare "0x" has no digits left and is refused. For example,
    // "-0x1f" passes, while "12a" fails in the loop.
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (!isDigit(text[i], hex)) return false;
    return true;
}

}  // namespace

std::string headerLine(const std::string& date, const std::string& time, const std::string& fileId, int count,
                       const std::string& image) {
    // Date "d", time "t", id "f", count 3 and image "i" give "d,t,f,3,i,\n".
    return date + kField + time + kField + fileId + kField + std::to_string(count) + kField + image + kField + kLine;
}

std::string countsLine(int placed, int columns, int rows) {
    return std::to_string(placed) + kField + std::to_string(columns) + kField + std::to_string(rows) + kField + kLine;
}

// Row 1, column 2, sides 0,2,1,2, position 5,7 and flag 1 give "1_2=0,2,1,2,/5,7,/1/\n".
std::string pieceLine(int row, int column, const PieceRecords& records) {
    std::string line = std::to_string(row) + kPlace + std::to_string(column) + kKey;
    for (size_t i = 0; i < records.mask.size(); ++i) {
        if (i > 0) line += kField;
        line += std::to_string(records.mask[i]);
    }
    // The sides part always closes with ",/", even for an empty mask, so the position is read back
    // as the second '/' part.
    line += std::string(1, kField) + kPart;
    if (records.pos) {
        const auto& pos = *records.pos;
        line += std::to_string(pos.size() > 0 ? pos[0] : 0) + kField + std::to_string(pos.size() > 1 ? pos[1] : 0) +
                kField + kPart;
    }
    // A zero flag writes nothing, so an unplaced piece's line ends after its position part.
    if (records.okp != 0) line += std::to_string(records.okp) + kPart;
    return line + kLine;
}

StoredPuzzle readText(const std::string& text) {
    StoredPuzzle stored;
    const auto lines = textparse::split(text, kLine);
    const auto header = textparse::split(lines[0], kField);
    stored.hasEvent = header.size() >= size_t(kHeaderFields);
    stored.fileId = textAt(header, 2);
    stored.count = intAt(header, 3);
    stored.image = textAt(header, 4);
    // textAt lets a one-line text read as zero placed, zero columns and zero rows.
    const auto counts = textparse::split(textAt(lines, 1), kField);
    stored.placed = intAt(counts, 0);
    stored.columns = intAt(counts, 1);
    stored.rows = intAt(counts, 2);

    std::set<std::pair<int, int>> seen;
    // Piece lines start at the third line. Reading stops at the first line that is empty after
    // trimming, so any lines after it are ignored.
    for (size_t i = 2; i < lines.size(); ++i) {
        const std::string line = textparse::trim(lines[i]);
        if (line.empty()) break;
        const auto parts = textparse::split(line, kPart);
        const auto keyAndSides = textparse::split(parts[0], kKey);
        const auto key = textparse::split(keyAndSides[0], kPlace);
        if (key.size() < 2 || !isWholeNumber(key[0]) || !isWholeNumber(key[1])) continue;
        StoredPiece piece;
        piece.row = textparse::parseInt(key[0]);
        piece.column = textparse::parseInt(key[1]);
        // Places are checked against the counts line, so a grid read with zero columns or zero
        // rows accepts no piece.
        if (piece.row < 0 || piece.row >= stored.rows || piece.column < 0 || piece.column >= stored.columns) continue;
        // For a repeated place, the first readable line wins: the set's insert reports the
        // duplicate, and the later line is skipped.
        if (!seen.insert({piece.row, piece.column}).second) continue;
        const auto sides = textparse::split(textAt(keyAndSides, 1), kField);
        // Always exactly four side values, with 0 for each missing one.
        for (size_t s = 0; s < 4; ++s) piece.mask.push_back(intAt(sides, s));
        const auto pos = textparse::split(textAt(parts, 1), kField);
        piece.pos = {intAt(pos, 0), intAt(pos, 1)};
        piece.placed = textAt(parts, 2) == kPlacedMark;
        if (piece.placed) ++stored.placedMarks;
        stored.pieces.push_back(std::move(piece));
    }
    return stored;
}

// The missing event is checked first, so a text lacking both its event and a valid grid reports
// the event message.
const char* refusal(const StoredPuzzle& stored) {
    if (!stored.hasEvent) return kNoEventMessage;
    if (!puzzle_grid::gridAllowed(stored.columns, stored.rows)) return puzzle_grid::kBadGridMessage;
    return nullptr;
}

}  // namespace pazzle_save
