// Key levels in the progress store, the rules that raise or set them, the new-game reset, and
// an event's pieces and points. Every change of a level redraws the event's chips.
#include "map/EveMap.h"
#include "map/MapLayout.h"
#include "map/MapNames.h"
#include "shell/Main.h"

// Reads the level stored under the event id plus map_key_fx. A missing entry, or one that holds no
// int, reads as 0, so an event never touched counts as level 0.
int EveMap::getPar_Key(const std::string& eventId) {
    auto it = _myPar.find(eventId + map_key_fx);
    if (it == _myPar.end()) return 0;
    if (auto* level = std::get_if<int>(&it->second)) return *level;
    return 0;
}

int EveMap::getKey(const std::string& fileId, int count) { return getPar_Key(getEventID(fileId, count)); }

// Only raises a level. A strictly higher level is written and then redrawn; an equal or lower one
// is only logged.
void EveMap::checkAndSetPar_Key(const std::string& eventId, int level) {
    if (getPar_Key(eventId) < level) {
        _myPar[eventId + map_key_fx] = level;
        keyShow_keySet(eventId, level);
    } else {
        sys("[!]prev Big is return");
    }
}

// Unlike checkAndSetPar_Key, this writes and redraws whatever the stored level is, so it can lower
// one. The "clear" chip pass calls it with 0.
void EveMap::clearPar_Key(const std::string& fileId, int count, int level) {
    const std::string eventId = getEventID(fileId, count);
    _myPar[eventId + map_key_fx] = level;
    keyShow_keySet(eventId, level);
}

void EveMap::keyOpen(const std::string& fileId, int count) { checkAndSetPar_Key(getEventID(fileId, count), 1); }
void EveMap::keyOpen2(const std::string& fileId, int count) { checkAndSetPar_Key(getEventID(fileId, count), 2); }
void EveMap::keyOpen3(const std::string& fileId, int count) { checkAndSetPar_Key(getEventID(fileId, count), 3); }
void EveMap::keyClose(const std::string& fileId, int count) { checkAndSetPar_Key(getEventID(fileId, count), 0); }
void EveMap::keyOpen1EID(const std::string& eventId) { checkAndSetPar_Key(eventId, 1); }
void EveMap::keyOpen24EID(const std::string& eventId) { checkAndSetPar_Key(eventId, 2); }
void EveMap::keyOpen34EID(const std::string& eventId) { checkAndSetPar_Key(eventId, 3); }
void EveMap::keyClose4EID(const std::string& eventId) { checkAndSetPar_Key(eventId, 0); }

// Raises to level 1 each event recorded as a first event of the map, as readEventHeader records
// them. Events already above 1 keep their level, and a map with no recorded first event only logs.
void EveMap::NextMapEventOpen(const std::string& mapId) {
    sysTitle("NextMapEventOpen " + mapId);
    const auto first = getFirstEvent(mapId);
    if (!first) {
        sys("[!] no event opens the map " + mapId);
        return;
    }
    for (const auto& eventId : *first) checkAndSetPar_Key(eventId, 1);
}

void EveMap::param_reset() { _myPar.clear(); }

// The progress store is emptied before the chip pass, so the pass reads level 0 for every event
// and draws each chip that way.
void EveMap::init_reset() {
    sysTitle("init_reset");
    param_reset();
    // A chip pass at work, and any request waiting for it, belong to the game before: the
    // fresh pass below draws every chip from the emptied store.
    if (chipPassRunning()) {
        // Stopping and unhooking the running pass leaves the pass that keyShow_Start begins below
        // as the only handler of the timer's ticks.
        loadingTimer->stop();
        loadingTimer->removeEventListener(fw::TimerEvent::TIMER,
                                          fw::Listener::method(this, &EveMap::onLoading4mapChip));
        // Requests left from the old game are dropped so that none restarts a pass when this one
        // ends.
        now_loadingF = "";
        next_loadingF = "";
        next_load_str = "";
    }
    keyShow_Start();
}

void EveMap::setPar(const std::string& key, const DefValue& value) { _myPar[key] = value; }

// Counts the pieces from the grid of the event's map. An event with no map id gives 0, and both
// the points it pays and its price derive from this count.
int EveMap::getPMax(const std::string& fileId, int count) {
    const auto mapId = getMapID(fileId, count);
    if (!mapId) return 0;
    return map_layout::pieces(getMapPc(*mapId).value_or(std::vector<int>{}));
}

int EveMap::getJPoint(const std::string& fileId, int count) {
    return _myStage->getJPoint4PCount(getPMax(fileId, count));
}

int EveMap::getBuyPoint(const std::string& fileId, int count) {
    return _myStage->getBuyPoint4PCount(getPMax(fileId, count));
}

int EveMap::getNowEveP4BuyPazzlePoint() { return getBuyPoint(_event_fileid, _event_count); }

void EveMap::showJPoint() {
    if (auto points = _myStage->getClip2TextF4Sprite(_setMenuDialog, names::map::kPoints))
        points->setText(std::to_string(_myStage->getPazzlePoint()));
    else
        sys("[!] no points text in the menu dialog");
}
