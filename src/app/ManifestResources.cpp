/*
 * Registers the game font and the seven asset libraries below one root, then sorts the libraries,
 * in table order, into those the asset registry already holds and those the preloader loads by
 * name. The font and the libraries share that root. gameFolder recovers the root from the
 * manifest's registered path instead of from rootPath.
 */
#include "app/ManifestResources.h"

#include <memory>

#include "app/AppNames.h"
#include "app/__ASSET__FRAMEWORK__assets_font_hannari_otf.h"
#include "fw/app/Application.h"
#include "fw/assets/Assets.h"
#include "fw/text/Font.h"
#include "map/MapNames.h"
#include "puzzle/PuzzleNames.h"
#include "shell/ShellNames.h"

std::vector<fw::AssetLibraryPtr> ManifestResources::preloadLibraries;
std::vector<std::string> ManifestResources::preloadLibraryNames;
std::string ManifestResources::rootPath;

namespace {

// Builds a table entry from a library name: name "x" gives ("x", "lib/x.json").
std::pair<std::string, std::string> libraryFile(const std::string& name) {
    return {name, names::app::kLibraryFolder + name + names::app::kLibraryExtension};
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& ManifestResources::libraryTable() {
    // Built on first call. Six libraries follow the folder-and-extension pattern, while the
    // manifest keeps its own path.
    static const std::vector<std::pair<std::string, std::string>> table = {
        libraryFile(names::shell::kLibrary),
        libraryFile(names::puzzle::kLibrary),
        libraryFile(names::map::kLibrary),
        libraryFile(names::shell::kTitleLibrary),
        libraryFile(names::shell::kOptionLibrary),
        libraryFile(names::shell::kOpeningLibrary),
        {names::app::kManifest, names::app::kManifestPath},
    };
    return table;
}

void ManifestResources::init(const fw::Config* config) {
    preloadLibraries.clear();
    preloadLibraryNames.clear();

    std::optional<std::string> configured = config ? config->text("rootPath") : std::nullopt;
    rootPath = configured ? *configured : fw::programDirectory() + "/";

    // The font gets the same root as the libraries, so both are read from one folder.
    fw::Font::registerFont(std::make_shared<__ASSET__FRAMEWORK__assets_font_hannari_otf>(rootPath));

    for (const auto& [name, path] : libraryTable()) fw::Assets::registerLibraryPath(name, rootPath + path);

    for (const auto& [name, path] : libraryTable()) {
        if (auto loaded = fw::Assets::getLibrary(name))
            preloadLibraries.push_back(loaded);
        else
            preloadLibraryNames.push_back(name);
    }
}

// Example: a registered path "/g/manifest/default.json" gives "/g/". A path that does not end in
// the manifest's relative path gives "".
std::string ManifestResources::gameFolder() {
    // Read back from the registry rather than from rootPath, so that it always matches the
    // libraries actually registered (and is reset with them).
    const std::string manifest = fw::Assets::libraryPath(names::app::kManifest);
    const std::string_view tail = names::app::kManifestPath;
    if (!manifest.ends_with(tail)) return "";
    return manifest.substr(0, manifest.size() - tail.size());
}
