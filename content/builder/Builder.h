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

class LibrarySet;

// The builder's rooms, one entry point each, called by main. The instruments (library/,
// audio/, paint/) write nothing on their own.

// testdata/: the library, manifest and sounds the framework's own tests read.
void writeTestData(const Output& out);

// game/<room>/: the game's content, room by room as in the game's src/. A room adds its
// symbols to the libraries in `libraries`, which main writes after every room has run.
namespace game {
void writeLook(const Output& out);
void writeShell(const Output& out, LibrarySet& libraries);
void writeSound(const Output& out);
// event/: the story's event files with their lists, the events' pictures and the event scene's symbols.
void writeEvent(const Output& out, LibrarySet& libraries);
void writeMap(LibrarySet& libraries);
// puzzle/: the puzzle scene's symbols, the piece templates and the board texture.
void writePuzzle(const Output& out, LibrarySet& libraries);
void writeSave(LibrarySet& libraries);
// app/: the manifest lists what the rooms have put below assets/: call it last.
void writeManifest(const Output& out);
}  // namespace game

}  // namespace content
