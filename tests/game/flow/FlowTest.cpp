// The game flow on the shell: a new game, reading on through an event file, the ends of an
// event, the music of an event, stopping everything and the way back to the title, and the
// pictures that each of these shows next, decoded ahead.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "event/EventText.h"
#include "event/GameEvent.h"
#include "flow/FlowSteps.h"
#include "fw/assets/DecodeAhead.h"
#include "map/EveMap.h"
#include "map/MapNames.h"
#include "save/SaveNames.h"
#include "shell/Main.h"
#include "shell/PictureFiles.h"
#include "shell/TitleSteps.h"

namespace {

using namespace gametest;

struct FlowFixture : ::testing::Test {
    GameHarness h;
    Main* m = nullptr;
    void SetUp() override { m = h.start().get(); }
    bool onStage(const fw::DisplayObjectPtr& clip) const { return clip && clip->parent() == m->_myStage.get(); }
    // The track asked for since the traces were last cleared.
    bool asked(const std::string& track) const { return h.traced("|play " + track); }
};

TEST_F(FlowFixture, GameStartOpensTheFirstEventOfComic) {
    m->_PazzlePoint = 40;
    m->_event_fileid = "e_brisol";
    m->_event_count = 5;
    m->GameStart();
    EXPECT_EQ(m->_setTitle, nullptr);
    EXPECT_EQ(m->StageIndex, m->StageIndex_Event);
    EXPECT_EQ(m->_event_fileid, "comic");
    EXPECT_EQ(m->_event_count, 0);
    EXPECT_EQ(m->_PazzlePoint, 0);
    ASSERT_NE(m->_bornEvent, nullptr);
    EXPECT_TRUE(onStage(m->_setEvent));
    // Only the automatic save's indicator, started last, lies above the event.
    EXPECT_EQ(m->_myStage->getChildIndex(m->_setEvent), m->_myStage->numChildren() - 2);
    EXPECT_EQ(m->_myStage->getChildIndex(m->_AutoSaveMC), m->_myStage->numChildren() - 1);
    EXPECT_FALSE(onStage(m->_setEveMap));
    EXPECT_TRUE(asked("default"));  // "comic" has no "_": the player keeps its track
    EXPECT_TRUE(h.traced("AutoSaveStart"));
}

TEST_F(FlowFixture, ReadingOnThroughAFileEndsOnTheMap) {
    m->GameStart();
    auto scene = m->_bornEvent;
    const int max = m->_bornEveMap->getEventMax("comic");
    ASSERT_GT(max, 1);
    for (int i = 1; i < max; ++i) {
        m->endEvent(false);
        EXPECT_EQ(m->_event_count, i);
        EXPECT_EQ(m->StageIndex, m->StageIndex_Event);
        EXPECT_EQ(m->_bornEvent, scene);  // the same scene object reads on
        EXPECT_TRUE(onStage(m->_setEvent));
    }
    h.traces.clear();
    m->endEvent(false);  // past the last event
    EXPECT_EQ(m->_event_count, max);
    EXPECT_EQ(m->StageIndex, m->StageIndex_Main);
    EXPECT_FALSE(onStage(m->_setEvent));
    EXPECT_TRUE(onStage(m->_setEveMap));
    EXPECT_TRUE(asked("main"));
    EXPECT_FALSE(h.traced("reGoEvent: no event"));  // the count itself is the ordinary end
}

TEST_F(FlowFixture, EndMarkGoesToTheMapAtOnce) {
    m->GameStart();
    m->endEvent(true);
    EXPECT_EQ(m->StageIndex, m->StageIndex_Main);
    EXPECT_EQ(m->_event_count, 0);
    EXPECT_FALSE(onStage(m->_setEvent));
    EXPECT_TRUE(onStage(m->_setEveMap));
    // From the map an event is entered again with the kept scene.
    auto scene = m->_bornEvent;
    m->goEvent("comic", 1);
    EXPECT_EQ(m->_bornEvent, scene);
    EXPECT_EQ(m->StageIndex, m->StageIndex_Event);
    EXPECT_TRUE(onStage(m->_setEvent));
}

// What a save file may hold as the current event never ends the program: it ends the file.
TEST_F(FlowFixture, EventsThatDoNotExistEndTheFile) {
    struct Case {
        std::string file;
        int index;
    };
    const Case cases[] = {{"comic", -1}, {"comic", 1000}, {"no_such_file", 0}, {"no_such_file", 3}, {"", 0}};
    m->GameStart();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + " " + std::to_string(c.index));
        h.traces.clear();
        m->goEvent(c.file, c.index);
        EXPECT_EQ(m->StageIndex, m->StageIndex_Main);
        EXPECT_FALSE(onStage(m->_setEvent));
        EXPECT_TRUE(onStage(m->_setEveMap));
        EXPECT_TRUE(h.traced("reGoEvent: no event"));
    }
}

TEST_F(FlowFixture, TrackFollowsTheEventFile) {
    struct Case {
        std::string file;
        int index;
        std::string track;
    };
    const Case cases[] = {
        {"e_brisol", 21, "brisol"}, {"e_brisol", 22, "ending"}, {"e_brisol", 40, "ending"},
        {"c_kuroki", 0, "kuroki"},  {"c_same_x", 30, "same"},   {"comic", 0, "default"},
        {"x_brisol", 22, "brisol"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + " " + std::to_string(c.index));
        h.traces.clear();
        m->_event_fileid = c.file;
        m->_event_count = c.index;
        m->bgmChange4eventFileID();
        EXPECT_TRUE(asked(c.track));
    }
}

TEST_F(FlowFixture, StopAllWithNothingShownRemovesNothing) {
    std::vector<fw::DisplayObjectPtr> others;
    for (int i = 0; i < m->_myStage->numChildren(); ++i)
        // The event map's stop takes the decoration layer off until the next decoration.
        if (auto child = m->_myStage->getChildAt(i);
            child != m->_setTitle && child != m->_setOpening && child != m->_backKazari)
            others.push_back(child);
    m->stopAll();
    EXPECT_EQ(m->_setTitle, nullptr);
    EXPECT_EQ(m->_bornEvent, nullptr);
    EXPECT_EQ(m->_bornPazzle, nullptr);
    m->stopAll();  // and again, with no title either
    for (const auto& child : others) EXPECT_TRUE(onStage(child));
}

TEST_F(FlowFixture, BackToTheTitleKeepsTheSceneIndex) {
    m->GameStart();
    m->endEvent(true);
    m->ReTitle();
    EXPECT_TRUE(onTitle(*m));
    EXPECT_EQ(m->StageIndex, m->StageIndex_Main);
    EXPECT_FALSE(onStage(m->_setEvent));
}

// The ending leaves the event scene to finish its call and goes back to the title on the
// next pass.
TEST_F(FlowFixture, EndingGoesBackToTheTitleOnTheNextPass) {
    m->GameStart();
    m->EndingStart();
    EXPECT_TRUE(onStage(m->_setEvent));
    EXPECT_EQ(m->_setTitle, nullptr);
    h.driver->frames(1);
    EXPECT_FALSE(onStage(m->_setEvent));
    EXPECT_TRUE(onTitle(*m));
    auto title = m->_setTitle;
    h.driver->frames(3);  // once only: the title is not built again
    EXPECT_EQ(m->_setTitle, title);
}

// What comes next has its picture decoded on a worker while the player still reads or chooses:
// the first event once a slot is chosen for a new game, the next event while one is read, the
// map's background while the last event of a file is read, the title while the option panel
// is open during a game. Each is taken by the request that shows it; the way back to the title
// lets go of what the game expected.
TEST_F(FlowFixture, WhatIsShownNextIsDecodedAhead) {
    auto eventPicture = [&](int count) {
        const auto text = m->_bornEveMap->getEvent("comic", count);
        return pictureFile("comic/" + event_text::prepare(text.value_or("")).image);
    };
    const std::string mapPicture = pictureFile(names::map::kBackPicture);
    const std::string titlePicture = pictureFile(names::shell::kTitlePicture);
    const int max = m->_bornEveMap->getEventMax("comic");
    ASSERT_GT(max, 2);
    ASSERT_NE(eventPicture(0), eventPicture(1));

    clickOn(h, *m->_setTitle->getChildByName(names::shell::kStartButton));
    tap(h, std::string(names::save::kOverlayName) + "/" + names::save::kSlotButtonPrefix + "0");
    EXPECT_TRUE(fw::DecodeAhead::offered(eventPicture(0)));
    tap(h, std::string(names::save::kDialogName) + "/" + names::save::kYes);
    ASSERT_EQ(m->StageIndex, m->StageIndex_Event);
    EXPECT_FALSE(fw::DecodeAhead::offered(eventPicture(0))) << "taken by the first event";
    EXPECT_TRUE(fw::DecodeAhead::offered(eventPicture(1)));
    EXPECT_FALSE(fw::DecodeAhead::offered(mapPicture));

    for (int i = 1; i < max; ++i) m->endEvent(false);
    EXPECT_FALSE(fw::DecodeAhead::offered(eventPicture(max - 1))) << "taken by the last event";
    EXPECT_TRUE(fw::DecodeAhead::offered(mapPicture));
    m->endEvent(false);
    ASSERT_EQ(m->StageIndex, m->StageIndex_Main);
    finishMapPasses(h, *m->_bornEveMap);
    EXPECT_FALSE(fw::DecodeAhead::offered(mapPicture)) << "taken by the map";

    m->showOption();
    EXPECT_TRUE(fw::DecodeAhead::offered(titlePicture));
    m->hideOption();
    EXPECT_FALSE(fw::DecodeAhead::offered(titlePicture)) << "let go with the panel";

    m->goEvent("comic", 0);
    EXPECT_TRUE(fw::DecodeAhead::offered(eventPicture(1)));
    m->showOption();
    m->ReTitle();
    EXPECT_FALSE(fw::DecodeAhead::offered(eventPicture(1))) << "no event follows on the title";
    EXPECT_FALSE(fw::DecodeAhead::offered(titlePicture)) << "taken by the title";
}

// An event's start opens its key and shows its chip and mini-map pictures on the map: they are
// decoded ahead with its picture and taken by that start. An event whose key is open already
// shows no new chip, and none is offered for it.
TEST_F(FlowFixture, TheNextEventsChipPicturesAreDecodedAhead) {
    auto chipPictures = [&](int count) {
        const std::string picture = m->_bornEveMap->getDefPara(m->_bornEveMap->getEventID("comic", count)).value_or("");
        return std::pair{pictureFile(std::string("comic") + names::map::kChipFolder + picture),
                         pictureFile(std::string("comic") + names::map::kMiniFolder + picture)};
    };
    finishMapPasses(h, *m->_bornEveMap);  // the map, built under the title, names the chips
    ASSERT_GT(m->_bornEveMap->getEventMax("comic"), 2);
    ASSERT_NE(chipPictures(1).first, chipPictures(2).first);

    clickOn(h, *m->_setTitle->getChildByName(names::shell::kStartButton));
    tap(h, std::string(names::save::kOverlayName) + "/" + names::save::kSlotButtonPrefix + "0");
    EXPECT_TRUE(fw::DecodeAhead::offered(chipPictures(0).first));
    EXPECT_TRUE(fw::DecodeAhead::offered(chipPictures(0).second));
    tap(h, std::string(names::save::kDialogName) + "/" + names::save::kYes);
    ASSERT_EQ(m->StageIndex, m->StageIndex_Event);
    EXPECT_FALSE(fw::DecodeAhead::offered(chipPictures(0).first)) << "taken by the first event";
    EXPECT_FALSE(fw::DecodeAhead::offered(chipPictures(0).second)) << "taken by the first event";
    EXPECT_TRUE(fw::DecodeAhead::offered(chipPictures(1).first));
    EXPECT_TRUE(fw::DecodeAhead::offered(chipPictures(1).second));

    m->endEvent(false);
    EXPECT_FALSE(fw::DecodeAhead::offered(chipPictures(1).first)) << "taken by the second event";
    EXPECT_FALSE(fw::DecodeAhead::offered(chipPictures(1).second)) << "taken by the second event";
    EXPECT_EQ(m->_bornEveMap->getKey("comic", 1), 2);

    // Read again from its start, the first event expects the second, whose key is open.
    m->goEvent("comic", 0);
    EXPECT_FALSE(fw::DecodeAhead::offered(chipPictures(1).first));
    EXPECT_FALSE(fw::DecodeAhead::offered(chipPictures(1).second));
    EXPECT_FALSE(fw::DecodeAhead::offered(chipPictures(2).first)) << "the one expected before is let go";
}

}  // namespace
