// A stage save text with its option record as a save slot holds it: written as slot 0's stage
// save file beside a map save text the real map wrote and an archive of nine empty puzzle
// slots, then shown on the save screen and loaded into the real game, which plays on until
// the load has settled and goes back to its title.
#include "FuzzTarget.h"
#include "SaveSlot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& g = fuzz::game();
    static const std::string map = fuzz::mapSaveText(g);
    std::string archive;
    for (int i = 0; i < Main::_savePazzleBoxMax; ++i) archive += g.m->_saveSplit_pazzle;
    fuzz::writeSlot(g, fuzz::text(data, size), map, archive);
    fuzz::loadSlot(g);
    return 0;
}
