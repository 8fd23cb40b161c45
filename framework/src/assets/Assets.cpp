// The registry of asset libraries: names to paths, names to loaded libraries, and the ids
// ("library:name", or a bare id of the library "default") that the program asks for.
#include "fw/assets/Assets.h"

#include <map>
#include <utility>

#include "fw/Error.h"
#include "fw/core/Runtime.h"

namespace fw {

namespace {

// The library that an id without a colon belongs to.
const char* const kDefaultLibrary = "default";

// The asset layer's part of the runtime record.
struct Registry : RuntimePart {
    // Names to library files. loadLibrary reads from here, and registering a path loads nothing.
    std::map<std::string, std::string> paths;
    std::map<std::string, AssetLibraryPtr> libraries;
    // Clears both maps. A library still held by a caller's pointer lives on, but the registry no
    // longer finds it.
    void reset() override {
        paths.clear();
        libraries.clear();
    }
};

Registry& registry() { return runtimePart<Registry>(); }

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// "lib:rest" names the library lib; an id without a prefix belongs to "default".
std::pair<std::string, std::string> split(const std::string& id) {
    // Splits at the first colon. "ui:icons:star" gives library ui and rest icons:star, and "star"
    // gives library default and rest star.
    auto colon = id.find(':');
    if (colon == std::string::npos) return {kDefaultLibrary, id};
    return {id.substr(0, colon), id.substr(colon + 1)};
}

// The loaded library that an id names; throws naming both when it is not loaded.
std::pair<AssetLibraryPtr, std::string> resolve(const std::string& id) {
    auto [name, rest] = split(id);
    // Only looks the library up: an unloaded library throws here and is never loaded on demand.
    auto library = Assets::getLibrary(name);
    if (!library) throw Error("library " + inQuotes(name) + " is not loaded (asked for " + inQuotes(id) + ")");
    return {library, rest};
}

}  // namespace

void Assets::registerLibraryPath(const std::string& name, const std::string& path) { registry().paths[name] = path; }

std::string Assets::libraryPath(const std::string& name) {
    auto& paths = registry().paths;
    auto it = paths.find(name);
    return it == paths.end() ? std::string() : it->second;
}

AssetLibraryPtr Assets::getLibrary(const std::string& name) {
    auto& libraries = registry().libraries;
    auto it = libraries.find(name);
    return it == libraries.end() ? nullptr : it->second;
}

AssetLibraryPtr Assets::loadLibrary(const std::string& name) {
    // A loaded library is returned as is, even if its registered path has changed since.
    if (auto loaded = getLibrary(name)) return loaded;
    std::string path = libraryPath(name);
    if (path.empty()) throw Error("cannot load library " + inQuotes(name) + ": no path is registered for it");
    auto library = AssetLibrary::load(path, name);
    // The library is stored only after the load succeeds, so a failed load leaves the registry
    // unchanged.
    registry().libraries[name] = library;
    return library;
}

void Assets::registerLibrary(const std::string& name, AssetLibraryPtr library) {
    // A null library removes the name instead of storing null.
    if (library)
        registry().libraries[name] = std::move(library);
    else
        registry().libraries.erase(name);
}

void Assets::reset() { registry().reset(); }

DisplayObjectPtr Assets::getSymbol(const std::string& symbolId) {
    auto [library, symbol] = resolve(symbolId);
    return library->createSymbol(symbol);
}

MovieClipPtr Assets::getMovieClip(const std::string& symbolId) {
    auto [library, symbol] = resolve(symbolId);
    return library->createMovieClip(symbol);
}

bool Assets::exists(const std::string& id, std::optional<AssetType> type) {
    auto [name, rest] = split(id);
    // An unloaded library gives false rather than the error that resolve throws.
    auto library = getLibrary(name);
    return library && library->exists(rest, type);
}

std::string Assets::getText(const std::string& id) {
    auto [library, rest] = resolve(id);
    return library->getText(rest);
}

std::vector<uint8_t> Assets::getBytes(const std::string& id) {
    auto [library, rest] = resolve(id);
    return library->getBytes(rest);
}

BitmapDataPtr Assets::getBitmapData(const std::string& id, bool useCache) {
    auto [library, rest] = resolve(id);
    return library->getBitmapData(rest, useCache);
}

FontPtr Assets::getFont(const std::string& id, bool useCache) {
    auto [library, rest] = resolve(id);
    return library->getFont(rest, useCache);
}

SoundPtr Assets::getSound(const std::string& id, bool useCache) {
    auto [library, rest] = resolve(id);
    return library->getSound(rest, useCache);
}

}  // namespace fw
