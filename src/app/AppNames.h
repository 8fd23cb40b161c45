#pragma once

// The names the start-up shares with the content: the game font and the manifest of plain
// assets. Constants only: the content builder includes this header too.
namespace names::app {

// The font every text format of the game names, and its file below the game folder.
inline constexpr const char* kFontName = "HannariMincho";
inline constexpr const char* kFontFolder = "assets/font/";
inline constexpr const char* kFontFile = "Hannari.otf";

// The manifest's library name and file.
inline constexpr const char* kManifest = "default";
inline constexpr const char* kManifestPath = "manifest/default.json";

// A library's file below the game folder.
inline constexpr const char* kLibraryFolder = "lib/";
inline constexpr const char* kLibraryExtension = ".json";

}  // namespace names::app
