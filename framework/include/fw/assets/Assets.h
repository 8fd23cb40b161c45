#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fw/assets/AssetLibrary.h"

namespace fw {

// The registry: libraries by name, loaded from a table of paths. Ids of plain assets
// ("assets/txt/a.dat") are looked up in the library "default"; "lib:id" names another.
// Symbol ids are "library:symbol".
class Assets {
public:
    static void registerLibraryPath(const std::string& name, const std::string& path);
    static std::string libraryPath(const std::string& name);  // empty when unknown
    // The loaded library of that name, or null.
    static AssetLibraryPtr getLibrary(const std::string& name);
    // Loads (or gives the loaded) library by name from its registered path; throws naming it.
    static AssetLibraryPtr loadLibrary(const std::string& name);
    static void registerLibrary(const std::string& name, AssetLibraryPtr library);
    // Forgets every library and path (tests).
    static void reset();

    static DisplayObjectPtr getSymbol(const std::string& symbolId);
    static MovieClipPtr getMovieClip(const std::string& symbolId);

    static bool exists(const std::string& id, std::optional<AssetType> type = std::nullopt);
    static std::string getText(const std::string& id);
    static std::vector<uint8_t> getBytes(const std::string& id);
    static BitmapDataPtr getBitmapData(const std::string& id, bool useCache = true);
    static FontPtr getFont(const std::string& id, bool useCache = true);
    static SoundPtr getSound(const std::string& id, bool useCache = true);
};

}  // namespace fw
