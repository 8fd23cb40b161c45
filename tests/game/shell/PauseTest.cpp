// Pausing on window deactivation, resuming on activation, and fitting the design stage
// into the window.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "sound/SongPlayer.h"

namespace {

bool musicPlaying(const Main& m) { return m._songPlayer->_defSoundC && m._songPlayer->_defSoundC->playing(); }

std::vector<fw::MovieClipPtr> decorations(const Main& m) {
    std::vector<fw::MovieClipPtr> out;
    for (int i = 0; i < m._backKazari_Max; ++i)
        out.push_back(fw::as<fw::MovieClip>(m._backKazari->getChildByName("kazari" + m._backKazari_nowImage + std::to_string(i))));
    return out;
}

int decorationsPlaying(const Main& m) {
    int n = 0;
    for (auto& clip : decorations(m)) n += clip && clip->isPlaying();
    return n;
}

TEST(Pause, StageFitsTheWindow) {
    struct Case {
        int w, h;
        double scale, x, y;
    };
    const std::vector<Case> cases = {
        {1200, 831, 0.75, 0, 0},
        {600, 900, 0.375, 0, 242.25},
        {1000, 831, 0.75, -100, 0},
        {2000, 831, 0.75, 400, 0},
        // Not wider than tall, so fitted by height: the stage overhangs both sides.
        {900, 900, 900.0 / 1108, (900 - 1600 * (900.0 / 1108)) / 2, 0},
    };
    gametest::GameHarness h;
    Main& m = *h.start();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        h.driver->resize(c.w, c.h);
        EXPECT_NEAR(m._myStage->scaleX(), c.scale, 1e-12);
        EXPECT_NEAR(m._myStage->scaleY(), c.scale, 1e-12);
        EXPECT_NEAR(m._myStage->x(), c.x, 1e-9);
        EXPECT_NEAR(m._myStage->y(), c.y, 1e-9);
        // The design stage answers its own size whatever the window.
        EXPECT_EQ(m.getStageWidth(), 1600);
        EXPECT_EQ(m.getStageHeight(), 1108);
    }
}

TEST(Pause, DeactivationOnTheTitleRestartsTheFullWait) {
    gametest::GameHarness h;
    Main& m = *h.start();
    h.driver->wait(1000);
    ASSERT_EQ(decorationsPlaying(m), m._backKazari_Max);
    h.driver->wait(7000);

    h.driver->deactivate();
    EXPECT_FALSE(m._T2OpeningTimer->running());
    EXPECT_FALSE(musicPlaying(m));
    EXPECT_EQ(decorationsPlaying(m), 0);
    h.driver->wait(5000);
    EXPECT_TRUE(m._setTitle->visible());
    EXPECT_FALSE(m._setOpening->visible());

    h.driver->activate();
    EXPECT_TRUE(m._T2OpeningTimer->running());
    EXPECT_TRUE(musicPlaying(m));
    EXPECT_EQ(decorationsPlaying(m), m._backKazari_Max);
    h.driver->wait(9900);
    EXPECT_FALSE(m._setOpening->visible());
    h.driver->wait(200);
    EXPECT_TRUE(m._setOpening->visible());
}

TEST(Pause, DeactivationDuringTheOpeningHoldsIt) {
    gametest::GameHarness h;
    Main& m = *h.start();
    h.driver->wait(10100);
    ASSERT_TRUE(m._setOpening->visible());
    h.driver->frames(2);

    h.driver->deactivate();
    const int held = m._setOpening->currentFrame();
    EXPECT_FALSE(m._setOpening->isPlaying());
    h.driver->wait(1000);
    EXPECT_EQ(m._setOpening->currentFrame(), held);

    h.driver->activate();
    // Plays on from where it stood; the title's timer waits for the opening to end.
    EXPECT_TRUE(m._setOpening->isPlaying());
    EXPECT_FALSE(m._T2OpeningTimer->running());
    h.driver->frames(1);
    EXPECT_EQ(m._setOpening->currentFrame(), held + 1);
    EXPECT_TRUE(m._setOpening->visible());
}

TEST(Pause, BoxesPauseOnlyWhileShown) {
    struct Case {
        const char* what;
        bool loading;  // else the error box
        bool shown;
    };
    const std::vector<Case> cases = {{"loading box shown", true, true},
                                     {"loading box hidden", true, false},
                                     {"error box shown", false, true},
                                     {"error box hidden", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gametest::GameHarness h;
        Main& m = *h.start();
        fw::MovieClipPtr box = c.loading ? m._setLoading : m._setError;
        if (c.shown) {
            if (c.loading)
                m.loadingStart();
            else
                m.error("something went wrong");
            ASSERT_TRUE(box->visible());
            ASSERT_TRUE(box->isPlaying());
        } else {
            // Hidden and playing: pausing must leave it as it is.
            box->play();
            ASSERT_FALSE(box->visible());
        }
        h.driver->deactivate();
        EXPECT_EQ(box->isPlaying(), !c.shown);
        h.driver->activate();
        EXPECT_TRUE(box->isPlaying());

        // And the other way round: a hidden stopped box is not played by the resume.
        if (!c.shown) {
            box->stop();
            h.driver->deactivate();
            h.driver->activate();
            EXPECT_FALSE(box->isPlaying());
        }
    }
}

TEST(Pause, DecorationsWithoutClipsAreSkipped) {
    gametest::GameHarness h;
    Main& m = *h.start();
    // A decoration whose clips are gone, and none at all.
    m._backKazari->removeChildren();
    EXPECT_NO_THROW(m.AnimationStop_Kazari());
    EXPECT_NO_THROW(m.AnimationReStart_Kazari());
    m._backKazari_nowImage = "";
    EXPECT_NO_THROW(m.AnimationStop());
    EXPECT_NO_THROW(m.AnimationReStart());

    // The single-object helpers act on what exists and is visible.
    auto clip = fw::MovieClip::create();
    m.AnimeStop4MC(clip);
    EXPECT_FALSE(clip->isPlaying());
    m.AnimeReStart4MC(clip);
    EXPECT_TRUE(clip->isPlaying());
    clip->setVisible(false);
    m.AnimeStop4MC(clip);
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_NO_THROW(m.AnimeStop4MC(nullptr));
    auto timer = fw::Timer::create(100, 0);
    m.TimerReStart(timer);
    EXPECT_TRUE(timer->running());
    m.TimerStop(timer);
    EXPECT_FALSE(timer->running());
    EXPECT_NO_THROW(m.TimerStop(nullptr));
}

}  // namespace
