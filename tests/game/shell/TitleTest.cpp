// The title screen: its timer to the opening, the way back, its buttons, and building it anew.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "event/GameEvent.h"
#include "puzzle/GamePazzle.h"
#include "save/SaveNames.h"
#include "shell/TitleSteps.h"
#include "sound/SePlayer.h"
#include "sound/SongPlayer.h"

namespace {

using namespace gametest;

std::string musicOf(const Main& m) { return m._songPlayer->_defID.value_or("(none)"); }

bool musicPlaying(const Main& m) { return m._songPlayer->_defSoundC && m._songPlayer->_defSoundC->playing(); }

TEST(Title, ShownWithItsMusicAndOpeningWaiting) {
    gametest::GameHarness h;
    Main& m = *h.start();
    EXPECT_TRUE(onTitle(m));
    EXPECT_EQ(m._setOpening->currentFrame(), 1);
    EXPECT_FALSE(m._setOpening->isPlaying());
    EXPECT_DOUBLE_EQ(m._T2OpeningTimer->delay(), 10000);
    EXPECT_EQ(musicOf(m), "main");
    EXPECT_TRUE(musicPlaying(m));
    EXPECT_EQ(m._backKazari_nowImage, "Rain");
    EXPECT_GT(m._setOpening->totalFrames(), 1);
}

TEST(Title, OpeningAfterTenSecondsAndBackByClick) {
    gametest::GameHarness h;
    Main& m = *h.start();
    h.driver->wait(9900);
    EXPECT_TRUE(onTitle(m));
    h.driver->wait(200);
    ASSERT_TRUE(inOpening(m));
    EXPECT_EQ(musicOf(m), "opening");
    EXPECT_TRUE(musicPlaying(m));
    int frameBefore = m._setOpening->currentFrame();
    h.driver->frames(3);
    EXPECT_GT(m._setOpening->currentFrame(), frameBefore);

    clickOn(h, *m._setOpening);
    EXPECT_TRUE(onTitle(m));
    EXPECT_FALSE(m._setOpening->isPlaying());
    EXPECT_EQ(musicOf(m), "main");
    EXPECT_TRUE(musicPlaying(m));

    // A full ten seconds begin at the click.
    h.driver->wait(9900);
    EXPECT_TRUE(onTitle(m));
    h.driver->wait(200);
    EXPECT_TRUE(inOpening(m));
}

TEST(Title, OpeningsLastFrameBringsTheTitleBack) {
    gametest::GameHarness h;
    Main& m = *h.start();
    h.driver->wait(10100);
    ASSERT_TRUE(inOpening(m));
    const int total = m._setOpening->totalFrames();
    // The opening plays on, visible, until it enters its last frame; then the title is back.
    int passes = 0;
    while (m._setOpening->visible() && passes <= total) {
        EXPECT_LT(m._setOpening->currentFrame(), total);
        h.driver->frames(1);
        ++passes;
    }
    EXPECT_LE(passes, total);
    EXPECT_TRUE(onTitle(m));
    EXPECT_EQ(m._setOpening->currentFrame(), total);
    EXPECT_FALSE(m._setOpening->isPlaying());
    EXPECT_EQ(musicOf(m), "main");
}

TEST(Title, ButtonsPlayTheClickAndOpenTheirScreens) {
    struct Case {
        const char* button;
        bool saveScreen;
        int mode;
    };
    const std::vector<Case> cases = {{"btn_start", true, 1}, {"btn_load", true, 0}, {"btn_config", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        gametest::GameHarness h;
        Main& m = *h.start();
        m._save_StageIndex = -5;
        auto button = m._setTitle->getChildByName(c.button);
        ASSERT_NE(button, nullptr);
        clickOn(h, *button);

        ASSERT_NE(m._sePlayer->soundFile.at(0), nullptr);
        EXPECT_EQ(m._sePlayer->_defSong, m._sePlayer->soundFile[0]);
        ASSERT_NE(m._sePlayer->_defSoundC, nullptr);

        fw::MovieClipPtr opened = c.saveScreen ? m._saveBox : m._setOption;
        EXPECT_TRUE(opened->visible());
        EXPECT_EQ(m._myStage->getChildAt(m._myStage->numChildren() - 1), opened);
        if (c.saveScreen) {
            EXPECT_EQ(m._save_StageIndex, c.mode);
            EXPECT_FALSE(m._setOption->visible());
            // The save screen pauses the title: no opening behind it.
            h.driver->wait(11000);
            EXPECT_FALSE(m._setOpening->visible());
        } else {
            EXPECT_EQ(m._save_StageIndex, -5);
            EXPECT_FALSE(m._saveBox->visible());
        }
    }
}

// The option panel and the save screen cover the title: the opening neither comes behind
// them nor after leaving the window and coming back, and a full ten seconds begin when the
// title is in front again.
TEST(Title, NoOpeningBehindTheOptionPanelOrASaveScreen) {
    struct Case {
        const char* what;
        const char* openButton;
        bool saveScreen;
        bool leaveAndComeBack;
    };
    const std::vector<Case> cases = {{"option panel", "btn_config", false, false},
                                     {"option panel, window left and back", "btn_config", false, true},
                                     {"save screen", "btn_start", true, false},
                                     {"save screen, window left and back", "btn_load", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gametest::GameHarness h;
        Main& m = *h.start();
        h.driver->wait(4000);
        clickOn(h, *m._setTitle->getChildByName(c.openButton));
        fw::MovieClipPtr screen = c.saveScreen ? m._saveBox : m._setOption;
        ASSERT_TRUE(screen->visible());
        EXPECT_FALSE(m._T2OpeningTimer->running());
        if (c.leaveAndComeBack) {
            h.driver->wait(3000);
            h.driver->deactivate();
            h.driver->activate();
            EXPECT_FALSE(m._T2OpeningTimer->running());
        }
        h.driver->wait(15000);
        EXPECT_TRUE(m._setTitle->visible());
        EXPECT_FALSE(m._setOpening->visible());
        EXPECT_EQ(musicOf(m), "main");

        auto close = m.getClip2Button(screen, c.saveScreen ? std::string(names::save::kClose)
                                                           : std::string(names::shell::kOptionButtonPrefix) + "close");
        ASSERT_NE(close, nullptr);
        clickOn(h, *close);
        ASSERT_EQ(m._myStage->getChildIndex(screen), -1);
        h.driver->wait(9900);
        EXPECT_TRUE(onTitle(m));
        h.driver->wait(200);
        EXPECT_TRUE(inOpening(m));
        EXPECT_EQ(musicOf(m), "opening");
    }
}

// Back to the title from the option panel: the panel goes, so the opening's ten seconds run.
TEST(Title, RetitleFromTheOptionPanelStartsTheOpeningsWait) {
    gametest::GameHarness h;
    Main& m = *h.start();
    clickOn(h, *m._setTitle->getChildByName("btn_config"));
    auto retitle = m.getClip2Button(m._setOption, std::string(names::shell::kOptionButtonPrefix) + "retitle");
    ASSERT_NE(retitle, nullptr);
    clickOn(h, *retitle);
    EXPECT_FALSE(m._setOption->visible());
    h.driver->wait(9900);
    EXPECT_TRUE(onTitle(m));
    h.driver->wait(200);
    EXPECT_TRUE(inOpening(m));
}

TEST(Title, RemovedAndBuiltAnew) {
    gametest::GameHarness h;
    Main& m = *h.start();
    auto oldTitle = m._setTitle;
    auto oldOpening = m._setOpening;
    auto oldStart = m._setTitle->getChildByName("btn_start");

    m.RemoveTitle();
    EXPECT_EQ(m._setTitle, nullptr);
    EXPECT_EQ(m._setOpening, nullptr);
    EXPECT_EQ(m._T2OpeningTimer, nullptr);
    EXPECT_EQ(oldTitle->parent(), nullptr);
    EXPECT_EQ(oldOpening->parent(), nullptr);
    EXPECT_FALSE(oldStart->hasEventListener(fw::MouseEvent::CLICK));
    // The background and the decoration stay.
    EXPECT_EQ(m._backKazari_nowImage, "Rain");
    EXPECT_GT(m._backImage->numChildren(), 0);
    // Without a title there is nothing to remove; neither scene was ever made.
    EXPECT_NO_THROW(m.RemoveTitle());
    EXPECT_NO_THROW(m.stopAll());
    h.driver->wait(11000);
    EXPECT_EQ(m._setTitle, nullptr);

    m.showOption();
    ASSERT_TRUE(m._setOption->visible());
    m.ReTitle();
    EXPECT_FALSE(m._setOption->visible());
    ASSERT_NE(m._setTitle, nullptr);
    EXPECT_NE(m._setTitle, oldTitle);
    EXPECT_NE(m._setOpening, oldOpening);
    EXPECT_TRUE(onTitle(m));
    EXPECT_EQ(musicOf(m), "main");
    EXPECT_TRUE(musicPlaying(m));
    h.driver->wait(10100);
    EXPECT_TRUE(inOpening(m));
}

TEST(Title, StopAllLeavesStateAndEndsTheAutomaticSave) {
    gametest::GameHarness h;
    Main& m = *h.start();
    m.StageIndex = 1;
    m._event_fileid = "comic";
    m._event_count = 4;
    m.AutoSaveTimer = fw::Timer::create(60000, 0);
    m.AutoSaveTimer->start();
    auto timer = m.AutoSaveTimer;
    m._AutoSaveMC = fw::MovieClip::create();
    m._myStage->addChild(m._AutoSaveMC);

    m.stopAll();
    EXPECT_EQ(m.AutoSaveTimer, nullptr);
    EXPECT_FALSE(timer->running());
    EXPECT_EQ(m._AutoSaveMC->parent(), nullptr);
    EXPECT_NE(m._AutoSaveMC, nullptr);
    EXPECT_EQ(m._setTitle, nullptr);
    EXPECT_EQ(m.StageIndex, 1);
    EXPECT_EQ(m._event_fileid, "comic");
    EXPECT_EQ(m._event_count, 4);
    EXPECT_EQ(musicOf(m), "main");
    // A second end changes nothing.
    EXPECT_NO_THROW(m.AutoSaveEnd());
}

TEST(Title, ScenesAreTakenOffTheStageWhenEverythingStops) {
    gametest::GameHarness h;
    Main& m = *h.start();
    m._setEvent = m.getClip4ID("setEvet");
    m._bornEvent = std::make_shared<GameEvent>(&m, m._setEvent);
    m._setGame = m.getClip4ID("setGame");
    m._bornPazzle = std::make_shared<GamePazzle>(&m, m._setGame);
    m._myStage->addChild(m._setEvent);
    m._myStage->addChild(m._setGame);

    m.stopAll();
    EXPECT_EQ(m._setEvent->parent(), nullptr);
    EXPECT_EQ(m._setGame->parent(), nullptr);
    // The scene objects are kept for the next visit.
    EXPECT_NE(m._bornEvent, nullptr);
    EXPECT_NE(m._bornPazzle, nullptr);

    // A clip without its scene object (its creation failed half-way) is still taken off.
    m._bornEvent = nullptr;
    m._myStage->addChild(m._setEvent);
    EXPECT_NO_THROW(m.RemoveEvent());
    EXPECT_EQ(m._setEvent->parent(), nullptr);
}

// The opening's first frame is drawn ahead in the last two seconds of the title's countdown,
// not before, and not while the countdown is stopped: a countdown started again waits its
// full time once more.
TEST(Title, TheOpeningIsDrawnAheadOnlyAtTheEndOfTheCountdown) {
    {
        gametest::GameHarness h;
        h.backend->setPresentsFrames(true);
        Main& m = *h.start();
        h.driver->wait(7900);
        EXPECT_EQ(h.loop->aheadHeld(), 0u);
        h.driver->wait(150);
        EXPECT_GT(h.loop->aheadHeld(), 0u) << "the opening is named in the countdown's last moments";
        h.driver->wait(1800);
        EXPECT_TRUE(onTitle(m));
        EXPECT_EQ(h.loop->aheadHeld(), 0u) << "made before the opening comes, and let go";
    }
    gametest::GameHarness paused;
    paused.backend->setPresentsFrames(true);
    Main& p = *paused.start();
    paused.driver->wait(5000);
    paused.driver->deactivate();
    paused.driver->wait(4000);
    EXPECT_EQ(paused.loop->aheadHeld(), 0u) << "nothing drawn ahead while the countdown is stopped";
    paused.driver->activate();
    paused.driver->wait(7900);
    EXPECT_EQ(paused.loop->aheadHeld(), 0u);
    paused.driver->wait(150);
    EXPECT_GT(paused.loop->aheadHeld(), 0u);
    EXPECT_TRUE(onTitle(p));
}

// The title's drawings, unused while the opening plays, are drawn ahead in the opening's last
// moments (within the three seconds the renderer keeps an unused raster) and are made before
// the title comes back; an opening left by a click names nothing.
TEST(Title, TheTitleIsDrawnAheadInTheOpeningsLastMoments) {
    // In a large window, so that making the title's rasters takes more than the pass naming it.
    gametest::GameHarness h(2400, 1662);
    h.backend->setPresentsFrames(true);
    Main& m = *h.start();
    h.driver->wait(10100);
    ASSERT_TRUE(inOpening(m));
    const int total = m._setOpening->totalFrames();
    int namedAt = 0;
    size_t heldAtTheOpeningsEnd = 0;
    for (int passes = 0; m._setOpening->visible() && passes <= total; ++passes) {
        h.driver->frames(1);
        if (!namedAt && h.loop->aheadHeld() > 0) namedAt = m._setOpening->currentFrame();
        if (m._setOpening->visible()) heldAtTheOpeningsEnd = h.loop->aheadHeld();
    }
    ASSERT_TRUE(onTitle(m));
    EXPECT_GT(namedAt, 0) << "the title is named while the opening plays";
    EXPECT_GE(namedAt, total - 3 * 60);
    EXPECT_EQ(heldAtTheOpeningsEnd, 0u) << "made before the title comes back, and let go";
    // The title back names what it leads to (the save screen) and nothing of its own.
    const size_t namedByTheTitle = h.loop->aheadHeld();

    h.driver->wait(10100);
    ASSERT_TRUE(inOpening(m));
    clickOn(h, *m._setOpening);
    EXPECT_TRUE(onTitle(m));
    EXPECT_EQ(h.loop->aheadHeld(), namedByTheTitle);
}

}  // namespace

