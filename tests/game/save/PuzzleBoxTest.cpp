// The puzzle box on the real game: the buttons each way of opening offers, what a slot shows,
// storing into an empty and an occupied slot, taking a puzzle out, finding the stored puzzle
// of an event, closing, and the way in from the map's stored-puzzle dialog.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fw/assets/DecodeAhead.h"
#include "fw/core/Clock.h"
#include "map/MapOnStage.h"
#include "puzzle/PazzleSaveText.h"
#include "puzzle/PuzzleNames.h"
#include "puzzle/PuzzleSteps.h"
#include "puzzle/SaveMoment.h"
#include "save/BoxPicture.h"
#include "save/BoxPictures.h"
#include "save/SaveNames.h"
#include "shell/PictureFiles.h"

namespace {

using namespace gametest;
namespace sn = names::save;

std::string slotKey(int n) { return std::to_string(n) + "_pazzle"; }

// What a stored puzzle's first two lines hold, written as the puzzle writes them.
std::string storedText(const std::string& fileId, int count, const std::string& image, int placed, int columns,
                       int rows) {
    return pazzle_save::headerLine("2024-01-31", "21:05:09", fileId, count, image) +
           pazzle_save::countsLine(placed, columns, rows);
}

// The box's parts as the shell names them, and the spool's slots, of the game `game`.
struct BoxParts {
    Main* game = nullptr;

    fw::MovieClipPtr slot(int n) const {
        return game->getClip(game->_savePazzleBox, sn::kSlotPrefix + std::to_string(n));
    }
    fw::SimpleButtonPtr saveButton(int n) const { return game->getClip2Button(slot(n), "save_" + std::to_string(n)); }
    fw::SimpleButtonPtr loadButton(int n) const { return game->getClip2Button(slot(n), "load_" + std::to_string(n)); }
    std::string shown(int n, const char* field) const { return game->getClip2TextF(slot(n), field)->text(); }
    fw::MovieClipPtr picture(int n) const { return game->getClip(slot(n), sn::kPicture); }
    fw::MovieClipPtr dialog(const char* name) const { return game->getClip(game->_savePazzleBox, name); }
    fw::SimpleButtonPtr answer(const char* dialogName, const char* button) const {
        return game->getClip2Button(dialog(dialogName), button);
    }
    fw::SimpleButtonPtr close() const { return game->getClip2Button(game->_savePazzleBox, sn::kClose); }
    bool open() const {
        return game->_savePazzleBox->visible() && game->_savePazzleBox->parent() == game->_myStage.get();
    }

    std::string spool(int n) const { return game->getSpoolPazzle(slotKey(n)); }
    std::string spoolId(int n) const { return game->getSpoolPazzle_id(slotKey(n)); }
    // A slot filled the way storing fills it: the puzzle's text and its id.
    void put(int n, const std::string& text) const {
        game->setSpoolPazzle(slotKey(n), text);
        game->setSpoolPazzle_id4string(slotKey(n), text);
    }

    // Every button of the box that the box itself listens on.
    std::vector<fw::SimpleButtonPtr> buttons() const {
        std::vector<fw::SimpleButtonPtr> all{close()};
        for (int n = 0; n < Main::_savePazzleBoxMax; ++n) {
            all.push_back(saveButton(n));
            all.push_back(loadButton(n));
        }
        for (const char* d : {sn::kOverwriteDialog, sn::kTakeOutDialog})
            for (const char* b : {sn::kYes, sn::kNo}) all.push_back(answer(d, b));
        return all;
    }
};

struct PuzzleBox : PuzzlePlayFixture, BoxParts {
    void SetUp() override {
        PuzzlePlayFixture::SetUp();
        game = m;
        fw::setLocalClock(saveMoment);
    }

    // A puzzle of four columns and three rows with its top-left piece placed.
    void playWithOnePiecePlaced() {
        playPuzzle(4, 3);
        clickOn(*onTop("p0_0"));
        clickOn(*onBoard("p0_0"));
        ASSERT_EQ(p->_ok_p_count, 1);
    }

    // The box as the puzzle's menu opens it.
    void openFromTheMenu() {
        clickOn(*p->_setMenuDialog->getChildByName(std::string(names::puzzle::kButtonPrefix) + "pazzleBox"));
        ASSERT_TRUE(open());
    }

    void press(const fw::DisplayObjectPtr& object) {
        ASSERT_TRUE(object);
        ASSERT_TRUE(object->visible()) << object->name();
        clickOn(*object);
    }

    // Trace lines that say exactly this, after the place they come from.
    int traceLines(const std::string& text) const {
        int n = 0;
        for (const auto& t : h.traces) n += t.ends_with(": " + text + "\n") ? 1 : 0;
        return n;
    }
};

TEST_F(PuzzleBox, ButtonsFollowWhereItIsOpenedFrom) {
    put(0, storedText("comic", 0, "c01", 0, 2, 2));
    put(3, storedText("comic", 2, "c02", 4, 4, 3));
    put(8, storedText("comic", 4, "c05", 0, 8, 6));
    const std::vector<int> stored{0, 3, 8};
    auto isStored = [&](int n) { return std::find(stored.begin(), stored.end(), n) != stored.end(); };

    // From the map: take-out only, and only where a puzzle is.
    m->showSavePazzle(false, true);
    for (int n = 0; n < Main::_savePazzleBoxMax; ++n) {
        SCOPED_TRACE("from the map, slot " + std::to_string(n));
        EXPECT_FALSE(saveButton(n)->visible());
        EXPECT_EQ(loadButton(n)->visible(), isStored(n));
    }
    press(close());

    // From the puzzle's menu: storing into 1 to 8, never into the slot the game fills itself.
    playPuzzle(2, 2);
    openFromTheMenu();
    for (int n = 0; n < Main::_savePazzleBoxMax; ++n) {
        SCOPED_TRACE("from the puzzle, slot " + std::to_string(n));
        EXPECT_EQ(saveButton(n)->visible(), n != 0);
        EXPECT_EQ(loadButton(n)->visible(), isStored(n));
    }
    EXPECT_FALSE(dialog(sn::kOverwriteDialog)->visible());
    EXPECT_FALSE(dialog(sn::kTakeOutDialog)->visible());
    // On top of everything the stage holds.
    EXPECT_EQ(m->_myStage->getChildIndex(m->_savePazzleBox), m->_myStage->numChildren() - 1);
}

TEST_F(PuzzleBox, SlotsShowTheirPuzzleOrTheEmptyTexts) {
    struct Case {
        int slot;
        std::string text;
        const char* date;
        const char* placed;
        const char* pieces;
        const char* picture;  // null: no picture shown
    };
    const Case cases[] = {
        {1, storedText("comic", 2, "c02", 5, 4, 3), "2024-01-31(21:05:09)", "5", "12", "comic/c02"},
        {2, storedText("comic", 4, "c05", 0, 8, 6), "2024-01-31(21:05:09)", "0", "48", "comic/c05"},
        // Only the first line: what it gives is shown, the counts stay empty.
        {4, "2024-02-01,08:00:00,comic,1,c03,\n", "2024-02-01(08:00:00)", "", "", "comic/c03"},
        // An event without a picture of that name shows the picture "none".
        {5, storedText("comic", 9, "zz9", 2, 3, 2), "2024-01-31(21:05:09)", "2", "6", "comic/zz9"},
        // Empty slots: an empty file, the word of a missing slot, no file at all.
        {6, "", "----------(--:--:--)", "", "", nullptr},
        {7, "null", "----------(--:--:--)", "", "", nullptr},
        {8, "-", "----------(--:--:--)", "", "", nullptr},
    };
    for (const Case& c : cases)
        if (c.text != "-") put(c.slot, c.text);
    m->showSavePazzle(false, true);
    for (const Case& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        EXPECT_EQ(shown(c.slot, sn::kDate), c.date);
        EXPECT_EQ(shown(c.slot, sn::kPlaced), c.placed);
        EXPECT_EQ(shown(c.slot, sn::kPieces), c.pieces);
        EXPECT_EQ(loadButton(c.slot)->visible(), c.picture != nullptr);
        if (!c.picture) {
            EXPECT_EQ(picture(c.slot)->numChildren(), 0);
            continue;
        }
        ASSERT_EQ(picture(c.slot)->numChildren(), 1);
        auto bitmap = m->savePBoxBitmap.at(c.slot);
        EXPECT_EQ(picture(c.slot)->getChildAt(0), bitmap);
        EXPECT_EQ(bitmap->name(), c.picture);
        EXPECT_FALSE(bitmap->smoothing());
        ASSERT_TRUE(bitmap->bitmapData());
        EXPECT_TRUE(keptAsShown(*bitmap->bitmapData(), *m->getImage(c.picture), 380 * kBoxPictureDetail));
        EXPECT_DOUBLE_EQ(bitmap->width(), 380);
        EXPECT_DOUBLE_EQ(bitmap->scaleY(), bitmap->scaleX());
    }
}

TEST_F(PuzzleBox, PicturesAreReadAgainOnlyWhenTheSlotChanges) {
    put(1, storedText("comic", 2, "c02", 0, 2, 2));
    m->showSavePazzle(false, true);
    auto bitmap = m->savePBoxBitmap.at(1);
    const auto first = bitmap->bitmapData();

    // Opened again over the same slots: the picture stays as it is.
    m->showSavePazzle(false, true);
    EXPECT_EQ(bitmap->bitmapData(), first);
    EXPECT_FALSE(first->disposed());

    // Another picture in the slot: read, the former one given back.
    put(1, storedText("comic", 3, "c03", 0, 2, 2));
    m->showSavePazzle(false, true);
    EXPECT_EQ(bitmap->name(), "comic/c03");
    EXPECT_NE(bitmap->bitmapData(), first);
    EXPECT_TRUE(first->disposed());

    // Emptied (a new game empties the spool), then filled again with the same picture: shown.
    put(1, "");
    m->showSavePazzle(false, true);
    EXPECT_EQ(picture(1)->numChildren(), 0);
    put(1, storedText("comic", 3, "c03", 0, 2, 2));
    m->showSavePazzle(false, true);
    ASSERT_EQ(picture(1)->numChildren(), 1);
    EXPECT_EQ(picture(1)->getChildAt(0), bitmap);
    EXPECT_EQ(bitmap->name(), "comic/c03");
    ASSERT_TRUE(bitmap->bitmapData());
    EXPECT_FALSE(bitmap->bitmapData()->disposed());
}

TEST_F(PuzzleBox, StoringIntoAnEmptySlotWritesAtOnceAndSavesTheGame) {
    playWithOnePiecePlaced();
    openFromTheMenu();
    h.traces.clear();
    press(saveButton(4));
    EXPECT_EQ(spool(4), p->SaveGet());
    EXPECT_EQ(spoolId(4), "[comic_0_c01]");
    EXPECT_EQ(traceLines("|AutoSave"), 1);
    EXPECT_FALSE(dialog(sn::kOverwriteDialog)->visible());
    // The box stays open, the slot shown with its new puzzle.
    EXPECT_TRUE(open());
    EXPECT_EQ(shown(4, sn::kDate), "2024-01-31(21:05:09)");
    EXPECT_EQ(shown(4, sn::kPlaced), "1");
    EXPECT_EQ(shown(4, sn::kPieces), "12");
    EXPECT_TRUE(loadButton(4)->visible());
    EXPECT_EQ(m->savePBoxBitmap.at(4)->name(), "comic/c01");
}

TEST_F(PuzzleBox, StoringOverAPuzzleAsksFirst) {
    const std::string before = storedText("comic", 2, "c02", 3, 4, 3);
    put(4, before);
    playWithOnePiecePlaced();
    openFromTheMenu();

    press(saveButton(4));
    EXPECT_TRUE(dialog(sn::kOverwriteDialog)->visible());
    EXPECT_EQ(m->_spool_uwagakicheck_save_sid, "4");
    EXPECT_EQ(spool(4), before);

    // "Bno" leaves the slot as it was and the box open.
    press(answer(sn::kOverwriteDialog, sn::kNo));
    EXPECT_FALSE(dialog(sn::kOverwriteDialog)->visible());
    EXPECT_TRUE(open());
    EXPECT_EQ(spool(4), before);
    EXPECT_EQ(spoolId(4), "[comic_2_c02]");

    // "Byes" stores the running puzzle over it.
    press(saveButton(4));
    press(answer(sn::kOverwriteDialog, sn::kYes));
    EXPECT_EQ(spool(4), p->SaveGet());
    EXPECT_EQ(spoolId(4), "[comic_0_c01]");
    EXPECT_FALSE(dialog(sn::kOverwriteDialog)->visible());
    EXPECT_EQ(m->_spool_uwagakicheck_save_sid, "");
    EXPECT_EQ(shown(4, sn::kPieces), "12");
}

// While the pieces are being cut the running puzzle is not whole yet: storing then keeps
// nothing, into an empty slot or over a stored puzzle, and the game is not saved either.
TEST_F(PuzzleBox, StoringWhilePiecesAreCutDoesNothing) {
    const std::string before = storedText("comic", 2, "c02", 3, 4, 3);
    put(5, before);
    p = &startPuzzle(8, 6);
    h.driver->frames(2);
    ASSERT_TRUE(p->LoadingTimer->running());
    ASSERT_TRUE(m->_setLoading->visible());
    m->showSavePazzle(true, true);
    h.traces.clear();

    press(saveButton(2));
    press(saveButton(5));
    ASSERT_TRUE(dialog(sn::kOverwriteDialog)->visible());
    press(answer(sn::kOverwriteDialog, sn::kYes));

    EXPECT_EQ(spool(2), "");
    EXPECT_FALSE(m->CheckFile("spool/pazzle_2_pazzle_id.dat"));
    EXPECT_EQ(spool(5), before);
    EXPECT_EQ(spoolId(5), "[comic_2_c02]");
    EXPECT_EQ(spool(0), "");
    EXPECT_EQ(traceLines("|AutoSave"), 0);
    EXPECT_TRUE(open());
}

TEST_F(PuzzleBox, TakingOutResumesACopyAndLeavesTheAutomaticSaveOff) {
    playWithOnePiecePlaced();
    const std::string text = p->SaveGet();
    put(6, text);
    // Another puzzle in front, with the automatic save running as in play.
    playPuzzle(2, 2);
    m->AutoSaveTimer = fw::Timer::create(m->_autoSaveTimerD);
    m->AutoSaveTimer->start();
    openFromTheMenu();

    // "Bno" keeps the box open and the puzzle in front.
    press(loadButton(6));
    EXPECT_TRUE(dialog(sn::kTakeOutDialog)->visible());
    EXPECT_EQ(m->_spool_uwagakicheck_save_sid, "6");
    press(answer(sn::kTakeOutDialog, sn::kNo));
    EXPECT_FALSE(dialog(sn::kTakeOutDialog)->visible());
    EXPECT_TRUE(open());
    EXPECT_EQ(p->wcount, 2);

    // Asked whether to take it out, the puzzle's picture is decoded ahead; the resume takes it.
    const std::string picture = pictureFile("comic/" + pazzle_save::readText(text).image);
    fw::DecodeAhead::cancel(picture);
    press(loadButton(6));
    EXPECT_TRUE(fw::DecodeAhead::offered(picture));
    press(answer(sn::kTakeOutDialog, sn::kYes));
    EXPECT_FALSE(fw::DecodeAhead::offered(picture));
    EXPECT_EQ(m->_spool_uwagakicheck_save_sid, "");
    // Hidden only: still on the stage, its buttons still listening.
    EXPECT_FALSE(m->_savePazzleBox->visible());
    EXPECT_EQ(m->_savePazzleBox->parent(), m->_myStage.get());
    EXPECT_TRUE(loadButton(6)->hasEventListener(fw::MouseEvent::CLICK));
    EXPECT_EQ(m->AutoSaveTimer, nullptr);

    // The stored puzzle goes on where it was left; the slot keeps it.
    ASSERT_EQ(m->StageIndex, m->StageIndex_Pazzle);
    p = m->_bornPazzle.get();
    cutAll(*p);
    EXPECT_EQ(p->wcount, 4);
    EXPECT_EQ(p->_ok_p_count, 1);
    EXPECT_EQ(p->SaveGet(), text);
    EXPECT_EQ(spool(6), text);
    EXPECT_EQ(m->_event_fileid, "comic");

    // Storing it again into the same slot asks first.
    h.driver->frames(1);
    openFromTheMenu();
    press(saveButton(6));
    EXPECT_TRUE(dialog(sn::kOverwriteDialog)->visible());
}

// A slot whose text names no event cannot be resumed: the player stays in the running puzzle
// with the box open, and the error box says why.
TEST_F(PuzzleBox, ASlotThatCannotBeResumedStopsNothing) {
    put(3, "damaged\n");
    playPuzzle(2, 2);
    auto running = m->_bornPazzle;
    openFromTheMenu();
    press(loadButton(3));
    press(answer(sn::kTakeOutDialog, sn::kYes));
    EXPECT_TRUE(m->_setError->visible());
    EXPECT_EQ(m->_errorBox->text(), pazzle_save::kNoEventMessage);
    EXPECT_TRUE(open());
    EXPECT_FALSE(dialog(sn::kTakeOutDialog)->visible());
    EXPECT_EQ(m->_bornPazzle, running);
    EXPECT_EQ(m->_setGame->parent(), m->_myStage.get());
    EXPECT_EQ(spool(3), "damaged\n");
}

// What may stand where a slot's file belongs and cannot be read as one.
struct Unreadable {
    const char* name;
    std::function<void(const std::string& path)> make;
};
const Unreadable kUnreadable[] = {
    {"a folder", [](const std::string& path) { std::filesystem::create_directories(path + "/inside"); }},
    {"a pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
};

// A slot whose puzzle file cannot be read shows as damaged, the other slots as they are; the
// box opens from the puzzle and from the map. Taking it out says which file and why and stops
// nothing; storing over it asks first, then says what is in the way or replaces it.
TEST_F(PuzzleBox, AnUnreadableSlotShowsDamagedAndSaysWhyWhereItIsUsed) {
    for (const auto& u : kUnreadable) {
        SCOPED_TRACE(u.name);
        std::filesystem::remove_all("spool");
        put(2, storedText("comic", 2, "c02", 1, 2, 2));
        std::filesystem::create_directories("spool");
        u.make("spool/pazzle_3_pazzle.dat");
        m->showSavePazzle(false, true);
        EXPECT_TRUE(open());
        EXPECT_EQ(shown(3, sn::kDate), "(読めないデータ)");
        EXPECT_EQ(shown(3, sn::kPieces), "");
        EXPECT_EQ(picture(3)->numChildren(), 0);
        EXPECT_TRUE(loadButton(3)->visible());
        EXPECT_EQ(shown(2, sn::kPieces), "4");
        EXPECT_EQ(shown(4, sn::kDate), "----------(--:--:--)");
        press(close());

        playPuzzle(2, 2);
        auto running = m->_bornPazzle;
        openFromTheMenu();
        m->_setError->setVisible(false);
        press(loadButton(3));
        press(answer(sn::kTakeOutDialog, sn::kYes));
        EXPECT_TRUE(m->_setError->visible());
        EXPECT_NE(m->_errorBox->text().find("spool/pazzle_3_pazzle.dat："), std::string::npos) << m->_errorBox->text();
        EXPECT_TRUE(open());
        EXPECT_EQ(m->_bornPazzle, running);
        EXPECT_EQ(m->StageIndex, m->StageIndex_Pazzle);

        m->_setError->setVisible(false);
        press(saveButton(3));
        ASSERT_TRUE(dialog(sn::kOverwriteDialog)->visible());
        press(answer(sn::kOverwriteDialog, sn::kYes));
        if (std::filesystem::is_directory("spool/pazzle_3_pazzle.dat")) {
            EXPECT_TRUE(m->_setError->visible());
            EXPECT_NE(m->_errorBox->text().find("spool/pazzle_3_pazzle.dat：同じ名前のフォルダーがあります"),
                      std::string::npos)
                << m->_errorBox->text();
            EXPECT_FALSE(std::filesystem::exists("spool/pazzle_3_pazzle_id.dat"));
        } else {
            EXPECT_EQ(spool(3), p->SaveGet());
            EXPECT_EQ(spoolId(3), "[comic_0_c01]");
        }
        EXPECT_TRUE(open());
        press(close());
    }
}

// An id file that cannot be read finds nothing; the other slots are still looked at.
TEST_F(PuzzleBox, AnUnreadableIdIsPassedOverWhenAnEventsPuzzleIsLookedFor) {
    for (const auto& u : kUnreadable) {
        SCOPED_TRACE(u.name);
        std::filesystem::remove_all("spool");
        std::filesystem::create_directories("spool");
        u.make("spool/pazzle_1_pazzle_id.dat");
        EXPECT_FALSE(m->sp_checkSavePazzleID("comic", 4, "c05"));
        put(6, storedText("comic", 4, "c05", 0, 4, 3));
        EXPECT_TRUE(m->sp_checkSavePazzleID("comic", 4, "c05"));
    }
}

// The count line's columns and rows are the puzzle's: a grid the puzzle would refuse (and whose
// product would not fit a number) shows as damaged, not as a count of pieces.
TEST_F(PuzzleBox, AGridThePuzzleRefusesShowsDamaged) {
    const struct {
        const char* counts;
        const char* pieces;
    } rows[] = {
        {"1,2147483647,2,", nullptr}, {"1,65536,65536,", nullptr}, {"0,0,3,", nullptr},
        {"0,-4,3,", nullptr},         {"0,65,1,", nullptr},         {"0,64,64,", "4096"},
        {"0,1,1,", "1"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.counts);
        put(1, pazzle_save::headerLine("2024-01-31", "21:05:09", "comic", 2, "c02") + r.counts + "\n");
        m->showSavePazzle(false, true);
        EXPECT_EQ(shown(1, sn::kDate), r.pieces ? "2024-01-31(21:05:09)" : "(読めないデータ)");
        EXPECT_EQ(shown(1, sn::kPieces), r.pieces ? r.pieces : "");
        EXPECT_TRUE(loadButton(1)->visible());
        EXPECT_EQ(picture(1)->numChildren(), r.pieces ? 1 : 0);
        press(close());
    }
}

// A new game empties the spool as far as it can and says what it could not: a folder with
// something in it stays, and the puzzle box then shows that slot damaged.
TEST_F(PuzzleBox, ANewGameClearsWhatItCanAndSaysWhatItCouldNot) {
    put(0, storedText("comic", 2, "c02", 1, 2, 2));
    std::filesystem::create_directories("spool/pazzle_4_pazzle.dat/inside");
    std::filesystem::create_directories("spool/empty");
    ASSERT_EQ(::mkfifo("spool/pazzle_5_pazzle_id.dat", 0644), 0);
    m->_setError->setVisible(false);
    m->clearTmp();
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator("spool")) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"pazzle_4_pazzle.dat"});
    EXPECT_TRUE(m->_setError->visible());
    EXPECT_NE(m->_errorBox->text().find("spool/pazzle_4_pazzle.dat：中身のあるフォルダーです"), std::string::npos)
        << m->_errorBox->text();
    m->showSavePazzle(false, true);
    EXPECT_EQ(shown(4, sn::kDate), "(読めないデータ)");
    EXPECT_EQ(shown(0, sn::kDate), "----------(--:--:--)");
}

TEST_F(PuzzleBox, FindsTheStoredPuzzleOfAnEventInAnySlot) {
    EXPECT_FALSE(m->sp_checkSavePazzleID("comic", 4, "c05"));  // no spool folder at all
    for (int n = 0; n < Main::_savePazzleBoxMax; ++n) put(n, "");
    EXPECT_FALSE(m->sp_checkSavePazzleID("comic", 4, "c05"));  // empty slots match nothing
    for (int slot : {0, 4, 8}) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        put(slot, storedText("comic", 4, "c05", 0, 4, 3));
        EXPECT_TRUE(m->sp_checkSavePazzleID("comic", 4, "c05"));
        EXPECT_FALSE(m->sp_checkSavePazzleID("comic", 4, "c04"));
        EXPECT_FALSE(m->sp_checkSavePazzleID("comic", 3, "c05"));
        EXPECT_FALSE(m->sp_checkSavePazzleID("same", 4, "c05"));
        put(slot, "");
    }
    // Two slots may hold puzzles of the same event.
    put(2, storedText("comic", 4, "c05", 0, 4, 3));
    put(7, storedText("comic", 4, "c05", 5, 4, 3));
    EXPECT_TRUE(m->sp_checkSavePazzleID("comic", 4, "c05"));
}

TEST_F(PuzzleBox, ClosingRemovesEveryListenerAndResumesThePuzzle) {
    put(2, storedText("comic", 2, "c02", 0, 2, 2));
    playPuzzle(2, 2);
    for (const auto& button : buttons())
        EXPECT_FALSE(button->hasEventListener(fw::MouseEvent::CLICK)) << button->name();
    openFromTheMenu();
    m->showSavePazzle(true, true);  // opened twice: still one registration each
    for (const auto& button : buttons())
        EXPECT_TRUE(button->hasEventListener(fw::MouseEvent::CLICK)) << button->name();
    h.traces.clear();
    press(close());
    EXPECT_FALSE(m->_savePazzleBox->visible());
    EXPECT_EQ(m->_savePazzleBox->parent(), nullptr);
    for (const auto& button : buttons())
        EXPECT_FALSE(button->hasEventListener(fw::MouseEvent::CLICK)) << button->name();
    EXPECT_EQ(traceLines("|AnimationReStart"), 1);
}

// The map offers the box when the event whose puzzle the player asks for has one stored: the
// box opens without save buttons, and the stored puzzle is taken out into the puzzle scene.
struct PuzzleBoxFromTheMap : MapOnStage, BoxParts {
    void SetUp() override {
        MapOnStage::SetUp();
        game = m;
        showMap();
    }

    // Clicks the object where the pointer's hit test reaches it, as a player would.
    void tap(const fw::DisplayObjectPtr& object) {
        ASSERT_TRUE(object);
        auto point = headless::findReachablePoint(h.loop->stage(), *object);
        ASSERT_TRUE(point) << "no point reaches " << object->name();
        h.driver->click(point->x, point->y);
    }

    // The item dialog of the first event of the first file, read already, so that its puzzle
    // can be played.
    void openFirstItem() {
        file = map->_fileList.at(0);
        auto chip = mapChip(*m, *map, file, 0);
        ASSERT_TRUE(chip);
        map->clearPar_Key(file, 0, 2);
        tap(chip);
        ASSERT_TRUE(map->_setItemDialog->visible());
    }
    std::string file;
};

TEST_F(PuzzleBoxFromTheMap, TheStoredPuzzleDialogReachesTheBox) {
    namespace mn = names::map;
    openFirstItem();
    const std::string image = map->_event_image;
    ASSERT_FALSE(image.empty());
    put(5, storedText(file, 0, image, 0, 2, 2) + "0_0=2,1,1,2,/120,455,/\n");
    put(7, storedText("comic", 4, "c05", 0, 4, 3));

    clickCommand(h, *m, itemPart(*m, *map, mn::kItemMain), "pazzle");
    EXPECT_EQ(m->StageIndex, m->StageIndex_Main);
    ASSERT_TRUE(map->_PazzleSpoolDialog->visible());
    clickCommand(h, *m, map->_PazzleSpoolDialog, "continue");
    ASSERT_TRUE(open());
    for (int n = 0; n < Main::_savePazzleBoxMax; ++n) {
        SCOPED_TRACE("slot " + std::to_string(n));
        EXPECT_FALSE(saveButton(n)->visible());
        EXPECT_EQ(loadButton(n)->visible(), n == 5 || n == 7);
    }

    tap(loadButton(5));
    tap(answer(sn::kTakeOutDialog, sn::kYes));
    EXPECT_FALSE(m->_savePazzleBox->visible());
    ASSERT_EQ(m->StageIndex, m->StageIndex_Pazzle);
    EXPECT_EQ(m->_bornPazzle->_event_fileid, file);
    EXPECT_EQ(m->_bornPazzle->_event_image, image);
    EXPECT_FALSE(map->_me->visible());
}

// 「パズルで遊ぶ」 on the map reads every puzzle slot's id: one that cannot be read finds
// nothing, and the puzzle starts anew.
TEST_F(PuzzleBoxFromTheMap, PlayingWithAnUnreadableIdStartsThePuzzleAnew) {
    namespace mn = names::map;
    std::filesystem::create_directories("spool/pazzle_0_pazzle_id.dat/inside");
    openFirstItem();
    clickCommand(h, *m, itemPart(*m, *map, mn::kItemMain), "pazzle");
    EXPECT_FALSE(map->_PazzleSpoolDialog->visible());
    EXPECT_EQ(m->StageIndex, m->StageIndex_Pazzle);
}

}  // namespace
