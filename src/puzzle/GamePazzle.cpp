// The jigsaw scene's object and lifecycle: building it once, hooking and unhooking its
// listeners, starting, stopping and clearing a puzzle, releasing its bitmaps, and pausing
// the completion's animations.
#include "puzzle/GamePazzle.h"

#include "fw/Error.h"
#include "fw/Trace.h"
#include "fw/core/Clock.h"
#include "fw/display/SimpleButton.h"
#include "puzzle/PuzzleGrid.h"
#include "puzzle/PuzzleNames.h"
#include "shell/Main.h"

namespace {

using namespace names::puzzle;

constexpr const char* kDashes = "-----------------------";
constexpr const char* kBoardLayerName = "_PS";
constexpr const char* kDecoration = "Rain";
// A firework that reaches its last frame starts again from its label when a draw from 0 to 99
// is at most this (31 of the 100 values); otherwise it moves across and loops.
constexpr int kFireworkRestartDraw = 30;
constexpr int kFireworkDrift = 99;

// A part of the game clip the scene cannot work without; its absence is the content's fault.
template <class T>
std::shared_ptr<T> required(std::shared_ptr<T> child, const char* name) {
    if (!child) throw fw::Error(std::string("the puzzle clip has no ") + name);
    return child;
}

void emptyAtScaleOne(fw::DisplayObjectContainer& layer) {
    layer.removeChildren();
    layer.setScaleX(1);
    layer.setScaleY(1);
}

}  // namespace

// Every lookup goes through the game clip, so it is checked first; the constructor stops with an
// error at the first missing part. The pile layer _P and board layer _PS are placed at the pile's
// and board's positions, so piece and slot coordinates are relative to those areas.
GamePazzle::GamePazzle(Main* stage, fw::MovieClipPtr mc) : _myStage(stage), _setGame(std::move(mc)) {
    required(_setGame, "game clip");
    _Stage = required(_myStage->getSprite(_setGame, kBoard), kBoard);
    _StageP = required(_myStage->getSprite(_setGame, kPile), kPile);
    _myStage->setStageKazari(kDecoration);

    _P = fw::MovieClip::create();
    _setGame->addChild(_P);
    _P->setX(_StageP->x());
    _P->setY(_StageP->y());
    _PS = fw::MovieClip::create();
    _setGame->addChild(_PS);
    _PS->setX(_Stage->x());
    _PS->setY(_Stage->y());
    _PS->setName(kBoardLayerName);

    _setSm = required(_myStage->getSprite(_setGame, kThumbnail), kThumbnail);
    _setSmImg = fw::Sprite::create();
    _setSm->addChild(_setSmImg);

    _PazzleOk = required(_myStage->getClip(_setGame, kCompletion), kCompletion);
    auto completion = _PazzleOk.get();
    // Only the raw pointer is captured, so the script keeps no share of the clip it is attached
    // to. At its last frame the completion halts rather than looping.
    _PazzleOk->addFrameScript(_PazzleOk->totalFrames() - 1, [completion] { completion->stop(); });
    _PazzleImg = required(_myStage->getClip(_PazzleOk, kFinishedPicture), kFinishedPicture);
    auto holder = required(_myStage->getClip(_PazzleOk, kFireworkHolder), kFireworkHolder);

    // Slot 0 stays null and the loop fills 1 to 5. int(i * 0.5) + 1 gives symbols 1, 2, 2, 3, 3
    // for i = 1 to 5, so two instances share symbols 2 and 3.
    _hanabi.assign(_hanabiMax, nullptr);
    for (int i = _hanabiMin; i < _hanabiMax; ++i) {
        auto clip = required(_myStage->getClip4ID(fireworkSymbol(int(i * 0.5) + 1)), kFireworkPrefix);
        // Each firework's last frame calls hanabiLastFrame with its own slot index.
        clip->addFrameScript(clip->totalFrames() - 1, [this, i] { hanabiLastFrame(i); });
        clip->gotoAndStop(_hanabiLabel);
        clip->setVisible(false);
        holder->addChild(clip);
        _hanabi[i] = clip;
    }

    _PazzleOkButton1 = required(_myStage->getClip(_PazzleOk, kCompletionButton1), kCompletionButton1);
    _PazzleOkButton2 = required(_myStage->getClip(_PazzleOk, kCompletionButton2), kCompletionButton2);
    _PazzleOk->addChild(_PazzleOkButton1);
    _PazzleOk->addChild(_PazzleOkButton2);
    // The completion starts halted and hidden, and AnimationStop and AnimationReStart do nothing
    // while it stays hidden.
    _PazzleOk->stop();
    _PazzleOk->setVisible(false);

    _setMenuDialog = required(_myStage->getClip4ID(kMenu), kMenu);
    // Puts the menu's bottom-right corner on the stage's bottom-right corner.
    _setMenuDialog->setX(_myStage->getStageWidth() - _setMenuDialog->width());
    _setMenuDialog->setY(_myStage->getStageHeight() - _setMenuDialog->height());
    _setGame->addChild(_setMenuDialog);

    _returnCheckDialog = required(_myStage->getClip(_setGame, kReturnCheck), kReturnCheck);
    _setGame->addChild(_returnCheckDialog);

    MouseTar = fw::Sprite::create();
    _setGame->addChild(MouseTar);
    MouseTar->setVisible(false);

    StageTimer = fw::Timer::create(10, 0);
    LoadingTimer = fw::Timer::create(1, 0);
}

void GamePazzle::hanabiLastFrame(int index) {
    const auto& clip = _hanabi[index];
    if (fw::randomInt(0, 99) <= kFireworkRestartDraw) {
        clip->gotoAndPlay(_hanabiLabel);
        return;
    }
    // The x ends up from -99 to width + 99. With a stage 800 wide, across is drawn from 0 to 899,
    // and subtracting 0 to 99 gives -99 to 899.
    int across = fw::randomInt(0, int(_myStage->getStageWidth()) + kFireworkDrift);
    clip->setX(across - fw::randomInt(0, kFireworkDrift));
    clip->play();
}

// The listeners set_init hooks and remove unhooks: one table, walked both ways.
void GamePazzle::hookListeners(bool hook) {
    // A lookup that finds no target yields null, and wire then skips it both when hooking and when
    // unhooking.
    auto wire = [hook](fw::EventDispatcher* target, const char* type, const fw::Listener& listener) {
        if (!target) return;
        if (hook)
            target->addEventListener(type, listener);
        else
            target->removeEventListener(type, listener);
    };
    using fw::Listener;
    using fw::MouseEvent;
    wire(_StageP.get(), MouseEvent::RIGHT_MOUSE_UP, Listener::method(this, &GamePazzle::onClick_right));
    wire(_StageP.get(), MouseEvent::CLICK, Listener::method(this, &GamePazzle::onClickStage));
    wire(_Stage.get(), MouseEvent::RIGHT_MOUSE_UP, Listener::method(this, &GamePazzle::onClick_right));
    wire(_PazzleOkButton1.get(), MouseEvent::CLICK, Listener::method(this, &GamePazzle::onClick_PazzleOk));
    // Each button is found by kButtonPrefix followed by the list entry, for example kButtonPrefix
    // + "save".
    for (const auto& c : dbList_reMain)
        wire(_myStage->getClip2Button(_returnCheckDialog, kButtonPrefix + c).get(), MouseEvent::MOUSE_UP,
             Listener::method(this, &GamePazzle::onClick_reDialog));
    for (const auto& c : dbList_main)
        wire(_myStage->getClip2Button(_setMenuDialog, kButtonPrefix + c).get(), MouseEvent::MOUSE_UP,
             Listener::method(this, &GamePazzle::onClick_menuDialog));
    for (const auto& c : dbList_endPazzle)
        wire(_myStage->getClip2Button4Sprite(_PazzleOkButton2, kButtonPrefix + c).get(), MouseEvent::MOUSE_UP,
             Listener::method(this, &GamePazzle::onClick_PazzleOk));
    // On unhooking, the stage timer is stopped before its listener goes. Hooking never starts it.
    if (!hook) StageTimer->stop();
    wire(StageTimer.get(), fw::TimerEvent::TIMER, Listener::method(this, &GamePazzle::onTimer));
}

void GamePazzle::set_init() {
    sysTitle("set_init");
    hookListeners(true);
}

void GamePazzle::remove() {
    sysTitle("remove");
    hookListeners(false);
    // loadingStop also stops and unhooks the cutting timer, so a remove during cutting leaves no
    // tick pending. It also releases the board texture and redraws the thumbnail.
    loadingStop();
}

void GamePazzle::restart(const std::string& fileId, int count, const std::string& image, int columns, int rows) {
    sysTitle("restart");
    // A grid the scene cannot cut is refused before anything is released or loaded.
    if (!puzzle_grid::gridAllowed(columns, rows)) {
        _myStage->error(puzzle_grid::kBadGridMessage);
        return;
    }
    // The previous puzzle's bitmaps, completion, dialogs and layers are cleared before the new
    // event's values are stored.
    start_init();
    _event_count = count;
    _event_fileid = fileId;
    _event_image = image;
    _ok_p_count = 0;
    auto picture = _myStage->getEventImage4BitmapData(_event_image);
    // newPuzzle true sets clearF, so the cutting draws fresh sides and pile positions and ignores
    // any stored records.
    createPazzle(picture, true, columns, rows);
}

void GamePazzle::start_init() {
    sysTitle("start_init");
    bitmapDataRemove();
    PazzleOkStop();
    DialogHide();
    reSet_Option();
    _setGame->setScaleX(1);
    _setGame->setScaleY(1);
    _setGame->setVisible(true);
    // The three layers are emptied and returned to scale 1. createPazzle then sets _PS's scale
    // again for the new grid.
    emptyAtScaleOne(*MouseTar);
    MouseTar->setVisible(false);
    StageTimer->stop();
    _Stage->setVisible(true);
    emptyAtScaleOne(*_P);
    _P->setVisible(true);
    emptyAtScaleOne(*_PS);
    _PS->setVisible(true);
    // Every puzzle starts from an empty store, so that none inherits an earlier one's placed
    // pieces; a resumed puzzle fills it again from its text.
    _Spool.clear();
    // With this reset, drawEndAhead can run once for the new puzzle.
    endAhead_ = false;
}

void GamePazzle::stop() {
    sysTitle("stop");
    StageTimer->stop();
    PazzleOkStop();
    _setGame->setVisible(false);
    // stop hides the game clip, then clear resets the event values, empties the layers and the
    // store, and releases the bitmaps.
    clear();
}

void GamePazzle::clear() {
    sysTitle("clear");
    _event_count = 0;
    _event_fileid.clear();
    _event_image.clear();
    MouseTar->removeChildren();
    StageTimer->stop();
    PazzleOkStop();
    _P->removeChildren();
    _PS->removeChildren();
    _PazzleImg->removeChildren();
    _setSmImg->removeChildren();
    _Spool.clear();
    bitmapDataRemove();
}

void GamePazzle::bitmapDataRemove() {
    sysTitle("bitmapDataRemove");
    // The picture is disposed but its pointer is kept, and a later addSm sees it as having no
    // width. Null entries in the list are skipped.
    if (motoBmData) motoBmData->dispose();
    for (const auto& data : bDataList)
        if (data) data->dispose();
    bDataList.clear();
}

void GamePazzle::AnimationStop() {
    // Visibility of the completion is the guard: the fireworks at slots 1 to 5 and the completion
    // are paused only while it is shown, and slot 0's null is never touched.
    if (!_PazzleOk->visible()) return;
    for (int i = _hanabiMin; i < _hanabiMax; ++i) _hanabi[i]->stop();
    _PazzleOk->stop();
}

void GamePazzle::AnimationReStart() {
    if (!_PazzleOk->visible()) return;
    for (int i = _hanabiMin; i < _hanabiMax; ++i) _hanabi[i]->play();
    _PazzleOk->play();
}

// The menu dialog is hidden whenever getOpMenu_right() is true, and shown otherwise.
void GamePazzle::reSet_Option() { _setMenuDialog->setVisible(!_myStage->getOpMenu_right()); }

void GamePazzle::reSet_ShowMenuDialog() { reSet_Option(); }

void GamePazzle::sysTitle(const std::string& text) {
    // Each title is framed by dash lines in the trace and tagged "|pazzle|".
    fw::trace(kDashes);
    fw::trace("|pazzle|" + text);
    fw::trace(kDashes);
}
