// The map's dialogs: the choice box over a clicked chip, the item dialog that sells a locked
// event or offers to read it and play its puzzle, the stored-puzzle dialog, the menu dialog's
// commands, and the hand-over to the shell for an event or a puzzle.
#include <algorithm>

#include "map/EveMap.h"
#include "map/MapNames.h"
#include "shell/Main.h"
#include "shell/TextParse.h"

namespace {

namespace mn = names::map;

// The name of the object that carries the listener: the chip or the button clicked.
std::string currentName(const fw::Event& event) {
    auto object = std::dynamic_pointer_cast<fw::DisplayObject>(event.currentTarget());
    return object ? object->name() : std::string();
}

// Moves a dialog back so that its far edge stays at the limit; nothing holds its near edge.
double keptInside(double position, double size, double limit) {
    return position + size > limit ? limit - size : position;
}

}  // namespace

// ---- a chip clicked

void EveMap::onClick_P(fw::MouseEvent& event) {
    DialogHide();
    se();
    auto chip = fw::as<fw::Sprite>(std::dynamic_pointer_cast<fw::DisplayObject>(event.currentTarget()));
    if (!chip) return;
    const std::string eventId = chip->name();
    auto parts = textparse::split(eventId, _smSplit[0]);
    _event_fileid = parts[0];
    _event_count = parts.size() >= 2 ? textparse::parseInt(parts[1]) : 0;
    _event_image = getDefPara(eventId).value_or("null");
    sysTitle("onClick_P " + eventId);

    auto section = _myStage->getSprite4Sprite(_maps, getMapID(_event_fileid, _event_count).value_or(""));
    if (!section) {
        sys("onClick_P: no map section for " + eventId);
        return;
    }
    _choiceBox->setX(section->x() + chip->x());
    _choiceBox->setY(_maps_defYP + (section->y() + chip->y()));
    _choiceBox->setWidth(chip->width());
    _choiceBox->setHeight(chip->height());
    _choiceBox->setVisible(true);

    // The choice box's y inside the map is taken as it stands for the dialog on the scene.
    _setItemDialog->setX(keptInside(_me->mouseX(), _setItemDialog->width(), _myStage->getStageWidth()));
    _setItemDialog->setY(keptInside(_choiceBox->y(), _setItemDialog->height(), _maps->height()));
    showSetItemDialog();
}

void EveMap::showSetItemDialog() {
    const int pieces = getPMax(_event_fileid, _event_count);
    // A damaged save may store any level: the dialog offers what its nearest level offers.
    const int level = std::clamp(getKey(_event_fileid, _event_count), 0, mn::kKeyLevels - 1);
    sysTitle("showSetItemDialog " + _event_fileid + "." + std::to_string(_event_count) + " level " +
             std::to_string(level));
    _setItemDialog->removeChildren();
    if (level == 0) {
        _setItemDialog->addChild(_setItemDialog_PazzlePoint);
        const int cost = getBuyPoint(_event_fileid, _event_count);
        const int points = _myStage->getPazzlePoint();
        _myStage->getClip2TextF4Sprite(_setItemDialog_PazzlePoint, mn::kBuyCost)->setText(std::to_string(cost));
        _myStage->getClip2TextF4Sprite(_setItemDialog_PazzlePoint, mn::kBuyOwn)->setText(std::to_string(points));
        _myStage->getClip2Button4Sprite(_setItemDialog_PazzlePoint, std::string(mn::kButtonPrefix) + "buy")
            ->setVisible(points >= cost);
    } else {
        auto puzzle = _myStage->getClip2Button4Sprite(_setItemDialog_main, std::string(mn::kButtonPrefix) + "pazzle");
        auto pointBox = _myStage->getSprite4Sprite(_setItemDialog_main, mn::kPointBox);
        const bool playable = level != 1;
        if (playable) {
            _myStage->getClip2TextF4Sprite(pointBox, mn::kGetPoint)
                ->setText(std::to_string(getJPoint(_event_fileid, _event_count)));
            _myStage->getClip2TextF4Sprite(pointBox, mn::kPieceCount)->setText(std::to_string(pieces));
        }
        puzzle->setVisible(playable);
        pointBox->setVisible(playable);
        // Offered here, its event or its puzzle may start with the next click: their pictures
        // get ready meanwhile.
        if (playable) _myStage->expectPazzle(_event_fileid, _event_image);
        _myStage->expectEvent(_event_fileid, _event_count);
        _setItemDialog->addChild(_setItemDialog_main);
    }
    _me->addChild(_setItemDialog);
    _setItemDialog->setVisible(true);
}

// ---- the item dialog's buttons

void EveMap::onClick_ItemDialog(fw::MouseEvent& event) {
    hideSpoolDialog();
    se();
    const std::string name = currentName(event);
    sysTitle("onClick_ItemDialog " + name);
    if (name == "Bclose") {
        _setItemDialog->setVisible(false);
    } else if (name == "Bevent") {
        goEvent();
    } else if (name == "Bpazzle") {
        if (!_myStage->sp_checkSavePazzleID(_event_fileid, _event_count, _event_image)) {
            goPazzle();
            return;
        }
        showSpoolDialog();
    }
}

void EveMap::showSpoolDialog() {
    _PazzleSpoolDialog->setX(keptInside(_me->mouseX(), _PazzleSpoolDialog->width(), _myStage->getStageWidth()));
    _PazzleSpoolDialog->setY(keptInside(_me->mouseY(), _PazzleSpoolDialog->height(), _myStage->getStageHeight()));
    _PazzleSpoolDialog->setVisible(true);
    _me->addChild(_PazzleSpoolDialog);
}

void EveMap::onClick_ItemDialog_PazzlePoint(fw::MouseEvent& event) {
    se();
    const std::string name = currentName(event);
    sysTitle("onClick_ItemDialog_PazzlePoint " + name);
    if (name == "Bbuy") {
        _myStage->changePazzlePoint(-getBuyPoint(_event_fileid, _event_count));
        keyOpen2(_event_fileid, _event_count);
        showSetItemDialog();
    } else if (name == "Bclose") {
        _setItemDialog->setVisible(false);
    }
}

void EveMap::onClick_PazzleSpoolDialog(fw::MouseEvent& event) {
    se();
    const std::string name = currentName(event);
    sysTitle("onClick_PazzleSpoolDialog " + name);
    if (name == "Bcontinue")
        _myStage->showSavePazzle(false, true);
    else if (name == "Bnew")
        goPazzle();
}

void EveMap::onClick_menuDialog(fw::MouseEvent& event) {
    se();
    const std::string name = currentName(event);
    const std::string command = name.empty() ? name : name.substr(1);
    sysTitle("onClick_menuDialog " + command);
    if (command == "close")
        DialogHide4Menu();
    else if (command == "config")
        _myStage->showOption();
    else if (command == "pazzleBox")
        _myStage->showSavePazzle(false, true);
    else if (command == "save")
        _myStage->ClickSave();
}

// ---- leaving for an event or a puzzle

void EveMap::goEvent() {
    sysTitle("goEvent");
    _myStage->goEvent(_event_fileid, _event_count);
    stopUnlessStillInFront();
}

void EveMap::goPazzle() {
    auto grid = getMapPc(getMapID(_event_fileid, _event_count).value_or("")).value_or(std::vector<int>{});
    const int columns = grid.size() >= 1 ? grid[0] : 0;
    const int rows = grid.size() >= 2 ? grid[1] : 0;
    sysTitle("goPazzle " + _event_fileid + " " + std::to_string(_event_count) + " " + _event_image + " " +
             std::to_string(columns) + " " + std::to_string(rows));
    _myStage->goPazzle(_event_fileid, _event_count, _event_image, columns, rows);
    stopUnlessStillInFront();
}

// The map leaves only when the shell put another scene in front. The shell may keep the map
// (a puzzle it refused: the player stays on the map with the error box over it) or come back
// to it before it returns (an event that ended at once): stopping then would leave an empty
// stage that nothing can be clicked on.
void EveMap::stopUnlessStillInFront() {
    if (_myStage->StageIndex == _myStage->StageIndex_Main) {
        sys("the map is still in front: it stays");
        return;
    }
    stop();
}

// ---- hiding

void EveMap::DialogHide() {
    if (_choiceBox) _choiceBox->setVisible(false);
    _setItemDialog->setVisible(false);
    _me->removeChild(_setItemDialog);
    hideSpoolDialog();
    DialogHide2();
}

void EveMap::DialogHide2() {
    if (_myStage->getOpMenu_right()) _setMenuDialog->setVisible(false);
}

void EveMap::DialogHide4Menu() {
    _myStage->setOptionMenuOff();
    DialogHide();
}

void EveMap::hideSpoolDialog() {
    _PazzleSpoolDialog->setVisible(false);
    _me->removeChild(_PazzleSpoolDialog);
}
