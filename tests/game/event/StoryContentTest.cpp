// The story as the game reads it from the game folder: the file list, the event files with
// their headers and marks, the map list, and the three pictures of every event.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "event/EventText.h"
#include "fw/display/BitmapData.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Blanks as the game trims them: tab to carriage return, and the space.
std::string trim(const std::string& s) {
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t first = 0, last = s.size();
    while (first < last && blank(s[first])) ++first;
    while (last > first && blank(s[last - 1])) --last;
    return s.substr(first, last - first);
}

std::vector<std::string> split(const std::string& s, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = s.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(s.substr(start, at - start));
    parts.push_back(s.substr(start));
    return parts;
}

// Characters counted by their UTF-8 lead bytes.
size_t characters(const std::string& s) {
    size_t count = 0;
    for (unsigned char c : s) count += (c & 0xC0) != 0x80;
    return count;
}

struct Event {
    std::string file;
    size_t index = 0;
    std::vector<std::string> lines;  // of the trimmed text, each trimmed
    std::string header() const { return lines.front(); }
    std::string image() const { return split(header(), '/')[0].substr(1); }
    std::string where() const { return file + " event " + std::to_string(index); }
};

struct EventFile {
    std::string id;
    std::vector<Event> events;
};

const std::string kText = "assets/txt/";

std::vector<std::string> fileIds() {
    std::vector<std::string> ids;
    for (const auto& line : split(readFile(kText + "filelist.dat"), '\n')) ids.push_back(trim(line));
    return ids;
}

std::vector<EventFile> eventFiles() {
    std::vector<EventFile> files;
    for (const auto& id : fileIds()) {
        EventFile file{id, {}};
        auto texts = split(trim(readFile(kText + id + ".dat")), ':');
        for (size_t i = 0; i < texts.size(); ++i) {
            Event event{id, i, {}};
            for (const auto& line : split(trim(texts[i]), '\n')) event.lines.push_back(trim(line));
            file.events.push_back(event);
        }
        files.push_back(file);
    }
    return files;
}

bool isEndMark(const std::string& line) { return line.starts_with("[end]"); }

}  // namespace

TEST(StoryContentTest, FileListNamesTheEventFilesComicFirst) {
    std::string list = readFile(kText + "filelist.dat");
    ASSERT_FALSE(list.empty());
    EXPECT_NE(list.back(), '\n') << "a trailing line break would be read as an empty file id";
    EXPECT_NE(list.back(), '\r');
    auto ids = fileIds();
    ASSERT_GE(ids.size(), 4u);
    EXPECT_EQ(ids.front(), "comic");
    for (const auto& id : ids) {
        EXPECT_FALSE(id.empty());
        EXPECT_TRUE(std::filesystem::is_regular_file(kText + id + ".dat")) << id;
    }
}

TEST(StoryContentTest, EventCountsAndNoEmptyEvent) {
    size_t total = 0;
    for (const auto& file : eventFiles()) {
        total += file.events.size();
        if (file.id == "e_brisol") {
            EXPECT_LT(file.events.size(), 22u);
        }
        for (const auto& event : file.events) {
            std::string text;
            for (const auto& line : event.lines) text += line;
            EXPECT_FALSE(text.empty()) << event.where();
        }
    }
    EXPECT_GE(total, 20u);
}

// Every line reads the way its writer meant: the header first, marks only where the scene
// acts on them, and none of the empty lines or repeated hide marks that would show as rows.
TEST(StoryContentTest, EventLinesReadAsWritten) {
    for (const auto& file : eventFiles()) {
        for (const auto& event : file.events) {
            const auto& lines = event.lines;
            SCOPED_TRACE(event.where());
            ASSERT_GE(lines.size(), 2u) << "a header and at least one line of text";
            ASSERT_TRUE(lines[0].starts_with('>')) << lines[0];
            EXPECT_FALSE(event.image().empty());
            EXPECT_EQ(event.image(), trim(event.image())) << "a blank would become part of the picture's name";
            auto parts = split(lines[0], '/');
            EXPECT_LE(parts.size(), 2u) << lines[0];
            if (parts.size() == 2) {
                EXPECT_TRUE(parts[1].starts_with('-') && parts[1].size() > 1) << lines[0];
            }
            EXPECT_FALSE(lines[1].empty()) << "the first line after the header";

            bool lastEvent = event.index + 1 == file.events.size();
            EXPECT_EQ(isEndMark(lines.back()), lastEvent) << "a chapter ends with its last event, at an end mark";
            for (size_t i = 1; i < lines.size(); ++i) {
                const auto& line = lines[i];
                EXPECT_FALSE(line.starts_with('>')) << "line " << i << ": " << line;
                if (line.starts_with('[')) {
                    EXPECT_TRUE(line == "[s]" || (isEndMark(line) && i + 1 == lines.size()))
                        << "line " << i << ": a mark that is misspelt or read too early: " << line;
                }
                if (i + 1 < lines.size()) {
                    EXPECT_FALSE(line.empty() && lines[i + 1].empty()) << "two empty lines at line " << i;
                    EXPECT_FALSE(line == "[s]" && lines[i + 1] == "[s]") << "a second hide mark is typed as text";
                }
            }
        }
    }
}

// An end mark takes the player to the map the moment it is read, so it must never be read as
// the next row of a page: the page before it has to end and wait for the player (a page break
// or a hide mark before the mark does it, unless the page is already full). Read as the scene
// reads it, every end mark comes at the top of a page of its own.
TEST(StoryContentTest, ThePageBeforeAnEndMarkWaitsForThePlayer) {
    namespace et = event_text;
    int endMarks = 0;
    for (const auto& id : fileIds()) {
        auto texts = split(readFile(kText + id + ".dat"), ':');
        for (size_t i = 0; i < texts.size(); ++i) {
            SCOPED_TRACE(id + " event " + std::to_string(i));
            auto prepared = et::prepare(texts[i]);
            int cursor = 0;
            bool last = false, shown = true;
            std::string lastRow;
            for (int pages = 0; !last && pages < 200; ++pages) {
                for (int row = 0; row < et::kRows; ++row) {
                    auto next = et::readNext({prepared.lines, cursor, last}, row, shown);
                    if (next.kind == et::LineKind::End) {
                        ++endMarks;
                        EXPECT_EQ(row, 0) << "the end mark is read straight after \"" << lastRow
                                          << "\": the map replaces that page before it can be read";
                        last = true;
                        break;
                    }
                    if (next.kind == et::LineKind::Hide) shown = false;
                    if (next.kind != et::LineKind::Row) break;
                    // A hide mark typed into a window already hidden leaves it hidden.
                    if (next.row != et::kHideMark) shown = true;
                    lastRow = next.row;
                }
            }
        }
    }
    EXPECT_GE(endMarks, 4) << "every chapter ends at an end mark";
}

TEST(StoryContentTest, MapsDeclareEveryMapTheEventsUse) {
    std::map<std::string, std::string> titles;
    for (const auto& line : split(trim(readFile(kText + "map.dat")), '\n')) {
        auto parts = split(trim(line), ':');
        ASSERT_EQ(parts.size(), 2u) << line;
        auto grid = split(parts[0], '/');
        ASSERT_EQ(grid.size(), 3u) << line;
        int columns = std::stoi(grid[1]), rows = std::stoi(grid[2]);
        EXPECT_TRUE(columns >= 2 && columns <= 8 && rows >= 2 && rows <= 6) << line;
        EXPECT_FALSE(parts[1].empty()) << line;
        EXPECT_LE(characters(parts[1]), 8u) << line;
        EXPECT_TRUE(titles.emplace(grid[0], parts[1]).second) << "declared twice: " << grid[0];
    }

    // A file's events belong to the section "all" until a header names a map.
    std::set<std::string> used;
    for (const auto& file : eventFiles()) {
        std::string section = "all";
        for (const auto& event : file.events) {
            auto parts = split(event.header(), '/');
            if (parts.size() > 1 && parts[1].starts_with('-')) section = trim(parts[1].substr(1));
            used.insert(section);
            const auto& last = event.lines.back();
            if (isEndMark(last) && last.size() > 5) used.insert(last.substr(5));
        }
    }
    for (const auto& id : used) EXPECT_TRUE(titles.contains(id)) << "map " << id << " is not declared";
}

TEST(StoryContentTest, EveryEventHasItsPictureChipAndMiniPicture) {
    struct Size {
        const char* folder;
        int width, height;
    };
    const std::vector<Size> sizes = {{"", 1600, 1108}, {"sm/", 200, 150}, {"mm/", 30, 20}};
    for (const auto& file : eventFiles()) {
        for (const auto& event : file.events) {
            for (const auto& size : sizes) {
                std::string path = "assets/data/" + file.id + "/" + size.folder + event.image() + ".prm";
                std::string bytes = readFile(path);
                if (bytes.empty()) {
                    ADD_FAILURE() << event.where() << ": no picture " << path;
                    continue;
                }
                fw::BitmapDataPtr picture;
                try {
                    picture = fw::BitmapData::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                                     path);
                } catch (const std::exception& e) {
                    ADD_FAILURE() << e.what();
                    continue;
                }
                EXPECT_EQ(picture->width(), size.width) << path;
                EXPECT_EQ(picture->height(), size.height) << path;
            }
        }
    }
}
