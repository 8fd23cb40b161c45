// Scene switching and game flow: which scene is in front, the current event, and going
// back to the title with everything stopped.
#include "shell/Main.h"

#include "event/GameEvent.h"
#include "map/EveMap.h"
#include "puzzle/GamePazzle.h"

void Main::ReTitle() {
    sysTitle("ReTitle");
    stopAll();
    if (_setOption) _setOption->setVisible(false);
    TitleStart();
}

void Main::memoryClearn() {
    // A garbage collection is requested here in a collected runtime; with shared ownership
    // everything dropped is already released, so the request does nothing.
    sys("[memory clearn]");
}

void Main::stopAll() {
    sysTitle("stopAll");
    // (The garbage collection request of memoryClearn: nothing to do, see there.)
    AnimationStop();
    AutoSaveEnd();
    if (_bornEveMap) _bornEveMap->stop();
    RemoveTitle();
    RemovePazzle();
    RemoveEvent();
}

void Main::RemovePazzle() {
    sysTitle("RemovePazzle");
    if (_bornPazzle) _bornPazzle->remove();
    if (_setGame) _myStage->removeChild(_setGame);
}

void Main::RemoveEvent() {
    sysTitle("RemoveEvent");
    if (!_setEvent) return;
    // The scene object may be missing when its creation failed after the clip was made.
    if (_bornEvent) _bornEvent->remove();
    _myStage->removeChild(_setEvent);
}

// Until the flow is built, the moves between scenes only say that they were asked for.
void Main::GameStart() { sysTitle("GameStart"); }
void Main::goEvent(const std::string& fileId, int count) { sysTitle("goEvent " + fileId + " " + std::to_string(count)); }
void Main::reGoEvent(const std::string& fileId, int count) {
    sysTitle("reGoEvent " + fileId + " " + std::to_string(count));
}
void Main::endEvent(bool reachedEnd) { sysTitle(std::string("endEvent ") + (reachedEnd ? "true" : "false")); }
void Main::openEveMap(const std::string& mapId) { sysTitle("openEveMap " + mapId); }
void Main::goEveMap() { sysTitle("goEveMap"); }
void Main::endEveMap() { sysTitle("endEveMap"); }
void Main::goPazzle(const std::string& fileId, int count, const std::string&, int, int) {
    sysTitle("goPazzle " + fileId + " " + std::to_string(count));
}
void Main::loadGoPazzle(const std::string&) { sysTitle("loadGoPazzle"); }
void Main::okPazzle() { sysTitle("okPazzle"); }
void Main::endPazzle() { sysTitle("endPazzle"); }
void Main::CreateEvent() { sysTitle("CreateEvent"); }
void Main::CreatePazzle() { sysTitle("CreatePazzle"); }
void Main::bgmChange4eventFileID() { sysTitle("bgmChange4eventFileID"); }
void Main::EndingStart() { sysTitle("EndingStart"); }
