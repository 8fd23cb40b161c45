#pragma once

// What the saving game and the kill test share: the files one save writes (slot 0, the puzzle
// in front), and the record of what a save is about to write, one file per save, numbered.
#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "fw/core/Files.h"

namespace killtest {

inline constexpr const char* kStageFile = "Save/0_save.dat";
inline constexpr const char* kMapFile = "Save/0_evemap.dat";
inline constexpr const char* kArchiveFile = "Save/0_pazzle.dat";
inline constexpr const char* kSpoolText = "spool/pazzle_0_pazzle.dat";
inline constexpr const char* kSpoolId = "spool/pazzle_0_pazzle_id.dat";

// Path below the working folder → the text it holds.
using Files = std::map<std::string, std::string>;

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
