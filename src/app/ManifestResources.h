#pragma once

#include <string>
#include <vector>

#include "fw/app/Config.h"
#include "fw/assets/AssetLibrary.h"

// The asset manifest of the start-up: registers the game font and the paths of the seven
// libraries, and lists what the preloader must still load.
class ManifestResources {
public:
    // Libraries already loaded when init ran; handed to the preloader as objects.
    static std::vector<fw::AssetLibraryPtr> preloadLibraries;
    // Libraries the preloader loads by name.
    static std::vector<std::string> preloadLibraryNames;
    // Prefix of every library path: the config's "rootPath", else the program's folder + "/".
    static std::string rootPath;

    // The seven libraries as (name, path below the root), in preloading order.
    static const std::vector<std::pair<std::string, std::string>>& libraryTable();

    static void init(const fw::Config* config);

    // The game folder every asset is read from, whatever the working directory: the root the
    // manifest's path was registered with ("" while it is registered relative, as in tests).
    static std::string gameFolder();
};
