/*
 * Registers the game font and the paths of the seven asset libraries below one root folder, then
 * splits the libraries, in table order, into those the asset registry already returns and those
 * the preloader must still load by name. Both lists are cleared first, so calling init again
 * rebuilds them instead of appending.
 */
#include "ManifestResources.h"

#include <memory>

#include "__ASSET__FRAMEWORK__assets_font_hannari_otf.h"
#include "fw/app/Application.h"
#include "fw/assets/Assets.h"
#include "fw/text/Font.h"

std::vector<fw::AssetLibraryPtr> ManifestResources::preloadLibraries;
std::vector<std::string> ManifestResources::preloadLibraryNames;
std::string ManifestResources::rootPath;

const std::vector<std::pair<std::string, std::string>>& ManifestResources::libraryTable() {
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"brisol", "lib/brisol.json"},
        {"brisol_p", "lib/brisol_p.json"},
        {"brisol_evemap", "lib/brisol_evemap.json"},
        {"brisol_title", "lib/brisol_title.json"},
        {"brisol_option", "lib/brisol_option.json"},
        {"brisol_open", "lib/brisol_open.json"},
        {"default", "manifest/default.json"},
    };
    return table;
}

void ManifestResources::init(const fw::Config* config) {
    preloadLibraries.clear();
    preloadLibraryNames.clear();

    std::optional<std::string> configured = config ? config->text("rootPath") : std::nullopt;
    // A configured root is joined to each path as given, so it needs its own trailing separator;
    // without a config or "rootPath" the program's folder plus "/" is used.
    rootPath = configured ? *configured : fw::programDirectory() + "/";

    fw::Font::registerFont(std::make_shared<__ASSET__FRAMEWORK__assets_font_hannari_otf>());

    for (const auto& [name, path] : libraryTable()) fw::Assets::registerLibraryPath(name, rootPath + path);

    for (const auto& [name, path] : libraryTable()) {
        if (auto loaded = fw::Assets::getLibrary(name))
            preloadLibraries.push_back(loaded);
        else
            preloadLibraryNames.push_back(name);
    }
}
