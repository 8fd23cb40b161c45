#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fw/events/Timer.h"
#include "fw/display/Bitmap.h"
#include "fw/display/BitmapData.h"
#include "fw/display/MovieClip.h"
#include "fw/display/SimpleButton.h"
#include "fw/display/Sprite.h"
#include "fw/events/Event.h"
#include "fw/media/Sound.h"
#include "fw/text/Font.h"
#include "fw/text/TextField.h"
#include "fw/text/TextFormat.h"
#include "map/MapNames.h"
#include "shell/ShellNames.h"

namespace fw {
class FileBatch;
class Loop;
}

class EveMap;
class GameEvent;
class GamePazzle;
class SongPlayer;
class SePlayer;

// The shell: the document object of the game. It owns the stage sprite and its layers, the
// scenes, the boxes, the option panel, the save screens and the sound players; the scenes
// call its members by name. Definitions are split by subject over the Main*.cpp files.
class Main : public fw::Sprite {
public:
    // ---- statics, set once before start-up
    static const std::string _imgExp;
    static const std::string _GameTitle;
    static const std::string _FlaID_P;
    static const std::string _FlaID_Title;
    static const std::string _FlaID_Option;
    static const std::string _FlaID_Opening;
    static const int _saveBoxMax;
    static const int _savePazzleBoxMax;
    static const std::string _saveDir;
    static const std::string _saveExp;
    static const std::string _save_evemapfile_pf;
    static const std::string _save_pf;
    static const int MAIN_SAVE;
    static const int CONFIG_SAVE;
    static const std::vector<std::string> KeysName;

    // ---- fields, in declaration order
    std::string _FlaID_EveMap = std::string(names::map::kLibrary) + ":";
    std::string _FlaID = std::string(names::shell::kLibrary) + ":";
    std::shared_ptr<fw::Sprite> _myStage;
    std::shared_ptr<fw::Sprite> _backImage;
    std::shared_ptr<fw::Sprite> _backKazari;
    int basic_width = 1600;
    int basic_height = 1108;
    fw::TextFormat _format;
    fw::FontPtr _font;
    int StageIndex = 0;
    int StageIndex_Pazzle = 0;
    int StageIndex_Event = 1;
    int StageIndex_Main = 2;
    fw::MovieClipPtr _setEveMap;
    fw::MovieClipPtr _setEvent;
    fw::MovieClipPtr _setGame;
    fw::MovieClipPtr _setTitle;
    fw::MovieClipPtr _setOption;
    fw::MovieClipPtr _setLoading;
    fw::TextFieldPtr _loadingBox;
    fw::MovieClipPtr _setError;
    fw::TextFieldPtr _errorBox;
    fw::MovieClipPtr _setOpening;
    fw::TimerPtr _T2OpeningTimer;
    std::shared_ptr<EveMap> _bornEveMap;
    std::shared_ptr<GamePazzle> _bornPazzle;
    std::shared_ptr<GameEvent> _bornEvent;
    std::shared_ptr<SongPlayer> _songPlayer;
    std::shared_ptr<SePlayer> _sePlayer;
    fw::MovieClipPtr _saveBox;
    fw::MovieClipPtr _savePazzleBox;
    std::string _spool_uwagakicheck_save_sid = "";
    std::string _saveSplit = ",";
    std::string _saveSplit2 = "\n";
    std::string _save_pazzle_pf = "_pazzle";
    std::string _saveSplit_pazzle = "[pazzle]";
    std::string _last_imgfile = "";
    std::string _event_fileid = "";
    int _event_count = 0;
    int _PazzlePoint = 0;
    // Never created: the event data store stays absent for the whole run.
    std::optional<std::map<std::string, std::vector<std::string>>> _EventData;
    // Option values and bounds by key; an absent key reads 0.
    std::map<std::string, int> _OptionMenu;
    std::vector<std::string> optionList;
    std::vector<std::string> optionIDList;
    std::vector<std::string> optionButtonIDList;
    fw::TimerPtr AutoSaveTimer;
    std::string _autosave_sid = "0";
    int _pazzle_autosave_sid = 0;
    std::vector<fw::BitmapPtr> saveBoxBitmap;
    std::vector<std::vector<fw::BitmapPtr>> saveBox_mini_Bitmap;
    std::vector<fw::BitmapPtr> savePBoxBitmap;
    int _save_StageIndex = 0;
    int _save_StageLoad = 0;
    int _save_StageChoice = 1;
    fw::MovieClipPtr _AutoSaveMC;
    int _autoSaveTimerD = 60000;
    std::string _tmpDir = "spool/";
    std::string _save_pazzle_dir = "pazzle_";
    std::string _save_pazzle_pf4id = "_id";
    std::string _last_evefileid = "";
    int _last_evecount = 0;
    fw::BitmapDataPtr backBitmapData;
    int _backKazari_Max = 5;
    std::string _backKazari_nowImage = "";

    // ---- construction (Main.cpp). The object must already stand in its container:
    // the document class adds it there first, then runs construct().
    Main();
    ~Main() override;
    void construct();
    // Why construct() stopped, empty when it ran through: the start-up names it to the player.
    const std::string& constructionStopped() const { return constructionStopped_; }
    void init();
    void sys(const std::string& text);
    void sysTitle(const std::string& text);

    // ---- title and opening (MainTitle.cpp)
    void TitleStart();
    void CreateTitle();
    void RemoveTitle();
    void Title2Opening();
    void Opening2Title();
    void onClickTitle(fw::MouseEvent& event);
    void startTitleTimer();

    // ---- scene switching and game flow (MainFlow.cpp)
    void GameStart();
    // A new game may start with the next click: its first event is expected (expectEvent).
    void expectGameStart();
    void goEvent(const std::string& fileId, int count);
    void reGoEvent(const std::string& fileId, int count);
    void endEvent(bool reachedEnd);
    void openEveMap(const std::string& mapId);
    void goEveMap();
    void endEveMap();
    void goPazzle(const std::string& fileId, int count, const std::string& image, int columns, int rows);
    // Whether the puzzle can cut a grid of columns x rows: the one rule, for the rooms beside it.
    static bool pazzleGridAllowed(int columns, int rows);
    void loadGoPazzle(const std::string& saveText);
    void okPazzle();
    void endPazzle();
    void CreateEvent();
    void RemoveEvent();
    void CreatePazzle();
    // What the save room asks of the scenes, which the shell holds: the map's save text and its
    // loading, whether an event is on the map's lists, where an event's small picture lies, and
    // the puzzle's save text with whether a stored one can resume (the reason when it cannot,
    // with its event file id and picture otherwise).
    std::vector<std::string> mapSaveText();
    void loadMapSaveText(const std::string& text);
    bool eventListed(const std::string& fileId, int count);
    static std::string miniPicture(const std::string& fileId, const std::string& image);
    std::string pazzleSaveText();
    static const char* pazzleRefusal(const std::string& text, std::string* fileId = nullptr,
                                     std::string* image = nullptr);
    // The puzzle's screen and loading box are drawn for the first time when a puzzle starts:
    // while one is offered, the loop makes their rasters ahead in quiet passes.
    void drawPazzleAhead();
    // The same for the event scene's screen while a new game waits for its confirmation.
    void drawEventAhead();
    void RemovePazzle();
    void stopAll();
    void ReTitle();
    void memoryClearn();
    void bgmChange4eventFileID();
    // The music track of an event: the part of its file id after "_", "ending" for the
    // ending's events, "default" otherwise.
    static std::string eventTrack(const std::string& fileId, int count);
    // The event scene hands an event whose picture is "ending" over to this.
    void EndingStart();

    // ---- pausing and scaling (MainPause.cpp)
    void Activate(fw::Event& event);
    void deActivate(fw::Event& event);
    void AnimationStop();
    void AnimationReStart();
    void AnimationStop_Kazari();
    void AnimationReStart_Kazari();
    void AnimeStop4MC(const fw::MovieClipPtr& clip);
    void AnimeReStart4MC(const fw::MovieClipPtr& clip);
    void TimerStop(const fw::TimerPtr& timer);
    void TimerReStart(const fw::TimerPtr& timer);
    void resize(fw::Event& event);
    void reShow();

    // ---- display-object services (MainDisplay.cpp)
    fw::MovieClipPtr getStageClip(const std::string& name);
    fw::MovieClipPtr getClip(const fw::MovieClipPtr& parent, const std::string& name);
    fw::MovieClipPtr getClip4Sprite(const fw::SpritePtr& parent, const std::string& name);
    fw::DisplayObjectPtr getDisplayObject(const fw::MovieClipPtr& parent, const std::string& name);
    fw::SpritePtr getSprite2Shape4Index(const fw::MovieClipPtr& parent, int index);
    fw::SpritePtr getSprite(const fw::MovieClipPtr& parent, const std::string& name);
    fw::SpritePtr getSprite4Sprite(const fw::SpritePtr& parent, const std::string& name);
    fw::SpritePtr getSprite4Index(const fw::MovieClipPtr& parent, int index);
    fw::SpritePtr getSprite4Index4Sprite(const fw::SpritePtr& parent, int index);
    fw::TextFieldPtr getClip2TextF(const fw::MovieClipPtr& parent, const std::string& name);
    fw::TextFieldPtr getClip2TextF4Sprite(const fw::SpritePtr& parent, const std::string& name);
    fw::SimpleButtonPtr getClip2Button(const fw::MovieClipPtr& parent, const std::string& name);
    fw::SimpleButtonPtr getClip2Button4Sprite(const fw::SpritePtr& parent, const std::string& name);
    fw::MovieClipPtr getClip4ID(const std::string& symbol);
    fw::MovieClipPtr getStageClip4EveMap(const std::string& symbol);
    fw::MovieClipPtr getPazzleMask(const std::string& symbol);
    fw::SimpleButtonPtr getSimpleButton4Sprite(const fw::SpritePtr& parent, const std::string& name);
    fw::SimpleButtonPtr getSimpleButton(const fw::MovieClipPtr& parent, const std::string& name);
    fw::SimpleButtonPtr createImageButton(const std::string& name, fw::Listener listener);
    fw::SimpleButtonPtr createHideButton();
    fw::MovieClipPtr createButtonB(const std::string& label);
    fw::SimpleButtonPtr createButton(const std::string& label);
    void createButton4Stage();
    fw::MovieClipPtr changeButton(const fw::MovieClipPtr& clip);
    fw::TextFieldPtr createText(const std::string& text, int size);
    fw::SpritePtr createSprite4BitmapData(const fw::BitmapDataPtr& data);
    int getStageWidth();
    int getStageHeight();
    double getStageMouseX();

    // ---- pictures, texts, sounds and decorations (MainPictures.cpp)
    fw::BitmapDataPtr getImage(const std::string& name);
    // The same picture reduced to `width` pixels across when it is wider (width 0: whole),
    // the one decoded and reduced ahead when it is on offer at that width.
    fw::BitmapDataPtr getImage4Width(const std::string& name, int width);
    fw::SpritePtr getImage4Sprite(const std::string& name);
    fw::BitmapDataPtr getEventImage4BitmapData(const std::string& image);
    fw::SpritePtr getEventImage(const std::string& image);
    fw::BitmapDataPtr getEventSm4BitmapData(const std::string& image);
    fw::BitmapDataPtr getEtcImage(const std::string& name);
    fw::BitmapDataPtr getBmpData4ID(const std::string& id);
    void setLastImage(const std::string& fileId, int count, const std::string& image);
    // A puzzle of this event picture may start soon (its dialog is open): the pictures its
    // start asks for, the picture and the board texture, begin decoding on a worker. The
    // picture of a puzzle expected before is let go.
    void expectPazzle(const std::string& fileId, const std::string& image);
    // The running puzzle may be completed with the next placement: the chip picture its
    // completion puts on the map (okPazzle) begins decoding on a worker.
    void expectPazzleEnd();
    // The event may be shown soon (the page before it is being read, or its chip's dialog is
    // open): its picture, and the chip pictures its start puts on the map, begin decoding on a
    // worker, and the ones expected before are let go; its music is opened ahead. An event
    // that is not there lets go only.
    void expectEvent(const std::string& fileId, int count);
    // The map may be shown soon (the last event of a file is being read, a dialog that leads
    // to it is open): its background picture begins decoding on a worker, and its music is
    // opened ahead. False lets the picture go.
    void expectEveMap(bool expected = true);
    // The title may come back soon (the option panel, which leads to it, is open during a
    // game): its picture begins decoding on a worker, and its music is opened ahead. False
    // lets the picture go.
    void expectTitle(bool expected);
    void setBackImage(const std::string& name);
    void setBackImage4BitmapData(const fw::BitmapDataPtr& data);
    std::string getStageText(const std::string& name);
    fw::FontPtr getStageFont(const std::string& name);
    // A missing (null) or unknown name gives no sound, with a trace line.
    fw::SoundPtr getSound(const std::optional<std::string>& name);
    void setStageKazari(const std::string& symbol);
    void deleteKazari();

    // ---- loading and error boxes, points (MainBoxes.cpp)
    void error(const std::string& message);
    void loadingStart();
    void setLoadingTxt(const std::string& text);
    void loadingEnd();
    int getPazzlePoint();
    void setPazzlePoint(int points);
    void changePazzlePoint(int delta);
    void totonoePazzlePoint();
    bool checkPazzlePoint(int points);
    int getJPoint4PCount(int pieces);
    int getBuyPoint4PCount(int pieces);
    // Null while the store is absent (always), or when key or index has nothing.
    std::optional<std::string> getEveData(const std::string& key, int index);
    void setEveData(const std::string& key, const std::vector<std::string>& list);
    // Puts object on top of the stage sprite, under the error box while that is shown: the
    // error box stays in front of everything, the loading box included.
    void addOnTop(const fw::DisplayObjectPtr& object);
    // The error box's own behaviour, wired by init: its button hides it at once; its last
    // frame takes it back to frame 1, stopped and hidden.
    void onClickErrorButton(fw::MouseEvent& event);
    void errorBoxLastFrame();

    // ---- options (MainOptions.cpp)
    void onClickOption(fw::MouseEvent& event);
    std::string getOptionID(const std::string& id, int value);
    fw::MovieClipPtr getOption4MC(const std::string& id, int value);
    void setOptionMenu_MaxMin(const std::string& id, int min, int max);
    void setOptionMenu_Now(const std::string& id, int value);
    int getOptionMenu_Max(const std::string& id);
    int getOptionMenu_Min(const std::string& id);
    int getOptionMenu_Now(const std::string& id);
    int changeOption(const std::string& id);
    void setOption(const std::string& id, int value);
    bool getOpSound();
    bool getOpSe();
    bool getOpTextAuto();
    int getOpTextSpeed();
    bool getOpMenu_right();
    bool getOpMenu_tune();
    void setOptionMenuOff();
    void showOption();
    void hideOption();
    void Close_Restart();

    // ---- the save screens of the title (MainSaveScreen.cpp)
    void showSave(int mode);
    void showSaveBox(int slot);
    void onClick_SLBox_Load(fw::MouseEvent& event);
    void onClick_SLBox_Load_Yes(fw::MouseEvent& event);
    void onClick_parentVisibleFalse(fw::MouseEvent& event);
    void onClick_SLBox_Close(fw::MouseEvent& event);
    void hideKakunin(const fw::SpritePtr& container);
    void hideSave();
    // The save screen may open soon (the title is shown): the slots' pictures that it does not
    // show yet begin decoding and reducing on a worker. False lets them go.
    void expectSaveScreen(bool expected);
    // Names the save screen, its overlays and its dialogs to the loop to be drawn ahead in
    // quiet passes: opened, it has its drawings and glyphs made already.
    void drawSaveScreenAhead();
    // The box pictures offered ahead, by file and width, and those read while the save screen
    // or the puzzle box fills its boxes, by path and width (save/BoxPicture.h).
    std::vector<std::pair<std::string, int>> boxPicturesAhead_;
    std::map<std::pair<std::string, int>, fw::BitmapDataPtr> boxPicturesRead_;

    // ---- save and spool files and their texts (MainFiles.cpp). Names are stems below
    // "Save/" or "spool/", without ".dat"; a missing file reads as the empty text.
    void CheckDir2Make(const std::string& dir);
    void clearTmp();
    void Save(const std::string& name, const std::string& text);
    std::string Load(const std::string& name);
    void SaveTmp(const std::string& name, const std::string& text);
    std::string LoadTmp(const std::string& name);
    bool CheckFile(const std::string& path);
    bool fileCheck(const std::string& path);
    bool CheckSave(const std::string& name);
    std::string getSpoolPazzle(const std::string& key);
    std::string getSpoolPazzle_id(const std::string& key);
    void setSpoolPazzle(const std::string& key, const std::string& text);
    void setSpoolPazzle_id(const std::string& key, const std::string& text);
    void setSpoolPazzle_id4string(const std::string& key, const std::string& text);
    std::string sp_getSavePazzleID(const std::string& fileId, int count, const std::string& image);
    // Development tools only: writes the bitmap as name + ".png" in the working directory; a
    // failure is traced, never thrown.
    void SaveBitmap(const std::string& name, const fw::BitmapDataPtr& bitmap);

    // ---- saving, the automatic save and loading a slot (MainSaving.cpp)
    void ClickSave();
    void AutoSave();
    void SaveStage(const std::string& slot);
    std::string SaveOption();
    std::string getSaveStr4Pazzle();
    void sp_SavePazzle_Detail(const std::string& key);
    void AutoSaveStart();
    void AutoSaveEnd();
    void LoadStage_StartGame(const std::string& slot);
    void setLoadPazzle(const std::string& archive);
    // No record (a stage file without its option line) is told apart from an empty one.
    void LoadOption(const std::optional<std::string>& record);
    void loadEveIDandCount(const std::string& fileId, int count);

    // ---- the puzzle box (MainPuzzleBox.cpp)
    void showSavePazzle(bool save, bool load);
    void hideSavePazzle(fw::MouseEvent& event);
    void onClick_SPLBox_Save(fw::MouseEvent& event);
    void onClick_SPLBox_Load(fw::MouseEvent& event);
    void onClick_SPLBox_UwagakiSave(fw::MouseEvent& event);
    void hideSavePazzle_Uwagaki(fw::MouseEvent& event);
    void onClick_SPLBox_Toridasi(fw::MouseEvent& event);
    void hideSavePazzle_Toridasi(fw::MouseEvent& event);
    void sp_SavePazzle(const std::string& key);
    void sp_LoadPazzle(const std::string& key);
    bool sp_checkSavePazzleID(const std::string& fileId, int count, const std::string& image);

private:
    std::string constructionStopped_;
    void parseOptionList();
    void kazariFrameScript(const fw::MovieClipPtr& clip);
    void kazariEnterFrame(fw::Event& event);
    int readOption(const std::string& key);
    // The picture files named by the last expectPazzle, expectEvent, expectEveMap and expectTitle.
    std::string pazzleAhead_;
    std::string eventAhead_;
    std::string mapAhead_;
    std::string titleAhead_;
    // The expected event's chip pictures, which its start shows on the map as its key opens.
    std::string chipAhead_;
    std::string miniAhead_;
    // Names `path` (none when empty) to be decoded ahead in place of the file `named` held,
    // which is let go unless another of these names it too.
    void expectPicture(std::string& named, const std::string& path);
    // The next background, drawn ahead: the picture file last expected to be shown as one
    // (an event's, the map's or the title's), and its picture once taken from its decoding,
    // which the request for that file then takes (getImage).
    std::string backAhead_;
    fw::BitmapDataPtr backAheadPicture_;
    // Makes `path` the next background (none when empty: another still expected, if any) and
    // names it to the loop, whose quiet passes make its cached pixels.
    void expectBackground(const std::string& path);
    // Shortly before the title's countdown ends, the opening's first frame is drawn ahead:
    // its full-window layers would otherwise be painted in the pass that shows them.
    fw::TimerPtr openingAheadTimer_;
    void drawOpeningAhead();
    // The title's drawings age out while the opening plays: in its last moments they are drawn
    // ahead again, so that the pass that brings the title back finds them made.
    void drawTitleAhead();
    // The loop that runs the stage, to name what it draws ahead; none before the window opens.
    fw::Loop* stageLoop();
    // The pass after EndingStart: the way back to the title.
    void endingReTitle(fw::Event& event);

    // While a save runs, its files go into this batch and are replaced together at its end;
    // a file read back meanwhile is read from it. Null otherwise.
    fw::FileBatch* saveBatch_ = nullptr;
    void writeSaveFile(const std::string& path, const std::string& text);
    // Runs write with every save and spool file it writes staged in one batch (the one already
    // open, within a save), then replaces them together; throws what failed, nothing replaced.
    void writeTogether(const std::function<void()>& write);
    // A save or load that the end of the process cut short is finished (its files all put in
    // place) before the folders are read or written again; tidySaveFolders also clears the
    // leftovers of writes cut short, and runs at start-up and before every save.
    void finishCutSaves();
    void tidySaveFolders();
    std::string readSaveFile(const std::string& path);
    // The pictures, with their box widths, that opening the save screen now would read: those
    // of the slots' files that its boxes do not show yet.
    std::vector<std::pair<std::string, double>> saveScreenPictures();
    // Whether puzzle slot `key` of the spool holds `text` and its id already (both files there).
    bool spoolSlotHolds(const std::string& key, const std::string& text);
    // SaveStage's work: false, with the error box shown, when a file could not be written and
    // so no file of the save was replaced.
    bool writeStage(const std::string& slot);
    void onAutoSaveTimer(fw::Event& event);
};
