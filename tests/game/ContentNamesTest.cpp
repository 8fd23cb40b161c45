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
#include "event/EventNames.h"
#include "map/MapNames.h"
#include "puzzle/PuzzleNames.h"
#include "save/SaveNames.h"
#include "shell/ShellNames.h"
#include "sound/SoundNames.h"

namespace {

std::vector<SymbolNames> everyRoomsSymbols() {
    std::vector<SymbolNames> all;
    for (auto room : {names::shell::symbols(), names::save::symbols(names::shell::kLibrary),
                      names::puzzle::symbols(), names::map::symbols(), names::event::symbols()})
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

// The event scene uses its symbols' children as clips and buttons, steps its indicators by
// frame, and lays its text grid into the text window: the kinds, frame counts and places must
// hold, or a page is typed off its paper or under the menu.
TEST(ContentNames, EventSymbolsHaveTheKindsFramesAndPlacesTheSceneUses) {
    using namespace names::event;
    gametest::GameHarness h;
    auto symbol = [](const char* name) { return fw::Assets::getMovieClip(std::string(kLibrary) + ":" + name); };

    auto clip = symbol(kEventClip);
    ASSERT_NE(clip, nullptr);
    auto window = fw::as<fw::MovieClip>(clip->getChildByName(kTextWindow));
    auto clickIcon = fw::as<fw::MovieClip>(clip->getChildByName(kClickIcon));
    auto autoMark = fw::as<fw::MovieClip>(clip->getChildByName(kAutoMark));
    auto button = fw::as<fw::SimpleButton>(clip->getChildByName(kStageButton));
    ASSERT_TRUE(window && clickIcon && autoMark && button);
    EXPECT_EQ(clip->totalFrames(), kEventClipFrames);
    EXPECT_EQ(clickIcon->totalFrames(), kClickIconFrames);
    EXPECT_EQ(autoMark->totalFrames(), kAutoMarkFrames);
    // The stage button covers the stage above the other three, as the scene restores them.
    EXPECT_LT(clip->getChildIndex(window), clip->getChildIndex(clickIcon));
    EXPECT_LT(clip->getChildIndex(clickIcon), clip->getChildIndex(autoMark));
    EXPECT_EQ(clip->getChildIndex(button), clip->numChildren() - 1);
    EXPECT_EQ(button->x(), 0);
    EXPECT_EQ(button->y(), 0);
    EXPECT_EQ(button->width(), 1600);
    EXPECT_EQ(button->height(), 1108);

    // The paper holds the whole grid, from the first cell's highlight to the last field's glyph,
    // and lies in the lower part of the stage.
    fw::Rectangle paper = window->getBounds(window.get());
    const double lastX = kTextX + kColumnPitch * (kColumns - 1), lastY = kTextY + kRowPitch * (kRows - 1);
    EXPECT_LE(paper.x, kBackX);
    EXPECT_LE(paper.y, kBackY);
    EXPECT_GE(paper.x + paper.width, lastX + kColumnPitch + 10);
    EXPECT_GE(paper.y + paper.height, lastY + kFontSize * 1.3 + 10);
    fw::Rectangle onStage = window->getBounds(clip.get());
    EXPECT_GE(onStage.y, 1108 / 2);
    EXPECT_LE(onStage.y + onStage.height, 1108);

    auto back = symbol(kCellBack);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->totalFrames(), kCellBackFrames);
    EXPECT_GT(back->width(), 0);
    back->gotoAndStop(kCellBackFrames);
    EXPECT_EQ(back->width(), 0) << "the highlight must end showing nothing";

    auto menu = symbol(kMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->totalFrames(), kMenuFrames);
    for (const char* command : kCommands)
        EXPECT_NE(fw::as<fw::SimpleButton>(menu->getChildByName(kMenuButtonPrefix + std::string(command))), nullptr)
            << command;
    auto speed = fw::as<fw::MovieClip>(menu->getChildByName(kSpeedIndicator));
    auto autoIndicator = fw::as<fw::MovieClip>(menu->getChildByName(kAutoIndicator));
    ASSERT_TRUE(speed && autoIndicator);
    EXPECT_EQ(speed->totalFrames(), kSpeedIndicatorFrames);
    EXPECT_EQ(autoIndicator->totalFrames(), kAutoIndicatorFrames);
    // Placed by its lower right corner on the stage's, the menu stays clear of the paper.
    const double menuX = 1600 - menu->width(), menuY = 1108 - menu->height();
    fw::Rectangle menuBody = menu->getBounds(menu.get());
    const bool apart = onStage.x + onStage.width <= menuX + menuBody.x || onStage.y + onStage.height <= menuY + menuBody.y;
    EXPECT_TRUE(apart) << "the event menu covers the text window";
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
