#pragma once

// What the saving game and the kill test share: the files the game reads from its two folders,
// the state they are in (every such file with its text), and the record of the state that one
// operation of the game (a load, a puzzle stored, a save) is about to leave, one file per
// operation, numbered.
#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "fw/core/Files.h"

namespace killtest {

// Path below the working folder → the text it holds; a file that does not exist is not listed.
using Files = std::map<std::string, std::string>;

// A save text is small; a record is read whole.
inline constexpr std::uintmax_t kMaxBytes = 16u << 20;

inline std::string stageFile(int slot) { return "Save/" + std::to_string(slot) + "_save.dat"; }
inline std::string mapFile(int slot) { return "Save/" + std::to_string(slot) + "_evemap.dat"; }
inline std::string archiveFile(int slot) { return "Save/" + std::to_string(slot) + "_pazzle.dat"; }
inline std::string spoolText(int n) { return "spool/pazzle_" + std::to_string(n) + "_pazzle.dat"; }
inline std::string spoolId(int n) { return "spool/pazzle_" + std::to_string(n) + "_pazzle_id.dat"; }

// Every file the game reads from "Save/" and "spool/".
inline std::vector<std::string> namedFiles() {
    std::vector<std::string> all;
    for (int s = 0; s < 3; ++s)
        for (const auto& f : {stageFile(s), mapFile(s), archiveFile(s)}) all.push_back(f);
    for (int n = 0; n < 9; ++n)
        for (const auto& f : {spoolText(n), spoolId(n)}) all.push_back(f);
    return all;
}

// The named files as they stand.
inline Files readState() {
    Files files;
    for (const auto& path : namedFiles())
        if (fw::isFile(path)) files[path] = fw::readTextFile(path, kMaxBytes);
    return files;
}

inline std::filesystem::path recordPath(const std::filesystem::path& folder, long number) {
    return folder / (std::to_string(number) + ".rec");
}

// Each file as its path, its size and its bytes, one after the other.
inline void writeRecord(const std::filesystem::path& folder, long number, const Files& files) {
    std::string out;
    for (const auto& [path, text] : files) out += path + "\n" + std::to_string(text.size()) + "\n" + text;
    fw::writeFileAtomically(recordPath(folder, number).string(), out);
}

inline Files readRecord(const std::filesystem::path& path) {
    const std::string in = fw::readTextFile(path.string(), 64u << 20);
    Files files;
    for (size_t at = 0; at < in.size();) {
        const size_t nameEnd = in.find('\n', at);
        const size_t sizeEnd = nameEnd == std::string::npos ? nameEnd : in.find('\n', nameEnd + 1);
        if (sizeEnd == std::string::npos) throw std::runtime_error("a cut record: " + path.string());
        const size_t size = std::stoul(in.substr(nameEnd + 1, sizeEnd - nameEnd - 1));
        if (sizeEnd + 1 + size > in.size()) throw std::runtime_error("a cut record: " + path.string());
        files[in.substr(at, nameEnd - at)] = in.substr(sizeEnd + 1, size);
        at = sizeEnd + 1 + size;
    }
    return files;
}

// The number of the last record in the folder, 0 when there is none.
inline long lastRecord(const std::filesystem::path& folder) {
    long last = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".rec") last = std::max(last, std::stol(entry.path().stem().string()));
    return last;
}

}  // namespace killtest
