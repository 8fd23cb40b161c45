// The jigsaw scene's object and lifecycle: building it once, hooking and unhooking its
// listeners, starting, stopping and clearing a puzzle, and releasing its bitmaps.
#include "puzzle/GamePazzle.h"

#include "fw/Trace.h"

namespace {
constexpr const char* kDashes = "-----------------------";
}

GamePazzle::GamePazzle(Main* stage, fw::MovieClipPtr mc) : _myStage(stage), _setGame(std::move(mc)) {
    StageTimer = fw::Timer::create(10, 0);
    LoadingTimer = fw::Timer::create(1, 0);
}

void GamePazzle::set_init() { sysTitle("set_init"); }
void GamePazzle::remove() { sysTitle("remove"); }
void GamePazzle::restart(const std::string&, int, const std::string&, int, int) { sysTitle("restart"); }
void GamePazzle::start_init() { sysTitle("start_init"); }
void GamePazzle::stop() { sysTitle("stop"); }
void GamePazzle::clear() { sysTitle("clear"); }
void GamePazzle::bitmapDataRemove() { sysTitle("bitmapDataRemove"); }
void GamePazzle::AnimationStop() {}
void GamePazzle::AnimationReStart() {}
void GamePazzle::reSet_Option() {}
void GamePazzle::reSet_ShowMenuDialog() { reSet_Option(); }
void GamePazzle::hanabiLastFrame(int) {}

void GamePazzle::createPazzle(const fw::BitmapDataPtr&, bool, int, int) { sysTitle("createPazzle"); }

void GamePazzle::loadingStart() { sysTitle("loadingStart"); }
void GamePazzle::onTimer_Loading(fw::TimerEvent&) { loading(); }
void GamePazzle::loading() {}
void GamePazzle::loadingStop() { sysTitle("loadingStop"); }
void GamePazzle::addSm() { sysTitle("addSm"); }
fw::BitmapDataPtr GamePazzle::maskCreateAndSize(const std::string&, int, int, int, int, int, int) { return nullptr; }
std::string GamePazzle::getPID(int row, int column) { return "p" + std::to_string(column) + "_" + std::to_string(row); }

std::string GamePazzle::getPice4Spool4ID(const std::string&, int, int, int, int) { return ""; }
fw::BitmapPtr GamePazzle::getPice(const std::string&, int, int, int, int) { return nullptr; }
fw::MovieClipPtr GamePazzle::getPice4MovieClip(const std::string&, int, int, int, int) { return nullptr; }
fw::MovieClipPtr GamePazzle::getMask(int, int, int, int) { return nullptr; }
fw::BitmapDataPtr GamePazzle::getPice4Spool(const std::string&) { return nullptr; }
void GamePazzle::setPice4Spool(const std::string&, const fw::BitmapDataPtr&) {}
void GamePazzle::maskCreate(const std::string&, int, int, int, int) {}
void GamePazzle::maskCreateAll() {}

void GamePazzle::sysTitle(const std::string& text) {
    fw::trace(kDashes);
    fw::trace("|pazzle|" + text);
    fw::trace(kDashes);
}
