// Scene switching and game flow: which scene is in front, the current event and its music,
// a new game, and going back to the title with everything stopped.
#include "shell/Main.h"

#include <algorithm>

#include "event/EventNames.h"
#include "event/GameEvent.h"
#include "fw/Error.h"
#include "fw/app/Loop.h"
#include "fw/events/Event.h"
#include "map/EveMap.h"
#include "map/MapNames.h"
#include "puzzle/GamePazzle.h"
#include "puzzle/PazzleSaveText.h"
#include "puzzle/PuzzleGrid.h"
#include "shell/TextParse.h"
#include "sound/SePlayer.h"
#include "sound/SongPlayer.h"

namespace {

// The puzzle scene's clip in the main library; its content comes with the puzzle.
constexpr const char* kPuzzleClip = "setGame";
constexpr const char* kFirstEventFile = "comic";
// The file whose events from this index on belong to the ending and its music.
constexpr const char* kEndingFile = "e_brisol";
constexpr int kEndingFrom = 22;

// Instances of a scene's clips made only to have their rasters drawn ahead, each in a pass of
// its own, before the session first shows that scene: the scene itself is still made when it
// starts, and any fault in the content shows there as before. A menu is placed in its corner as
// its scene places it; a clip that shows nothing at the start is made only to unpack its drawings.
enum class AheadUse { Drawn, Cornered, Unpacked };

// Parts named in `hidden` are hidden first: the scene keeps them hidden at the start, and their
// rasters made ahead would only wait in memory.
fw::Loop::Ahead madeAhead(Main& main, const std::string& symbol, AheadUse use,
                          std::vector<std::string> hidden = {}) {
    return {nullptr, main._myStage, [&main, symbol, use, hidden]() -> fw::DisplayObjectPtr {
                try {
                    auto clip = main.getClip4ID(symbol);
                    if (!clip || use == AheadUse::Unpacked) return nullptr;
                    for (const auto& name : hidden)
                        if (auto part = clip->getChildByName(name)) part->setVisible(false);
                    if (use == AheadUse::Cornered) {
                        clip->setX(main.getStageWidth() - clip->width());
                        clip->setY(main.getStageHeight() - clip->height());
                    }
                    return clip;
                } catch (const fw::Error&) {
                    return nullptr;
                }
            }};
}

}  // namespace

void Main::GameStart() {
    sysTitle("GameStart");
    RemoveTitle();
    _sePlayer->play(0);
    clearTmp();
    _bornEveMap->init_reset();
    StageIndex = -1;
    _event_fileid = "";
    _event_count = 0;
    _PazzlePoint = 0;
    setPazzlePoint(0);
    CreateEvent();
    reGoEvent(kFirstEventFile, 0);
    AutoSaveStart();
}

void Main::expectGameStart() {
    expectEvent(kFirstEventFile, 0);
    drawEventAhead();
}

void Main::CreateEvent() {
    sysTitle("CreateEvent");
    if (!_setEvent) _setEvent = getClip4ID(names::event::kEventClip);
    if (!_bornEvent) _bornEvent = std::make_shared<GameEvent>(this, _setEvent);
    addOnTop(_setEvent);
    _bornEvent->init_set();
}

void Main::CreatePazzle() {
    sysTitle("CreatePazzle");
    if (!_setGame) _setGame = getClip4ID(kPuzzleClip);
    if (!_bornPazzle) _bornPazzle = std::make_shared<GamePazzle>(this, _setGame);
    addOnTop(_setGame);
    _bornPazzle->set_init();
}

fw::Loop* Main::stageLoop() {
    fw::Stage* st = stage();
    return st ? st->loop() : nullptr;
}

void Main::drawPazzleAhead() {
    fw::Loop* loop = stageLoop();
    if (!loop) return;
    std::vector<fw::Loop::Ahead> ahead;
    if (_setLoading) ahead.push_back({_setLoading, _myStage, {}});
    if (_setGame) {
        ahead.push_back({_setGame, _myStage, {}});
    } else {
        // The menu is drawn only where the scene shows it. The fireworks show nothing at the
        // start; making one is what unpacks its drawings.
        // The completion and the return check, hidden at the start, are not made ahead.
        ahead.push_back(madeAhead(*this, kPuzzleClip, AheadUse::Drawn,
                                  {names::puzzle::kCompletion, names::puzzle::kReturnCheck}));
        if (!getOpMenu_right()) ahead.push_back(madeAhead(*this, names::puzzle::kMenu, AheadUse::Cornered));
        for (int n = 1; n <= names::puzzle::kFireworkSymbols; ++n)
            ahead.push_back(madeAhead(*this, names::puzzle::fireworkSymbol(n), AheadUse::Unpacked));
    }
    loop->drawAhead(std::move(ahead));
}

void Main::drawEventAhead() {
    fw::Loop* loop = stageLoop();
    if (!loop) return;
    std::vector<fw::Loop::Ahead> ahead;
    if (_setEvent) {
        ahead.push_back({_setEvent, _myStage, {}});
    } else {
        // Its text window, click icon and auto mark, and its menu where the scene shows it.
        ahead.push_back(madeAhead(*this, names::event::kEventClip, AheadUse::Drawn));
        if (!getOpMenu_right()) ahead.push_back(madeAhead(*this, names::event::kMenu, AheadUse::Cornered));
    }
    loop->drawAhead(std::move(ahead));
}

void Main::RemoveEvent() {
    sysTitle("RemoveEvent");
    if (!_setEvent) return;
    // The scene object may be missing when its creation failed after the clip was made.
    if (_bornEvent) _bornEvent->remove();
    _myStage->removeChild(_setEvent);
}

void Main::RemovePazzle() {
    sysTitle("RemovePazzle");
    if (_bornPazzle) _bornPazzle->remove();
    if (_setGame) _myStage->removeChild(_setGame);
}

void Main::goEvent(const std::string& fileId, int count) {
    sysTitle("goEvent " + fileId + " " + std::to_string(count));
    CreateEvent();
    reGoEvent(fileId, count);
}

void Main::reGoEvent(const std::string& fileId, int count) {
    sysTitle("reGoEvent " + fileId + " " + std::to_string(count));
    _event_count = count;
    _event_fileid = fileId;
    const int max = _bornEveMap->getEventMax(_event_fileid);
    // The file is finished at its count. A save file may carry any index or file id, so an
    // index past the end, a negative one and a file without events end the file the same way.
    if (_event_count < 0 || _event_count >= max) {
        // Every listed file has at least one event, so a count of 0 is a file nobody listed.
        if (_event_count != max || max == 0)
            sys("reGoEvent: no event " + std::to_string(_event_count) + " in \"" + fileId + "\"");
        RemoveEvent();
        goEveMap();
        return;
    }
    StageIndex = StageIndex_Event;
    _bornEveMap->keyOpen2(_event_fileid, _event_count);
    auto text = _bornEveMap->getEvent(_event_fileid, _event_count);
    bgmChange4eventFileID();
    _bornEvent->start(text);
    // While this event is read, the next one's picture gets ready; after the last, the map's.
    if (StageIndex == StageIndex_Event) {
        expectEvent(_event_fileid, _event_count + 1);
        expectEveMap(_event_count + 1 >= _bornEveMap->getEventMax(_event_fileid));
    }
}

void Main::endEvent(bool reachedEnd) {
    sysTitle(std::string("endEvent ") + (reachedEnd ? "true" : "false"));
    if (reachedEnd) {
        RemoveEvent();
        goEveMap();
    } else {
        reGoEvent(_event_fileid, _event_count + 1);
    }
}

void Main::openEveMap(const std::string& mapId) {
    sysTitle("openEveMap " + mapId);
    _bornEveMap->NextMapEventOpen(mapId);
}

void Main::goEveMap() {
    sysTitle("goEveMap");
    _songPlayer->play("main");
    StageIndex = StageIndex_Main;
    addOnTop(_setEveMap);
    _bornEveMap->start();
}

void Main::endEveMap() {
    sysTitle("endEveMap");
    _myStage->removeChild(_setEveMap);
}

bool Main::pazzleGridAllowed(int columns, int rows) { return puzzle_grid::gridAllowed(columns, rows); }

void Main::goPazzle(const std::string& fileId, int count, const std::string& image, int columns, int rows) {
    sysTitle("goPazzle " + fileId + " " + std::to_string(count));
    // A grid the puzzle cannot cut is refused before anything changes: the player stays put.
    if (!puzzle_grid::gridAllowed(columns, rows)) {
        error(puzzle_grid::kBadGridMessage);
        return;
    }
    CreatePazzle();
    _event_count = count;
    _event_fileid = fileId;
    setLastImage(fileId, count, image);
    StageIndex = StageIndex_Pazzle;
    _bornPazzle->restart(_event_fileid, _event_count, image, columns, rows);
    bgmChange4eventFileID();
}

void Main::loadGoPazzle(const std::string& saveText) {
    sysTitle("loadGoPazzle");
    // A stored puzzle that cannot be resumed leaves the player where the request came from.
    if (const char* why = pazzle_save::refusal(pazzle_save::readText(saveText))) {
        error(why);
        return;
    }
    CreatePazzle();
    StageIndex = StageIndex_Pazzle;
    _bornPazzle->load_start(saveText);
    bgmChange4eventFileID();
}

void Main::okPazzle() {
    sysTitle("okPazzle");
    _bornEveMap->keyOpen3(_event_fileid, _event_count);
}

void Main::endPazzle() {
    sysTitle("endPazzle");
    RemovePazzle();
    goEveMap();
}

void Main::bgmChange4eventFileID() {
    sysTitle("bgmChange4eventFileID");
    _songPlayer->play(eventTrack(_event_fileid, _event_count));
}

std::string Main::eventTrack(const std::string& fileId, int count) {
    auto parts = textparse::split(fileId, '_');
    if (fileId == kEndingFile && count >= kEndingFrom) return "ending";
    if (parts.size() >= 2) return parts[1];
    return "default";
}

void Main::stopAll() {
    sysTitle("stopAll");
    // (The garbage collection request of memoryClearn: nothing to do, see there.)
    AnimationStop();
    AutoSaveEnd();
    if (_bornEveMap) _bornEveMap->stop();
    RemoveTitle();
    RemovePazzle();
    RemoveEvent();
}

void Main::ReTitle() {
    sysTitle("ReTitle");
    stopAll();
    // No event or map is coming: a picture decoded ahead for one is let go.
    expectEvent("", -1);
    expectEveMap(false);
    if (_setOption) _setOption->setVisible(false);
    TitleStart();
}

void Main::memoryClearn() {
    // A garbage collection is requested here in a collected runtime; with shared ownership
    // everything dropped is already released, so the request does nothing.
    sys("[memory clearn]");
}

// This edition has no ending scene: the player goes back to the title. The event scene calls
// this from inside its own start, so the way back waits for the next pass, when the scene
// has finished and can be taken off whole.
void Main::EndingStart() {
    sysTitle("EndingStart");
    addEventListener(fw::Event::ENTER_FRAME, fw::Listener::method(this, &Main::endingReTitle));
}

void Main::endingReTitle(fw::Event&) {
    removeEventListener(fw::Event::ENTER_FRAME, fw::Listener::method(this, &Main::endingReTitle));
    ReTitle();
}

// ---- what the save room asks of the scenes

std::vector<std::string> Main::mapSaveText() { return _bornEveMap->SaveGet(); }

void Main::loadMapSaveText(const std::string& text) { _bornEveMap->LoadSet(text); }

bool Main::eventListed(const std::string& fileId, int count) {
    const auto& files = _bornEveMap->_fileList;
    return std::find(files.begin(), files.end(), fileId) != files.end() && count >= 0 &&
           count < _bornEveMap->getEventMax(fileId);
}

std::string Main::miniPicture(const std::string& fileId, const std::string& image) {
    return fileId + names::map::kMiniFolder + image;
}

std::string Main::pazzleSaveText() { return _bornPazzle->SaveGet(); }

const char* Main::pazzleRefusal(const std::string& text, std::string* fileId, std::string* image) {
    const auto stored = pazzle_save::readText(text);
    if (fileId) *fileId = stored.fileId;
    if (image) *image = stored.image;
    return pazzle_save::refusal(stored);
}
