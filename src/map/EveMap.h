#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "fw/display/MovieClip.h"

class Main;

// The event-map scene: created by the shell's init and alive for the whole run. It keeps the
// shell in `_myStage` and draws into its root clip. Its constructor reads the event files'
// list and counts; the map's display and passes come with the map.
class EveMap {
public:
    // A value of the definitions store: a count or key value, a name, a piece grid, a list
    // of event IDs.
    using DefValue = std::variant<int, std::string, std::vector<int>, std::vector<std::string>>;

    static const std::string _smSplit;
    static const std::string first_event_fx;
    static const std::string map_pcount_fx;
    static const std::string _event_max_fx;
    static const std::string _p_mapid_fx;
    static const std::string map_key_fx;

    EveMap(Main* stage, fw::MovieClipPtr root);

    Main* _myStage;
    fw::MovieClipPtr _root;

    // ---- the event, map and file lists (EveMapLists.cpp)
    std::vector<std::string> _fileList;
    std::map<std::string, DefValue> _defPara;
    std::optional<std::string> tarText;
    std::optional<std::vector<std::string>> tarAllText;
    std::string mapStr;
    std::vector<std::string> mapArray;
    std::vector<std::string> mapIDArray;
    std::optional<std::string> mapid;
    int map_pos_c = 0;
    std::string keyshowkey_fx = "_keyshowkey";

    // The text of an event, untrimmed; none when the file has no such event.
    std::optional<std::string> getEvent(const std::string& fileId, int count);
    int getEventMax(const std::string& fileId);
    std::string getEventID(const std::string& fileId, int count);
    void setEventMax(const std::string& fileId, int count);
    void setFirstEvent(const std::string& fileId, int count, const std::string& mapId);
    std::optional<std::vector<std::string>> getFirstEvent(const std::string& mapId);
    void setMapID(const std::string& fileId, int count, const std::string& mapId);
    void setMapID4eid(const std::string& eventId, const std::string& mapId);
    std::optional<std::string> getMapID(const std::string& fileId, int count);
    std::optional<std::string> getMapID4eid(const std::string& eventId);
    void setMapPc(const std::string& mapId, const std::vector<int>& grid);
    std::optional<std::vector<int>> getMapPc(const std::string& mapId);
    void setDefPara(const std::string& name, const std::string& value);
    std::optional<std::string> getDefPara(const std::string& name);
    void setNow_KeyShow(const std::string& mapId, int value);
    std::optional<int> getPrev_KeyShow(const std::string& mapId);
    void setEvent(const std::string& fileId, const std::vector<std::string>& events);

    // Steps of the loading passes. The first pass: readMapList once, then readMapLine for
    // every line of `mapArray`. The second pass: beginEventFile at every event file, then
    // readEventHeader for each of its events, which gives the event's chip position.
    void readMapList();
    // readMapLine gives the line's title, none when the line has no ":" (shown as "null").
    std::optional<std::string> readMapLine(int line);
    void beginEventFile();
    int readEventHeader(const std::string& fileId, int count);

    // ---- the map scene (EveMap.cpp)
    void init_reset();
    void keyOpen2(const std::string& fileId, int count);
    void keyOpen3(const std::string& fileId, int count);
    void NextMapEventOpen(const std::string& mapId);
    void start();
    void AnimationStop();
    void AnimationReStart();
    void reSet_Option();
    void stop();

private:
    void readFileList();
};
