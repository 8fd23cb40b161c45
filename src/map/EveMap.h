#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "fw/display/Bitmap.h"
#include "fw/display/BitmapData.h"
#include "fw/display/MovieClip.h"
#include "fw/display/Sprite.h"
#include "fw/events/Event.h"
#include "fw/events/Timer.h"

class Main;

// The event-map scene: created by the shell's init and alive for the whole run. It keeps the
// shell in `_myStage` and draws into its root clip `_me`. The constructor makes the fixed
// parts and the dialogs and reads the event files (EveMap.cpp); one 1 ms timer then builds the
// map in passes of one unit of work per tick, and later redraws the chips in chip passes.
class EveMap {
public:
    // A value of the definitions store and of the progress store: a count, key level or
    // position, a name, a piece grid, a list of event IDs.
    using DefValue = std::variant<int, std::string, std::vector<int>, std::vector<std::string>>;

    static const std::string _smSplit;
    static const std::string first_event_fx;
    static const std::string map_pcount_fx;
    static const std::string _event_max_fx;
    static const std::string _p_mapid_fx;
    static const std::string map_key_fx;
    // Half the stage width, set by the constructor: the screen x the scroll position maps to.
    static double _maps_defXP;
    // The y of every section's chip layer.
    static const int _maps_defYP;

    EveMap(Main* stage, fw::MovieClipPtr me);

    // ---- fields
    Main* _myStage;
    fw::MovieClipPtr _me;
    fw::SpritePtr _back;
    fw::SpritePtr _mapIcon;
    fw::SpritePtr _maps;
    fw::SpritePtr _maps_mini;
    fw::SpritePtr _mapBar;
    fw::SpritePtr _mapBar_Back;
    fw::SpritePtr _mapButton;
    fw::SpritePtr _mapSet;
    fw::SpritePtr _choiceBox;
    fw::SpritePtr _setItemDialog;
    fw::SpritePtr _setItemDialog_main;
    fw::SpritePtr _setItemDialog_PazzlePoint;
    fw::SpritePtr _PazzleSpoolDialog;
    fw::SpritePtr _setMenuDialog;
    double _stageScale = 0;
    double _stagemini = 0;
    double _stagemini_defXp = 0;
    double _BarMax = 0;
    int _map_chip_wp = 200;
    int _map_chip_hp = 150;
    int _map_chip_wp2 = 30;
    int _map_chip_hp2 = 20;
    fw::TimerPtr loadingTimer;
    int loadingCount = 0;
    int loadingCount2 = 0;
    std::string loading_fileTar = "";
    bool loading_mapCreateF = false;
    double loading_xp = 0;
    double loading_xp_mini = 0;
    // The mode of the chip pass, read at every tick: "keyShow" or "LoadSet".
    std::string next_loading_syurui = "";
    // A chip pass asked for while the timer runs; none before the first request.
    std::optional<std::string> next_loadingF;
    // The request the running chip pass was started with.
    std::optional<std::string> now_loadingF = "";
    // The map save text a "LoadSet" pass applies; none before the first LoadSet.
    std::optional<std::string> next_load_str;
    double _map_pos_Xp = 0;
    // Null while no drag is in progress.
    fw::TimerPtr _DDTimer;
    std::string _event_fileid = "";
    int _event_count = 0;
    std::string _event_image = "";
    // The progress store: key levels under event ID + `map_key_fx`; an absent key reads 0.
    std::map<std::string, DefValue> _myPar;
    fw::BitmapDataPtr _maps_bitmapdata;
    fw::BitmapPtr _maps_bitmap;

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
    // At the end of the second pass: a "map.dat" that declares none of the maps the events
    // stand in would leave the map without a chip; it is refused (fw::Error naming the file).
    void refuseMapListWithoutTheEventsMaps();

    // ---- loading passes and chip passes (EveMapLoading.cpp)
    void startLoading();
    void onLoading(fw::TimerEvent& event);
    void onLoading2(fw::TimerEvent& event);
    void onLoading3(fw::TimerEvent& event);
    void onLoading4mapChip(fw::TimerEvent& event);
    void MapCreate();
    void loadingEnd();
    void keyShow_Start();
    void startLoading4mapChip();
    void LoadingEndEnd();

    // ---- chip pictures by key level (EveMapChips.cpp)
    void keyShow_keySet(const std::string& eventId, int level);
    // The pictures (as Main::getImage names them) that raising the event's key to `level`
    // would read: its chip's and, at level 2, its mini-map picture; none when the key is that
    // high already. Reads nothing and changes nothing.
    std::vector<std::string> keyPictures(const std::string& fileId, int count, int level);
    void AnimationReStart();

    // ---- key levels, points and buying (EveMapKeys.cpp)
    int getPar_Key(const std::string& eventId);
    int getKey(const std::string& fileId, int count);
    void checkAndSetPar_Key(const std::string& eventId, int level);
    void clearPar_Key(const std::string& fileId, int count, int level);
    void keyOpen(const std::string& fileId, int count);
    void keyOpen2(const std::string& fileId, int count);
    void keyOpen3(const std::string& fileId, int count);
    void keyClose(const std::string& fileId, int count);
    void keyOpen1EID(const std::string& eventId);
    void keyOpen24EID(const std::string& eventId);
    void keyOpen34EID(const std::string& eventId);
    void keyClose4EID(const std::string& eventId);
    void NextMapEventOpen(const std::string& mapId);
    void param_reset();
    void init_reset();
    void setPar(const std::string& key, const DefValue& value);
    int getPMax(const std::string& fileId, int count);
    int getJPoint(const std::string& fileId, int count);
    int getBuyPoint(const std::string& fileId, int count);
    int getNowEveP4BuyPazzlePoint();
    void showJPoint();

    // ---- scene lifecycle, scrolling and mini map
    void start();
    void start_detail();
    void stop();
    void AnimationStop();
    void reSet_Option();
    void reSet_ShowMenuDialog();
    void onClick_right(fw::MouseEvent& event);
    void onMDown(fw::MouseEvent& event);
    void onMUp(fw::MouseEvent& event);
    void onMOut(fw::MouseEvent& event);
    void onDDTimer(fw::TimerEvent& event);
    void DDTimerStop();
    void mapPosSet();
    void se();
    // sys and sysTitle write debug trace lines (EveMap.cpp).
    void sys(const std::string& text);
    void sysTitle(const std::string& text);

    // ---- map dialogs
    void onClick_P(fw::MouseEvent& event);
    void showSetItemDialog();
    void onClick_ItemDialog(fw::MouseEvent& event);
    void onClick_ItemDialog_PazzlePoint(fw::MouseEvent& event);
    void onClick_PazzleSpoolDialog(fw::MouseEvent& event);
    void onClick_menuDialog(fw::MouseEvent& event);
    void goEvent();
    void goPazzle();
    void DialogHide();
    void DialogHide2();
    void DialogHide4Menu();

    // ---- the map save text (EveMapSave.cpp)
    // [the map save text, the key count text]
    std::vector<std::string> SaveGet();
    void LoadSet(const std::string& text);
    void LoadSet_Start();
    void LoadSet_D();
    void mapsCopy();
    fw::BitmapDataPtr getMapsBitmapData();

private:
    void readFileList();
    // The dialogs with their buttons' listeners; the menu dialog joins `_me` (EveMap.cpp).
    void makeDialogs();
    // A new instance of a library's symbol; null, with a trace, when the library lacks it.
    fw::SpritePtr librarySymbol(const std::string& library, const std::string& symbol);
    // The chip named eventId in the chip layer of section mapId of `maps` (`_maps` or
    // `_maps_mini`); null when the section or the chip cannot be found.
    fw::SpritePtr chipOf(const fw::SpritePtr& maps, const std::string& mapId, const std::string& eventId);
    // Whether a chip pass is at work: the loading passes are over and the timer runs.
    bool chipPassRunning() const;

    // ---- helpers of the scene and its dialogs (EveMapScene.cpp, EveMapDialogs.cpp)
public:
    // Shows the stored-puzzle dialog at the pointer, kept on the stage.
    void showSpoolDialog();
    void hideSpoolDialog();

private:
    void stopUnlessStillInFront();
    // The event file getEvent split last, with the text it read: the loading asks for every
    // event of a file in turn, and splitting the whole file again for each one made a long
    // file's loading quadratic.
    struct SplitEvents {
        std::string fileId;
        std::string text;
        std::vector<std::string> parts;
    };
    std::optional<SplitEvents> splitEvents_;
};
