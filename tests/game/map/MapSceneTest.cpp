// The map scene on the real shell and content: starting and leaving it, the menu dialog by
// the "menu" option and the right click, and scrolling by dragging on the bar with the pointer.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "map/EveMap.h"
#include "map/MapNames.h"
#include "map/MapOnStage.h"
#include "shell/Main.h"

namespace {

using namespace gametest;

// Fixture that adds onBar: a design-stage x taken 50 units above the bottom edge of the stage and
// turned into window pixels by designPoint, so the driver's pointer lands on the bar.
struct MapScene : MapOnStage {
    // A design-stage x on the bar, in window pixels.
    std::pair<double, double> onBar(double x) { return designPoint(*m, x, m->getStageHeight() - 50); }
};

TEST_F(MapScene, StartSetsUpTheStageAndStopTakesItDown) {
    showMap();
    EXPECT_TRUE(map->_me->visible());
    EXPECT_EQ(map->_me->parent(), m->_myStage.get());
    ASSERT_TRUE(m->backBitmapData);
    EXPECT_EQ(m->backBitmapData->width(), m->getImage(names::map::kBackPicture)->width());
    EXPECT_TRUE(m->_backKazari->numChildren() > 0);
    EXPECT_TRUE(map->_back->hasEventListener(fw::MouseEvent::RIGHT_MOUSE_UP));

    // stop undoes each effect checked above: the root is detached from the shell's stage, the
    // decorations are emptied and the right-click listener is removed.
    map->stop();
    EXPECT_FALSE(map->_me->visible());
    EXPECT_EQ(map->_me->parent(), nullptr);
    EXPECT_EQ(m->_backKazari->numChildren(), 0);
    EXPECT_FALSE(map->_back->hasEventListener(fw::MouseEvent::RIGHT_MOUSE_UP));
}

TEST_F(MapScene, StartWhilePassesRunShowsTheLoadingBoxUntilTheyEnd) {
    // init_reset starts the loading passes, so the map is shown while they still run; the
    // right-click listener is added only after finishMapPasses has run frames until the loading
    // timer stops.
    map->init_reset();
    ASSERT_TRUE(map->loadingTimer->running());
    showMap();
    EXPECT_TRUE(m->_setLoading->visible());
    EXPECT_FALSE(map->_back->hasEventListener(fw::MouseEvent::RIGHT_MOUSE_UP));
    finishMapPasses(h, *map);
    EXPECT_FALSE(m->_setLoading->visible());
    EXPECT_TRUE(map->_back->hasEventListener(fw::MouseEvent::RIGHT_MOUSE_UP));
}

TEST_F(MapScene, MenuDialogFollowsTheMenuOptionAndTheRightClick) {
    m->setOption("menu", 1);
    showMap();
    auto& menu = *map->_setMenuDialog;
    EXPECT_TRUE(menu.visible());
    // The dialog is placed at the bottom right: its right edge at the stage width and its bottom
    // at the height of _maps.
    EXPECT_DOUBLE_EQ(menu.x() + menu.width(), m->getStageWidth());
    EXPECT_DOUBLE_EQ(menu.y() + menu.height(), map->_maps->height());

    // With the option off, the scene is restarted through goEveMap, so the dialog starts hidden;
    // only the right click then shows it, with exactly one click sound.
    m->setOption("menu", 0);
    map->stop();
    m->goEveMap();
    EXPECT_FALSE(menu.visible());
    const int sounds = clickSounds();
    auto [x, y] = designPoint(*m, 400, 100);
    h.driver->rclick(x, y);
    EXPECT_TRUE(menu.visible());
    EXPECT_EQ(clickSounds(), sounds + 1);
}

TEST_F(MapScene, DraggingOnTheBarScrollsToThePointerWithinItsRange) {
    showMap();
    const double half = map->_stagemini_defXp;
    struct Case {
        double pointer, expected;
    };
    // Within the range, beyond the right end, and left of the stage (reachable with the
    // pointer only where the window shows room beside the design stage, so set directly).
    for (Case c : {Case{600, 600}, Case{1590, 1590}}) {
        auto [x, y] = onBar(c.pointer);
        const double before = map->_map_pos_Xp;
        // The press only starts the drag timer, and the position changes on that timer's ticks, so
        // after two frames it should sit within 1.5 of the pointer's design x.
        h.driver->press(x, y);
        EXPECT_DOUBLE_EQ(map->_map_pos_Xp, before) << "the first tick moves the map, not the press";
        h.driver->frames(2);
        EXPECT_NEAR(map->_map_pos_Xp, c.expected, 1.5);
        // The button sits half its span left of the position, the icon at the position itself, and
        // _maps moves the other way, scaled: at 600, _maps is at _maps_defXP - 600 * _stageScale.
        EXPECT_DOUBLE_EQ(map->_mapButton->x(), map->_map_pos_Xp - half);
        EXPECT_DOUBLE_EQ(map->_mapIcon->x(), map->_map_pos_Xp);
        EXPECT_DOUBLE_EQ(map->_maps->x(), map->_maps_defXP - map->_stageScale * map->_map_pos_Xp);
        h.driver->release(x, y);
        // Release stops the drag timer and sets _DDTimer back to null.
        EXPECT_EQ(map->_DDTimer, nullptr);
    }
    // mapPosSet clamps the value set here: 2400 becomes 1600 and -5000 becomes -half, and _maps
    // follows the clamped value, not the value that was set.
    for (Case c : {Case{2400, 1600}, Case{-5000, -half}}) {
        map->_map_pos_Xp = c.pointer;
        map->mapPosSet();
        EXPECT_DOUBLE_EQ(map->_map_pos_Xp, c.expected);
        EXPECT_DOUBLE_EQ(map->_maps->x(), map->_maps_defXP - map->_stageScale * c.expected);
    }
}

TEST_F(MapScene, AShortClickOnTheBarLeavesTheMapAndSoundsTwice) {
    showMap();
    map->_map_pos_Xp = 300;
    map->mapPosSet();
    const int sounds = clickSounds();
    auto [x, y] = onBar(900);
    // Press and release come before any tick, so the position stays at the 300 set by mapPosSet,
    // and the click sound count still rises by two.
    h.driver->click(x, y);
    h.driver->frames(3);
    EXPECT_DOUBLE_EQ(map->_map_pos_Xp, 300);
    EXPECT_EQ(map->_DDTimer, nullptr);
    EXPECT_EQ(clickSounds(), sounds + 2);
}

TEST_F(MapScene, LeavingTheBarEndsTheDrag) {
    showMap();
    auto [x, y] = onBar(500);
    h.driver->press(x, y);
    h.driver->frames(2);
    auto [ax, ay] = designPoint(*m, 500, 300);
    // Moving off the bar to design y 300 stops and drops the drag timer at once, without a
    // release, and later frames leave the position where it was.
    h.driver->move(ax, ay);
    EXPECT_EQ(map->_DDTimer, nullptr);
    const double kept = map->_map_pos_Xp;
    h.driver->frames(3);
    EXPECT_DOUBLE_EQ(map->_map_pos_Xp, kept);
}

TEST_F(MapScene, PassingOverTheBarSoundsWhenThePointerLeavesIt) {
    showMap();
    const int sounds = clickSounds();
    auto [x, y] = onBar(300);
    h.driver->move(x, y);
    auto [bx, by] = onBar(900);
    // Moving along the bar plays no sound; one sound plays when the pointer leaves it, and no drag
    // timer exists because no button was pressed.
    h.driver->move(bx, by);
    EXPECT_EQ(clickSounds(), sounds);
    auto [ax, ay] = designPoint(*m, 900, 300);
    h.driver->move(ax, ay);
    EXPECT_EQ(clickSounds(), sounds + 1);
    EXPECT_EQ(map->_DDTimer, nullptr);
}

TEST_F(MapScene, ANewPressStopsTheDragTimerOfAnEarlierOne) {
    showMap();
    // The press is passed straight to onMDown instead of through the driver, so it needs no
    // position on the bar.
    fw::MouseEvent press(fw::MouseEvent::MOUSE_DOWN, true, 0, 0, 0, 0, true);
    map->onMDown(press);
    auto first = map->_DDTimer;
    ASSERT_TRUE(first && first->running());
    // The release of that press was lost; a second press makes the only running timer.
    map->onMDown(press);
    // Before it replaces _DDTimer, onMDown stops the earlier timer and removes its TIMER listener,
    // so that timer neither runs nor handles ticks.
    EXPECT_FALSE(first->running());
    EXPECT_FALSE(first->hasEventListener(fw::TimerEvent::TIMER));
    ASSERT_NE(map->_DDTimer, first);
    EXPECT_TRUE(map->_DDTimer->running());
    // DDTimerStop stops the current timer and sets _DDTimer to null.
    map->DDTimerStop();
    EXPECT_EQ(map->_DDTimer, nullptr);
}

}  // namespace
