// The manifest of the game's plain assets (manifest/default.json), made from what the other
// writers have put below assets/: the font, the music and effects, the texts and the fixed
// pictures. It must therefore be written after every other writer has run.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Builder.h"
#include "LibraryWriter.h"
#include "fw/core/Files.h"

namespace content {

namespace {

namespace fs = std::filesystem;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Ids are the paths below the game folder with "/" separators, sorted so that the file is
// the same at every build.
std::vector<std::string> filesBelow(const Output& out, const std::string& folder) {
    std::vector<std::string> ids;
    for (const auto& file : fw::filesBelow(out.path(folder).string())) {
        if (fs::path(file).filename().string().starts_with(".")) continue;
        ids.push_back(folder + "/" + file);
    }
    return ids;
}

}  // namespace

void writeGameManifest(const Output& out) {
    LibraryWriter manifest("default");
    // The font's name in the game's text formats is not its file's name.
    manifest.asset("assets/font/Hannari.otf", fw::AssetType::Font, "", "HannariMincho");
    for (const auto& id : filesBelow(out, "assets/sound")) {
        if (lower(fs::path(id).extension().string()) != ".ogg") continue;
        bool effect = id.starts_with("assets/sound/se/");
        manifest.asset(id, effect ? fw::AssetType::Sound : fw::AssetType::Music);
    }
    for (const auto& id : filesBelow(out, "assets/txt")) manifest.asset(id, fw::AssetType::Text);
    // Pictures under their own extension are fixed pictures; ".prm" files are read directly.
    for (const auto& id : filesBelow(out, "assets/data")) {
        std::string ext = lower(fs::path(id).extension().string());
        if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") manifest.asset(id, fw::AssetType::Image);
    }
    manifest.write(out, "manifest/default.json");
}

}  // namespace content
