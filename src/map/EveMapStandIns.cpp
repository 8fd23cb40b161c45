// Members of the map scene whose behaviour is not there yet: they change nothing.
#include "map/EveMap.h"

// ---- loading passes and chip passes
void EveMap::startLoading() {}
void EveMap::onLoading(fw::TimerEvent&) {}
void EveMap::onLoading2(fw::TimerEvent&) {}
void EveMap::onLoading3(fw::TimerEvent&) {}
void EveMap::onLoading4mapChip(fw::TimerEvent&) {}
void EveMap::MapCreate() {}
void EveMap::loadingEnd() {}
void EveMap::keyShow_Start() {}
void EveMap::startLoading4mapChip() {}
void EveMap::LoadingEndEnd() {}

// ---- chip pictures
void EveMap::keyShow_keySet(const std::string&, int) {}
void EveMap::AnimationReStart() {}

// ---- key levels, points and buying
int EveMap::getPar_Key(const std::string&) { return 0; }
int EveMap::getKey(const std::string&, int) { return 0; }
void EveMap::checkAndSetPar_Key(const std::string&, int) {}
void EveMap::clearPar_Key(const std::string&, int, int) {}
void EveMap::keyOpen(const std::string&, int) {}
void EveMap::keyOpen2(const std::string&, int) {}
void EveMap::keyOpen3(const std::string&, int) {}
void EveMap::keyClose(const std::string&, int) {}
void EveMap::keyOpen1EID(const std::string&) {}
void EveMap::keyOpen24EID(const std::string&) {}
void EveMap::keyOpen34EID(const std::string&) {}
void EveMap::keyClose4EID(const std::string&) {}
void EveMap::NextMapEventOpen(const std::string&) {}
void EveMap::param_reset() {}
void EveMap::init_reset() {}
void EveMap::setPar(const std::string&, const DefValue&) {}
int EveMap::getPMax(const std::string&, int) { return 0; }
int EveMap::getJPoint(const std::string&, int) { return 0; }
int EveMap::getBuyPoint(const std::string&, int) { return 0; }
int EveMap::getNowEveP4BuyPazzlePoint() { return 0; }
void EveMap::showJPoint() {}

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

// ---- the map save text
std::vector<std::string> EveMap::SaveGet() { return {"", ""}; }
void EveMap::LoadSet(const std::string&) {}
void EveMap::LoadSet_Start() {}
void EveMap::LoadSet_D() {}
void EveMap::mapsCopy() {}
fw::BitmapDataPtr EveMap::getMapsBitmapData() { return _maps_bitmapdata; }
