// Pausing when the window loses activation, resuming when it comes back, and fitting the
// design stage into the window.
#include "shell/Main.h"

#include "event/GameEvent.h"
#include "fw/display/Stage.h"
#include "map/EveMap.h"
#include "puzzle/GamePazzle.h"
#include "sound/SongPlayer.h"

void Main::deActivate(fw::Event&) {
    sysTitle("deActivate");
    _songPlayer->stop();
    AnimationStop();
}

void Main::Activate(fw::Event&) {
    sysTitle("Activate");
    _songPlayer->replay();
    AnimationReStart();
}

void Main::AnimationStop() {
    sysTitle("AnimationStop");
    // Only the scene in front is told; with StageIndex -1 (a new game before its first
    // event) none is.
    if (_bornEveMap && StageIndex == StageIndex_Main) _bornEveMap->AnimationStop();
    if (_bornEvent && StageIndex == StageIndex_Event) _bornEvent->AnimationStop();
    if (_bornPazzle && StageIndex == StageIndex_Pazzle) _bornPazzle->AnimationStop();
    AnimationStop_Kazari();
    for (const auto* clip : {&_setLoading, &_setError, &_setOpening})
        if (*clip && (*clip)->visible()) (*clip)->stop();
    if (_T2OpeningTimer) _T2OpeningTimer->stop();
}

void Main::AnimationReStart() {
    sysTitle("AnimationReStart");
    if (_bornEveMap && StageIndex == StageIndex_Main) _bornEveMap->AnimationReStart();
    if (_bornEvent && StageIndex == StageIndex_Event) _bornEvent->AnimationReStart();
    if (_bornPazzle && StageIndex == StageIndex_Pazzle) _bornPazzle->AnimationReStart();
    AnimationReStart_Kazari();
    for (const auto* clip : {&_setLoading, &_setError, &_setOpening})
        if (*clip && (*clip)->visible()) (*clip)->play();
    // A full delay begins again, and only while the title itself is in front.
    startTitleTimer();
}

void Main::AnimationStop_Kazari() {
    if (_backKazari_nowImage.empty() || !_backKazari) return;
    for (int i = 0; i < _backKazari_Max; ++i) {
        auto clip = fw::as<fw::MovieClip>(_backKazari->getChildByName("kazari" + _backKazari_nowImage + std::to_string(i)));
        if (clip) clip->stop();
    }
}

void Main::AnimationReStart_Kazari() {
    if (_backKazari_nowImage.empty() || !_backKazari) return;
    for (int i = 0; i < _backKazari_Max; ++i) {
        auto clip = fw::as<fw::MovieClip>(_backKazari->getChildByName("kazari" + _backKazari_nowImage + std::to_string(i)));
        if (clip) clip->play();
    }
}

void Main::AnimeStop4MC(const fw::MovieClipPtr& clip) {
    if (clip && clip->visible()) clip->stop();
}

void Main::AnimeReStart4MC(const fw::MovieClipPtr& clip) {
    if (clip && clip->visible()) clip->play();
}

void Main::TimerStop(const fw::TimerPtr& timer) {
    if (timer) timer->stop();
}

void Main::TimerReStart(const fw::TimerPtr& timer) {
    if (timer) timer->start();
}

void Main::resize(fw::Event&) { reShow(); }

void Main::reShow() {
    fw::Stage* st = stage();
    if (!st || !_myStage) return;
    const int w = st->stageWidth();
    const int h = st->stageHeight();
    // Compares the window's width with its height, not with the design stage's proportions:
    // a window wider than tall is fitted by its height and may overhang at the sides.
    const double s = w < h ? double(w) / basic_width : double(h) / basic_height;
    _myStage->setScaleX(s);
    _myStage->setScaleY(s);
    _myStage->setX((w - basic_width * s) * 0.5);
    _myStage->setY((h - basic_height * s) * 0.5);
}
