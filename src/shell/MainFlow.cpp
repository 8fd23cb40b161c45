// Going back to the title: everything stopped, the scenes taken off the stage.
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
