// Members of the map scene whose behaviour is not there yet: they change nothing.
#include "map/EveMap.h"

// ---- scene lifecycle, scrolling and mini map
void EveMap::start() {}
void EveMap::start_detail() {}
void EveMap::stop() {}
void EveMap::AnimationStop() {}
void EveMap::reSet_Option() {}
void EveMap::reSet_ShowMenuDialog() {}
void EveMap::onClick_right(fw::MouseEvent&) {}
void EveMap::onMDown(fw::MouseEvent&) {}
void EveMap::onMUp(fw::MouseEvent&) {}
void EveMap::onMOut(fw::MouseEvent&) {}
void EveMap::onDDTimer(fw::TimerEvent&) {}
void EveMap::DDTimerStop() {}
void EveMap::mapPosSet() {}
void EveMap::se() {}

// ---- map dialogs
void EveMap::onClick_P(fw::MouseEvent&) {}
void EveMap::showSetItemDialog() {}
void EveMap::onClick_ItemDialog(fw::MouseEvent&) {}
void EveMap::onClick_ItemDialog_PazzlePoint(fw::MouseEvent&) {}
void EveMap::onClick_PazzleSpoolDialog(fw::MouseEvent&) {}
void EveMap::onClick_menuDialog(fw::MouseEvent&) {}
void EveMap::goEvent() {}
void EveMap::goPazzle() {}
void EveMap::DialogHide() {}
void EveMap::DialogHide2() {}
void EveMap::DialogHide4Menu() {}
