#include "GameState.h"

#include <stdexcept>

#include "fw/display/DisplayObjectContainer.h"
#include "puzzle/GamePazzle.h"
#include "shell/Main.h"

namespace headless {

namespace {

// The document object stands in the stage's first container; searched at any depth so
// that a test stage laid out differently is read the same.
const Main* findShell(const fw::DisplayObjectContainer& root) {
    for (const auto& child : root.children()) {
        if (auto shell = dynamic_cast<const Main*>(child.get())) return shell;
        if (auto container = dynamic_cast<const fw::DisplayObjectContainer*>(child.get()))
            if (auto shell = findShell(*container)) return shell;
    }
    return nullptr;
}

const char* titleState(const Main& m) {
    if (m._setTitle && m._setTitle->visible()) return "shown";
    if (m._setOpening && m._setOpening->visible()) return "opening";
    return "none";
}

// The puzzle is in front when it is the scene index and its clip stands on the stage: the
// index alone stays 0 on the title before any scene.
bool puzzleInFront(const Main& m) {
    return m.StageIndex == m.StageIndex_Pazzle && m._bornPazzle && m._setGame && m._setGame->onStage();
}

}  // namespace

std::string gameState(const fw::Stage& stage) {
    const Main* m = findShell(stage);
    if (!m) throw std::runtime_error("no game stands on the stage");
    std::string line = "scene=" + std::to_string(m->StageIndex) + " event=" + m->_event_fileid + "." +
                       std::to_string(m->_event_count) + " points=" + std::to_string(m->_PazzlePoint) +
                       " title=" + titleState(*m);
    if (puzzleInFront(*m))
        line += " pieces=" + std::to_string(m->_bornPazzle->_ok_p_count) + "/" + std::to_string(m->_bornPazzle->count_max);
    return line;
}

}  // namespace headless
