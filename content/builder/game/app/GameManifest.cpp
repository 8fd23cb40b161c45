// The manifest of the game's plain assets (manifest/default.json), made from what the other
// writers have put below assets/: the font, the music and effects, the texts and the fixed
// pictures. It must therefore be written after every other writer has run.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Builder.h"
#include "app/AppNames.h"
#include "fw/core/Files.h"
#include "library/LibraryWriter.h"
#include "shell/ShellNames.h"
#include "sound/SoundNames.h"

namespace content {

namespace {

namespace fs = std::filesystem;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Ids are the paths below the game folder with "/" separators, sorted so that the file is
// the same at every build. The rooms name their folders with or without a closing "/".
std::vector<std::string> filesBelow(const Output& out, std::string folder) {
    std::vector<std::string> ids;
    if (!folder.ends_with('/')) folder += '/';
    for (const auto& file : fw::filesBelow(out.path(folder).string())) {
        if (fs::path(file).filename().string().starts_with(".")) continue;
        ids.push_back(folder + file);
    }
    return ids;
}

}  // namespace

void game::writeManifest(const Output& out) {
    LibraryWriter manifest(names::app::kManifest);
    // The font's name in the game's text formats is not its file's name.
    manifest.asset(std::string(names::app::kFontFolder) + names::app::kFontFile, fw::AssetType::Font, "",
                   names::app::kFontName);
    const std::string sounds = names::sound::kFolder, effects = sounds + names::sound::kEffectFolder;
    for (const auto& id : filesBelow(out, sounds)) {
        if (lower(fs::path(id).extension().string()) != ".ogg") continue;
        bool effect = id.starts_with(effects);
        manifest.asset(id, effect ? fw::AssetType::Sound : fw::AssetType::Music);
    }
    for (const auto& id : filesBelow(out, "assets/txt")) manifest.asset(id, fw::AssetType::Text);
    // Pictures under their own extension are fixed pictures; ".prm" files are read directly.
    for (const auto& id : filesBelow(out, names::shell::kPictureFolder)) {
        std::string ext = lower(fs::path(id).extension().string());
        if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") manifest.asset(id, fw::AssetType::Image);
    }
    manifest.write(out, names::app::kManifestPath);
}

}  // namespace content
