#include "SaveSlot.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "map/EveMap.h"

namespace fuzz {

namespace {

namespace fs = std::filesystem;

void put(const std::string& name, const std::optional<std::string>& text) {
    const fs::path path = fs::path(Main::_saveDir) / (name + Main::_saveExp);
    fs::remove(path);
    if (text) std::ofstream(path, std::ios::binary) << *text;
}

}  // namespace

void writeSlot(GameOnce& g, const std::optional<std::string>& stage, const std::optional<std::string>& map,
               const std::optional<std::string>& archive) {
    fs::create_directories(Main::_saveDir);
    put("0" + Main::_save_pf, stage);
    put("0" + Main::_save_evemapfile_pf, map);
    put("0" + g.m->_save_pazzle_pf, archive);
}

void loadSlot(GameOnce& g) {
    Main& m = *g.m;
    m.showSaveBox(0);
    m.LoadStage_StartGame("0");
    // The map's passes (one event a tick) run on its own timer; a few loop passes then let the
    // scene that was started settle. A load must not leave the player behind the loading box.
    if (g.tick(m._bornEveMap->loadingTimer, 20000)) std::abort();  // a chip pass that never ends
    g.runWhile([] { return true; }, 3);
    if (m._setLoading && m._setLoading->visible()) std::abort();
    // Nothing a save file holds may carry the game outside its own bounds.
    if (m.StageIndex < -1 || m.StageIndex > 2 || m._PazzlePoint < 0 || m._PazzlePoint > 99999) std::abort();
    for (auto& id : m.optionIDList) {
        const int now = m.getOptionMenu_Now(id);
        if (now < m.getOptionMenu_Min(id) || now > m.getOptionMenu_Max(id)) std::abort();
    }
    m.ReTitle();
    g.runWhile([] { return true; }, 2);
}

std::string mapSaveText(GameOnce& g) { return g.m->_bornEveMap->SaveGet().at(0); }

}  // namespace fuzz
