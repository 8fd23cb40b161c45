// The map's dialogs on the real shell and content: the item dialog filled by key level, its
// placement, buying, the stored-puzzle dialog, the menu commands, and leaving the map for an
// event or a puzzle (also when the shell comes straight back).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "GameHarness.h"
#include "fw/assets/AssetLibrary.h"
#include "fw/assets/DecodeAhead.h"
#include "fw/assets/Assets.h"
#include "fw/core/FileLimits.h"
#include "fw/core/Files.h"
#include "map/EveMap.h"
#include "map/MapNames.h"
#include "map/MapOnStage.h"
#include "shell/Main.h"
#include "shell/PictureFiles.h"
#include "shell/ShellNames.h"

namespace {

using namespace gametest;
namespace mn = names::map;

struct MapDialogs : MapOnStage {
    // The first event of the first event file: its chip lies in the first section.
    std::string file;
    const int count = 0;
    fw::SpritePtr chip;

    void SetUp() override {
        MapOnStage::SetUp();
        file = map->_fileList.at(0);
        chip = mapChip(*m, *map, file, count);
        ASSERT_TRUE(chip);
        showMap();
    }

    // A click delivered to the chip with the pointer at a design-stage point.
    void clickChipWithPointerAt(double x, double y) {
        auto [wx, wy] = designPoint(*m, x, y);
        h.driver->move(wx, wy);
        fw::MouseEvent click(fw::MouseEvent::CLICK, true, 0, 0, wx, wy, false);
        chip->dispatchEvent(click);
    }

    void clickChip() { clickChipWithPointerAt(300, 300); }

    void press(const fw::SpritePtr& dialog, const std::string& command) { clickCommand(h, *m, dialog, command); }
    fw::SpritePtr part(const char* name) { return itemPart(*m, *map, name); }
    std::string text(const fw::SpritePtr& sprite, const char* name) { return m->getClip2TextF4Sprite(sprite, name)->text(); }
    bool buttonShown(const fw::SpritePtr& sprite, const std::string& command) {
        return m->getClip2Button4Sprite(sprite, mn::kButtonPrefix + command)->visible();
    }
};

TEST_F(MapDialogs, ItemDialogOffersWhatTheKeyLevelAllows) {
    const int cost = map->getBuyPoint(file, count);
    const int pieces = map->getPMax(file, count);
    ASSERT_GT(cost, 0);
    struct Case {
        int level, points;
        bool buyPart, buyButton, puzzle;
    };
    // Levels beyond 0 to 3 only come from a damaged save: they offer what the nearest level does.
    for (Case c : {Case{0, cost - 1, true, false, false}, Case{0, cost, true, true, false},
                   Case{1, 0, false, false, false}, Case{2, 0, false, false, true}, Case{3, 0, false, false, true},
                   Case{7, 0, false, false, true}, Case{-2, cost, true, true, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " points " + std::to_string(c.points));
        map->clearPar_Key(file, count, c.level);
        m->setPazzlePoint(c.points);
        const std::string picture = pictureFile(file + "/" + map->getDefPara(map->getEventID(file, count)).value_or("?"));
        ASSERT_TRUE(fw::isFile(picture));
        fw::DecodeAhead::cancel(picture);
        clickChip();
        ASSERT_TRUE(map->_setItemDialog->visible());
        // An event or a puzzle offered may start with the next click: its picture is being
        // decoded already.
        EXPECT_EQ(fw::DecodeAhead::offered(picture), !c.buyPart);
        EXPECT_EQ(map->_setItemDialog->parent(), map->_me.get());
        EXPECT_EQ(map->_setItemDialog->numChildren(), 1);
        auto buy = part(mn::kItemBuy);
        auto main = part(mn::kItemMain);
        EXPECT_EQ(bool(buy), c.buyPart);
        EXPECT_EQ(bool(main), !c.buyPart);
        if (buy) {
            EXPECT_EQ(text(buy, mn::kBuyCost), std::to_string(cost));
            EXPECT_EQ(text(buy, mn::kBuyOwn), std::to_string(c.points));
            EXPECT_EQ(buttonShown(buy, "buy"), c.buyButton);
        } else {
            auto box = m->getSprite4Sprite(main, mn::kPointBox);
            EXPECT_EQ(buttonShown(main, "pazzle"), c.puzzle);
            EXPECT_EQ(box->visible(), c.puzzle);
            EXPECT_TRUE(buttonShown(main, "event"));
            EXPECT_TRUE(buttonShown(main, "close"));
            if (c.puzzle) {
                EXPECT_EQ(text(box, mn::kGetPoint), std::to_string(map->getJPoint(file, count)));
                EXPECT_EQ(text(box, mn::kPieceCount), std::to_string(pieces));
            }
        }
        EXPECT_EQ(map->_event_fileid, file);
        EXPECT_EQ(map->_event_count, count);
        EXPECT_EQ(map->_event_image, map->getDefPara(map->getEventID(file, count)).value_or("?"));
    }
}

TEST_F(MapDialogs, ChoiceBoxLiesOverTheChipAndDialogKeepsInsideTheMap) {
    map->clearPar_Key(file, count, 2);
    clickChipWithPointerAt(200, 300);
    auto& box = *map->_choiceBox;
    EXPECT_TRUE(box.visible());
    auto chipBounds = chip->getBounds(map->_maps.get());
    auto boxBounds = box.getBounds(map->_maps.get());
    EXPECT_NEAR(boxBounds.x, chipBounds.x, 1e-6);
    EXPECT_NEAR(boxBounds.y, chipBounds.y, 1e-6);
    EXPECT_NEAR(boxBounds.width, chipBounds.width, 1e-6);
    EXPECT_NEAR(boxBounds.height, chipBounds.height, 1e-6);
    auto& dialog = *map->_setItemDialog;
    EXPECT_NEAR(dialog.x(), 200, 1);
    // The choice box's y inside the maps is used unchanged in the scene.
    EXPECT_DOUBLE_EQ(dialog.y(), box.y());

    // Near the right edge the dialog ends at the stage's edge; a chip low in the maps moves it up.
    chip->setY(chip->y() + 5000);
    clickChipWithPointerAt(1590, 300);
    EXPECT_DOUBLE_EQ(dialog.x() + dialog.width(), m->getStageWidth());
    EXPECT_DOUBLE_EQ(dialog.y() + dialog.height(), map->_maps->height());
}

TEST_F(MapDialogs, ASecondChipMovesTheChoiceBoxAndRefillsTheDialog) {
    map->clearPar_Key(file, count, 2);
    map->clearPar_Key(file, count + 1, 0);
    clickChip();
    const double firstX = map->_choiceBox->x();
    chip = mapChip(*m, *map, file, count + 1);
    clickChip();
    EXPECT_EQ(map->_event_count, count + 1);
    EXPECT_NE(map->_choiceBox->x(), firstX);
    EXPECT_TRUE(part(mn::kItemBuy));
    EXPECT_FALSE(part(mn::kItemMain));
}

TEST_F(MapDialogs, StoppingAndStartingAgainHidesTheDialogs) {
    map->clearPar_Key(file, count, 2);
    clickChip();
    map->showSpoolDialog();
    map->stop();
    m->goEveMap();
    EXPECT_FALSE(map->_choiceBox->visible());
    EXPECT_FALSE(map->_setItemDialog->visible());
    EXPECT_EQ(map->_setItemDialog->parent(), nullptr);
    EXPECT_FALSE(map->_PazzleSpoolDialog->visible());
    EXPECT_EQ(map->_PazzleSpoolDialog->parent(), nullptr);
}

TEST_F(MapDialogs, BuyingWithExactlyTheCostOpensTheEvent) {
    map->clearPar_Key(file, count, 0);
    const int cost = map->getBuyPoint(file, count);
    m->setPazzlePoint(cost);
    const std::string shown = m->getClip2TextF4Sprite(map->_setMenuDialog, mn::kPoints)->text();
    clickChip();
    press(part(mn::kItemBuy), "buy");
    EXPECT_EQ(m->getPazzlePoint(), 0);
    EXPECT_EQ(map->getKey(file, count), 2);
    auto main = part(mn::kItemMain);
    ASSERT_TRUE(main);
    EXPECT_TRUE(buttonShown(main, "pazzle"));
    EXPECT_TRUE(m->getSprite4Sprite(main, mn::kPointBox)->visible());
    // The points text of the menu waits for the next start of the scene.
    EXPECT_EQ(m->getClip2TextF4Sprite(map->_setMenuDialog, mn::kPoints)->text(), shown);
}

TEST_F(MapDialogs, CloseButtonsHideTheDialogAndLeaveTheChoiceBox) {
    for (int level : {0, 2}) {
        map->clearPar_Key(file, count, level);
        clickChip();
        press(part(level == 0 ? mn::kItemBuy : mn::kItemMain), "close");
        EXPECT_FALSE(map->_setItemDialog->visible()) << level;
        EXPECT_TRUE(map->_choiceBox->visible()) << level;
    }
    // A press on the bar hides it.
    auto [x, y] = designPoint(*m, 800, m->getStageHeight() - 50);
    h.driver->click(x, y);
    EXPECT_FALSE(map->_choiceBox->visible());
}

TEST_F(MapDialogs, StoredPuzzleDialogStaysOnTheStageAndItsButtonsAct) {
    map->clearPar_Key(file, count, 2);
    clickChip();
    auto& dialog = *map->_PazzleSpoolDialog;
    auto [wx, wy] = designPoint(*m, 1590, 1100);
    h.driver->move(wx, wy);
    map->showSpoolDialog();
    EXPECT_TRUE(dialog.visible());
    EXPECT_EQ(dialog.parent(), map->_me.get());
    EXPECT_DOUBLE_EQ(dialog.x() + dialog.width(), m->getStageWidth());
    EXPECT_DOUBLE_EQ(dialog.y() + dialog.height(), m->getStageHeight());

    // "Bcontinue" opens the puzzle box over the map; neither button hides the dialog.
    press(map->_PazzleSpoolDialog, "continue");
    EXPECT_TRUE(h.traced("|showSavePazzle false true"));
    EXPECT_TRUE(map->_me->visible());
    EXPECT_TRUE(dialog.visible());
    ASSERT_TRUE(m->_savePazzleBox->visible());
    clickOn(h, *m->_savePazzleBox->getChildByName("close"));
    press(map->_PazzleSpoolDialog, "new");
    EXPECT_EQ(m->StageIndex, m->StageIndex_Pazzle);
    EXPECT_FALSE(map->_me->visible());
    EXPECT_TRUE(dialog.visible());
}

TEST_F(MapDialogs, MenuCommands) {
    m->setOption("menu", 1);
    map->stop();
    m->goEveMap();
    auto& menu = *map->_setMenuDialog;
    ASSERT_TRUE(menu.visible());

    press(map->_setMenuDialog, "save");
    EXPECT_TRUE(h.traced("|ClickSave"));
    press(map->_setMenuDialog, "pazzleBox");
    EXPECT_TRUE(h.traced("|showSavePazzle false true"));
    ASSERT_TRUE(m->_savePazzleBox->visible());
    clickOn(h, *m->_savePazzleBox->getChildByName("close"));
    press(map->_setMenuDialog, "config");
    EXPECT_TRUE(m->_setOption->visible());
    m->hideOption();

    const int sounds = clickSounds();
    press(map->_setMenuDialog, "close");
    EXPECT_EQ(clickSounds(), sounds + 1);
    EXPECT_EQ(m->getOptionMenu_Now("menu"), 0);
    EXPECT_FALSE(menu.visible());
    // From now on the menu shows after a right-button release over the background only.
    auto [x, y] = designPoint(*m, 400, 100);
    h.driver->rclick(x, y);
    EXPECT_TRUE(menu.visible());
}

TEST_F(MapDialogs, ReadingAnEventLeavesTheMap) {
    map->clearPar_Key(file, count, 2);
    clickChip();
    press(part(mn::kItemMain), "event");
    EXPECT_EQ(m->StageIndex, m->StageIndex_Event);
    EXPECT_EQ(m->_event_fileid, file);
    EXPECT_EQ(m->_event_count, count);
    EXPECT_FALSE(map->_me->visible());
    EXPECT_EQ(map->_me->parent(), nullptr);
}

TEST_F(MapDialogs, PlayingAPuzzleHandsTheGridToTheShell) {
    map->clearPar_Key(file, count, 2);
    clickChip();
    press(part(mn::kItemMain), "pazzle");
    auto grid = map->getMapPc(*map->getMapID(file, count)).value();
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(m->StageIndex, m->StageIndex_Pazzle);
    EXPECT_EQ(m->_event_fileid, file);
    EXPECT_EQ(m->_event_count, count);
    // The puzzle scene is asked for the event's picture and its map's grid.
    EXPECT_TRUE(h.traced("|EveMap|goPazzle " + file + " " + std::to_string(count) + " " + map->_event_image + " " +
                         std::to_string(grid[0]) + " " + std::to_string(grid[1])));
    EXPECT_FALSE(map->_me->visible());
    EXPECT_EQ(map->_me->parent(), nullptr);
}

// A grid the puzzle cannot cut (a "map.dat" line giving 0 columns) is refused by the shell
// with the error box. Asked for from either dialog, the player stays on a map that still
// answers: the scene in front, its clip on the stage, the chips taking clicks.
TEST_F(MapDialogs, APuzzleTheShellRefusesLeavesThePlayerOnTheMap) {
    const std::string mapId = *map->getMapID(file, count);
    for (bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "「はじめから」 of the stored-puzzle dialog" : "「パズルで遊ぶ」 of the item dialog");
        map->setMapPc(mapId, {0, 4});
        map->clearPar_Key(file, count, 2);
        const std::string key = m->_save_pazzle_dir + "1" + m->_save_pazzle_pf + m->_save_pazzle_pf4id;
        m->SaveTmp(key, stored ? m->sp_getSavePazzleID(file, count, map->getDefPara(file + "." + std::to_string(count)).value_or("")) : "");
        m->_setError->setVisible(false);
        clickChip();
        press(part(mn::kItemMain), "pazzle");
        if (stored) {
            ASSERT_TRUE(map->_PazzleSpoolDialog->visible());
            press(map->_PazzleSpoolDialog, "new");
        }
        EXPECT_TRUE(m->_setError->visible());
        EXPECT_EQ(m->StageIndex, m->StageIndex_Main);
        EXPECT_EQ(m->_bornPazzle, nullptr) << "no puzzle was made";
        EXPECT_TRUE(map->_me->visible());
        EXPECT_EQ(map->_me->parent(), m->_myStage.get());

        // The error box closed, the map answers the player again.
        clickOn(h, *m->getClip2Button(m->_setError, names::shell::kErrorButton));
        EXPECT_FALSE(m->_setError->visible());
        press(part(mn::kItemMain), "close");
        ASSERT_FALSE(map->_setItemDialog->visible());
        clickOn(h, *chip);
        EXPECT_TRUE(map->_setItemDialog->visible()) << "the chip no longer takes the pointer";
        map->DialogHide();
    }
}

// An event that ends inside its own start brings the shell back to the map before the map's
// goEvent returns: the map shown again must stay.
TEST_F(MapDialogs, AnEventThatEndsAtOnceLandsOnAWorkingMap) {
    map->_event_fileid = file;
    map->_event_count = map->getEventMax(file);
    map->goEvent();
    EXPECT_EQ(m->StageIndex, m->StageIndex_Main);
    EXPECT_TRUE(map->_me->visible());
    EXPECT_EQ(map->_me->parent(), m->_myStage.get());
    EXPECT_TRUE(map->_back->hasEventListener(fw::MouseEvent::RIGHT_MOUSE_UP));
    EXPECT_GT(m->_backKazari->numChildren(), 0);
    // And it still answers the player.
    clickChip();
    EXPECT_TRUE(map->_setItemDialog->visible());
}

// The same with an event whose first line is the end mark: the event scene hands back to the
// shell from inside its own start.
TEST_F(MapDialogs, AnEventOpeningOnItsEndMarkLandsOnAWorkingMap) {
    // The event file read anew with the first event replaced; the map counted the file before.
    namespace fs = std::filesystem;
    const fs::path folder = fs::current_path() / ("test_endmark_" + std::to_string(::getpid()));
    fw::makeFolders(folder.string());
    auto parts = map->getEventMax(file);
    std::string text = "[end]";
    for (int i = 1; i < parts; ++i) text += ":" + map->getEvent(file, i).value_or("");
    fw::writeFileAtomically((folder / "event.dat").string(), text);
    auto manifest = nlohmann::json::parse(fw::readTextFile("manifest/default.json", fw::limits::kTextBytes));
    for (auto& asset : manifest["assets"])
        if (asset["id"] == "assets/txt/" + file + ".dat") asset["path"] = folder.filename().string() + "/event.dat";
    fw::Assets::registerLibrary("default", fw::AssetLibrary::parse(manifest.dump(), "default",
                                                                   fs::current_path().string(), "an event ending at once"));
    ASSERT_EQ(map->getEvent(file, 0), std::optional<std::string>("[end]"));

    map->clearPar_Key(file, count, 2);
    clickChip();
    press(part(mn::kItemMain), "event");
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    EXPECT_EQ(m->StageIndex, m->StageIndex_Main);
    EXPECT_TRUE(map->_me->visible());
    EXPECT_EQ(map->_me->parent(), m->_myStage.get());
    EXPECT_TRUE(map->_back->hasEventListener(fw::MouseEvent::RIGHT_MOUSE_UP));
    clickChip();
    EXPECT_TRUE(map->_setItemDialog->visible());
}

}  // namespace
