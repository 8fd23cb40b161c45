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
// The game's music loops and click effects (game/GameSounds.cpp).
void writeGameSounds(const Output& out);
// The game's visual content (game/): the font, the pictures and the six asset libraries.
void writeGameFont(const Output& out);
void writeGamePictures(const Output& out);
void writeGameMainLibrary(const Output& out);
void writeGameTitleLibrary(const Output& out);
void writeGameOptionLibrary(const Output& out);
void writeGameOpeningLibrary(const Output& out);
void writeGameSceneLibraries(const Output& out);
// The story (game/event/): the event files with their lists, and the events' pictures.
void writeStoryTexts(const Output& out);
void writeStoryPictures(const Output& out);
// The manifest lists the files the writers above put below assets/: call it last.
void writeGameManifest(const Output& out);

}  // namespace content
