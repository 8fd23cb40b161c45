// Saving into the current slot: the three files byte for byte and in their order, slot 0 of the
// puzzle box with the puzzle in front, saves skipped while the indicator or the loading box is
// up, the automatic save and its indicator, and failed writes that replace nothing.
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "SaveSteps.h"
#include "fw/core/Clock.h"
#include "fw/core/Files.h"
#include "fw/display/Stage.h"
#include "fw/text/TextField.h"
#include "puzzle/GamePazzle.h"
#include "save/SaveTexts.h"

namespace {

namespace fs = std::filesystem;
using namespace gametest;

std::tm moment(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

const std::string kEmptyArchive = "[pazzle][pazzle][pazzle][pazzle][pazzle][pazzle][pazzle][pazzle][pazzle]";

struct Saving : SaveFixture {
    void SetUp() override {
        SaveFixture::SetUp();
        fw::setLocalClock([] { return moment(2026, 3, 4, 5, 6, 7); });
    }
    // The stage file the shell's state gives now, as written at 2026-03-04 05:06:07.
    std::string expectedStageText() const {
        return "2026-03-04,05:06:07," + m->_bornEveMap->SaveGet()[1] + "\n" + std::to_string(m->StageIndex) + "," +
               m->_last_evefileid + "," + std::to_string(m->_last_evecount) + "," + m->_last_imgfile + "," +
               m->_event_fileid + "," + std::to_string(m->_event_count) + "," + std::to_string(m->_PazzlePoint) +
               ",\n" + m->SaveOption();
    }
    // A puzzle of 3 × 2 pieces in front, its pieces cut, the indicator run out.
    GamePazzle& puzzleInFront() {
        m->goPazzle("comic", 0, "c01", 3, 2);
        GamePazzle& p = *m->_bornPazzle;
        for (int i = 0; i < 40 && p.LoadingTimer->running(); ++i) h.driver->frames(1);
        EXPECT_FALSE(p.LoadingTimer->running());
        settle();
        return p;
    }
};

TEST_F(Saving, ASaveFromTheMapWritesTheCurrentSlotsThreeFiles) {
    startOnMap();
    m->_autosave_sid = "1";
    m->setPazzlePoint(120);
    m->ClickSave();
    EXPECT_EQ(readAll("Save/1_save.dat"), expectedStageText());
    EXPECT_EQ(readAll("Save/1_evemap.dat"), m->_bornEveMap->SaveGet()[0]);
    EXPECT_EQ(readAll("Save/1_pazzle.dat"), kEmptyArchive);
    EXPECT_EQ(entries("Save"), (std::vector<std::string>{"1_evemap.dat", "1_pazzle.dat", "1_save.dat"}));
    EXPECT_EQ(entries("spool"), std::vector<std::string>{});
    // Played once more, on top of the stage.
    EXPECT_TRUE(indicatorShown());
    EXPECT_EQ(m->_myStage->getChildIndex(m->_AutoSaveMC), m->_myStage->numChildren() - 1);
    EXPECT_FALSE(errorShown());
}

TEST_F(Saving, DefaultOptionsAndNoSceneAreWrittenAsTheyStand) {
    // From the title: no scene yet, every option as the game starts.
    m->StageIndex = -1;
    m->SaveStage("2");
    const std::string text = readAll("Save/2_save.dat");
    EXPECT_EQ(text, expectedStageText());
    EXPECT_TRUE(text.ends_with("\n-1,,0,,,0,0,\n3,0,1,2,1,2,1,")) << text;
    EXPECT_EQ(m->SaveOption(), "3,0,1,2,1,2,1,");
}

TEST_F(Saving, TheClockIsReadOnceForTheDateAndTheTime) {
    startOnMap();
    // A save at the stroke of midnight: a second reading would give the next day's date.
    int readings = 0;
    fw::setLocalClock([&readings] {
        return readings++ == 0 ? moment(2026, 12, 31, 23, 59, 59) : moment(2027, 1, 1, 0, 0, 0);
    });
    m->ClickSave();
    EXPECT_EQ(readings, 1);
    EXPECT_TRUE(readAll("Save/0_save.dat").starts_with("2026-12-31,23:59:59,")) << readAll("Save/0_save.dat");
}

TEST_F(Saving, WithThePuzzleInFrontSlotZeroIsWrittenFirstAndArchived) {
    startOnMap();
    GamePazzle& p = puzzleInFront();
    h.traces.clear();
    m->ClickSave();
    const std::string puzzle = p.SaveGet();
    EXPECT_EQ(readAll("spool/pazzle_0_pazzle.dat"), puzzle);
    EXPECT_EQ(readAll("spool/pazzle_0_pazzle_id.dat"), "[comic_0_c01]");
    EXPECT_EQ(readAll("Save/0_pazzle.dat"), puzzle + kEmptyArchive);
    EXPECT_EQ(readAll("Save/0_save.dat"), expectedStageText());

    // The files in the order they were written.
    std::vector<std::string> writes;
    for (const auto& t : h.traces)
        for (const char* writer : {"|Save ", "|SaveTmp "})
            if (auto at = t.find(writer); at != std::string::npos)
                writes.push_back(t.substr(at + 1, t.find_last_not_of('\n') - at));
    EXPECT_EQ(writes, (std::vector<std::string>{"SaveTmp pazzle_0_pazzle", "SaveTmp pazzle_0_pazzle_id",
                                                "Save 0_evemap", "Save 0_save", "Save 0_pazzle"}));
}

TEST_F(Saving, AwayFromThePuzzleSlotZeroStaysAsItWas) {
    startOnMap();
    puzzleInFront();
    m->endPazzle();
    settle();
    writeAll("spool/pazzle_0_pazzle.dat", "kept");
    m->ClickSave();
    EXPECT_EQ(readAll("spool/pazzle_0_pazzle.dat"), "kept");
    EXPECT_FALSE(fs::exists("spool/pazzle_0_pazzle_id.dat"));
    EXPECT_EQ(readAll("Save/0_pazzle.dat"), "kept" + kEmptyArchive);
}

TEST_F(Saving, SavesWaitForTheIndicatorAndTheLoadingBox) {
    startOnMap();
    m->setPazzlePoint(1);
    m->ClickSave();
    const std::string first = readAll("Save/0_save.dat");
    ASSERT_TRUE(indicatorShown());
    // A second save while the indicator plays does nothing.
    m->setPazzlePoint(2);
    m->AutoSave();
    EXPECT_EQ(readAll("Save/0_save.dat"), first);
    settle();
    m->AutoSave();
    EXPECT_NE(readAll("Save/0_save.dat"), first);

    settle();
    m->_autosave_sid = "2";
    m->loadingStart();
    m->ClickSave();
    EXPECT_FALSE(fs::exists("Save/2_save.dat"));
    EXPECT_FALSE(indicatorShown());
    m->loadingEnd();
    m->ClickSave();
    EXPECT_TRUE(fs::exists("Save/2_save.dat"));
}

TEST_F(Saving, TheAutomaticSaveTicksOnItsPeriodAndStartsOnce) {
    m->_autoSaveTimerD = 1000;
    startOnMap();
    const auto timer = m->AutoSaveTimer;
    const auto indicator = m->_AutoSaveMC;
    ASSERT_NE(timer, nullptr);
    ASSERT_NE(indicator, nullptr);
    EXPECT_FALSE(indicator->mouseEnabled());
    // Started again while on: the same timer and indicator, still one on the stage.
    m->AutoSaveStart();
    EXPECT_EQ(m->AutoSaveTimer, timer);
    EXPECT_EQ(m->_AutoSaveMC, indicator);
    int onStage = 0;
    for (int i = 0; i < m->_myStage->numChildren(); ++i) onStage += m->_myStage->getChildAt(i) == indicator;
    EXPECT_EQ(onStage, 1);

    // Whatever ticked while the map settled, the next tick comes within one period.
    fs::remove_all("Save");
    h.driver->wait(1100);
    EXPECT_TRUE(fs::exists("Save/0_save.dat"));
    EXPECT_TRUE(indicatorShown());
    // It plays once and hides itself on its last frame.
    h.driver->frames(indicator->totalFrames() + 1);
    EXPECT_FALSE(indicatorShown());
    EXPECT_FALSE(indicator->isPlaying());
}

// Leaving the window, the save screen and the puzzle box pause the animations, never the
// automatic save: it writes the slot on its period in each of them.
TEST_F(Saving, TheAutomaticSaveGoesOnWhileTheGameIsPaused) {
    m->_autoSaveTimerD = 1000;
    startOnMap();
    fw::MouseEvent click(fw::MouseEvent::CLICK, true, 0, 0, 0, 0, false);
    const struct {
        const char* name;
        std::function<void()> pause, resume;
    } rows[] = {
        {"the window left", [&] { h.driver->deactivate(); }, [&] { h.driver->activate(); }},
        {"the save screen open", [&] { m->showSave(m->_save_StageLoad); }, [&] { m->hideSave(); }},
        {"the puzzle box open", [&] { m->showSavePazzle(false, true); }, [&] { m->hideSavePazzle(click); }},
    };
    for (const auto& r : rows) {
        settle();
        fs::remove_all("Save");
        r.pause();
        h.driver->wait(1100);
        EXPECT_TRUE(fs::exists("Save/0_save.dat")) << r.name;
        EXPECT_NE(m->AutoSaveTimer, nullptr) << r.name;
        r.resume();
    }
}

TEST_F(Saving, EndingTheAutomaticSaveStopsAndHidesTheIndicator) {
    startOnMap();
    m->ClickSave();
    ASSERT_TRUE(indicatorShown());
    const auto timer = m->AutoSaveTimer;
    m->AutoSaveEnd();
    EXPECT_EQ(m->AutoSaveTimer, nullptr);
    EXPECT_FALSE(timer->running());
    EXPECT_FALSE(timer->hasEventListener(fw::TimerEvent::TIMER));
    EXPECT_FALSE(indicatorShown());
    EXPECT_EQ(m->_AutoSaveMC->parent(), nullptr);
    // The player's own save is not kept waiting for a sign that no longer plays.
    m->setPazzlePoint(77);
    m->ClickSave();
    EXPECT_TRUE(readAll("Save/0_save.dat").find(",77,\n") != std::string::npos);
    EXPECT_TRUE(indicatorShown());

    // Behind the loading box it does not start again.
    m->loadingStart();
    m->AutoSaveStart();
    EXPECT_EQ(m->AutoSaveTimer, nullptr);
    m->loadingEnd();
    m->AutoSaveStart();
    EXPECT_NE(m->AutoSaveTimer, nullptr);
}

// The indicator plays wherever the player is: at a new game and after a load, where nothing is
// saved, so its caption only names the save; and after every save, over any scene and over the
// boxes the automatic save does not wait for. Wherever it plays it covers none of the buttons
// the player sees (the scenes' stage-sized click catchers draw nothing and are left aside).
TEST_F(Saving, TheIndicatorSaysNothingFalseAndCoversNoButton) {
    const double stageArea = double(h.loop->stage()->stageWidth()) * h.loop->stage()->stageHeight();
    auto expectClear = [&](const std::string& screen) {
        SCOPED_TRACE(screen);
        ASSERT_TRUE(indicatorShown());
        // Well into the part where it stands whole.
        h.driver->frames(30);
        ASSERT_TRUE(indicatorShown());
        fw::Stage& stage = *h.loop->stage();
        const fw::Rectangle sign = m->_AutoSaveMC->getBounds(&stage);
        ASSERT_GT(sign.width, 0);
        std::string captions;
        int buttons = 0;
        auto walk = [&](auto&& self, const fw::DisplayObject& o) -> void {
            if (!o.visible()) return;
            if (&o == m->_AutoSaveMC.get()) {
                for (const auto& child : m->_AutoSaveMC->children())
                    if (auto field = std::dynamic_pointer_cast<fw::TextField>(child)) captions += field->text();
                return;
            }
            if (o.kind() == fw::DisplayKind::SimpleButton) {
                const fw::Rectangle b = o.getBounds(&stage);
                if (b.width * b.height >= stageArea) return;
                ++buttons;
                const bool overlaps = b.left() < sign.right() && sign.left() < b.right() && b.top() < sign.bottom() &&
                                      sign.top() < b.bottom();
                EXPECT_FALSE(overlaps) << "covers the button " << o.name();
            }
            if (auto c = dynamic_cast<const fw::DisplayObjectContainer*>(&o))
                for (const auto& child : c->children()) self(self, *child);
        };
        walk(walk, stage);
        EXPECT_GT(buttons, 0) << "the screen shows buttons";
        EXPECT_EQ(captions.find("中"), std::string::npos) << "plays where nothing is being saved: " << captions;
        settle();
    };
    m->setOption("menu", 1);

    m->GameStart();
    expectClear("a new game's first event");
    m->ClickSave();
    expectClear("a save in the event, its menu shown");

    m->endEvent(true);
    settle();
    m->ClickSave();
    expectClear("a save on the map, its menu shown");
    m->showOption();
    m->AutoSave();
    expectClear("the automatic save over the option panel");
    m->hideOption();

    puzzleInFront();
    m->ClickSave();
    expectClear("a save in the puzzle, its menu shown");
    m->showSavePazzle(true, true);
    m->AutoSave();
    expectClear("the automatic save over the puzzle box");
}

// A puzzle slot that cannot be read (a folder where its file belongs) is archived as carrying
// no data, and the rest of the game is saved; a load then leaves that slot as it is.
TEST_F(Saving, AnUnreadablePuzzleSlotIsArchivedAsNoData) {
    startOnMap();
    writeAll("spool/pazzle_1_pazzle.dat", "one");
    fs::create_directories("spool/pazzle_2_pazzle.dat/inside");
    m->ClickSave();
    EXPECT_FALSE(errorShown()) << errorText();
    EXPECT_EQ(readAll("Save/0_pazzle.dat"),
              "[pazzle]one[pazzle]null[pazzle][pazzle][pazzle][pazzle][pazzle][pazzle][pazzle]");
    EXPECT_EQ(readAll("Save/0_save.dat"), expectedStageText());
    settle();
    m->LoadStage_StartGame("0");
    EXPECT_FALSE(errorShown()) << errorText();
    EXPECT_TRUE(fs::is_directory("spool/pazzle_2_pazzle.dat/inside"));
    EXPECT_EQ(readAll("spool/pazzle_1_pazzle.dat"), "one");
}

TEST_F(Saving, StoringWithoutAPuzzleWritesNothing) {
    m->sp_SavePazzle_Detail("3_pazzle");
    EXPECT_TRUE(h.traced("Pazzle not found"));
    EXPECT_FALSE(fs::exists("spool/pazzle_3_pazzle.dat"));
}

// A save that cannot write one of its files replaces none of them and says which and why.
struct FailedSave : Saving {
    void TearDown() override {
        fw::setFileFault(nullptr);
        Saving::TearDown();
    }
    void SetUp() override {
        Saving::SetUp();
        startOnMap();
        for (const char* name : {"0_save", "0_evemap", "0_pazzle"})
            writeAll(std::string("Save/") + name + ".dat", "old");
        writeAll("spool/pazzle_0_pazzle.dat", "old puzzle");
    }
    void expectNothingReplaced(const std::string& file) {
        for (const char* name : {"0_evemap", "0_pazzle"})
            EXPECT_EQ(readAll(std::string("Save/") + name + ".dat"), "old");
        if (fs::is_regular_file("Save/0_save.dat")) {
            EXPECT_EQ(readAll("Save/0_save.dat"), "old");
        }
        EXPECT_EQ(readAll("spool/pazzle_0_pazzle.dat"), "old puzzle");
        EXPECT_TRUE(errorShown());
        EXPECT_NE(errorText().find(file), std::string::npos) << errorText();
        EXPECT_FALSE(indicatorShown());
        // No temporary is left behind.
        for (const char* folder : {"Save", "spool"})
            for (const auto& name : entries(folder)) EXPECT_FALSE(name.starts_with(".")) << folder << "/" << name;
    }
};

TEST_F(FailedSave, AFolderInTheWayOfTheStageFile) {
    fs::remove("Save/0_save.dat");
    fs::create_directories("Save/0_save.dat/inside");
    m->ClickSave();
    expectNothingReplaced("Save/0_save.dat");
    EXPECT_NE(errorText().find("同じ名前のフォルダーがあります"), std::string::npos) << errorText();
    EXPECT_TRUE(fs::is_directory("Save/0_save.dat/inside"));
}

TEST_F(FailedSave, AFolderInTheWayOfThePuzzleId) {
    // The id's writer keeps its own failures to itself; the save still sees it failed.
    puzzleInFront();
    fs::create_directories("spool/pazzle_0_pazzle_id.dat");
    m->ClickSave();
    expectNothingReplaced("spool/pazzle_0_pazzle_id.dat");
    EXPECT_EQ(readAll("Save/0_save.dat"), "old");
}

TEST_F(FailedSave, StoringAPuzzleIntoASlotWithAFolderInTheWay) {
    puzzleInFront();
    fs::create_directories("spool/pazzle_3_pazzle.dat");
    m->sp_SavePazzle_Detail("3_pazzle");
    EXPECT_TRUE(errorShown());
    EXPECT_NE(errorText().find("spool/pazzle_3_pazzle.dat"), std::string::npos) << errorText();
    EXPECT_FALSE(fs::exists("spool/pazzle_3_pazzle_id.dat"));
    EXPECT_TRUE(fs::is_directory("spool/pazzle_3_pazzle.dat"));
}

// Writes failing as the system fails them, put in through the files layer so that they fail
// whoever runs the tests (permissions do not hold for root): a full disk, no permission, a
// read-only disk, a folder in the way; at any file of the save, the record of its commit too.
TEST_F(FailedSave, AWriteThatFailsAsTheSystemFailsIt) {
    const struct {
        int code;
        const char* file;
        const char* reason;
    } rows[] = {
        {ENOSPC, "Save/0_save.dat", "ディスクの空きが足りません"},
        {EACCES, "Save/0_evemap.dat", "書き込みが許されていません"},
        {EROFS, "Save/0_pazzle.dat", "書き込みが許されていません"},
        {EISDIR, "Save/0_save.dat", "同じ名前のフォルダーがあります"},
        {ENOSPC, "Save/.commit", "ディスクの空きが足りません"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.file);
        m->_setError->setVisible(false);
        h.traces.clear();
        fw::setFileFault([&](fw::FileStep step, const std::string& path) {
            return step == fw::FileStep::Write && path == r.file ? r.code : 0;
        });
        m->ClickSave();
        fw::setFileFault(nullptr);
        expectNothingReplaced(r.file);
        EXPECT_NE(errorText().find(std::string(r.file) + "：" + r.reason), std::string::npos) << errorText();
        EXPECT_FALSE(fs::exists("Save/.commit"));
        EXPECT_TRUE(h.traced("save failed"));
    }
}

TEST_F(FailedSave, AReadOnlySaveFolder) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
    fs::permissions("Save", fs::perms::owner_read | fs::perms::owner_exec);
    m->ClickSave();
    fs::permissions("Save", fs::perms::owner_all);
    expectNothingReplaced("Save/0_evemap.dat");
    EXPECT_NE(errorText().find("書き込みが許されていません"), std::string::npos) << errorText();
    EXPECT_EQ(readAll("Save/0_save.dat"), "old");
}

}  // namespace
