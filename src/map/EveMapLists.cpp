// The event map's lists: the event files of "filelist.dat" with their counts, the maps of
// "map.dat" with their piece grids, the event headers, and the definitions store that holds
// what is derived from them. Texts are read anew at every request and never cached.
#include <algorithm>
#include <exception>

#include "fw/Error.h"
#include "map/EveMap.h"
#include "shell/Main.h"
#include "shell/TextParse.h"

// This joins a file id and a count into an event id, so getEventID("a", 3) gives "a.3".
// keyShow_keySet and onClick_P split ids at its first character.
const std::string EveMap::_smSplit = ".";
// These suffixes turn ids into keys of the two stores. For example, "a.3_mapid" holds the map of
// event a.3 in _defPara, and "a.3_key" holds its level in _myPar.
const std::string EveMap::first_event_fx = "_first_event";
const std::string EveMap::map_pcount_fx = "_pcount";
const std::string EveMap::_event_max_fx = "_max";
const std::string EveMap::_p_mapid_fx = "_mapid";
const std::string EveMap::map_key_fx = "_key";

namespace {

constexpr const char* kFileList = "filelist.dat";
constexpr const char* kMapList = "map.dat";
constexpr const char* kEventFileExtension = ".dat";
constexpr const char* kMaxPrefix = "max_";
// The section of the events of a file before its first map part.
constexpr const char* kAllSection = "all";

// Typed lookup in a store of variants. A missing name and a value of another type both give
// nullopt, so a caller cannot tell the two apart.
template <class T>
std::optional<T> valueAs(const std::map<std::string, EveMap::DefValue>& store, const std::string& name) {
    auto it = store.find(name);
    if (it == store.end()) return std::nullopt;
    if (auto* value = std::get_if<T>(&it->second)) return *value;
    return std::nullopt;
}

}  // namespace

// Each line of the list is trimmed and used as a file id. The named file is read and split at ':',
// and the number of parts becomes its event count, so "x:y:z" gives 3. tarText and tarAllText keep
// the last file read until onLoading2 resets them.
void EveMap::readFileList() {
    _fileList = textparse::split(_myStage->getStageText(kFileList), '\n');
    const size_t count = _fileList.size();
    for (size_t i = 0; i < count; ++i) {
        _fileList[i] = textparse::trim(_fileList[i]);
        // A damaged list names files that are not there: the error says which list did.
        try {
            tarText = _myStage->getStageText(_fileList[i] + kEventFileExtension);
        } catch (const fw::Error& e) {
            // The framework's error is rethrown with the list and the line that named the missing
            // file.
            throw fw::Error(std::string(kFileList) + " lists \"" + _fileList[i] + "\": " + e.what());
        }
        tarAllText = textparse::split(textparse::trim(*tarText), ':');
        setEventMax(_fileList[i], int(tarAllText->size()));
    }
}

// The split parts are kept with the file id and the text they came from. The text is re-split only
// when either one differs, so the events of one file read in a row share a single split. A count
// outside the parts gives nullopt.
std::optional<std::string> EveMap::getEvent(const std::string& fileId, int count) {
    _myStage->sys("getEvent " + fileId + " " + std::to_string(count));
    std::string text = _myStage->getStageText(fileId + kEventFileExtension);
    if (!splitEvents_ || splitEvents_->fileId != fileId || splitEvents_->text != text) {
        auto parts = textparse::split(text, ':');
        splitEvents_ = SplitEvents{fileId, std::move(text), std::move(parts)};
    }
    const auto& parts = splitEvents_->parts;
    if (count < 0 || size_t(count) >= parts.size()) return std::nullopt;
    return parts[size_t(count)];
}

// A file never counted reads as 0. If the entry holds another type, std::get throws
// bad_variant_access; that is logged here and also read as 0.
int EveMap::getEventMax(const std::string& fileId) {
    try {
        auto it = _defPara.find(fileId + _event_max_fx);
        return it == _defPara.end() ? 0 : std::get<int>(it->second);
    } catch (const std::exception& e) {
        _myStage->sys("getEventMax " + fileId + ": " + e.what());
        return 0;
    }
}

std::string EveMap::getEventID(const std::string& fileId, int count) {
    return fileId + _smSplit + std::to_string(count);
}

void EveMap::setEventMax(const std::string& fileId, int count) {
    _myStage->sys("setEventMax " + fileId + " " + std::to_string(count));
    _defPara[fileId + _event_max_fx] = count;
}

// The event is appended to the map's list of first events, and the list is created when absent.
// NextMapEventOpen later opens each event in it.
void EveMap::setFirstEvent(const std::string& fileId, int count, const std::string& mapId) {
    _myStage->sys("setFirstEvent " + fileId + " " + std::to_string(count) + " " + mapId);
    auto list = valueAs<std::vector<std::string>>(_defPara, mapId + first_event_fx).value_or(std::vector<std::string>{});
    list.push_back(getEventID(fileId, count));
    _defPara[mapId + first_event_fx] = list;
}

std::optional<std::vector<std::string>> EveMap::getFirstEvent(const std::string& mapId) {
    return valueAs<std::vector<std::string>>(_defPara, mapId + first_event_fx);
}

void EveMap::setMapID(const std::string& fileId, int count, const std::string& mapId) {
    setMapID4eid(getEventID(fileId, count), mapId);
}

void EveMap::setMapID4eid(const std::string& eventId, const std::string& mapId) {
    _defPara[eventId + _p_mapid_fx] = mapId;
}

std::optional<std::string> EveMap::getMapID(const std::string& fileId, int count) {
    return getMapID4eid(getEventID(fileId, count));
}

std::optional<std::string> EveMap::getMapID4eid(const std::string& eventId) {
    return valueAs<std::string>(_defPara, eventId + _p_mapid_fx);
}

void EveMap::setMapPc(const std::string& mapId, const std::vector<int>& grid) { _defPara[mapId + map_pcount_fx] = grid; }

std::optional<std::vector<int>> EveMap::getMapPc(const std::string& mapId) {
    return valueAs<std::vector<int>>(_defPara, mapId + map_pcount_fx);
}

void EveMap::setDefPara(const std::string& name, const std::string& value) { _defPara[name] = value; }

// Int entries read as their decimal text, so a stored 5 reads as "5". String entries read as they
// are.
std::optional<std::string> EveMap::getDefPara(const std::string& name) {
    // Nothing asks for a list as text, so a list reads as no value.
    if (auto number = valueAs<int>(_defPara, name)) return std::to_string(*number);
    return valueAs<std::string>(_defPara, name);
}

void EveMap::setNow_KeyShow(const std::string& mapId, int value) { _defPara[mapId + keyshowkey_fx] = value; }

std::optional<int> EveMap::getPrev_KeyShow(const std::string& mapId) {
    return valueAs<int>(_defPara, mapId + keyshowkey_fx);
}

void EveMap::setEvent(const std::string&, const std::vector<std::string>&) {}

// Any map ids from a previous read are dropped here; readMapLine fills mapIDArray one line at a
// time during the first loading pass. A map counts as declared when the text before the first ':'
// and then before the first '/' is not empty on some trimmed line.
void EveMap::readMapList() {
    mapStr = _myStage->getStageText(kMapList);
    mapArray = textparse::split(textparse::trim(mapStr), '\n');
    mapIDArray.clear();
    // A list with no map id (empty, or damaged past reading) would give a map without chips
    // that the player cannot leave: it is refused, naming the file, as a damaged file list is.
    const bool declaresAMap = std::any_of(mapArray.begin(), mapArray.end(), [](const std::string& line) {
        return !textparse::split(textparse::split(textparse::trim(line), ':')[0], '/')[0].empty();
    });
    if (!declaresAMap) throw fw::Error(std::string(kMapList) + " declares no map");
}

// Returns at the first event whose map id is in mapIDArray, so it must run after every line has
// been read. Otherwise it throws, listing each distinct id once in the order first seen; an event
// without a map id adds an empty name.
void EveMap::refuseMapListWithoutTheEventsMaps() {
    std::vector<std::string> named;
    for (const auto& file : _fileList)
        for (int count = 0; count < getEventMax(file); ++count) {
            const std::string id = getMapID(file, count).value_or("");
            if (std::find(mapIDArray.begin(), mapIDArray.end(), id) != mapIDArray.end()) return;
            if (std::find(named.begin(), named.end(), id) == named.end()) named.push_back(id);
        }
    std::string list;
    for (const auto& id : named) list += (list.empty() ? "" : ", ") + id;
    throw fw::Error(std::string(kMapList) + " declares none of the maps the event files name (" + list + ")");
}

// The line has the form id/columns/rows:title. For example, "forest/4/3:Forest" stores the id
// "forest" at this line, stores the grid {4,3} and returns "Forest". A missing columns or rows
// field gives 0, and a line without ':' gives no title. The trimmed text is written back into
// mapArray.
std::optional<std::string> EveMap::readMapLine(int line) {
    if (line < 0 || size_t(line) >= mapArray.size()) return std::nullopt;
    auto& text = mapArray[size_t(line)];
    text = textparse::trim(text);
    auto parts = textparse::split(text, ':');
    std::optional<std::string> title;
    if (parts.size() >= 2) title = parts[1];
    auto map = textparse::split(parts[0], '/');
    const std::string id = map[0];
    const int columns = map.size() >= 2 ? textparse::parseInt(map[1]) : 0;
    const int rows = map.size() >= 3 ? textparse::parseInt(map[2]) : 0;
    // The array grows to reach the line, so lines can be read in any order.
    if (mapIDArray.size() <= size_t(line)) mapIDArray.resize(size_t(line) + 1);
    mapIDArray[size_t(line)] = id;
    setMapPc(id, {columns, rows});
    return title;
}

// Events that come before the first map marker of a file belong to kAllSection.
void EveMap::beginEventFile() { mapid = kAllSection; }

// Takes the event's first line and splits it at '/' into a and b; without a '/', both parts are
// the whole line. An a that starts with '>' names the chip's picture, and any other a gives the
// count as text. A b that starts with '-' opens a new map: the position restarts at 0 and the
// event is recorded as that map's first. The current position is returned and then advanced. For
// example, ">door/-forest" gives the picture "door" and the map "forest" and returns 0; a next
// header "x" at count 1 gives the picture "1" and returns 1.
int EveMap::readEventHeader(const std::string& fileId, int count) {
    // mapid is reset after the second loading pass; an unset one falls back to kAllSection.
    if (!mapid) mapid = kAllSection;
    const std::string header = textparse::split(textparse::trim(getEvent(fileId, count).value_or("")), '\n')[0];
    std::string a = header;
    std::string b = header;
    auto parts = textparse::split(header, '/');
    if (parts.size() >= 2) {
        a = parts[0];
        b = parts[1];
    }
    const std::string chip = !a.empty() && a[0] == '>' ? textparse::trim(a.substr(1)) : std::to_string(count);
    if (!b.empty() && b[0] == '-') {
        mapid = textparse::trim(b.substr(1));
        map_pos_c = 0;
        setFirstEvent(fileId, count, *mapid);
    }
    auto highest = getDefPara(kMaxPrefix + *mapid);
    // max_ keeps the highest position seen in the map. onLoading3 makes the section that many plus
    // one chips wide.
    if (!highest || textparse::parseInt(*highest) <= map_pos_c) setDefPara(kMaxPrefix + *mapid, std::to_string(map_pos_c));
    setMapID(fileId, count, *mapid);
    // The picture name is stored under the bare event id, which is where keyShow_keySet and
    // onClick_P read it from with getDefPara.
    setDefPara(getEventID(fileId, count), chip);
    return map_pos_c++;
}
