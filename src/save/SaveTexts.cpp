#include "save/SaveTexts.h"

#include "shell/TextParse.h"

namespace save_texts {

std::vector<std::string> splitAt(const std::string& text, const std::string& separator) {
    // An empty separator would match at every position, so the whole text is returned as one part.
    if (separator.empty()) return {text};
    std::vector<std::string> parts;
    size_t from = 0;
    // The text after the last separator is always pushed, so "a|b|" splits into "a", "b" and "",
    // and text without the separator gives one part.
    for (size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + separator.size())
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

std::string optionRecord(const std::vector<int>& values, const std::string& split) {
    std::string record;
    // Every value is followed by the separator, the last included: {3, 5} with "," gives "3,5,".
    for (int value : values) record += std::to_string(value) + split;
    return record;
}

std::string stageText(const std::string& date, const std::string& time, const std::string& keyCounts,
                      const StageValues& values, const std::string& optionRecord, const std::string& split,
                      const std::string& lineSplit) {
    const StageValues& v = values;
    std::string text = date + split + time + split + keyCounts + lineSplit;
    for (const std::string& field :
         {std::to_string(v.stageIndex), v.lastFileId, std::to_string(v.lastCount), v.lastImage, v.eventFileId,
          std::to_string(v.eventCount), std::to_string(v.points)})
        text += field + split;
    return text + lineSplit + optionRecord;
}

StageRead readStage(const std::string& text, const std::string& split, const std::string& lineSplit) {
    const auto lines = splitAt(text, lineSplit);
    const auto fields = lines.size() > 1 ? splitAt(lines[1], split) : std::vector<std::string>{};
    auto field = [&](size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    auto number = [&](size_t i) { return textparse::parseInt(field(i)); };
    StageRead read;
    read.values = {number(0), field(1), number(2), field(3), field(4), number(5), number(6)};
    // Without a third line options stays empty, which LoadOption reports as an error.
    if (lines.size() > 2) read.options = lines[2];
    return read;
}

std::vector<std::optional<int>> readOptionRecord(const std::string& record, size_t count, const std::string& split) {
    const auto parts = splitAt(record, split);
    std::vector<std::optional<int>> values(count);
    for (size_t i = 0; i < count && i < parts.size(); ++i) values[i] = textparse::parseInt(parts[i]);
    return values;
}

std::string archive(const std::vector<std::string>& slots, const std::string& terminator) {
    std::string text;
    for (const auto& slot : slots) text += slot + terminator;
    return text;
}

std::vector<std::optional<std::string>> readArchive(const std::string& text, size_t count,
                                                    const std::string& terminator) {
    const auto parts = splitAt(text, terminator);
    std::vector<std::optional<std::string>> slots(count);
    for (size_t n = 0; n < count && n < parts.size(); ++n)
        if (parts[n] != "null") slots[n] = parts[n];
    return slots;
}

std::string puzzleId(const std::string& fileId, int count, const std::string& image) {
    // For example, "e1", 2 and "p" give "[e1_2_p]".
    return "[" + fileId + "_" + std::to_string(count) + "_" + image + "]";
}

std::string puzzleIdOf(const std::string& puzzleText, const std::string& split, const std::string& lineSplit) {
    const auto firstLine = splitAt(puzzleText, lineSplit).front();
    const auto fields = splitAt(firstLine, split);
    auto field = [&](size_t i) { return i < fields.size() ? fields[i] : std::string("null"); };
    // Fields 2, 3 and 4 of the first line give the file id, count and image; a missing count
    // becomes 0 and a missing text "null".
    const int count = fields.size() > 3 ? textparse::parseInt(fields[3]) : 0;
    return puzzleId(field(2), count, field(4));
}

}  // namespace save_texts
