#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace content {

// Where the builder writes: the game folder (lib/, manifest/, assets/, testdata/).
struct Output {
    std::filesystem::path gameDir;

    std::filesystem::path path(const std::string& relative) const { return gameDir / relative; }
    // Writes a file only when its bytes changed, so that rebuilds keep timestamps.
    void write(const std::string& relative, const std::string& bytes) const;
    void write(const std::string& relative, const std::vector<uint8_t>& bytes) const;
};

// Each writer makes one group of files. Adding a group: declare it here, call it in main.
void writeFrameworkTestLibrary(const Output& out);
void writeTestSounds(const Output& out);

}  // namespace content
