#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/display/MovieClip.h"
#include "fw/display/SimpleButton.h"
#include "fw/display/Sprite.h"
#include "fw/events/Event.h"
#include "fw/events/Timer.h"
#include "fw/text/Font.h"
#include "fw/text/TextField.h"
#include "fw/text/TextFormat.h"

class Main;

// The story-event scene: pages of an event's text typed character by character into a grid
// of 25 × 4 cells over the event's picture, advanced by clicks or automatically, with the
// event menu, skip and the picture view. Created by the shell on first use and kept; the
// shell puts its clip ("setEvet") on the stage and takes it off. The rules of the text itself
// are in EventText.h.
class GameEvent {
public:
    GameEvent(Main* stage, fw::MovieClipPtr mc);

    // ---- fields, in declaration order
    Main* _myStage;
    fw::MovieClipPtr _setEvent;
    fw::SpritePtr _setText;
    fw::SpritePtr _mcAuto;
    fw::SimpleButtonPtr _click;
    fw::MovieClipPtr _clickIcon;
    // Null, like both timers, when building the cells failed.
    fw::MovieClipPtr _setMenuDialog;
    int _txt_wc = 25;
    int _txt_hc = 4;
    fw::TimerPtr StrShowTimer;
    fw::TimerPtr AutoClickTimer;
    bool _textStopFlag = false;
    bool _endmarkflag = false;
    bool _endflag = false;
    bool _endflag2 = false;
    std::vector<std::string> _allLine;
    std::string _line;
    int _count_text = 0;
    int _count_line = 0;
    int _count_str = 0;
    fw::FontPtr _font;
    fw::TextFormat _format;
    int _fontsize = 30;
    bool _cgShowFlag = false;
    std::vector<int> AutoClickTimerDelay;
    std::vector<std::string> dbList;

    static int _TextSpeedMax;

    // ---- called by the shell
    void init_set();
    // The text of one event; none ends the event at once, as if its text had run out.
    void start(const std::optional<std::string>& text);
    void remove();
    void AnimationStop();
    void AnimationReStart();
    void reSet_Option();
    void reStartTimer();

    // ---- typing and pages
    void readLine();
    void rLine();
    void show();
    void showall();
    void textStop();
    void nextShow();
    void clearText();
    void end();
    void stopTimer();
    void onTimer(fw::TimerEvent& event);

    // ---- input, menu, automatic advance, skip and picture view
    void onClick(fw::MouseEvent& event);
    void onClick_right(fw::MouseEvent& event);
    void onClick_menuDialog(fw::MouseEvent& event);
    void onAutoClickTimer(fw::TimerEvent& event);
    void DialogDetail(const std::string& command);
    void DialogHide();
    void reSet_ShowMenuDialog();
    void setTextSpeed();
    void setTextAuto();
    void check_startAutoClickTimer();
    void end_offAutoClickTimer();
    void eventSkip();
    void cgShow();
    void cg_restartText();
    void se();

    // ---- members nothing in the game calls
    void startAutoClickTimer();
    void stopAutoClickTimer();
    void reStart();
    void stop();
    void clear();
    fw::TextFieldPtr createTextFiled();
    bool check_textStop();
    void startStrShowTimer();
    void stopStrShowTimer();
    fw::MovieClipPtr getClip(const fw::MovieClipPtr& parent, const std::string& name);
    fw::SimpleButtonPtr getClip2Button(const fw::MovieClipPtr& parent, const std::string& name);
    fw::TextFieldPtr getClip2TextF(const fw::MovieClipPtr& parent, const std::string& name);
    void sys(const std::string& text);
    void sysTitle(const std::string& text);

private:
    // The shell's text speed, brought into 1 to 5.
    int textSpeed();
    fw::TextFieldPtr cellText(int column, int row);
    fw::MovieClipPtr cellBack(int column, int row);
};
