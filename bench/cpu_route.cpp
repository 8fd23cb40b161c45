// The clicks that bring the real game to each screen cpu.sh measures, found by playing the
// same game on the headless backend at the same size, in a game folder of cpu.sh's (its
// entries linked to the built game's, with Save/ of its own):
//   cpu_route WxH FOLDER
// plays a new game in slot 0 through "comic" to the map, opens the story to the first 8 × 6
// puzzle as a player who has read there, saves, and then prints one line a screen:
//   route <screen> <step> <step> ...
// where a step is "X,Y" (a left click at those window pixels) or "w:S" (S seconds of waiting,
// generous for a loaded machine). The routes: "story" (a new game, from a folder without
// Save/, to its first page), "map" (the save loaded) and "puzzle" (the save loaded, the map
// scrolled to the 8 × 6 puzzle's chip, its puzzle chosen and cut). Window pixels are stage
// pixels: the real window shows the stage at its own size, as the headless one does.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "EightBySix.h"
#include "GameHarness.h"
#include "Tap.h"
#include "event/EventNames.h"
#include "map/EveMap.h"
#include "map/MapNames.h"
#include "save/SaveNames.h"
#include "shell/Main.h"
#include "shell/ShellNames.h"

namespace {

constexpr int kReaction = 30;  // passes between two clicks of a player, half a second

class Router {
public:
    Router(int width, int height) : h_(width, height) {
        h_.backend->setCapturesAudio(false);
        m_ = h_.start().get();
        h_.driver->frames(60);
    }

    // Waits out the title's first second, then slot 0 chosen by the title's button.
    void chooseSlot(const char* titleButton) {
        tap(titleButton);
        tap(std::string(names::save::kOverlayName) + "/" + names::save::kSlotButtonPrefix + "0");
        tap(std::string(names::save::kDialogName) + "/" + names::save::kYes);
    }

    void readToTheMap() {
        for (int clicks = 0; m_->StageIndex == m_->StageIndex_Event; ++clicks) {
            if (clicks > 5000) throw std::runtime_error("the story never reached the map");
            auto button = fw::as<fw::DisplayObjectContainer>(m_->_setEvent)->getChildByName(names::event::kStageButton);
            if (!button) throw std::runtime_error("the event shows no stage button");
            clickOn(*button);
        }
        mapSettled();
    }

    // As a player who has read up to the first 8 × 6 puzzle: its event opened, then saved
    // from the map's menu (opened by a right click where the options hide it).
    void openThePuzzleAndSave() {
        const auto [file, count] = eightBySix();
        if (map().getKey(file, count) < 2) map().keyOpen2(file, count);
        mapSettled();
        if (!map()._setMenuDialog->visible()) {
            auto at = headless::findReachablePoint(h_.loop->stage(), *map()._back);
            if (!at) throw std::runtime_error("the map's background cannot be reached");
            h_.driver->rclick(at->x, at->y);
            h_.driver->frames(kReaction);
        }
        item(map()._setMenuDialog, "save");
        h_.driver->frames(10 * kReaction);
    }

    // The puzzle's chip brought near the middle by a click on the map's bar, then clicked,
    // and the puzzle chosen in its dialog.
    void toThePuzzle() {
        const auto [file, count] = eightBySix();
        auto mapId = map().getMapID(file, count);
        if (!mapId) throw std::runtime_error("the 8 x 6 puzzle has no chip");
        auto chip = m_->getSprite4Sprite(m_->getSprite4Sprite(m_->getSprite4Sprite(map()._maps, *mapId), "map"),
                                         map().getEventID(file, count));
        if (!chip) throw std::runtime_error("the 8 x 6 puzzle's chip is missing");
        const double chipX = chip->getBounds(map()._maps.get()).x + names::map::kChipWidth / 2.0;
        const double position = std::min(chipX * map()._maps->scaleX() / map()._stageScale, m_->getStageWidth() - 1.0);
        const fw::Point bar = m_->_myStage->localToGlobal(fw::Point{position, double(m_->getStageHeight() - 50)});
        click(bar.x, bar.y);
        clickOn(*chip);
        auto part = m_->getSprite4Sprite(map()._setItemDialog, names::map::kItemMain);
        item(part, "pazzle");
        if (m_->StageIndex != m_->StageIndex_Pazzle) throw std::runtime_error("the puzzle did not start");
    }

    void mapSettled() {
        for (int i = 0; map().loadingTimer && map().loadingTimer->running(); ++i) {
            if (i > 6000) throw std::runtime_error("the map never finished loading");
            h_.driver->frames(1);
        }
        h_.driver->frames(kReaction);
    }

    void wait(double seconds) {
        char step[32];
        std::snprintf(step, sizeof step, "w:%g", seconds);
        steps_.push_back(step);
    }

    // The route so far, printed with a last wait of `settle` seconds; the route goes on
    // without that wait.
    void print(const char* screen, double settle) {
        std::printf("route %s", screen);
        for (const auto& s : steps_) std::printf(" %s", s.c_str());
        std::printf(" w:%g\n", settle);
    }

private:
    EveMap& map() { return *m_->_bornEveMap; }

    std::pair<std::string, int> eightBySix() { return bench::firstEightBySix(map()); }

    void item(const fw::SpritePtr& dialog, const std::string& command) {
        auto button = dialog ? m_->getClip2Button4Sprite(dialog, names::map::kButtonPrefix + command) : nullptr;
        if (!button || !button->visible()) throw std::runtime_error("no " + command + " button is offered");
        clickOn(*button);
    }

    void tap(const std::string& path) {
        auto at = headless::findTapPoint(h_.loop->stage(), path, true);
        if (!at) throw std::runtime_error("nothing to tap at " + path);
        click(at->x, at->y);
    }

    void clickOn(const fw::DisplayObject& object) {
        auto at = headless::findReachablePoint(h_.loop->stage(), object);
        if (!at) throw std::runtime_error("no point reaches " + object.name());
        click(at->x, at->y);
    }

    // Pressed for three passes, as a player's click lasts about 50 ms (x_focus holds it so).
    void click(double x, double y) {
        h_.driver->press(x, y);
        h_.driver->frames(3);
        h_.driver->release(x, y);
        steps_.push_back(std::to_string(int(x)) + "," + std::to_string(int(y)));
        h_.driver->frames(kReaction);
        wait(1.5);
    }

    gametest::GameHarness h_;
    Main* m_ = nullptr;
    std::vector<std::string> steps_;
};

}  // namespace

int main(int argc, char** argv) {
    int w = 0, h = 0;
    if (argc != 3 || std::sscanf(argv[1], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        std::fprintf(stderr, "usage: cpu_route WxH FOLDER\n");
        return 2;
    }
    if (chdir(argv[2]) != 0) {
        std::fprintf(stderr, "cpu_route: cannot enter %s\n", argv[2]);
        return 1;
    }
    try {
        // cpu.sh's folder is the game's: the saves made here are the ones the real game loads.
        gametest::SaveFolder folder{gametest::SaveFolder::Current{}};
        {
            Router r(w, h);
            r.chooseSlot(names::shell::kStartButton);
            // The first page typed out, waiting for its click.
            r.print("story", 8);
            r.readToTheMap();
            r.openThePuzzleAndSave();
        }
        Router r(w, h);
        r.chooseSlot(names::shell::kLoadButton);
        r.mapSettled();
        r.print("map", 8);
        r.wait(6);
        r.toThePuzzle();
        // Cut, and settled.
        r.print("puzzle", 12);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cpu_route: %s\n", e.what());
        return 1;
    }
    return 0;
}
