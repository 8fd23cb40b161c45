// The music and effect players on the real shell: which track plays, restarts, volumes and
// the music option; overlapping effects, the effect option and volume table; and the
// faults around missing sounds, missing channels and out-of-range steps.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameHarness.h"
#include "sound/SePlayer.h"
#include "sound/SongPlayer.h"

namespace {

// Fixture that starts the whole game through the harness, so every test runs against the shell's
// own music and effect players rather than copies.
class PlayersTest : public ::testing::Test {
protected:
    // start() must run first, since the shell and its players exist only once the harness has
    // started; the three pointers are borrowed from the shell and stay valid while h lives.
    void SetUp() override {
        h.start();
        shell = h.shell.get();
        song = shell->_songPlayer.get();
        se = shell->_sePlayer.get();
    }

    // True when any captured sample is non-zero; tests clear the capture just before the window
    // they judge, so earlier sound does not count.
    bool audible() {
        const auto& samples = h.backend->capturedAudio();
        return std::any_of(samples.begin(), samples.end(), [](int16_t s) { return s != 0; });
    }

    gametest::GameHarness h;
    Main* shell = nullptr;
    SongPlayer* song = nullptr;
    SePlayer* se = nullptr;
};

}  // namespace

TEST_F(PlayersTest, MusicPlayerStartsWithItsTableAndNoTrack) {
    // A second player on the same shell, so the construction state can be checked before any play
    // touches it.
    SongPlayer fresh(shell);
    EXPECT_EQ(fresh.soundIndex, 0);
    EXPECT_EQ(fresh._myStage, shell);
    ASSERT_TRUE(fresh._defSong);
    EXPECT_TRUE(fresh._defSong->empty());
    EXPECT_EQ(fresh._defSoundC, nullptr);
    EXPECT_EQ(fresh._defID, std::nullopt);
    // The order of this list is the index that play selects: "opening" is 0 (title.ogg), "main" is
    // 1, up to "same" at 6.
    EXPECT_EQ(fresh.soundList, (std::vector<std::string>{"title.ogg", "main.ogg", "03_kantyou.ogg", "e_brisol.ogg",
                                                         "c_kuroki.ogg", "01_kanassyu.ogg", "01_same.ogg"}));
    // The default transform is full volume and centred even though _defVol is 0, so a player never
    // given a step plays at volume 1.
    EXPECT_DOUBLE_EQ(fresh._soundEffect.volume, 1);
    EXPECT_DOUBLE_EQ(fresh._soundEffect.pan, 0);
    EXPECT_EQ(fresh._defVol, 0);

    // With only the empty sound of the construction, a replay sounds nothing.
    fresh.replay();
    EXPECT_EQ(fresh._defSoundC, nullptr);
    EXPECT_TRUE(h.traced("|sound|"));
}

TEST_F(PlayersTest, EveryTrackIdSelectsItsFile) {
    struct Case {
        const char* id;
        int index;
    };
    // Each id differs from the one before it, so every call in the loop is a real change of track;
    // "main" comes last to switch away from index 6.
    std::vector<Case> cases = {{"opening", 0}, {"kantyou", 2}, {"brisol", 3}, {"kuroki", 4},
                               {"kanassyu", 5}, {"same", 6},   {"main", 1}};
    for (auto c : cases) {
        song->play(std::string(c.id));
        EXPECT_EQ(song->soundIndex, c.index) << c.id;
        EXPECT_EQ(song->_defID, std::optional<std::string>(c.id));
        // Pointer equality holds because the shell hands out the same sound object for the same
        // file name.
        EXPECT_EQ(song->_defSong, shell->getSound(song->soundList[c.index])) << c.id;
        ASSERT_TRUE(song->_defSoundC) << c.id;
        EXPECT_TRUE(song->_defSoundC->playing()) << c.id;
    }
}

// Asking for the playing id again keeps the channel: a position past 100 after a 200 ms wait shows
// it was not restarted.
TEST_F(PlayersTest, SameTrackTwiceDoesNotRestart) {
    song->play(std::string("kuroki"));
    auto channel = song->_defSoundC;
    h.driver->wait(200);
    song->play(std::string("kuroki"));
    EXPECT_EQ(song->_defSoundC, channel);
    EXPECT_TRUE(channel->playing());
    EXPECT_GT(channel->position(), 100);
}

TEST_F(PlayersTest, ForeignTrackIdRestartsTheCurrentTrackOnce) {
    song->play(std::string("brisol"));
    h.driver->wait(200);
    auto first = song->_defSoundC;
    // "default" matches no file, so the current track (brisol, index 3) restarts on a new channel
    // and "default" becomes the remembered id.
    song->play(std::string("default"));
    EXPECT_FALSE(first->playing());
    auto restarted = song->_defSoundC;
    ASSERT_TRUE(restarted && restarted != first);
    EXPECT_TRUE(restarted->playing());
    // A position under 50 shows the new channel started from the beginning.
    EXPECT_LT(restarted->position(), 50);
    EXPECT_EQ(song->soundIndex, 3);
    EXPECT_EQ(song->_defID, std::optional<std::string>("default"));

    // Now the remembered id is "default", so the same request equals it and changes nothing.
    song->play(std::string("default"));
    EXPECT_EQ(song->_defSoundC, restarted) << "a second request of the same foreign id does nothing";
    song->play(std::nullopt);
    EXPECT_EQ(song->soundIndex, 3) << "no id at all is foreign too";

    song->play(std::string("same"));
    EXPECT_EQ(song->soundIndex, 6);
}

// A track expected soon has its music opened ahead, for the change of track to take; the
// change lets go of what it did not take. Nothing is opened for what would change nothing.
TEST_F(PlayersTest, ExpectedMusicIsOpenedAheadForTheNextChange) {
    // Asks the shell's cached sound for the file whether it was opened ahead.
    auto opened = [&](const char* file) { return shell->getSound(std::string(file))->openedAhead(); };
    song->play(std::string("main"));
    song->expect(std::string("main"));
    EXPECT_FALSE(opened("main.ogg")) << "it plays already";
    song->expect(std::string("kuroki"));
    EXPECT_TRUE(opened("c_kuroki.ogg"));
    song->expect(std::string("default"));
    EXPECT_TRUE(opened("main.ogg")) << "a foreign id restarts the current track";
    song->expect(std::string("ending"));  // no file: nothing to open
    song->expect(std::string("same"));
    EXPECT_TRUE(opened("01_same.ogg"));
    EXPECT_FALSE(opened("c_kuroki.ogg")) << "two ways on are kept, the older one let go";
    EXPECT_TRUE(opened("main.ogg"));

    song->play(std::string("same"));
    EXPECT_FALSE(opened("01_same.ogg")) << "taken by the change";
    EXPECT_FALSE(opened("main.ogg")) << "let go by the change";
    ASSERT_TRUE(song->_defSoundC);
    EXPECT_TRUE(song->_defSoundC->playing());
    EXPECT_EQ(song->soundIndex, 6);

    // With music off, expect opens nothing; the option is set back to 1 so the rest of the test
    // runs with music on.
    shell->setOption("soundShow", 0);
    song->expect(std::string("kuroki"));
    EXPECT_FALSE(opened("c_kuroki.ogg")) << "music is off";
    shell->setOption("soundShow", 1);

    // What the shell expects: the map's music, an event's, the title's.
    shell->expectEveMap(true);
    EXPECT_TRUE(opened("main.ogg"));
    shell->expectEvent("c_kuroki", 0);
    EXPECT_TRUE(opened("c_kuroki.ogg"));
    // Main is made to play first, so when the title is expected its track is already sounding and
    // nothing is opened.
    song->play(std::string("main"));
    shell->expectTitle(true);
    EXPECT_FALSE(opened("main.ogg")) << "the title's music plays already";
}

// Turning music off stops the channel, and requests made while it is off are dropped; turning it
// on replays the track still held in _defSong (kantyou), not the one asked for while off.
TEST_F(PlayersTest, MusicOffIgnoresRequestsAndReplaysTheLastLoadedTrackWhenOn) {
    song->play(std::string("kantyou"));
    auto track = song->_defSong;
    shell->setOption("soundShow", 0);
    EXPECT_FALSE(song->_defSoundC->playing());

    song->play(std::string("same"));
    EXPECT_EQ(song->_defID, std::optional<std::string>("kantyou")) << "the id is not remembered while off";
    EXPECT_EQ(song->_defSong, track);
    auto stopped = song->_defSoundC;
    song->replay();
    EXPECT_EQ(song->_defSoundC, stopped) << "replay does nothing while off";
    EXPECT_FALSE(stopped->playing());

    shell->setOption("soundShow", 1);
    ASSERT_NE(song->_defSoundC, stopped);
    EXPECT_TRUE(song->_defSoundC->playing());
    EXPECT_EQ(song->_defSong, track);
}

// The volume is the step divided by 5, held within 0..1: 3 gives 0.6, 8 gives 1.0 and -1 gives 0;
// _defVol keeps the raw step, even 8 or -1.
TEST_F(PlayersTest, VolumeStepReachesThePlayingTrackAtOnce) {
    song->play(std::string("opening"));
    struct Case {
        int step;
        double volume;
    };
    // Steps outside 1..5 come from save files; the volume stays within 0..1.
    for (auto c : std::vector<Case>{{3, 0.6}, {1, 0.2}, {5, 1.0}, {2, 0.4}, {4, 0.8}, {8, 1.0}, {-1, 0.0}, {0, 0.0}}) {
        // setVol changes both the playing channel and _soundEffect, which later plays start from.
        song->setVol(c.step);
        EXPECT_EQ(song->_defVol, c.step);
        EXPECT_DOUBLE_EQ(song->_defSoundC->soundTransform().volume, c.volume) << c.step;
        EXPECT_DOUBLE_EQ(song->_soundEffect.volume, c.volume) << c.step;
    }
}

// setVol with no channel yet does not fail and only stores the step; the next play uses it, so 4
// gives 0.8.
TEST_F(PlayersTest, VolumeSetBeforeAnyPlaybackAppliesToTheNext) {
    SongPlayer fresh(shell);
    fresh.setVol(4);
    EXPECT_EQ(fresh._defSoundC, nullptr);
    fresh.play(std::string("main"));
    ASSERT_TRUE(fresh._defSoundC);
    EXPECT_DOUBLE_EQ(fresh._defSoundC->soundTransform().volume, 0.8);
    fresh.stop();
}

// replay stops the old channel and starts a new one at the beginning; stop keeps the channel
// pointer, and a second stop does not throw.
TEST_F(PlayersTest, ReplayStartsFromTheBeginningAndStopKeepsTheChannel) {
    song->play(std::string("opening"));
    h.driver->wait(300);
    auto before = song->_defSoundC;
    EXPECT_GT(before->position(), 200);
    song->replay();
    EXPECT_FALSE(before->playing());
    ASSERT_NE(song->_defSoundC, before);
    EXPECT_LT(song->_defSoundC->position(), 50);

    auto now = song->_defSoundC;
    song->stop();
    EXPECT_EQ(song->_defSoundC, now);
    EXPECT_FALSE(now->playing());
    EXPECT_NO_THROW(song->stop());
}

// Seven files, so the index after 6 wraps to 0 (title.ogg); the remembered id stays "same"
// although another track sounds.
TEST_F(PlayersTest, NextSoundWrapsAndKeepsTheId) {
    song->play(std::string("same"));
    song->nextSound();
    EXPECT_EQ(song->soundIndex, 0);
    EXPECT_EQ(song->_defSong, shell->getSound(std::string("title.ogg")));
    EXPECT_EQ(song->_defID, std::optional<std::string>("same"));
    song->nextSound();
    EXPECT_EQ(song->soundIndex, 1);
    EXPECT_TRUE(song->_defSoundC->playing());
}

TEST_F(PlayersTest, EndingHasNoMusicAndStaysSilentWithoutError) {
    song->play(std::string("main"));
    auto mainChannel = song->_defSoundC;
    // Traces are cleared first so the "not file" trace can only come from this call.
    h.traces.clear();
    EXPECT_NO_THROW(song->play(std::string("ending")));
    // "ending" gets index 7, one past the list, so no sound is loaded, and the previous channel is
    // still stopped.
    EXPECT_EQ(song->soundIndex, 7);
    EXPECT_EQ(song->_defSong, nullptr);
    EXPECT_FALSE(mainChannel->playing());
    EXPECT_TRUE(h.traced("not file : "));
    song->replay();
    // Either no channel or a stopped one passes, since replay has no sound to start.
    EXPECT_FALSE(song->_defSoundC && song->_defSoundC->playing()) << "nothing to replay";

    song->play(std::string("main"));
    ASSERT_TRUE(song->_defSoundC);
    EXPECT_TRUE(song->_defSoundC->playing());
}

TEST_F(PlayersTest, MusicIsMixedIntoTheOutput) {
    h.backend->clearCapturedAudio();
    song->play(std::string("kanassyu"));
    h.driver->wait(300);
    EXPECT_TRUE(audible());

    // The 50 ms wait before clearing drops samples mixed before music went off, so only the
    // following 200 ms is judged.
    shell->setOption("soundShow", 0);
    h.driver->wait(50);
    h.backend->clearCapturedAudio();
    h.driver->wait(200);
    EXPECT_FALSE(audible());
}

// The shell builds this player at start; its files are looked up under the "se/" prefix.
TEST_F(PlayersTest, EffectPlayerLoadsItsTwoEffects) {
    EXPECT_EQ(se->_myStage, shell);
    EXPECT_EQ(se->soundList, (std::vector<std::string>{"event.ogg", "pazzle.ogg"}));
    ASSERT_EQ(se->soundFile.size(), 2u);
    EXPECT_EQ(se->soundFile[0], shell->getSound(std::string("se/event.ogg")));
    EXPECT_EQ(se->soundFile[1], shell->getSound(std::string("se/pazzle.ogg")));
    // The effect volume is _vols[step] / 120, so the six entries give steps 0..5, with step 5 at
    // full volume.
    EXPECT_EQ(se->_vols, (std::vector<int>{20, 40, 60, 80, 100, 120}));
    EXPECT_TRUE(h.traced("se get : pazzle.ogg"));
    EXPECT_TRUE(h.traced("|Se|"));
}

// Each play opens a new channel, and _defSoundC keeps only the newest, so stop reaches only that
// one.
TEST_F(PlayersTest, EffectsOverlapAndStopEndsOnlyTheLast) {
    se->play(1);
    auto first = se->_defSoundC;
    se->play(1);
    auto second = se->_defSoundC;
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->playing());
    EXPECT_TRUE(second->playing());
    EXPECT_EQ(se->_defSong, se->soundFile[1]);

    se->stop();
    EXPECT_FALSE(second->playing());
    EXPECT_TRUE(first->playing()) << "an earlier effect sounds on";
}

TEST_F(PlayersTest, EffectsOffPlayNothingButStopStillStops) {
    se->play(0);
    auto last = se->_defSoundC;
    ASSERT_TRUE(last);
    shell->_OptionMenu["seShow"] = 0;  // off without the option's own stop
    // With effects off, play changes neither the selected sound nor the channel, and replay starts
    // nothing, yet stop still acts on the last channel.
    se->play(1);
    EXPECT_EQ(se->_defSong, se->soundFile[0]) << "the selected effect is unchanged";
    EXPECT_EQ(se->_defSoundC, last);
    se->replay();
    EXPECT_EQ(se->_defSoundC, last);
    EXPECT_TRUE(last->playing());
    se->stop();
    EXPECT_FALSE(last->playing());

    // Turning music off leaves nothing that could sound but the effect, and effects are still off,
    // so the output must stay silent.
    shell->setOption("soundShow", 0);
    h.backend->clearCapturedAudio();
    se->play(1);
    h.driver->wait(100);
    EXPECT_FALSE(audible());
}

TEST_F(PlayersTest, EffectIsMixedIntoTheOutput) {
    // Music is turned off and its tail cleared, so any sound in the window can only come from the
    // effect.
    shell->setOption("soundShow", 0);
    h.driver->wait(20);
    h.backend->clearCapturedAudio();
    se->play(0);
    h.driver->wait(100);
    EXPECT_TRUE(audible());
}

TEST_F(PlayersTest, EffectVolumeStepsAreDistinctAndTheLoudestIsFull) {
    struct Case {
        int step;
        double volume;
    };
    // Step 1 gives 40/120 and step 0 gives 20/120; steps outside 0..5 (6, -1, 99) give 0 rather
    // than reading past the table.
    std::vector<Case> cases = {{1, 40 / 120.0}, {2, 60 / 120.0}, {3, 80 / 120.0}, {4, 100 / 120.0}, {5, 1.0},
                               {0, 20 / 120.0}, {6, 0.0},        {-1, 0.0},        {99, 0.0}};
    for (auto c : cases) {
        se->setVol(c.step);
        EXPECT_DOUBLE_EQ(se->_soundEffect.volume, c.volume) << c.step;
        se->play(1);
        ASSERT_TRUE(se->_defSoundC) << c.step;
        EXPECT_DOUBLE_EQ(se->_defSoundC->soundTransform().volume, c.volume) << c.step;
        // Each effect is stopped so channels do not build up across the cases.
        se->stop();
    }
}

// setVol changes only the transform for later plays: the channel started at step 2 stays at 60/120
// = 0.5 after the step becomes 5.
TEST_F(PlayersTest, VolumeChangeLeavesASoundingEffectAlone) {
    se->setVol(2);
    se->play(1);
    auto sounding = se->_defSoundC;
    se->setVol(5);
    EXPECT_DOUBLE_EQ(sounding->soundTransform().volume, 0.5);
    se->play(1);
    EXPECT_DOUBLE_EQ(se->_defSoundC->soundTransform().volume, 1.0);
    EXPECT_DOUBLE_EQ(sounding->soundTransform().volume, 0.5);
}

TEST_F(PlayersTest, UnknownEffectOrNoFreeChannelPlaysNothingQuietly) {
    // Index 2 is past the two files and -1 is before them; both leave no sound and no channel, and
    // replay then starts nothing.
    se->play(2);
    EXPECT_EQ(se->_defSong, nullptr);
    EXPECT_EQ(se->_defSoundC, nullptr);
    se->replay();
    EXPECT_EQ(se->_defSoundC, nullptr);
    se->play(-1);
    EXPECT_EQ(se->_defSong, nullptr);

    // Every voice taken: the mixer gives no channel, and the player carries on.
    std::vector<fw::SoundChannelPtr> hogs;
    while (auto ch = se->soundFile[0]->play(0, 1000)) hogs.push_back(ch);
    // Once the loop has taken every voice the mixer returns no channel, so play leaves _defSoundC
    // null without throwing, and stop with no channel does not throw either.
    EXPECT_NO_THROW(se->play(1));
    EXPECT_EQ(se->_defSoundC, nullptr);
    EXPECT_NO_THROW(se->stop());
    // Freeing one voice is enough for the next play to get a channel again.
    hogs.front()->stop();
    se->play(1);
    ASSERT_TRUE(se->_defSoundC);
    EXPECT_TRUE(se->_defSoundC->playing());
}
