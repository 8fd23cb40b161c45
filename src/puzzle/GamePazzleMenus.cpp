// The scene's two dialogs: the menu with its commands and texts, opened by right click when
// the option asks for it, and the return check placed at the pointer; and the click effect.
#include "fw/display/Stage.h"
#include "puzzle/GamePazzle.h"
#include "puzzle/PuzzleNames.h"
#include "puzzle/TargetName.h"
#include "shell/Main.h"
#include "sound/SePlayer.h"

namespace pz = names::puzzle;

namespace {

// The effect every click of the scene plays.
constexpr int kClickEffect = 1;

}  // namespace

void GamePazzle::se() {
    if (_myStage->_sePlayer) _myStage->_sePlayer->play(kClickEffect);
}

void GamePazzle::onClick_menuDialog(fw::MouseEvent& event) {
    sysTitle("onClick_menuDialog");
    _returnCheckDialog->setVisible(false);
    se();
    const std::string name = pazzle::targetName(event);
    DialogDetail(name.empty() ? name : name.substr(1));
}

void GamePazzle::DialogDetail(const std::string& command) {
    se();
    sysTitle("DialogDetail : " + command);
    if (command == "close") {
        _myStage->setOptionMenuOff();
        reSet_Option();
    } else if (command == "config") {
        _myStage->showOption();
    } else if (command == "main") {
        reDialogShow();
    } else if (command == "pazzleBox") {
        ClickSavePazzle();
    } else if (command == "save") {
        ClickSave();
    }
}

void GamePazzle::onClick_right(fw::MouseEvent&) {
    sysTitle("onClick_right");
    if (!_myStage->getOpMenu_right()) return;
    se();
    _setMenuDialog->setVisible(true);
}

void GamePazzle::DialogHide() {
    if (_myStage->getOpMenu_right()) _setMenuDialog->setVisible(false);
    _returnCheckDialog->setVisible(false);
}

void GamePazzle::reDialogShow() {
    // The scene object is off the display list, so its pointer is the framework stage's own,
    // in window pixels, not the design stage's units.
    const fw::Stage* stage = fw::Stage::current();
    double x = stage ? stage->pointerX() : 0;
    double y = stage ? stage->pointerY() : 0;
    const double width = _returnCheckDialog->width();
    const double height = _returnCheckDialog->height();
    if (x + width > _myStage->getStageWidth()) x = _myStage->getStageWidth() - width;
    if (y + height > _myStage->getStageHeight()) y = _myStage->getStageHeight() - height;
    _returnCheckDialog->setX(x);
    _returnCheckDialog->setY(y);
    _returnCheckDialog->setVisible(true);
    // Confirmed, it shows the map.
    _myStage->expectEveMap();
}

void GamePazzle::onClick_reDialog(fw::MouseEvent& event) {
    se();
    sysTitle("onClick_reDialog");
    const std::string name = pazzle::targetName(event);
    const std::string b = pz::kButtonPrefix;
    if (name == b + "close") {
        _returnCheckDialog->setVisible(false);
    } else if (name == b + "modoru") {
        stop();
        _myStage->endPazzle();
    } else if (name == b + "pazzleBox") {
        ClickSavePazzle();
    } else if (name == b + "save") {
        ClickSave();
    }
}

void GamePazzle::showDialogText() {
    sysTitle("showDialogText");
    _myStage->getClip2TextF(_setMenuDialog, pz::kPieceCountText)->setText(std::to_string(count_max));
    _myStage->getClip2TextF(_setMenuDialog, pz::kGetPointsText)->setText(std::to_string(_ok_PazzlePoint));
    _myStage->getClip2TextF(_setMenuDialog, pz::kPlayerPointsText)
        ->setText(std::to_string(_myStage->getPazzlePoint()));
}

void GamePazzle::ClickSave() { _myStage->ClickSave(); }

void GamePazzle::ClickSavePazzle() { _myStage->showSavePazzle(true, true); }
