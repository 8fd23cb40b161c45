// A puzzle archive as a save slot holds it: written as slot 0's archive beside a stage save
// text and a map save text as the real game writes them, then loaded, which rewrites the
// spool's puzzle slots and their ids from it. Every slot's text and id is read back, the ids are
// checked against the first events of every event file as the map's dialog checks a chip, and
// the slot is shown on the save screen.
#include <algorithm>

#include "FuzzTarget.h"
#include "SaveSlot.h"
#include "map/EveMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& g = fuzz::game();
    Main& m = *g.m;
    static const std::string map = fuzz::mapSaveText(g);
    static const std::string stage = "2026-12-12,21:03:44,20,0,0,0\n2,comic,0,c01,comic,1,100,\n3,0,1,2,1,2,1,";
    fuzz::writeSlot(g, stage, map, fuzz::text(data, size));
    fuzz::loadSlot(g);
    for (int n = 0; n < Main::_savePazzleBoxMax; ++n) {
        const std::string key = std::to_string(n) + m._save_pazzle_pf;
        m.getSpoolPazzle(key);
        m.getSpoolPazzle_id(key);
    }
    auto& eveMap = *m._bornEveMap;
    for (auto& file : eveMap._fileList) {
        for (int j = 0; j < std::min(eveMap.getEventMax(file), 4); ++j)
            m.sp_checkSavePazzleID(file, j, eveMap.getDefPara(eveMap.getEventID(file, j)).value_or(""));
    }
    m.showSaveBox(0);
    return 0;
}
