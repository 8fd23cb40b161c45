// The title screen and the opening that plays when the title is left alone.
#include "shell/Main.h"

#include "fw/Error.h"
#include "fw/app/Loop.h"
#include "fw/assets/AssetLibrary.h"
#include "sound/SePlayer.h"
#include "sound/SongPlayer.h"
#include "fw/assets/Assets.h"

namespace {

const char* const kTitleButtons[] = {names::shell::kStartButton, names::shell::kLoadButton,
                                     names::shell::kConfigButton};
constexpr double kTitleToOpeningMs = 10000;
// Long enough for the quiet passes of the title to make the opening's rasters, short enough
// that the title holds them only for its last moments.
constexpr double kOpeningAheadMs = 2000;
// The opening's frames before its end at which the title is drawn ahead: enough quiet passes to
// make the title's rasters, fewer than the renderer keeps an unused raster for.
constexpr int kTitleAheadFrames = 90;

}  // namespace

void Main::TitleStart() {
    sysTitle("TitleStart");
    try {
        CreateTitle();
    } catch (const std::exception&) {
        // No half-built title stays behind; the start-up finds none and reports it.
        RemoveTitle();
        throw;
    }
    _setTitle->setVisible(true);
    startTitleTimer();
    _songPlayer->play("main");
    // Its load and start buttons open the save screen, which shows the slots' pictures.
    expectSaveScreen(true);
}

// The opening's countdown runs only while the title is in front: the option panel and the
// save screens stop it, and it begins a full delay again once they are gone.
void Main::startTitleTimer() {
    if (!_T2OpeningTimer || !_setTitle || !_setTitle->visible()) return;
    for (const auto* screen : {&_setOption, &_saveBox, &_savePazzleBox})
        if (*screen && (*screen)->visible() && (*screen)->parent() == _myStage.get()) return;
    _T2OpeningTimer->stop();
    _T2OpeningTimer->start();
    if (openingAheadTimer_) {
        openingAheadTimer_->reset();
        openingAheadTimer_->start();
    }
}

void Main::drawOpeningAhead() {
    // Only while the countdown still runs: a pause stopped it, and its restart starts this again.
    if (!_T2OpeningTimer || !_T2OpeningTimer->running() || !_setOpening) return;
    if (fw::Loop* loop = stageLoop()) loop->drawAhead({{_setOpening, _myStage, {}}});
}

void Main::drawTitleAhead() {
    if (fw::Loop* loop = stageLoop(); loop && _setTitle) loop->drawAhead({{_setTitle, _myStage, {}}});
}

void Main::CreateTitle() {
    sysTitle("CreateTitle");
    setBackImage(names::shell::kTitlePicture);
    setStageKazari(names::shell::kTitleDecoration);

    _setTitle = fw::Assets::getMovieClip(_FlaID_Title);
    addOnTop(_setTitle);
    for (const char* name : kTitleButtons) {
        auto button = fw::as<fw::SimpleButton>(_setTitle->getChildByName(name));
        if (!button) throw fw::Error(std::string("the title has no button \"") + name + "\"");
        button->addEventListener(fw::MouseEvent::CLICK, fw::Listener::method(this, &Main::onClickTitle));
    }

    _setOpening = fw::Assets::getMovieClip(_FlaID_Opening);
    _setOpening->addFrameScript(_setOpening->totalFrames() - 1, [this] { Opening2Title(); });
    if (const int ahead = _setOpening->totalFrames() - 1 - kTitleAheadFrames; ahead > 0)
        _setOpening->addFrameScript(ahead, [this] { drawTitleAhead(); });
    _setOpening->addEventListener(fw::MouseEvent::CLICK, fw::Listener([this](fw::Event&) { Opening2Title(); }));

    _T2OpeningTimer = fw::Timer::create(kTitleToOpeningMs, 0);
    _T2OpeningTimer->addEventListener(fw::TimerEvent::TIMER, fw::Listener([this](fw::Event&) { Title2Opening(); }));
    _T2OpeningTimer->stop();
    openingAheadTimer_ = fw::Timer::create(kTitleToOpeningMs - kOpeningAheadMs, 1);
    openingAheadTimer_->addEventListener(fw::TimerEvent::TIMER, fw::Listener([this](fw::Event&) { drawOpeningAhead(); }));

    _setOpening->gotoAndStop(1);
    _setOpening->setVisible(false);
    addOnTop(_setOpening);
}

void Main::RemoveTitle() {
    sysTitle("RemoveTitle");
    expectSaveScreen(false);
    if (_T2OpeningTimer) {
        _T2OpeningTimer->stop();
        _T2OpeningTimer = nullptr;
    }
    if (openingAheadTimer_) {
        openingAheadTimer_->stop();
        openingAheadTimer_ = nullptr;
    }
    if (_setOpening) {
        _setOpening->stop();
        _myStage->removeChild(_setOpening);
        _setOpening = nullptr;
    }
    if (!_setTitle) return;
    for (const char* name : kTitleButtons) {
        if (auto child = _setTitle->getChildByName(name))
            child->removeEventListener(fw::MouseEvent::CLICK, fw::Listener::method(this, &Main::onClickTitle));
    }
    _myStage->removeChild(_setTitle);
    _setTitle = nullptr;
}

void Main::Title2Opening() {
    sysTitle("Title2Opening");
    _T2OpeningTimer->stop();
    _setTitle->setVisible(false);
    _setOpening->setVisible(true);
    _setOpening->gotoAndPlay(1);
    _songPlayer->play("opening");
    // The way back to the title.
    _songPlayer->expect("main");
}

void Main::Opening2Title() {
    sysTitle("Opening2Title");
    _setOpening->setVisible(false);
    _setOpening->stop();
    _setTitle->setVisible(true);
    startTitleTimer();
    _songPlayer->play("main");
    // Back from the opening: what the save screen needs is made again if it has been let go.
    expectSaveScreen(true);
}

void Main::onClickTitle(fw::MouseEvent& event) {
    sysTitle("onClickTitle");
    auto button = std::dynamic_pointer_cast<fw::DisplayObject>(event.currentTarget());
    std::string command = button ? button->name() : "";
    _sePlayer->play(0);
    if (command == names::shell::kConfigButton) {
        showOption();
    } else if (command == names::shell::kLoadButton) {
        showSave(_save_StageLoad);
    } else if (command == names::shell::kStartButton) {
        showSave(_save_StageChoice);
    }
}
