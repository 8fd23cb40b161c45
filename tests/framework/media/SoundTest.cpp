// Sounds from the builder's Ogg Vorbis files played through the public interface: what the
// process's audio source and the headless backend put out.
#include <gtest/gtest.h>

#include <utility>

#include "Harness.h"
#include "SoundTestSupport.h"
#include "fw/media/Sound.h"
#include "fw/media/Mixer.h"
#include "fw/media/VorbisReader.h"

using namespace fw;
using fwtest::mixFrames;
using fwtest::readTestSound;
using fwtest::silent;

namespace {

// The process's mixer is shared by every test of this binary: start and end with it quiet.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override { Mixer::process().stopAll(); }
    void TearDown() override { Mixer::process().stopAll(); }

    static std::vector<int16_t> decodedWhole(const char* file) {
        VorbisReader r(std::make_shared<const std::vector<uint8_t>>(readTestSound(file)), file);
        std::vector<int16_t> out(2 * static_cast<size_t>(r.frames()));
        EXPECT_EQ(r.read(out.data(), static_cast<int>(r.frames())), r.frames());
        return out;
    }
};

}  // namespace

TEST_F(SoundTest, ShortSoundComesOutOfTheDefaultSourceUnchanged) {
    auto tone = Sound::fromBytes(readTestSound("tone.ogg"), "tone.ogg");
    const auto want = decodedWhole("tone.ogg");
    auto channel = tone->play();
    ASSERT_TRUE(channel);
    auto out = mixFrames(Mixer::process(), 44100 + 500);
    EXPECT_TRUE(std::equal(want.begin(), want.end(), out.begin()));
    EXPECT_TRUE(silent(out, want.size()));
    EXPECT_FALSE(channel->playing());
}

// Music loops: the second pass follows the first without a gap or a repeated frame, for a
// streamed file at the output rate and for one that is resampled.
TEST_F(SoundTest, StreamedMusicLoopsSeamlessly) {
    for (const char* file : {"tune.ogg", "hum.ogg"}) {
        SCOPED_TRACE(file);
        auto music = Sound::fromBytes(readTestSound(file), file);
        const auto once = decodedWhole(file);
        const size_t frames = once.size() / 2;
        auto channel = music->play(0, 2, nullptr);
        ASSERT_TRUE(channel);
        auto out = mixFrames(Mixer::process(), static_cast<int>(2 * frames + 1000));
        ASSERT_TRUE(std::equal(once.begin(), once.end(), out.begin()));
        ASSERT_TRUE(std::equal(once.begin(), once.end(), out.begin() + static_cast<std::ptrdiff_t>(once.size())));
        EXPECT_TRUE(silent(out, 2 * once.size()));
        EXPECT_FALSE(channel->playing());
    }
}

TEST_F(SoundTest, StreamedMusicStartsAtItsStartPosition) {
    auto music = Sound::fromBytes(readTestSound("tune.ogg"), "tune.ogg");
    const auto once = decodedWhole("tune.ogg");
    auto channel = music->play(12000, 0, nullptr);  // 3 s before the end
    EXPECT_DOUBLE_EQ(channel->position(), 12000);
    auto out = mixFrames(Mixer::process(), 3 * 44100 + 100);
    EXPECT_TRUE(std::equal(once.begin() + 2 * 12 * 44100, once.end(), out.begin()));
    EXPECT_TRUE(silent(out, 2 * 3 * 44100));
}

// Music opened ahead on a worker is taken by the next playback from the start and sounds the
// same as music opened where it is played; a playback from elsewhere leaves it waiting, and a
// sound decoded whole has none.
TEST_F(SoundTest, MusicOpenedAheadIsTakenFromTheStartAndSoundsTheSame) {
    for (const char* file : {"tune.ogg", "hum.ogg"}) {
        SCOPED_TRACE(file);
        auto music = Sound::fromBytes(readTestSound(file), file);
        const auto once = decodedWhole(file);
        music->openAhead();
        EXPECT_TRUE(music->openedAhead());
        auto elsewhere = music->play(12000, 0, nullptr);
        EXPECT_TRUE(music->openedAhead()) << "a playback from elsewhere opens its own";
        elsewhere->stop();
        auto channel = music->play(0, 2, nullptr);
        ASSERT_TRUE(channel);
        EXPECT_FALSE(music->openedAhead()) << "taken";
        auto out = mixFrames(Mixer::process(), static_cast<int>(once.size() + 1000));
        ASSERT_TRUE(std::equal(once.begin(), once.end(), out.begin()));
        ASSERT_TRUE(std::equal(once.begin(), once.begin() + 2000, out.begin() + static_cast<std::ptrdiff_t>(once.size())))
            << "the next repetition follows";
        channel->stop();

        music->openAhead();
        music->dropAhead();
        EXPECT_FALSE(music->openedAhead());
    }
    auto click = Sound::fromBytes(readTestSound("click.ogg"), "click.ogg");
    click->openAhead();
    EXPECT_FALSE(click->openedAhead());
}

TEST_F(SoundTest, ThirtyThreeClicksGiveThirtyTwoChannels) {
    auto click = Sound::fromBytes(readTestSound("click.ogg"), "click.ogg");
    std::vector<SoundChannelPtr> channels;
    for (int i = 0; i < 33; ++i) channels.push_back(click->play());
    EXPECT_EQ(std::count(channels.begin(), channels.end(), nullptr), 1);
    EXPECT_EQ(channels.back(), nullptr);
    // All 32 start together: each sample is 32 times the click's (short of saturation).
    const auto want = decodedWhole("click.ogg");
    auto out = mixFrames(Mixer::process(), 100);
    for (int i = 0; i < 200; ++i) {
        if (std::abs(want[i] * 32) < 32767) {
            ASSERT_EQ(out[i], want[i] * 32) << i;
        }
    }
}

// The backend pulls the sound as its clock moves, and the loop delivers the end of a playback.
TEST_F(SoundTest, HeadlessLoopCapturesTheSoundAndDeliversItsEnd) {
    fwtest::Harness h;
    auto click = Sound::fromBytes(readTestSound("click.ogg"), "click.ogg");
    const auto want = decodedWhole("click.ogg");
    h.backend->clearCapturedAudio();
    const size_t before = h.backend->capturedAudio().size();
    int completions = 0;
    auto channel = click->play(0, 0, nullptr);
    channel->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { ++completions; });
    h.driver->wait(200);
    const auto& captured = h.backend->capturedAudio();
    ASSERT_GE(captured.size(), before + want.size());
    EXPECT_TRUE(std::equal(want.begin(), want.end(), captured.begin() + static_cast<std::ptrdiff_t>(before)));
    EXPECT_EQ(completions, 1);
}

// A run that does not listen keeps none of the sound, yet the sound is still played through
// to its end; turned on again, capturing starts from that moment.
TEST_F(SoundTest, HeadlessLoopWithoutCaptureStillPlaysTheSound) {
    fwtest::Harness h;
    auto click = Sound::fromBytes(readTestSound("click.ogg"), "click.ogg");
    h.backend->setCapturesAudio(false);
    int completions = 0;
    auto channel = click->play(0, 0, nullptr);
    channel->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { ++completions; });
    h.driver->wait(200);
    EXPECT_TRUE(h.backend->capturedAudio().empty());
    EXPECT_EQ(completions, 1);

    h.backend->setCapturesAudio(true);
    const auto want = decodedWhole("click.ogg");
    click->play(0, 0, nullptr);
    h.driver->wait(200);
    const auto& captured = h.backend->capturedAudio();
    ASSERT_GE(captured.size(), want.size());
    EXPECT_TRUE(std::equal(want.begin(), want.end(), captured.begin()));
}

namespace {
// A headless backend whose sound output, like a closed device, pulls nothing while it rests.
class RestingBackend : public HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    void setAudioSource(AudioSource* source) override {
        source_ = source;
        HeadlessBackend::setAudioSource(resting ? nullptr : source);
    }
    void setSoundResting(bool r) override {
        EXPECT_NE(r, resting) << "told twice";
        resting = r;
        HeadlessBackend::setAudioSource(r ? nullptr : source_);
    }
    bool resting = false;

private:
    AudioSource* source_ = nullptr;
};
}  // namespace

// A left window lets the sound output rest once nothing has played for a while, and takes it
// again in the pass that starts a sound or brings the player back: the sound is heard whole.
TEST_F(SoundTest, ALeftWindowRestsItsSoundOutputOnlyWhileNothingPlays) {
    auto owned = std::make_unique<RestingBackend>(64, 64);
    RestingBackend& backend = *owned;
    Loop loop(std::move(owned));
    HeadlessDriver driver(loop, backend);
    loop.stage()->setFrameRate(60);
    auto click = Sound::fromBytes(readTestSound("click.ogg"), "click.ogg");
    const auto want = decodedWhole("click.ogg");
    const double clickMs = 1000.0 * double(want.size() / 2) / Mixer::kRate;
    bool playNext = false;
    int completions = 0;
    loop.stage()->addEventListener(Event::ENTER_FRAME, Listener([&](Event&) {
        if (!std::exchange(playNext, false)) return;
        auto channel = click->play(0, 0, nullptr);
        channel->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { ++completions; });
    }));

    driver.wait(3000);
    EXPECT_FALSE(backend.resting) << "in front";
    driver.deactivate();
    driver.wait(Loop::kLeftSilenceBeforeRestMs - 50);
    EXPECT_FALSE(backend.resting) << "left, but only just";
    driver.wait(100);
    EXPECT_TRUE(backend.resting);

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        backend.clearCapturedAudio();
        playNext = true;
        driver.frames(1);
        EXPECT_FALSE(backend.resting) << "a sound started";
        driver.wait(clickMs + 100);
        EXPECT_EQ(completions, round);
        const auto& captured = backend.capturedAudio();
        ASSERT_GE(captured.size(), want.size());
        EXPECT_TRUE(std::equal(want.begin(), want.end(), captured.begin())) << "the sound cut";
        EXPECT_FALSE(backend.resting) << "ended just now";
        driver.wait(Loop::kLeftSilenceBeforeRestMs);
        EXPECT_TRUE(backend.resting);
    }

    // Coming back takes the output again at once.
    driver.activate();
    driver.frames(1);
    EXPECT_FALSE(backend.resting);

    // Music left playing keeps it while the window is left.
    std::vector<int16_t> pcm(2 * 4410, 1000);
    auto music = fwtest::pcmSound(std::move(pcm));
    auto channel = Mixer::process().play(music, 0, 1000, {});
    driver.deactivate();
    driver.wait(3 * Loop::kLeftSilenceBeforeRestMs);
    EXPECT_FALSE(backend.resting) << "music plays";
    channel->stop();
    driver.wait(Loop::kLeftSilenceBeforeRestMs + 50);
    EXPECT_TRUE(backend.resting);
}
