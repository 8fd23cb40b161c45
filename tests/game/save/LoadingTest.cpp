// Loading a slot: where the game goes on, the values and options it takes back (checked against
// their bounds), the puzzle slots it rewrites, and slots that cannot be read, which change
// nothing.
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>

#include "SaveSteps.h"
#include "fw/core/Files.h"
#include "map/MapNames.h"
#include "save/SaveTexts.h"

namespace {

namespace fs = std::filesystem;
using namespace gametest;

// A stage save text with the given line 1 and option record; a record of none leaves line 2 out.
std::string stageText(const std::string& line1, const std::optional<std::string>& options = "3,0,1,2,1,2,1,") {
    return "2026-01-01,00:00:00,5,0,0,0\n" + line1 + (options ? "\n" + *options : "");
}

struct Loading : SaveFixture {
    // The stage file of the slot; the map's file holds the map as it stands, unless the test
    // wrote one itself.
    void load(const std::string& stage, const std::string& slot = "0") {
        writeAll("Save/" + slot + "_save.dat", stage);
        if (!fs::exists("Save/" + slot + "_evemap.dat"))
            writeAll("Save/" + slot + "_evemap.dat", m->_bornEveMap->SaveGet()[0]);
        m->LoadStage_StartGame(slot);
    }
    bool onStage(const fw::DisplayObjectPtr& clip) const { return clip && clip->parent() == m->_myStage.get(); }
    std::vector<int> options() const {
        std::vector<int> values;
        for (const auto& id : m->optionIDList) values.push_back(m->getOptionMenu_Now(id));
        return values;
    }
};

TEST_F(Loading, ASaveInAnEventRestartsItAndOtherScenesLoadOntoTheMap) {
    const int comicEvents = m->_bornEveMap->getEventMax("comic");
    ASSERT_GT(comicEvents, 3);
    const std::string last = std::to_string(comicEvents);
    const struct {
        std::string line1;
        bool inEvent;
    } rows[] = {
        {"1,comic,2,c02,comic,3,50,", true},
        {"2,comic,2,c02,comic,3,50,", false},
        {"0,comic,2,c02,comic,3,50,", false},
        {"-1,,0,,,0,0,", false},
        // Scenes and events that do not exist.
        {"7,comic,2,c02,comic,3,50,", false},
        {"-2,comic,2,c02,comic,3,50,", false},
        {"1,comic,2,c02,nofile,0,50,", false},
        {"1,comic,2,c02,comic," + last + ",50,", false},
        {"1,comic,2,c02,comic,-1,50,", false},
        {"1,comic,2,c02,,0,50,", false},
    };
    for (const auto& r : rows) {
        load(stageText(r.line1));
        if (r.inEvent) {
            EXPECT_EQ(m->StageIndex, m->StageIndex_Event) << r.line1;
            EXPECT_EQ(m->_event_fileid, "comic");
            EXPECT_EQ(m->_event_count, 3);
            EXPECT_TRUE(onStage(m->_setEvent)) << r.line1;
        } else {
            EXPECT_EQ(m->StageIndex, m->StageIndex_Main) << r.line1;
            EXPECT_TRUE(onStage(m->_setEveMap)) << r.line1;
            EXPECT_FALSE(onStage(m->_setEvent)) << r.line1;
        }
        EXPECT_EQ(m->_setTitle, nullptr);
        EXPECT_NE(m->AutoSaveTimer, nullptr) << r.line1;
        EXPECT_FALSE(errorShown()) << r.line1 << ": " << errorText();
        settle();
    }
}

TEST_F(Loading, PointsAndTheLastPictureComeBackWithPointsInBounds) {
    const struct {
        const char* points;
        int loaded;
    } rows[] = {{"120", 120}, {"120000", 99999}, {"-5", 0}, {"abc", 0}, {"99999999999", 99999}};
    for (const auto& r : rows) {
        load(stageText(std::string("2,e_same,4,s03,comic,1,") + r.points + ","));
        EXPECT_EQ(m->_PazzlePoint, r.loaded) << r.points;
        EXPECT_EQ(m->_last_evefileid, "e_same");
        EXPECT_EQ(m->_last_evecount, 4);
        EXPECT_EQ(m->_last_imgfile, "s03");
        EXPECT_EQ(m->_event_fileid, "comic");
        EXPECT_EQ(m->_event_count, 1);
        settle();
    }
}

TEST_F(Loading, OptionsAreAppliedWithinTheirBounds) {
    // Bounds: textSpeed 1-5, textAuto 0-1, soundShow 0-1, sound 1-5, seShow 0-1, se 1-5, menu 0-1.
    const std::vector<int> before = options();
    ASSERT_EQ(before, (std::vector<int>{3, 0, 1, 2, 1, 2, 1}));
    const struct {
        std::optional<std::string> record;
        std::vector<int> loaded;
        const char* error;
    } rows[] = {
        {"5,1,0,4,0,3,0,", {5, 1, 0, 4, 0, 3, 0}, nullptr},
        {"3,0,1,2,1,2,1,", {3, 0, 1, 2, 1, 2, 1}, nullptr},
        // Five values: the empty sixth part reads 0, which takes the volume's lowest bound.
        {"4,1,0,5,0,", {4, 1, 0, 5, 0, 1, 1}, "option[6] is not found"},
        {std::nullopt, {4, 1, 0, 5, 0, 1, 1}, "load option error"},
        {"99,-3,7,0,5,100,-1,", {5, 0, 1, 1, 1, 5, 0}, nullptr},
    };
    for (const auto& r : rows) {
        m->_setError->setVisible(false);
        load(stageText("2,,0,,,0,0,", r.record));
        EXPECT_EQ(options(), r.loaded) << r.record.value_or("(none)");
        if (r.error) {
            EXPECT_TRUE(errorShown());
            EXPECT_EQ(errorText(), r.error);
        } else {
            EXPECT_FALSE(errorShown()) << errorText();
        }
        settle();
    }
}

TEST_F(Loading, TheArchiveRewritesOnlyTheSlotsItHas) {
    const struct {
        std::optional<std::string> archive;
        std::vector<std::string> slots;
    } rows[] = {
        {"a[pazzle]null[pazzle]c", {"a", "old1", "c", "old3", "old4", "old5", "old6", "old7", "old8"}},
        // A missing archive reads as the empty text: slot 0 is emptied, the others stay.
        {std::nullopt, {"", "old1", "old2", "old3", "old4", "old5", "old6", "old7", "old8"}},
        {"[pazzle][pazzle][pazzle][pazzle][pazzle][pazzle][pazzle][pazzle][pazzle]",
         {"", "", "", "", "", "", "", "", ""}},
    };
    for (const auto& r : rows) {
        for (int n = 0; n < 9; ++n) {
            writeAll("spool/pazzle_" + std::to_string(n) + "_pazzle.dat", "old" + std::to_string(n));
            writeAll("spool/pazzle_" + std::to_string(n) + "_pazzle_id.dat", "[old]");
        }
        fs::remove("Save/0_pazzle.dat");
        if (r.archive) writeAll("Save/0_pazzle.dat", *r.archive);
        load(stageText("2,,0,,,0,0,"));
        for (int n = 0; n < 9; ++n) {
            const std::string key = "spool/pazzle_" + std::to_string(n) + "_pazzle";
            EXPECT_EQ(readAll(key + ".dat"), r.slots[size_t(n)]) << n;
            const bool rewritten = !r.slots[size_t(n)].starts_with("old");
            EXPECT_EQ(readAll(key + "_id.dat"), rewritten ? "[null_0_null]" : "[old]") << n;
        }
        settle();
    }
}

// A slot whose files hold its text and id already (a load right after its own save) is left
// as it is; a slot whose id file differs is written whole.
TEST_F(Loading, ASlotThatHoldsItsTextAlreadyIsNotWrittenAgain) {
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (int n = 0; n < 2; ++n) {
        const std::string key = "spool/pazzle_" + std::to_string(n) + "_pazzle";
        writeAll(key + ".dat", n == 0 ? "a" : "b");
        writeAll(key + "_id.dat", n == 0 ? "[null_0_null]" : "[old]");
        fs::last_write_time(key + ".dat", old);
        fs::last_write_time(key + "_id.dat", old);
    }
    writeAll("Save/0_pazzle.dat", "a[pazzle]b");
    load(stageText("2,,0,,,0,0,"));
    EXPECT_EQ(fs::last_write_time("spool/pazzle_0_pazzle.dat"), old);
    EXPECT_EQ(fs::last_write_time("spool/pazzle_0_pazzle_id.dat"), old);
    EXPECT_EQ(readAll("spool/pazzle_1_pazzle.dat"), "b");
    EXPECT_EQ(readAll("spool/pazzle_1_pazzle_id.dat"), "[null_0_null]");
    EXPECT_NE(fs::last_write_time("spool/pazzle_1_pazzle.dat"), old);
}

// A puzzle slot that cannot be written leaves every slot as it was (the slots are rewritten
// together or not at all), says which file and why, and the load goes on.
TEST_F(Loading, APuzzleSlotThatCannotBeWrittenRewritesNone) {
    for (int n = 0; n < 3; ++n) writeAll("spool/pazzle_" + std::to_string(n) + "_pazzle.dat", "old");
    fs::remove("spool/pazzle_1_pazzle.dat");
    fs::create_directories("spool/pazzle_1_pazzle.dat");
    writeAll("Save/0_pazzle.dat", "a[pazzle]b[pazzle]c[pazzle]");
    load(stageText("2,,0,,,0,0,"));
    EXPECT_EQ(readAll("spool/pazzle_0_pazzle.dat"), "old");
    EXPECT_EQ(readAll("spool/pazzle_2_pazzle.dat"), "old");
    EXPECT_FALSE(fs::exists("spool/pazzle_0_pazzle_id.dat"));
    EXPECT_EQ(entries("spool"), (std::vector<std::string>{"pazzle_0_pazzle.dat", "pazzle_1_pazzle.dat",
                                                          "pazzle_2_pazzle.dat"}));
    EXPECT_TRUE(h.traced("[ERROR]"));
    EXPECT_TRUE(errorShown());
    EXPECT_NE(errorText().find("spool/pazzle_1_pazzle.dat：同じ名前のフォルダーがあります"), std::string::npos)
        << errorText();
    EXPECT_EQ(m->StageIndex, m->StageIndex_Main);
}

TEST_F(Loading, ASaveComesBackWhole) {
    m->GameStart();
    m->endEvent(true);
    settle();
    EveMap& map = *m->_bornEveMap;
    map.keyOpen3("comic", 1);
    m->setPazzlePoint(321);
    m->setOption("textSpeed", 5);
    m->setOption("se", 4);
    // The map scrolled to the right, as a drag on the bar leaves it.
    map._map_pos_Xp = 700;
    map.mapPosSet();
    const double mapsX = map._maps->x(), thumbX = map._mapButton->x(), markerX = map._mapIcon->x();
    m->ClickSave();
    const std::string levels = map.SaveGet()[1];

    m->ReTitle();
    map.init_reset();
    m->setPazzlePoint(0);
    m->setOption("textSpeed", 1);
    m->setOption("se", 1);
    map._map_pos_Xp = 0;
    map.mapPosSet();
    ASSERT_NE(map._maps->x(), mapsX);
    ASSERT_NE(map.SaveGet()[1], levels);
    m->LoadStage_StartGame("0");
    settle();
    EXPECT_EQ(m->StageIndex, m->StageIndex_Main);
    EXPECT_EQ(m->_PazzlePoint, 321);
    EXPECT_EQ(m->getOptionMenu_Now("textSpeed"), 5);
    EXPECT_EQ(m->getOptionMenu_Now("se"), 4);
    EXPECT_EQ(map.getKey("comic", 1), 3);
    EXPECT_EQ(map.SaveGet()[1], levels);
    // What the player sees: the map where it was scrolled, and the points in the map's menu.
    EXPECT_DOUBLE_EQ(map._maps->x(), mapsX);
    EXPECT_DOUBLE_EQ(map._mapButton->x(), thumbX);
    EXPECT_DOUBLE_EQ(map._mapIcon->x(), markerX);
    EXPECT_EQ(m->getClip2TextF4Sprite(map._setMenuDialog, names::map::kPoints)->text(), "321");
}

// A slot whose stage file is empty, missing or cannot be read: the error box says so and the
// game is as it was: the title, the puzzle slots, the map's levels.
TEST_F(Loading, AnUnreadableStageFileChangesNothing) {
    const struct {
        const char* name;
        std::function<void()> damage;
    } rows[] = {
        {"empty", [] { writeAll("Save/0_save.dat", ""); }},
        {"missing", [] { fs::remove_all("Save/0_save.dat"); }},
        {"a folder", [] {
             fs::remove_all("Save/0_save.dat");
             fs::create_directories("Save/0_save.dat");
         }},
    };
    const std::string levelsBefore = m->_bornEveMap->SaveGet()[1];
    for (const auto& r : rows) {
        writeAll("spool/pazzle_0_pazzle.dat", "kept");
        writeAll("Save/0_pazzle.dat", "new[pazzle]");
        writeAll("Save/0_evemap.dat", "0\n3,3,3,3,3,3,3,3,3,3\n");
        r.damage();
        m->_setError->setVisible(false);
        m->LoadStage_StartGame("0");
        EXPECT_TRUE(errorShown()) << r.name;
        EXPECT_NE(errorText().find("読み込めませんでした"), std::string::npos) << r.name << ": " << errorText();
        EXPECT_NE(errorText().find("Save/0_save.dat"), std::string::npos) << r.name << ": " << errorText();
        EXPECT_EQ(readAll("spool/pazzle_0_pazzle.dat"), "kept") << r.name;
        EXPECT_EQ(m->_bornEveMap->SaveGet()[1], levelsBefore) << r.name;
        EXPECT_TRUE(onStage(m->_setTitle)) << r.name;
        EXPECT_EQ(m->AutoSaveTimer, nullptr) << r.name;
        EXPECT_EQ(m->StageIndex, 0) << r.name;
    }
}

// The error names the slot as the save screen numbers it (from 1), then the file and why.
TEST_F(Loading, TheErrorNamesTheSlotAsTheScreenShowsIt) {
    for (const char* slot : {"0", "1", "2"}) {
        fs::create_directories(std::string("Save/") + slot + "_save.dat");
        m->_setError->setVisible(false);
        m->LoadStage_StartGame(slot);
        EXPECT_EQ(errorText(), "スロット" + std::to_string(std::stoi(slot) + 1) +
                                   "の記録は読み込めませんでした。\n何も変わっていません。\nSave/" + slot +
                                   "_save.dat：同じ名前のフォルダーがあります");
    }
    fs::remove_all("Save/1_save.dat");
    writeAll("Save/1_save.dat", "");
    m->LoadStage_StartGame("1");
    EXPECT_EQ(errorText(), "スロット2の記録は読み込めませんでした。\n何も変わっていません。\nSave/1_save.dat：空か、見つかりません");
}

// An error met while a load goes on (here the puzzle slots cannot be written: a full disk) is
// shown in front of the loading box that the map raises while it takes the levels in.
TEST_F(Loading, AnErrorDuringTheLoadIsInFrontOfTheLoadingBox) {
    writeAll("Save/0_pazzle.dat", "a[pazzle]b[pazzle]");
    fw::setFileFault([](fw::FileStep, const std::string& path) { return path.starts_with("spool/") ? ENOSPC : 0; });
    load(stageText("2,,0,,,0,0,"));
    fw::setFileFault(nullptr);
    h.driver->frames(1);
    ASSERT_TRUE(loadingShown());
    ASSERT_TRUE(errorShown());
    EXPECT_NE(errorText().find("ディスクの空きが足りません"), std::string::npos) << errorText();
    EXPECT_GT(m->_myStage->getChildIndex(m->_setError), m->_myStage->getChildIndex(m->_setLoading));
    EXPECT_EQ(m->_myStage->getChildIndex(m->_setError), m->_myStage->numChildren() - 1);
    EXPECT_FALSE(fs::exists("spool/pazzle_0_pazzle.dat"));
}

// Whatever bytes a player's files hold, the load ends on a scene and the game runs on.
TEST_F(Loading, DamagedFilesLoadOntoTheMap) {
    const std::string junk("\x00\xff\n\x01,\xfe,,\n\n\x80[pazzle]\x7f", 17);
    const char* stages[] = {"x", "\n\n\n", ",,,,,,,,,,\n,,,,,,,,,\n,,,,,,,", "\n1,a,b,c,d,e,f,g,h\nz,z,z,z,z,z,z,z"};
    for (const char* stage : stages) {
        writeAll("Save/0_pazzle.dat", junk);
        writeAll("Save/0_evemap.dat", junk);
        load(stage);
        EXPECT_EQ(m->StageIndex, m->StageIndex_Main) << stage;
        EXPECT_TRUE(onStage(m->_setEveMap)) << stage;
        h.driver->frames(30);
        settle();
    }
    load(junk);
    EXPECT_EQ(m->StageIndex, m->StageIndex_Main);
    h.driver->frames(30);
}

}  // namespace
