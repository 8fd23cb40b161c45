// The names the game and its built content must agree on, room by room: every symbol a room
// lists instantiates from the built libraries with every child it lists, every library the
// start-up loads is there, the pictures the shell names are files, and the font and sounds
// the rooms name are in the manifest. A rename on one side only fails here rather than in a
// player's session.
#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <sstream>

#include "GameHarness.h"
#include "app/AppNames.h"
#include "app/ManifestResources.h"
#include "map/MapNames.h"
#include "puzzle/PuzzleNames.h"
#include "save/SaveNames.h"
#include "shell/ShellNames.h"
#include "sound/SoundNames.h"

namespace {

std::vector<SymbolNames> everyRoomsSymbols() {
    std::vector<SymbolNames> all;
    for (auto room : {names::shell::symbols(), names::save::symbols(names::shell::kLibrary),
                      names::puzzle::symbols(), names::map::symbols()})
        all.insert(all.end(), room.begin(), room.end());
    return all;
}

// The child at "a/b" below `root`, or null with the first missing step in `missing`.
fw::DisplayObjectPtr childAt(fw::DisplayObjectPtr root, const std::string& path, std::string& missing) {
    std::istringstream steps(path);
    std::string step;
    fw::DisplayObjectPtr at = std::move(root);
    while (std::getline(steps, step, '/')) {
        auto container = fw::as<fw::DisplayObjectContainer>(at);
        at = container ? container->getChildByName(step) : nullptr;
        if (!at) {
            missing = step;
            return nullptr;
        }
    }
    return at;
}

TEST(ContentNames, EveryListedSymbolHasEveryListedChild) {
    gametest::GameHarness h;
    const auto symbols = everyRoomsSymbols();
    ASSERT_FALSE(symbols.empty());
    for (const auto& s : symbols) {
        const std::string id = s.library + ":" + s.symbol;
        SCOPED_TRACE(id);
        fw::DisplayObjectPtr instance;
        try {
            instance = fw::Assets::getSymbol(id);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "cannot instantiate: " << e.what();
            continue;
        }
        ASSERT_NE(instance, nullptr);
        for (const auto& path : s.children) {
            std::string missing;
            EXPECT_NE(childAt(instance, path, missing), nullptr) << "no child \"" << path << "\" (stops at \""
                                                                 << missing << "\")";
        }
    }
}

TEST(ContentNames, OptionPanelHasAButtonForEveryEntryOfTheShellsOptionList) {
    gametest::GameHarness h;
    Main& m = *h.start();
    auto panel = fw::Assets::getMovieClip(std::string(names::shell::kOptionLibrary) + ":");
    ASSERT_FALSE(m.optionButtonIDList.empty());
    for (const auto& id : m.optionButtonIDList)
        EXPECT_NE(fw::as<fw::SimpleButton>(panel->getChildByName(names::shell::kOptionButtonPrefix + id)), nullptr)
            << id;
}

TEST(ContentNames, LibrariesFontAndSoundsAreWhereTheRoomsLookForThem) {
    gametest::GameHarness h;
    for (const auto& [name, path] : ManifestResources::libraryTable()) {
        SCOPED_TRACE(name);
        EXPECT_NE(fw::Assets::getLibrary(name), nullptr);
        EXPECT_EQ(fw::Assets::libraryPath(name), path);
    }

    for (const char* picture : {names::shell::kNoPicture, names::shell::kTitlePicture}) {
        const std::string file = names::shell::kPictureFolder + std::string(picture) + names::shell::kPictureExtension;
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    }

    const std::string font = std::string(names::app::kFontFolder) + names::app::kFontFile;
    ASSERT_TRUE(fw::Assets::exists(font, fw::AssetType::Font)) << font;
    EXPECT_EQ(fw::Assets::getFont(font)->fontName(), names::app::kFontName);

    const std::string music = names::sound::kFolder;
    for (const char* file : names::sound::kMusicFiles)
        EXPECT_TRUE(fw::Assets::exists(music + file, fw::AssetType::Music)) << file;
    for (const char* file : names::sound::kEffectFiles)
        EXPECT_TRUE(fw::Assets::exists(music + names::sound::kEffectFolder + file, fw::AssetType::Sound)) << file;
}

}  // namespace
