// The map scene's visits and scrolling: showing and leaving the scene, what each start sets up
// on the shared stage, the menu dialog by the "menu" option and the right click, and the drag
// on the map bar that moves the thumb, the position marker and the map to the pointer.
#include "fw/events/Event.h"
#include "map/EveMap.h"
#include "map/MapNames.h"
#include "shell/Main.h"
#include "sound/SePlayer.h"

namespace {

// The drag follows the pointer at this period; the loop ticks it at most once a pass.
constexpr double kDragDelayMs = 10;

}  // namespace

void EveMap::start() {
    sysTitle("start");
    _me->setVisible(true);
    if (loadingTimer && loadingTimer->running()) {
        // The end of the passes shows the scene, since it is visible by then.
        _myStage->loadingStart();
        return;
    }
    start_detail();
}

void EveMap::start_detail() {
    sysTitle("start_detail");
    _myStage->setBackImage(names::map::kBackPicture);
    _myStage->setStageKazari(names::map::kDecoration);
    _back->addEventListener(fw::MouseEvent::RIGHT_MOUSE_UP, fw::Listener::method(this, &EveMap::onClick_right));
    DialogHide();
    showJPoint();
    reSet_Option();
    AnimationReStart();
}

void EveMap::stop() {
    sysTitle("stop");
    _back->removeEventListener(fw::MouseEvent::RIGHT_MOUSE_UP, fw::Listener::method(this, &EveMap::onClick_right));
    _me->setVisible(false);
    _myStage->deleteKazari();
    _myStage->endEveMap();
}

void EveMap::AnimationStop() { sysTitle("AnimationStop"); }

void EveMap::reSet_Option() {
    if (_myStage->getOpMenu_right()) {
        _setMenuDialog->setVisible(false);
        return;
    }
    _setMenuDialog->setVisible(true);
    _setMenuDialog->setX(_myStage->getStageWidth() - _setMenuDialog->width());
    _setMenuDialog->setY(_maps->height() - _setMenuDialog->height());
}

void EveMap::reSet_ShowMenuDialog() { reSet_Option(); }

void EveMap::onClick_right(fw::MouseEvent&) {
    if (!_myStage->getOpMenu_right()) return;
    se();
    _setMenuDialog->setVisible(true);
}

// ---- dragging on the map bar

void EveMap::onMDown(fw::MouseEvent&) {
    DialogHide();
    se();
    // A press whose release was never seen leaves its timer running: only one may follow.
    DDTimerStop();
    _DDTimer = fw::Timer::create(kDragDelayMs);
    _DDTimer->addEventListener(fw::TimerEvent::TIMER, fw::Listener::method(this, &EveMap::onDDTimer));
    _DDTimer->start();
}

void EveMap::onDDTimer(fw::TimerEvent&) {
    _map_pos_Xp = _mapSet->mouseX();
    mapPosSet();
}

void EveMap::onMUp(fw::MouseEvent&) {
    se();
    DDTimerStop();
}

void EveMap::onMOut(fw::MouseEvent&) {
    se();
    DDTimerStop();
}

void EveMap::DDTimerStop() {
    if (!_DDTimer) return;
    _DDTimer->stop();
    _DDTimer->removeEventListener(fw::TimerEvent::TIMER, fw::Listener::method(this, &EveMap::onDDTimer));
    _DDTimer = nullptr;
}

void EveMap::mapPosSet() {
    const double width = _myStage->getStageWidth();
    if (_map_pos_Xp > width)
        _map_pos_Xp = width;
    else if (_map_pos_Xp < -_stagemini_defXp)
        _map_pos_Xp = -_stagemini_defXp;
    _mapButton->setX(_map_pos_Xp - _stagemini_defXp);
    _mapIcon->setX(_map_pos_Xp);
    _maps->setX(_maps_defXP - _stageScale * _map_pos_Xp);
}

// ---- sound

void EveMap::se() { _myStage->_sePlayer->play(1); }
