#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/display/BitmapData.h"
#include "fw/display/DisplayObject.h"
#include "fw/display/MovieClip.h"
#include "fw/media/Sound.h"
#include "fw/text/Font.h"

namespace fw {

enum class AssetType { Text, Image, Font, Sound, Music, Binary };
// "text", "image", "font", "sound", "music", "binary": the names the library files use.
const char* assetTypeName(AssetType type);

struct SymbolDef;

// One loaded library file: symbols (clips, buttons, sprites) and plain assets by id. The
// file format is described in framework/src/assets/FORMAT.md.
class AssetLibrary : public std::enable_shared_from_this<AssetLibrary> {
public:
    // Reads a library or manifest file; throws fw::Error naming the file and the fault.
    // Asset paths are relative to the folder above the file's own (the game folder).
    static std::shared_ptr<AssetLibrary> load(const std::string& path, const std::string& name);
    // Parses JSON text; `baseDir` is where its asset paths are relative to, `source` names
    // the text in error messages.
    static std::shared_ptr<AssetLibrary> parse(const std::string& jsonText, const std::string& name,
                                               const std::string& baseDir, const std::string& source);
    ~AssetLibrary();

    const std::string& name() const { return name_; }
    const std::string& source() const { return source_; }

    bool hasSymbol(const std::string& symbol) const;
    // A new instance at every request; "" is the library's main timeline.
    DisplayObjectPtr createSymbol(const std::string& symbol) const;
    MovieClipPtr createMovieClip(const std::string& symbol) const;

    // Whether the library declares the asset (of that type); the file is not looked at.
    bool exists(const std::string& id, std::optional<AssetType> type = std::nullopt) const;
    // Plain assets are read from disk at each request; with useCache, decoded images,
    // fonts and sounds are kept and the same object is given again.
    std::string getText(const std::string& id) const;
    std::vector<uint8_t> getBytes(const std::string& id) const;
    BitmapDataPtr getBitmapData(const std::string& id, bool useCache = true) const;
    FontPtr getFont(const std::string& id, bool useCache = true) const;
    SoundPtr getSound(const std::string& id, bool useCache = true) const;
    // Decodes every sound asset (not music, which is streamed) into the cache that getSound
    // keeps, so that the first play of an effect does not decode it. A sound that cannot be
    // read is skipped: getSound meets its error as before. Safe on another thread only while
    // no other thread uses the library (a library being loaded on a worker).
    void decodeSounds() const;
    std::vector<std::string> ids() const;

private:
    struct Asset {
        AssetType type;
        std::string path;       // absolute or relative to the working directory
        std::string fontName;   // fonts
    };
    AssetLibrary(std::string name, std::string source) : name_(std::move(name)), source_(std::move(source)) {}
    const Asset& asset(const std::string& id, std::optional<AssetType> wanted) const;
    std::vector<uint8_t> readFile(const std::string& id, const Asset& a) const;
    DisplayObjectPtr instantiate(const SymbolDef& def) const;
    std::string name_;
    std::string source_;
    std::map<std::string, Asset> assets_;
    std::map<std::string, std::shared_ptr<SymbolDef>> symbols_;
    mutable std::map<std::string, BitmapDataPtr> bitmapCache_;
    mutable std::map<std::string, FontPtr> fontCache_;
    mutable std::map<std::string, SoundPtr> soundCache_;
    friend struct LibraryReader;
};

using AssetLibraryPtr = std::shared_ptr<AssetLibrary>;

}  // namespace fw
