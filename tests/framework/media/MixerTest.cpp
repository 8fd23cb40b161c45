// The mixer on sounds of known samples: the voice cap, overlapping playbacks, loops and their
// seams, stopping, volume and pan, positions and "soundComplete".
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

#include "SoundTestSupport.h"
#include "fw/media/Mixer.h"

using namespace fw;
using fwtest::constantSound;
using fwtest::mixFrames;
using fwtest::rampSound;
using fwtest::silent;

namespace {

// Fixture giving each test a fresh Mixer; play passes through with defaults of 0 ms start, no
// loops and a default transform, and mix runs the mixer for a number of frames, giving interleaved
// left and right samples.
class MixerTest : public ::testing::Test {
protected:
    SoundChannelPtr play(const std::shared_ptr<DecodedSound>& s, double startMs = 0, int loops = 0,
                         SoundTransform t = {}) {
        return mixer.play(s, startMs, loops, t);
    }
    std::vector<int16_t> mix(int frames) { return mixFrames(mixer, frames); }

    Mixer mixer;
};

}  // namespace

TEST_F(MixerTest, GivesNoVoiceBeyond32AndFreesStoppedAndEndedOnes) {
    auto sound = constantSound(100, 100, 1000);
    std::vector<SoundChannelPtr> channels;
    // kMaxVoices is 32, as the count below checks; the 33rd play gets null instead of a voice.
    for (int i = 0; i < Mixer::kMaxVoices; ++i) {
        channels.push_back(play(sound));
        ASSERT_TRUE(channels.back()) << i;
    }
    EXPECT_EQ(mixer.playingCount(), 32);
    EXPECT_EQ(play(sound), nullptr);

    // Stopping one frees exactly one voice: the next play succeeds and the one after is refused
    // again.
    channels[7]->stop();
    EXPECT_TRUE(play(sound));
    EXPECT_EQ(play(sound), nullptr);

    // Playbacks that ended free their voices even before their events are delivered.
    mix(1000);
    // Each sound is 1000 frames long, so mixing 1000 frames ends all of them without deliverEvents
    // being called.
    EXPECT_EQ(mixer.playingCount(), 0);
    for (int i = 0; i < Mixer::kMaxVoices; ++i) EXPECT_TRUE(play(sound)) << i;
}

// Round after round of playbacks that end, are stopped before or after their end, or are all
// stopped at once: the count of playing voices follows, and every voice is free again after.
TEST_F(MixerTest, PlayingCountFollowsEndsAndStopsRoundAfterRound) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::vector<SoundChannelPtr> channels;
        int completions = 0;
        for (int i = 0; i < Mixer::kMaxVoices; ++i) {
            // Lengths cycle 100, 200, 300, 400 frames by i % 4, so channels 3, 7, 11 and so on
            // hold the eight 400-frame sounds.
            channels.push_back(play(constantSound(1, 1, 100 * (1 + i % 4))));
            ASSERT_TRUE(channels.back()) << i;
            channels.back()->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { ++completions; });
        }
        for (int i = 0; i < Mixer::kMaxVoices; i += 4) channels[size_t(i) + 3]->stop();
        // Stopping the eight 400-frame channels leaves 24 playing.
        EXPECT_EQ(mixer.playingCount(), 24);
        mix(250);  // the 100- and 200-frame sounds end
        // After 250 frames the 16 channels of 100 and 200 frames have ended, leaving the eight of
        // 300 frames.
        EXPECT_EQ(mixer.playingCount(), 8);
        for (int i = 0; i < Mixer::kMaxVoices; i += 4) channels[size_t(i)]->stop();  // ended already
        mixer.deliverEvents();
        // The 16 natural ends all complete, including the ones stopped after they ended; the eight
        // stopped early never do.
        EXPECT_EQ(completions, 16);
        EXPECT_EQ(mixer.playingCount(), 8);
        if (round == 2) {
            mixer.stopAll();
        } else {
            // 100 more frames end the 300-frame sounds, bringing completions to 24; in the last
            // round stopAll frees them instead.
            mix(100);
            mixer.deliverEvents();
            EXPECT_EQ(completions, 24);
        }
        EXPECT_EQ(mixer.playingCount(), 0);
    }
    // After three rounds every voice can be had again, so no path kept a voice.
    std::vector<SoundChannelPtr> again;
    for (int i = 0; i < Mixer::kMaxVoices; ++i) {
        again.push_back(play(constantSound(1, 1, 100)));
        EXPECT_TRUE(again.back()) << i;
    }
}

// A null sound and a default-made DecodedSound are both refused without taking a voice.
TEST_F(MixerTest, EmptySoundGivesNoChannel) {
    EXPECT_EQ(play(nullptr), nullptr);
    EXPECT_EQ(play(std::make_shared<DecodedSound>()), nullptr);
    EXPECT_EQ(mixer.playingCount(), 0);
}

TEST_F(MixerTest, PlaybacksOfOneSoundOverlapAndSaturate) {
    // Two playbacks of one sound get separate channels and their samples add: 1000 + 1000 left and
    // -2000 + -2000 right for 500 frames, then silence.
    auto quiet = constantSound(1000, -2000, 500);
    auto a = play(quiet), b = play(quiet);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    auto out = mix(600);
    EXPECT_EQ(out[0], 2000);
    EXPECT_EQ(out[1], -4000);
    EXPECT_EQ(out[2 * 499], 2000);
    EXPECT_TRUE(silent(out, 2 * 500));

    // 30000 + 30000 and -30000 + -30000 do not fit 16 bits, so the sums are clamped to 32767 and
    // -32768.
    auto loud = constantSound(30000, -30000, 100);
    play(loud);
    play(loud);
    out = mix(100);
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[1], -32768);
}

// Expected output for a sound at 10000 on both sides, and the volume and pan the channel reports
// after clamping.
struct GainCase {
    double volume, pan;
    int left, right;  // of a sound at 10000 on both sides
    double appliedVolume, appliedPan;
};

class MixerGain : public MixerTest, public ::testing::WithParamInterface<GainCase> {};

TEST_P(MixerGain, ScalesEachSide) {
    const GainCase& c = GetParam();
    auto channel = play(constantSound(10000, 10000, 100), 0, 0, SoundTransform(c.volume, c.pan));
    ASSERT_TRUE(channel);
    auto out = mix(1);
    EXPECT_NEAR(out[0], c.left, 1);
    EXPECT_NEAR(out[1], c.right, 1);
    EXPECT_DOUBLE_EQ(channel->soundTransform().volume, c.appliedVolume);
    EXPECT_DOUBLE_EQ(channel->soundTransform().pan, c.appliedPan);
}

INSTANTIATE_TEST_SUITE_P(VolumeAndPan, MixerGain,
                         ::testing::Values(GainCase{1, 0, 10000, 10000, 1, 0},
                                           GainCase{0.5, 0, 5000, 5000, 0.5, 0},
                                           GainCase{0, 0, 0, 0, 0, 0},
                                           GainCase{1, -1, 10000, 0, 1, -1},
                                           GainCase{1, 1, 0, 10000, 1, 1},
                                           GainCase{1, 0.5, 5000, 10000, 1, 0.5},
                                           GainCase{0.5, -0.5, 5000, 2500, 0.5, -0.5},
                                           GainCase{2, 0, 10000, 10000, 1, 0},       // clamped up
                                           GainCase{-1, 0, 0, 0, 0, 0},              // clamped down
                                           GainCase{1, 3, 0, 10000, 1, 1},
                                           GainCase{1, -7, 10000, 0, 1, -1},
                                           GainCase{NAN, NAN, 0, 0, 0, 0}));

TEST_F(MixerTest, NewTransformTakesEffectAtOnce) {
    auto channel = play(constantSound(8000, 8000, 1000));
    auto before = mix(100);
    channel->setSoundTransform(SoundTransform(0.25, 1));
    auto after = mix(100);
    // before[198] is the left sample of frame 99, the last before the change; in the first frame
    // after it, pan 1 silences the left and volume 0.25 gives 8000 * 0.25 = 2000 on the right.
    EXPECT_EQ(before[198], 8000);
    EXPECT_EQ(after[0], 0);
    EXPECT_EQ(after[1], 2000);
    EXPECT_DOUBLE_EQ(channel->soundTransform().volume, 0.25);
}

struct LoopCase {
    int loops;
    int plays;
};

class MixerLoops : public MixerTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(MixerLoops, RepeatWithoutAGap) {
    const int length = 1500;  // not a multiple of the mixing block: seams fall inside blocks
    auto sound = rampSound(length);
    ASSERT_TRUE(play(sound, 0, GetParam().loops));
    const int plays = GetParam().plays;
    // One play more than expected is mixed, so that the silence after the last repetition is
    // checked.
    auto out = mix(length * (plays + 1));
    for (int p = 0; p < plays; ++p)
        for (int i = 0; i < length; ++i) {
            const size_t at = 2 * (static_cast<size_t>(p) * length + i);
            // Frame i of the ramp is i + 1 on the left and its negative on the right, so a gap or
            // repeated frame at a seam shifts the values.
            ASSERT_EQ(out[at], i + 1) << "play " << p << " frame " << i;
            ASSERT_EQ(out[at + 1], -(i + 1)) << "play " << p << " frame " << i;
        }
    EXPECT_TRUE(silent(out, 2 * static_cast<size_t>(plays) * length));
}

// loops counts the plays, and a count of 0 or below plays once.
INSTANTIATE_TEST_SUITE_P(Counts, MixerLoops,
                         ::testing::Values(LoopCase{0, 1}, LoopCase{1, 1}, LoopCase{2, 2}, LoopCase{5, 5},
                                           LoopCase{-3, 1}));

TEST_F(MixerTest, EachRepetitionStartsAtTheStartPosition) {
    auto sound = rampSound(4410);  // 100 ms
    // 4410 frames are 100 ms at 44100 frames a second, so 50 ms is frame 2205, value 2206; each
    // repetition runs the 2205 frames from there, so the second starts at output frame 2205 and
    // both have ended by frame 4410.
    auto channel = play(sound, 50, 2);
    EXPECT_DOUBLE_EQ(channel->position(), 50);
    auto out = mix(5000);
    EXPECT_EQ(out[0], 2206);  // frame 2205 is at 50 ms
    EXPECT_EQ(out[2 * 2204], 4410);  // the last frame
    EXPECT_EQ(out[2 * 2205], 2206);  // the second repetition, from 50 ms again
    EXPECT_TRUE(silent(out, 2 * 4410));
    EXPECT_FALSE(channel->playing());
}

TEST_F(MixerTest, StartAtOrPastTheEndPlaysNothingOnce) {
    // 5000 ms is far past a 441-frame sound: the playback still gets a channel, but even with 1000
    // loops it plays nothing and frees its voice at once.
    auto channel = play(rampSound(441), 5000, 1000);
    ASSERT_TRUE(channel);
    EXPECT_TRUE(silent(mix(2000)));
    EXPECT_FALSE(channel->playing());
    EXPECT_EQ(mixer.playingCount(), 0);
}

TEST_F(MixerTest, PositionFollowsThePlaybackAndStaysWhereItStopped) {
    auto sound = rampSound(44100);
    auto channel = play(sound);
    EXPECT_DOUBLE_EQ(channel->position(), 0);
    mix(4410);
    // Position is in ms at 44100 frames a second: 4410 mixed frames give 100 ms, and after stop
    // the position is kept.
    EXPECT_DOUBLE_EQ(channel->position(), 100);
    channel->stop();
    mix(4410);
    EXPECT_DOUBLE_EQ(channel->position(), 100);

    auto ended = play(sound);
    // 50000 frames run past the 44100-frame sound; position stays at its 1000 ms length, before
    // and after delivery.
    mix(50000);
    EXPECT_DOUBLE_EQ(ended->position(), 1000);
    mixer.deliverEvents();
    EXPECT_DOUBLE_EQ(ended->position(), 1000);
}

TEST_F(MixerTest, StopSilencesOnceAndAgainIsHarmless) {
    auto sound = constantSound(500, 500, 10000);
    auto stopped = play(sound), other = play(sound);
    mix(10);
    stopped->stop();
    EXPECT_FALSE(stopped->playing());
    EXPECT_TRUE(other->playing());
    auto out = mix(10);
    // The stopped channel no longer adds, so out[0] is only the other's 500.
    EXPECT_EQ(out[0], 500);
    stopped->stop();  // must not touch the voice that was reused meanwhile
    auto reuser = play(sound);
    stopped->stop();
    EXPECT_TRUE(reuser->playing());
    // The repeated stops on the old channel left the reused voice playing: other + reuser gives
    // 1000.
    EXPECT_EQ(mix(10)[0], 1000);

    // A channel nobody else holds survives its own stop.
    std::weak_ptr<SoundChannel> weak;
    {
        auto lone = play(sound);
        weak = lone;
    }
    ASSERT_FALSE(weak.expired());  // the mixer keeps a playing channel
    weak.lock()->stop();
    EXPECT_TRUE(weak.expired());
}

TEST_F(MixerTest, SoundCompleteComesFromDeliveryOnlyAndOnlyForNaturalEnds) {
    auto sound = constantSound(1, 1, 300);
    int completions = 0;
    SoundChannel* completedChannel = nullptr;
    auto listen = [&](const SoundChannelPtr& c) {
        c->addEventListener(Event::SOUND_COMPLETE, [&](Event& e) {
            ++completions;
            completedChannel = static_cast<SoundChannel*>(e.currentTargetPtr());
        });
    };
    auto ends = play(sound), stopped = play(sound);
    listen(ends);
    listen(stopped);
    // The test lets go of the channel that ends: the mixer keeps it until its event is out.
    SoundChannel* endsRaw = ends.get();
    ends.reset();

    mix(100);
    stopped->stop();
    mix(1000);
    EXPECT_EQ(completions, 0);  // mixing never calls listeners
    mixer.deliverEvents();
    // One completion, from the channel the test let go of, whose pointer is still the object that
    // was played.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedChannel, endsRaw);
    // Delivery does not repeat: a second call finds nothing left.
    mixer.deliverEvents();
    EXPECT_EQ(completions, 1);
}

TEST_F(MixerTest, ListenerMayStartTheNextPlayback) {
    auto sound = constantSound(7, 7, 100);
    int starts = 0;
    // Each completion listener starts the next playback from inside deliverEvents, up to three
    // starts; a 100-frame sound always ends within one 200-frame mix.
    std::function<void()> start = [&] {
        ++starts;
        auto c = play(sound);
        c->addEventListener(Event::SOUND_COMPLETE, [&](Event&) {
            if (starts < 3) start();
        });
    };
    start();
    for (int i = 0; i < 5; ++i) {
        mix(200);
        mixer.deliverEvents();
    }
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(mixer.playingCount(), 0);
}

TEST_F(MixerTest, AudioThreadMixesWhileTheMainThreadPlaysAndListens) {
    auto sound = constantSound(3, 3, 2000);
    std::atomic<bool> done{false};
    // The audio thread mixes 256-frame blocks in a loop while this thread plays, stops, changes
    // transforms and delivers events.
    std::thread audio([&] {
        std::vector<int16_t> block(2 * 256);
        while (!done) mixer.mix(block.data(), 256);
    });
    const auto mainThread = std::this_thread::get_id();
    int completions = 0, offThread = 0;
    for (int i = 0; i < 300; ++i) {
        // play may return null while all voices are busy, so only channels that were given out get
        // a listener.
        if (auto c = play(sound, 0, 0, SoundTransform(0.5, i % 3 - 1.0))) {
            c->addEventListener(Event::SOUND_COMPLETE, [&](Event&) {
                ++completions;
                if (std::this_thread::get_id() != mainThread) ++offThread;
            });
            // i % 4 picks a stop, a transform change or nothing, so each of these calls meets
            // mixing on the other thread.
            if (i % 4 == 0) c->stop();
            else if (i % 4 == 1) c->setSoundTransform(SoundTransform(1, 0));
        }
        EXPECT_LE(mixer.playingCount(), Mixer::kMaxVoices);
        mixer.deliverEvents();
    }
    // Let the rest end, then stop the audio thread.
    while (mixer.playingCount() > 0) std::this_thread::yield();
    done = true;
    audio.join();
    mixer.deliverEvents();
    EXPECT_GT(completions, 0);
    // Every completion ran on this thread, the one calling deliverEvents, never on the mixing
    // thread.
    EXPECT_EQ(offThread, 0);
}
