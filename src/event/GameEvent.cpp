// The event scene: its construction and text grid, typing and pages, the clicks, the event
// menu, the automatic advance, skip and the picture view. The shell is reached only through
// its members; what a line of text means is decided in EventText.
#include "event/GameEvent.h"

#include "event/EventNames.h"
#include "event/EventText.h"
#include "fw/Error.h"
#include "fw/Trace.h"
#include "shell/Main.h"
#include "sound/SePlayer.h"

namespace ev = names::event;

namespace {

// Printed above and below each title by sysTitle, so the scene's trace lines stand out.
constexpr const char* kDashes = "-----------------------";
// The effect every click of the scene plays.
constexpr int kClickEffect = 1;

// Example: column 12, row 3 give the prefix followed by "123". Rows stay below 10, so the last
// digit is always the row and no two cells share a name.
std::string cellName(const char* prefix, int column, int row) {
    return prefix + std::to_string(column) + std::to_string(row);
}

// A child the scene cannot work without; its absence is the content's fault.
template <class T>
std::shared_ptr<T> required(std::shared_ptr<T> child, const char* name) {
    // Thrown, not traced, so the constructor stops here and no scene is built without these parts.
    if (!child) throw fw::Error(std::string("the event clip has no ") + name);
    return child;
}

}  // namespace

// Speeds are brought into 1 to 5 by textSpeed, so speed 1 is the one that shows a whole page at
// once instead of typing it.
int GameEvent::_TextSpeedMax = 1;

GameEvent::GameEvent(Main* stage, fw::MovieClipPtr mc) {
    // Indexed by the clamped speed in setTextSpeed, so only entries 1 to 5 are used. Example:
    // speed 3 waits 7000 ms before the automatic advance.
    AutoClickTimerDelay = {1000, 3000, 5000, 7000, 9000, 10000};
    dbList.assign(std::begin(ev::kCommands), std::end(ev::kCommands));
    _cgShowFlag = false;
    // The grid size comes from the names constants and replaces the field defaults; every loop
    // over cells uses these two.
    _txt_hc = ev::kRows;
    _txt_wc = ev::kColumns;
    _myStage = stage;
    _setEvent = std::move(mc);

    _setText = required(_myStage->getClip(_setEvent, ev::kTextWindow), ev::kTextWindow);
    _mcAuto = required(_myStage->getClip(_setEvent, ev::kAutoMark), ev::kAutoMark);
    _mcAuto->setVisible(false);
    _clickIcon = required(_myStage->getClip(_setEvent, ev::kClickIcon), ev::kClickIcon);

    // Stretched over the whole stage at 0,0, so a click anywhere reaches onClick or onClick_right.
    _click = required(fw::as<fw::SimpleButton>(_setEvent->getChildByName(ev::kStageButton)), ev::kStageButton);
    _click->setWidth(_myStage->getStageWidth());
    _click->setHeight(_myStage->getStageHeight());
    _click->setX(0);
    _click->setY(0);

    _fontsize = ev::kFontSize;
    _font = _myStage->getStageFont(ev::kFont);
    // Must be set before the cells are built, because createTextFiled copies it into each field.
    // Without a stage font the format names no font.
    _format = fw::TextFormat(_font ? std::optional<std::string>(_font->fontName()) : std::nullopt, _fontsize,
                             ev::kTextColour);

    try {
        // All highlights are added first, then all text fields, so every text field comes after
        // every highlight in _setText's children.
        for (int i = 0; i < _txt_wc; ++i) {
            for (int j = 0; j < _txt_hc; ++j) {
                auto back = _myStage->getClip4ID(ev::kCellBack);
                // Each highlight plays once, then stops and hides on its last frame.
                fw::MovieClip* raw = back.get();
                back->addFrameScript(back->totalFrames() - 1, [raw] {
                    raw->stop();
                    raw->setVisible(false);
                });
                back->setName(cellName(ev::kCellBackPrefix, i, j));
                // Each cell is placed by its column and row pitch from a fixed origin; the
                // highlight and text origins differ.
                back->setX(ev::kBackX + ev::kColumnPitch * i);
                back->setY(ev::kBackY + ev::kRowPitch * j);
                _setText->addChild(back);
            }
        }
        for (int i = 0; i < _txt_wc; ++i) {
            for (int j = 0; j < _txt_hc; ++j) {
                auto field = createTextFiled();
                field->setName(cellName(ev::kCellTextPrefix, i, j));
                field->setX(ev::kTextX + ev::kColumnPitch * i);
                field->setY(ev::kTextY + ev::kRowPitch * j);
                _setText->addChild(field);
            }
        }
    } catch (const std::exception& e) {
        // The scene stays without its menu and timers; every step below copes with that.
        fw::traceError(std::string("[ERROR]") + e.what());
        return;
    }

    // Anchored to the bottom-right corner: x is the stage width minus the dialog's own width.
    _setMenuDialog = _myStage->getClip4ID(ev::kMenu);
    _setMenuDialog->setX(_myStage->getStageWidth() - _setMenuDialog->width());
    _setMenuDialog->setY(_myStage->getStageHeight() - _setMenuDialog->height());
    _setEvent->addChild(_setMenuDialog);

    // The delays set here are replaced by setTextSpeed, which start runs through reSet_Option
    // before any timer starts.
    StrShowTimer = fw::Timer::create(10, 0);
    AutoClickTimer = fw::Timer::create(10, 0);
}

// ---- called by the shell

void GameEvent::init_set() {
    sysTitle("init_set");
    // remove unregisters the same method listeners, so init_set and remove must come in pairs.
    _click->addEventListener(fw::MouseEvent::MOUSE_UP, fw::Listener::method(this, &GameEvent::onClick));
    _click->addEventListener(fw::MouseEvent::RIGHT_MOUSE_UP, fw::Listener::method(this, &GameEvent::onClick_right));
    for (const auto& command : dbList) {
        // Each command's button is named prefix + command; a command without a button is skipped.
        if (auto button = getClip2Button(_setMenuDialog, ev::kMenuButtonPrefix + command))
            button->addEventListener(fw::MouseEvent::MOUSE_UP,
                                     fw::Listener::method(this, &GameEvent::onClick_menuDialog));
    }
    if (StrShowTimer) {
        StrShowTimer->addEventListener(fw::TimerEvent::TIMER, fw::Listener::method(this, &GameEvent::onTimer));
        // Both timers stay stopped after registration; start and the page steps start them.
        StrShowTimer->stop();
    }
    if (AutoClickTimer) {
        AutoClickTimer->addEventListener(fw::TimerEvent::TIMER,
                                         fw::Listener::method(this, &GameEvent::onAutoClickTimer));
        AutoClickTimer->stop();
    }
}

void GameEvent::remove() {
    sysTitle("remove");
    _click->removeEventListener(fw::MouseEvent::MOUSE_UP, fw::Listener::method(this, &GameEvent::onClick));
    _click->removeEventListener(fw::MouseEvent::RIGHT_MOUSE_UP,
                                fw::Listener::method(this, &GameEvent::onClick_right));
    for (const auto& command : dbList) {
        if (auto button = getClip2Button(_setMenuDialog, ev::kMenuButtonPrefix + command))
            button->removeEventListener(fw::MouseEvent::MOUSE_UP,
                                        fw::Listener::method(this, &GameEvent::onClick_menuDialog));
    }
    if (StrShowTimer)
        StrShowTimer->removeEventListener(fw::TimerEvent::TIMER, fw::Listener::method(this, &GameEvent::onTimer));
    if (AutoClickTimer)
        AutoClickTimer->removeEventListener(fw::TimerEvent::TIMER,
                                            fw::Listener::method(this, &GameEvent::onAutoClickTimer));
    // Both timers are halted as well, so no tick reaches the scene after removal.
    stopTimer();
}

void GameEvent::start(const std::optional<std::string>& text) {
    sysTitle("start");
    // Applies the current speed, auto mode and menu visibility before the first line is read.
    reSet_Option();

    _setEvent->setVisible(true);
    clearText();
    _clickIcon->setVisible(false);
    _textStopFlag = false;
    _endmarkflag = false;
    _endflag = false;
    _endflag2 = false;
    // The options above start the countdown when the last event was left on a waiting page
    // (by "main"); it belongs to waiting pages only, so the new event starts without it.
    stopAutoClickTimer();
    // Whatever the last event left, the window is shown and its cells run before the first
    // line is read, so a first "[s]" hides it and shows the picture alone.
    _setText->setVisible(true);
    AnimationReStart();

    // With no text, _endflag2 stays false, so the shell's endEvent gets false, as when a text
    // simply runs out.
    if (!text) {
        sys("start: no event text");
        _allLine.clear();
        _line.clear();
        _count_line = 0;
        _endflag = true;
        end();
        return;
    }

    auto prepared = event_text::prepare(*text);
    _allLine = std::move(prepared.lines);
    if (prepared.image == event_text::kEndingImage) {
        // The ending image drops the first line of the list, stops the cells, hides the scene and
        // hands over to the shell; the steps below still run.
        if (!_allLine.empty()) _allLine.erase(_allLine.begin());
        AnimationStop();
        _setEvent->setVisible(false);
        _myStage->EndingStart();
    }

    auto picture = _myStage->getEventImage4BitmapData(prepared.image);
    _myStage->setBackImage4BitmapData(picture);

    // clearText above already put the grid at row 0, column 0; this puts the line cursor at the
    // first line.
    _count_line = 0;
    readLine();
    // An end mark on the first row has already ended the event in readLine.
    if (_endmarkflag) return;
    // The page ended before typing, for example at a hide mark; textStop has already shown the
    // icon and armed the auto countdown.
    if (_textStopFlag) return;
    if (textSpeed() == _TextSpeedMax) {
        showall();
        check_startAutoClickTimer();
    } else {
        startStrShowTimer();
    }
}

void GameEvent::AnimationStop() {
    for (int i = 0; i < _txt_wc; ++i)
        for (int j = 0; j < _txt_hc; ++j)
            if (auto back = cellBack(i, j)) back->stop();
}

void GameEvent::AnimationReStart() {
    for (int i = 0; i < _txt_wc; ++i)
        for (int j = 0; j < _txt_hc; ++j)
            if (auto back = cellBack(i, j)) back->play();
}

void GameEvent::reSet_Option() {
    setTextSpeed();
    setTextAuto();
    reSet_ShowMenuDialog();
}

void GameEvent::reStartTimer() {
    // Used on leaving the picture view: a waiting page shows its icon and countdown again, a page
    // being typed resumes typing.
    if (_textStopFlag) {
        _clickIcon->setVisible(true);
        check_startAutoClickTimer();
    } else {
        startStrShowTimer();
    }
}

// ---- typing and pages

void GameEvent::rLine() {
    // The cursor helper reads exactly as rLine: nothing once the last line was taken.
    if (auto line = event_text::takeLine({_allLine, _count_line, _endflag})) _line = std::move(*line);
}

void GameEvent::readLine() {
    // The row index and the window's visibility decide how readNext treats page breaks, empty
    // lines and hide marks.
    auto next = event_text::readNext({_allLine, _count_line, _endflag}, _count_text, _setText->visible());
    switch (next.kind) {
        case event_text::LineKind::PageEnd:
            textStop();
            return;
        case event_text::LineKind::Hide:
            _line = event_text::kHideMark;
            AnimationStop();
            _setText->setVisible(false);
            textStop();
            return;
        case event_text::LineKind::Row:
            _line = std::move(next.row);
            // A hide mark typed into the hidden window leaves it hidden.
            if (_line == event_text::kHideMark && !_setText->visible()) return;
            break;
        case event_text::LineKind::End:
            break;
    }
    // A row that follows a hide mark shows the window again and restarts its cells before anything
    // is typed.
    if (!_setText->visible()) {
        _setText->setVisible(true);
        AnimationReStart();
    }
    if (next.kind == event_text::LineKind::End) {
        if (next.mapId) _myStage->openEveMap(*next.mapId);
        _line.clear();
        // All three flags are set, so end() passes true to the shell's endEvent and no later step
        // types or advances.
        _endflag = true;
        _endflag2 = true;
        _endmarkflag = true;
        end();
        return;
    }
    // Only an end mark leaves this true; when the lines merely run out, nextShow calls end() with
    // it false.
    _endflag2 = false;
}

void GameEvent::show() {
    // An empty row (an empty line the page could not pass over) types nothing and moves on.
    if (_count_str < event_text::length(_line)) {
        // One character per call goes into the cell at column _count_str, row _count_text;
        // readNext cuts lines to 25 characters, so the column stays inside the grid.
        if (auto field = cellText(_count_str, _count_text)) {
            field->setText(event_text::substr(_line, _count_str, 1));
            field->setVisible(true);
        }
        if (auto back = cellBack(_count_str, _count_text)) {
            // Restarting from frame 1 replays the highlight; its frame script hides it again on
            // the last frame.
            back->gotoAndPlay(1);
            back->setVisible(true);
        }
        ++_count_str;
        // Example: for "abc" three calls type a, b and c; the third makes _count_str 3, equal to
        // the length, so the same call moves on to the next row.
        if (_count_str < event_text::length(_line)) return;
    }
    ++_count_text;
    // After row 3, _count_text reaches 4 and the page is full, so it waits for a click.
    if (_count_text < _txt_hc) {
        _count_str = 0;
        readLine();
    } else {
        textStop();
    }
}

void GameEvent::showall() {
    stopStrShowTimer();
    for (;;) {
        // The click icon is the page-end signal set by textStop; calling textStop again re-arms
        // the auto countdown.
        if (_clickIcon->visible()) {
            textStop();
            return;
        }
        show();
        // An end mark has already ended the event, so the loop must not type further.
        if (_endmarkflag) return;
    }
}

void GameEvent::textStop() {
    _clickIcon->setVisible(true);
    _textStopFlag = true;
    stopStrShowTimer();
    check_startAutoClickTimer();
}

void GameEvent::nextShow() {
    _textStopFlag = false;
    stopAutoClickTimer();
    _clickIcon->setVisible(false);
    // _endflag is set once the last line has been taken, so the click after the final page ends
    // the event.
    if (_endflag) {
        end();
        return;
    }
    // The grid is emptied and the next page starts from its first row.
    clearText();
    readLine();
    if (_endmarkflag || _textStopFlag) return;
    if (textSpeed() == _TextSpeedMax)
        showall();
    else
        startStrShowTimer();
}

void GameEvent::clearText() {
    _count_str = 0;
    _count_text = 0;
    for (int i = 0; i < _txt_wc; ++i) {
        for (int j = 0; j < _txt_hc; ++j) {
            if (auto field = cellText(i, j)) field->setVisible(false);
            if (auto back = cellBack(i, j)) {
                back->stop();
                back->setVisible(false);
            }
        }
    }
}

void GameEvent::end() {
    sysTitle("end");
    AnimationStop();
    stopTimer();
    // _endflag2 is true only after an end mark (readLine or eventSkip).
    _myStage->endEvent(_endflag2);
}

void GameEvent::stopTimer() {
    stopStrShowTimer();
    stopAutoClickTimer();
}

void GameEvent::onTimer(fw::TimerEvent&) {
    // While the scene is hidden typing halts instead of filling cells nobody sees.
    if (_setEvent->visible())
        show();
    else
        stopStrShowTimer();
}

// ---- input and the event menu

void GameEvent::onClick(fw::MouseEvent&) {
    se();
    // Any click switches the automatic advance off through the shell's option, not just for this
    // page.
    end_offAutoClickTimer();
    if (_cgShowFlag) {
        // In the picture view a click only brings the text back; the page is not advanced.
        cg_restartText();
        return;
    }
    // The menu is hidden only in right-click mode; otherwise reSet_ShowMenuDialog keeps it
    // visible.
    DialogHide();
    if (_textStopFlag) {
        nextShow();
    } else {
        // A page being typed is completed at once; the click sounds twice.
        se();
        showall();
    }
}

void GameEvent::onClick_right(fw::MouseEvent&) {
    if (!_myStage->getOpMenu_right()) return;
    se();
    if (_setMenuDialog) _setMenuDialog->setVisible(true);
}

void GameEvent::onClick_menuDialog(fw::MouseEvent& event) {
    se();
    auto button = std::dynamic_pointer_cast<fw::DisplayObject>(event.currentTarget());
    if (!button || button->name().empty()) return;
    // The command is the button's name without its first character.
    DialogDetail(button->name().substr(1));
}

void GameEvent::DialogDetail(const std::string& command) {
    sysTitle("DialogDetail " + command);
    if (command == "cgshow") {
        stopTimer();
        cgShow();
    } else if (command == "textSpeed" || command == "textAuto") {
        _myStage->changeOption(command);
        // The shell changes the stored option first, then reSet_Option reapplies speed, auto mode
        // and menu visibility.
        reSet_Option();
    } else if (command == "save") {
        _myStage->ClickSave();
    } else if (command == "skip") {
        eventSkip();
    } else if (command == "config") {
        stopTimer();
        _myStage->showOption();
    } else if (command == "main") {
        // The shell is told the event ended with true, without end(), so the cells and timers are
        // left as they are.
        _setEvent->setVisible(false);
        _myStage->endEvent(true);
    } else if (command == "close") {
        _myStage->setOptionMenuOff();
        reSet_ShowMenuDialog();
    }
}

void GameEvent::DialogHide() {
    if (_myStage->getOpMenu_right() && _setMenuDialog) _setMenuDialog->setVisible(false);
}

void GameEvent::reSet_ShowMenuDialog() {
    // With the right-click menu off the dialog is always shown; with it on it appears only on a
    // right click.
    if (_setMenuDialog) _setMenuDialog->setVisible(!_myStage->getOpMenu_right());
}

// ---- options and the automatic advance

void GameEvent::setTextSpeed() {
    // A save file may carry any speed: the nearest of 1 to 5 keeps every delay above 0.
    int speed = textSpeed();
    // Example: speed 3 types one character every 30 ms and advances automatically after 7000 ms;
    // the speed indicator shows frame 3.
    if (StrShowTimer) StrShowTimer->setDelay(event_text::typingDelay(speed));
    if (AutoClickTimer) AutoClickTimer->setDelay(AutoClickTimerDelay.at(speed));
    if (auto indicator = getClip(_setMenuDialog, ev::kSpeedIndicator)) indicator->gotoAndStop(speed);
}

void GameEvent::setTextAuto() {
    auto indicator = getClip(_setMenuDialog, ev::kAutoIndicator);
    if (_myStage->getOpTextAuto()) {
        _mcAuto->setVisible(true);
        if (_textStopFlag) startAutoClickTimer();
        // The indicator shows frame 2 when auto is on and frame 1 when off; turning auto on while
        // a page waits starts the countdown at once.
        if (indicator) indicator->gotoAndStop(2);
    } else {
        _mcAuto->setVisible(false);
        stopAutoClickTimer();
        if (indicator) indicator->gotoAndStop(1);
    }
}

void GameEvent::check_startAutoClickTimer() {
    if (!_myStage->getOpTextAuto()) return;
    _mcAuto->setVisible(true);
    startAutoClickTimer();
}

void GameEvent::end_offAutoClickTimer() {
    // Writing 0 to the stored option keeps the automatic advance off after any click or skip until
    // the menu turns it on.
    _myStage->setOption("textAuto", 0);
    setTextAuto();
    stopAutoClickTimer();
}

void GameEvent::onAutoClickTimer(fw::TimerEvent&) {
    // The countdown fires once per page: it stops itself here and the next page's textStop starts
    // it again.
    stopAutoClickTimer();
    if (!_setEvent->visible()) return;
    se();
    nextShow();
}

// ---- skip and the picture view

void GameEvent::eventSkip() {
    sysTitle("eventSkip");
    end_offAutoClickTimer();
    // Only the last line counts; a map it names is not opened.
    auto last = event_text::lastLine(_allLine);
    _line = last.value_or("");
    // With an end mark the shell's endEvent gets true, otherwise false.
    if (last && event_text::isEndMark(*last)) {
        _endflag = true;
        _endflag2 = true;
        _endmarkflag = true;
    }
    end();
}

void GameEvent::cgShow() {
    sysTitle("cgShow");
    _cgShowFlag = true;
    // The text window, icon, auto mark and menu leave the clip so the picture shows alone; _click
    // stays, so the next click reaches cg_restartText.
    _setEvent->removeChild(_setText);
    _setEvent->removeChild(_clickIcon);
    _setEvent->removeChild(_mcAuto);
    if (_setMenuDialog) _setEvent->removeChild(_setMenuDialog);
    AnimationStop();
    stopStrShowTimer();
    stopAutoClickTimer();
}

void GameEvent::cg_restartText() {
    sysTitle("cg_restartText");
    _cgShowFlag = false;
    _setEvent->addChild(_setText);
    _setEvent->addChild(_clickIcon);
    _setEvent->addChild(_mcAuto);
    // _click goes right after _mcAuto and the menu right after _click, so the menu's buttons lie
    // above the full-stage click area.
    _setEvent->addChildAt(_click, _setEvent->getChildIndex(_mcAuto) + 1);
    if (_setMenuDialog) _setEvent->addChildAt(_setMenuDialog, _setEvent->getChildIndex(_click) + 1);
    AnimationReStart();
    reStartTimer();
}

void GameEvent::se() {
    if (_myStage->_sePlayer) _myStage->_sePlayer->play(kClickEffect);
}

// ---- members nothing in the game calls

void GameEvent::startAutoClickTimer() {
    if (AutoClickTimer) AutoClickTimer->start();
}

void GameEvent::stopAutoClickTimer() {
    if (AutoClickTimer) AutoClickTimer->stop();
}

void GameEvent::reStart() {
    _setEvent->setVisible(true);
    AnimationReStart();
}

void GameEvent::stop() {
    AnimationStop();
    _setEvent->setVisible(false);
}

void GameEvent::clear() {
    _allLine.clear();
    _line.clear();
    _count_line = 0;
    clearText();
}

fw::TextFieldPtr GameEvent::createTextFiled() {
    auto field = fw::TextField::create();
    field->setType("dynamic");
    // Every cell uses the format the constructor built, with the event font, size and colour.
    field->setDefaultTextFormat(_format);
    field->setText("");
    return field;
}

bool GameEvent::check_textStop() { return _textStopFlag; }

void GameEvent::startStrShowTimer() {
    if (StrShowTimer) StrShowTimer->start();
}

void GameEvent::stopStrShowTimer() {
    if (StrShowTimer) StrShowTimer->stop();
}

fw::MovieClipPtr GameEvent::getClip(const fw::MovieClipPtr& parent, const std::string& name) {
    return _myStage->getClip(parent, name);
}

fw::SimpleButtonPtr GameEvent::getClip2Button(const fw::MovieClipPtr& parent, const std::string& name) {
    return _myStage->getClip2Button(parent, name);
}

fw::TextFieldPtr GameEvent::getClip2TextF(const fw::MovieClipPtr& parent, const std::string& name) {
    return _myStage->getClip2TextF(parent, name);
}

// Discards its text, so the scene's sys calls write nothing.
void GameEvent::sys(const std::string&) {}

void GameEvent::sysTitle(const std::string& text) {
    fw::trace(kDashes);
    fw::trace("|Event|" + text);
    fw::trace(kDashes);
}

// ---- private

int GameEvent::textSpeed() { return event_text::clampSpeed(_myStage->getOpTextSpeed()); }

fw::TextFieldPtr GameEvent::cellText(int column, int row) {
    // Cells are found by name inside _setText; a missing cell gives null, which is why every
    // caller checks the result.
    return _myStage->getClip2TextF4Sprite(_setText, cellName(ev::kCellTextPrefix, column, row));
}

fw::MovieClipPtr GameEvent::cellBack(int column, int row) {
    return _myStage->getClip4Sprite(_setText, cellName(ev::kCellBackPrefix, column, row));
}
