#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/display/Bitmap.h"
#include "fw/display/BitmapData.h"
#include "fw/display/MovieClip.h"
#include "fw/display/Sprite.h"
#include "fw/events/Event.h"
#include "fw/events/Timer.h"

class Main;

// The jigsaw scene: the event's picture cut into interlocking pieces, one per tick of the
// cutting timer, played from the pile to the board, completed with fireworks and points, and
// its state kept as piece records for the save text. Created by the shell on first use and
// kept; everything it shows lies inside its game clip ("setGame"), which the shell puts on
// the stage and takes off. Definitions are split by subject over the GamePazzle*.cpp files.
class GamePazzle {
public:
    GamePazzle(Main* stage, fw::MovieClipPtr mc);

    // ---- fields, in declaration order
    Main* _myStage;
    fw::MovieClipPtr _setGame;
    fw::MovieClipPtr _PazzleOk;
    fw::SpritePtr _Stage;
    fw::SpritePtr _StageP;
    fw::SpritePtr _setSm;
    fw::SpritePtr _setSmImg;
    fw::SpritePtr _PazzleOkButton1;
    fw::SpritePtr _PazzleOkButton2;
    fw::SpritePtr _PazzleImg;
    int _hanabiMin = 1;
    int _hanabiMax = 6;
    std::string _hanabiLabel = "restart";
    // Index 0 holds nothing; the fireworks are at 1 to _hanabiMax - 1.
    std::vector<fw::MovieClipPtr> _hanabi;
    fw::MovieClipPtr _setMenuDialog;
    fw::MovieClipPtr _returnCheckDialog;
    fw::MovieClipPtr _P;
    fw::MovieClipPtr _PS;
    double base_wp = 0;
    double base_hp = 0;
    double zure = 0;
    double zure2 = 0;
    int count_max = 0;
    int wcount = 0;
    int hcount = 0;
    int _ok_p_count = 0;
    int _ok_PazzlePoint = 0;
    int loading_hcount = 0;
    int loading_wcount = 0;
    std::string _event_fileid = "";
    int _event_count = 0;
    std::string _event_image = "";
    // Piece records by piece name + suffix: "_mask" four sides, "_pos" x and y, "_okp" the
    // placed flag as a one-value list, "_ok" two values.
    std::map<std::string, std::vector<int>> _Spool;
    fw::TimerPtr StageTimer;
    fw::TimerPtr LoadingTimer;
    fw::SpritePtr MouseTar;
    std::string MouseTarName = "";
    int prev_right_p = 0;
    std::vector<int> prev_bottom_p;
    int back_wp = 364;
    int front_wp = 233;
    double back_scaleX = 0;
    double back_scaleY = 0;
    bool clearF = false;
    fw::BitmapDataPtr motoBmData;
    fw::BitmapPtr motoBm;
    fw::BitmapDataPtr back_data;
    std::vector<std::string> dbList_reMain{"pazzleBox", "save", "modoru", "close"};
    std::vector<std::string> dbList_main{"pazzleBox", "save", "config", "main", "close"};
    std::vector<std::string> dbList_endPazzle{"save", "main"};
    std::vector<fw::BitmapDataPtr> bDataList;
    std::map<std::string, fw::BitmapDataPtr> _mask_spool;
    std::string _saveSplit = ",";
    std::string _saveSplit3 = "/";
    std::string _saveSplit2 = "\n";
    std::string spool_mask_fix = "_mask";
    std::string spool_pos_fix = "_pos";
    std::string spool_okp_fix = "_okp";
    std::string spool_ok_fix = "_ok";

    // ---- scene object and lifecycle (GamePazzle.cpp)
    void set_init();
    void remove();
    void restart(const std::string& fileId, int count, const std::string& image, int columns, int rows);
    void start_init();
    void stop();
    void clear();
    void bitmapDataRemove();
    void AnimationStop();
    void AnimationReStart();
    void reSet_Option();
    void reSet_ShowMenuDialog();
    void sysTitle(const std::string& text);

    // ---- grid and piece geometry (GamePazzleCutting.cpp)
    void createPazzle(const fw::BitmapDataPtr& bitmapData, bool newPuzzle, int columns, int rows);

    // ---- piece shapes and cutting (GamePazzleCutting.cpp)
    void loadingStart();
    void onTimer_Loading(fw::TimerEvent& event);
    void loading();
    void loadingStop();
    void addSm();
    fw::BitmapDataPtr maskCreateAndSize(const std::string& symbol, int left, int right, int top, int bottom, int width,
                                        int height);
    std::string getPID(int row, int column);

    // ---- development tools: template pictures (GamePazzleTools.cpp); nothing in the game calls them
    std::string getPice4Spool4ID(const std::string& name, int a, int b, int c, int d);
    fw::BitmapPtr getPice(const std::string& name, int left, int right, int top, int bottom);
    fw::MovieClipPtr getPice4MovieClip(const std::string& name, int left, int right, int top, int bottom);
    fw::MovieClipPtr getMask(int left, int right, int top, int bottom);
    fw::BitmapDataPtr getPice4Spool(const std::string& id);
    void setPice4Spool(const std::string& id, const fw::BitmapDataPtr& data);
    void maskCreate(const std::string& name, int left, int right, int top, int bottom);
    void maskCreateAll();

    // ---- pile, board and placing
    void onClickP(fw::MouseEvent& event);
    void onClickSP(fw::MouseEvent& event);
    void onClickStage(fw::MouseEvent& event);
    void onTimer(fw::TimerEvent& event);
    void MouseTarMove();
    fw::SpritePtr getMP();
    void Stage2P(const fw::SpritePtr& piece, double x, double y);
    void okP(const fw::SpritePtr& slot, const fw::SpritePtr& piece);
    bool endCheck();
    void onOverP(fw::MouseEvent& event);
    void onOutP(fw::MouseEvent& event);

    // ---- completion, fireworks and points
    void PazzleEnd();
    void onClick_PazzleOk(fw::MouseEvent& event);
    void PazzleOkStop();

    // ---- menus and return check
    void onClick_menuDialog(fw::MouseEvent& event);
    void DialogDetail(const std::string& command);
    void onClick_reDialog(fw::MouseEvent& event);
    void onClick_right(fw::MouseEvent& event);
    void DialogHide();
    void reDialogShow();
    void showDialogText();
    void ClickSave();
    void ClickSavePazzle();
    void se();

    // ---- save text and resuming
    std::string SaveGet();
    void load_start(const std::string& text);
    void setSpoolMask(const std::string& name, int left, int right, int top, int bottom);
    void setSpoolPos(const std::string& name, int x, int y);
    // Null when the record is missing.
    std::optional<std::vector<int>> getSpoolMask(const std::string& name);
    std::optional<std::vector<int>> getSpoolPos(const std::string& name);
    // 0 when the record is missing.
    int getSpoolOkP(const std::string& name);
    void setSpoolOkP(const std::string& name);
    void setSpoolOk_clear(const std::string& name);
    void setSpoolOK(const std::string& name, int a, int b);
    std::optional<std::vector<int>> getSpoolOK(const std::string& name);

private:
    // ---- helpers of the lifecycle (GamePazzle.cpp)
    // The rule a firework runs at its last frame.
    void hanabiLastFrame(int index);
    // Hooks (true) or unhooks (false) the listeners of set_init.
    void hookListeners(bool hook);
    // ---- helpers of the completion (GamePazzleEnd.cpp)
    // Names the completion's drawings to the loop to be made ahead, once a puzzle, when the
    // piece that will complete it is picked up: the first round of the fireworks then finds
    // every frame's raster made, rather than making a few new ones every pass.
    void drawEndAhead();
    bool endAhead_ = false;
    // The drawings of the fireworks' frames from their label to their last, side by side in the
    // order they are shown (the three go off together: their first frames, then their second...),
    // each placed as in its firework, which sits in the holder with only its x moved (no raster
    // depends on it). They are taken out of instances made for this alone, frame by frame.
    fw::DisplayObjectPtr fireworkFrames();
    // ---- helpers of the pile (GamePazzlePlay.cpp)
    // Whether a loose piece put at (x, y) of the pile layer can be picked up there: some of it
    // lies on the stage off the board.
    bool pileSpotReachable(const fw::DisplayObject& piece, double x, double y) const;
    // A new place in the pile for the piece, drawn at random below the board and left of the menu.
    fw::Point newPileSpot(const fw::DisplayObject& piece);
    // The piece's last place in the pile when it can be picked up there, else a new one.
    fw::Point pileSpotFor(const fw::DisplayObject& piece);
    // ---- helpers of the cutting (GamePazzleCutting.cpp)
    // Puts a new piece into the pile at its stored or a random position, at a random depth.
    void placeInPile(const fw::SpritePtr& piece, const std::string& name);
    // A new instance of a template with its side clips at the given frames.
    fw::MovieClipPtr templateWithSides(const std::string& symbol, int left, int right, int top, int bottom);
    // Draws a template with these sides scaled to the whole of `into`.
    void drawTemplate(fw::BitmapData& into, const std::string& symbol, int left, int right, int top, int bottom);
    // The picture's part, mask and outline a piece is made through are the size of every piece
    // of the puzzle: each is made once per cutting and filled anew for each piece, rather than
    // a bitmap as large as a piece allocated, first touched and freed three times a piece.
    // They go when the cutting stops.
    fw::BitmapDataPtr cutPart_, cutMask_, cutOutline_;
    // `kept` filled with `argb` at this size: the bitmap kept there when it has the size.
    static fw::BitmapData& cuttingBitmap(fw::BitmapDataPtr& kept, int width, int height, uint32_t argb);
    // ---- helpers of the development tools (GamePazzleTools.cpp)
    // A template with these sides drawn at its own size, into a new transparent bitmap.
    fw::BitmapDataPtr renderTemplate(const std::string& name, int left, int right, int top, int bottom);

    // ---- helpers of the save text and the store (GamePazzleSave.cpp)
    // The record under a whole key; null when missing.
    std::optional<std::vector<int>> record(const std::string& key) const;
    // How many pieces of the running puzzle are cut, in cutting order.
    int cutPieceCount() const;
};
