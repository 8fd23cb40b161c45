// The player's options: their definitions, the values and bounds in the option store, the
// option panel with its buttons and markers, and the getters the scenes read. Sound options
// reach the players at once; the scenes get the new values when the panel closes.
#include "event/GameEvent.h"
#include "map/EveMap.h"
#include "puzzle/GamePazzle.h"
#include "shell/Main.h"
#include "shell/TextParse.h"
#include "sound/SePlayer.h"
#include "sound/SongPlayer.h"

// ---- definitions and the option store

void Main::parseOptionList() {
    // Rebuilds the option lists from scratch, so a second call does not duplicate entries. Each
    // definition may carry a prefix up to its first colon, which is dropped. "id=v1,v2,…" gives
    // one button per value and takes its bounds from the first and last value; text without '=' is
    // a button of its own, such as a command. For example, "se=0,1,2" gives buttons se_0, se_1 and
    // se_2, with a minimum of 0 and a maximum of 2.
    _OptionMenu.clear();
    optionIDList.clear();
    optionButtonIDList.clear();
    for (const auto& definition : optionList) {
        size_t colon = definition.find(':');
        std::string rest = colon == std::string::npos ? definition : definition.substr(colon + 1);
        auto parts = textparse::split(rest, '=');
        if (parts.size() >= 2) {
            const std::string& id = parts[0];
            optionIDList.push_back(id);
            auto values = textparse::split(parts[1], ',');
            for (const auto& value : values) optionButtonIDList.push_back(id + "_" + value);
            setOptionMenu_MaxMin(id, textparse::parseInt(values.front()), textparse::parseInt(values.back()));
        } else {
            optionButtonIDList.push_back(rest);
        }
    }
    if (_setOption) _setOption->setVisible(false);
}

// A key that was never stored reads as 0. That is also what an unset option, minimum or maximum
// returns.
int Main::readOption(const std::string& key) {
    auto it = _OptionMenu.find(key);
    return it == _OptionMenu.end() ? 0 : it->second;
}

std::string Main::getOptionID(const std::string& id, int value) { return id + "_" + std::to_string(value); }

fw::MovieClipPtr Main::getOption4MC(const std::string& id, int value) {
    return getClip(_setOption, getOptionID(id, value));
}

// Bounds sit in the same map as the current values, under the keys "<id>_min" and "<id>_max".
void Main::setOptionMenu_MaxMin(const std::string& id, int min, int max) {
    _OptionMenu[id + "_min"] = min;
    _OptionMenu[id + "_max"] = max;
}

void Main::setOptionMenu_Now(const std::string& id, int value) { _OptionMenu[id] = value; }

int Main::getOptionMenu_Max(const std::string& id) { return readOption(id + "_max"); }

int Main::getOptionMenu_Min(const std::string& id) { return readOption(id + "_min"); }

int Main::getOptionMenu_Now(const std::string& id) { return readOption(id); }

// ---- changing values

void Main::setOption(const std::string& id, int value) {
    // Every marker from min to max is updated, even when the value is unchanged, so the panel
    // always shows the stored value. A missing marker raises the error box.
    int min = getOptionMenu_Min(id);
    int max = getOptionMenu_Max(id);
    for (int i = min; i <= max; ++i) {
        if (auto marker = getOption4MC(id, i))
            marker->setVisible(i == value);
        else
            error(getOptionID(id, i) + "is null");
    }
    // Only a real change is stored and sent to the sound players, so re-selecting the current
    // value does not restart or stop the music.
    if (readOption(id) == value) return;
    _OptionMenu[id] = value;

    if (id == "se") {
        if (_sePlayer) _sePlayer->setVol(value);
    } else if (id == "seShow") {
        if (_sePlayer) value == 0 ? _sePlayer->stop() : _sePlayer->replay();
    } else if (id == "sound") {
        if (_songPlayer) _songPlayer->setVol(value);
    } else if (id == "soundShow") {
        if (_songPlayer) value == 0 ? _songPlayer->stop() : _songPlayer->replay();
    }
}

int Main::changeOption(const std::string& id) {
    // Steps to the next value and wraps past the maximum. With a range of 0 to 2, a value of 2
    // becomes 0.
    int next = readOption(id) + 1;
    if (next > getOptionMenu_Max(id)) next = getOptionMenu_Min(id);
    setOption(id, next);
    return next;
}

void Main::setOptionMenuOff() { setOption("menu", 0); }

// ---- getters

bool Main::getOpSound() { return readOption("soundShow") == 1; }

bool Main::getOpSe() { return readOption("seShow") == 1; }

bool Main::getOpTextAuto() { return readOption("textAuto") == 1; }

int Main::getOpTextSpeed() { return readOption("textSpeed"); }

// An unset "menu" reads as 0, so the right-hand menu is the default.
bool Main::getOpMenu_right() { return readOption("menu") == 0; }

bool Main::getOpMenu_tune() { return readOption("menu") == 1; }

// ---- the panel

void Main::showOption() {
    // Connects the click handler of each listed button; a button missing from the panel is only
    // logged.
    for (const auto& b : optionButtonIDList) {
        if (auto button = getClip2Button(_setOption, names::shell::kOptionButtonPrefix + b))
            button->addEventListener(fw::MouseEvent::CLICK, fw::Listener::method(this, &Main::onClickOption));
        else
            sys("option panel has no button B" + b);
    }
    _setOption->setVisible(true);
    addOnTop(_setOption);
    // The opening timer is paused while the panel is open; hideOption restarts the title timer.
    TimerStop(_T2OpeningTimer);
    // During a game the panel's way back to the title shows the title's picture at once.
    if (!_setTitle) expectTitle(true);
}

void Main::hideOption() {
    for (const auto& b : optionButtonIDList) {
        if (auto button = getClip2Button(_setOption, names::shell::kOptionButtonPrefix + b))
            button->removeEventListener(fw::MouseEvent::CLICK, fw::Listener::method(this, &Main::onClickOption));
    }
    _setOption->setVisible(false);
    _myStage->removeChild(_setOption);
    expectTitle(false);
    startTitleTimer();
    // The scenes pick up the changed options only here, when the panel closes.
    if (_bornEvent) _bornEvent->reSet_Option();
    if (_bornPazzle) _bornPazzle->reSet_Option();
    if (_bornEveMap) _bornEveMap->reSet_Option();
    Close_Restart();
}

void Main::onClickOption(fw::MouseEvent& event) {
    auto button = fw::as<fw::SimpleButton>(std::dynamic_pointer_cast<fw::DisplayObject>(event.currentTarget()));
    if (!button) return;
    // The button name loses its first character, which is its prefix. "Bse_2" becomes "se_2" and
    // sets option "se" to 2, while a name with no value part sets 0.
    std::string command = button->name().empty() ? "" : button->name().substr(1);
    if (_sePlayer) _sePlayer->play(0);
    if (command == "close") {
        hideOption();
    } else if (command == "retitle") {
        // Back to the title; the panel keeps its listeners and stays a hidden child.
        ReTitle();
    } else {
        auto parts = textparse::split(command, '_');
        int value = parts.size() >= 2 ? textparse::parseInt(parts[1]) : 0;
        setOption(parts[0], value);
    }
}

void Main::Close_Restart() {
    // Only the event scene has a timer to resume, and only while it is the current scene.
    if (StageIndex == StageIndex_Event && _bornEvent) _bornEvent->reStartTimer();
}
