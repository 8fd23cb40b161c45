// Members of the jigsaw scene whose behaviour is not built yet: each traces its name and
// changes nothing; those with a result give the empty one.
#include "puzzle/GamePazzle.h"

// ---- pile, board and placing
void GamePazzle::onClickP(fw::MouseEvent&) { sysTitle("onClickP"); }
void GamePazzle::onClickSP(fw::MouseEvent&) { sysTitle("onClickSP"); }
void GamePazzle::onClickStage(fw::MouseEvent&) { sysTitle("onClickStage"); }
// A timer tick moves nothing.
void GamePazzle::onTimer(fw::TimerEvent&) {}
void GamePazzle::MouseTarMove() {}
// Returns null, so no piece ever counts as held.
fw::SpritePtr GamePazzle::getMP() { return nullptr; }
// Only traces; the piece is neither moved nor recorded.
void GamePazzle::Stage2P(const fw::SpritePtr&, double, double) { sysTitle("Stage2P"); }
void GamePazzle::okP(const fw::SpritePtr&, const fw::SpritePtr&) { sysTitle("okP"); }
// Answers false whatever the counts are.
bool GamePazzle::endCheck() { return false; }
void GamePazzle::onOverP(fw::MouseEvent&) {}
void GamePazzle::onOutP(fw::MouseEvent&) {}

// ---- completion, fireworks and points
void GamePazzle::PazzleEnd() { sysTitle("PazzleEnd"); }
// Only traces; neither button stage changes.
void GamePazzle::onClick_PazzleOk(fw::MouseEvent&) { sysTitle("onClick_PazzleOk"); }
void GamePazzle::PazzleOkStop() { sysTitle("PazzleOkStop"); }

// ---- menus and return check
void GamePazzle::onClick_menuDialog(fw::MouseEvent&) { sysTitle("onClick_menuDialog"); }
// Only traces, whatever command is passed.
void GamePazzle::DialogDetail(const std::string&) { sysTitle("DialogDetail"); }
void GamePazzle::onClick_reDialog(fw::MouseEvent&) { sysTitle("onClick_reDialog"); }
void GamePazzle::onClick_right(fw::MouseEvent&) { sysTitle("onClick_right"); }
void GamePazzle::DialogHide() { sysTitle("DialogHide"); }
// Only traces; no dialog is placed or shown.
void GamePazzle::reDialogShow() { sysTitle("reDialogShow"); }
void GamePazzle::showDialogText() { sysTitle("showDialogText"); }
void GamePazzle::ClickSave() { sysTitle("ClickSave"); }
void GamePazzle::ClickSavePazzle() { sysTitle("ClickSavePazzle"); }
// Plays no click effect.
void GamePazzle::se() {}

// ---- save text and resuming
std::string GamePazzle::SaveGet() { sysTitle("SaveGet"); return ""; }
// Traces and ignores the text; the scene's state is unchanged.
void GamePazzle::load_start(const std::string&) { sysTitle("load_start"); }
void GamePazzle::setSpoolMask(const std::string&, int, int, int, int) {}
void GamePazzle::setSpoolPos(const std::string&, int, int) {}
// No lookup ever finds a record: both getters give an empty optional.
std::optional<std::vector<int>> GamePazzle::getSpoolMask(const std::string&) { return std::nullopt; }
std::optional<std::vector<int>> GamePazzle::getSpoolPos(const std::string&) { return std::nullopt; }
// Every piece reads as not placed.
int GamePazzle::getSpoolOkP(const std::string&) { return 0; }
void GamePazzle::setSpoolOkP(const std::string&) {}
void GamePazzle::setSpoolOk_clear(const std::string&) {}
// Stores nothing for the pair it is given.
void GamePazzle::setSpoolOK(const std::string&, int, int) {}
std::optional<std::vector<int>> GamePazzle::getSpoolOK(const std::string&) { return std::nullopt; }
