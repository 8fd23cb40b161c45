/*
 * Checks that Runtime::reset puts the process-wide state back: the trace sink, both clocks, the
 * random generator, running timers, library paths, fonts, the mixer, the backend factory, the
 * command line, entry points and the pass counter. The first test changes each of these, resets,
 * observes each one, and then checks that timers and seeding still work. The second checks that
 * the display revision never goes down across a reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../media/SoundTestSupport.h"
#include "Harness.h"
#include "fw/Trace.h"
#include "fw/app/Application.h"
#include "fw/app/CommandLine.h"
#include "fw/app/EntryGuard.h"
#include "fw/assets/Assets.h"
#include "fw/core/Clock.h"
#include "fw/core/Runtime.h"
#include "fw/events/Timer.h"
#include "fw/media/Mixer.h"
#include "fw/text/Font.h"

using namespace fw;

namespace {

// Takes n values from the shared generator, so two calls made after the same seed return equal
// vectors.
std::vector<double> draws(int n) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) out.push_back(fw::random());
    return out;
}

}  // namespace

TEST(Runtime, ResetPutsEveryPieceBackAsAFreshProcessHasIt) {
    std::vector<std::string> traced;
    setTraceSink([&](std::string_view line) { traced.emplace_back(line); });
    // A clock stuck at 1e12 lets now() < 1e12 show afterwards that the fixed clock is gone.
    setClock([] { return 1e12; });
    setLocalClock([] {
        std::tm fixed{};
        // tm_year counts from 1900, so 50 is 1950.
        fixed.tm_year = 50;
        return fixed;
    });
    seedRandom(42);
    const auto seeded = draws(4);
    // Reseeding leaves the generator in its seeded state at the reset, so draws that differ
    // afterwards show the seed was dropped.
    seedRandom(42);
    auto timer = Timer::create(10);
    timer->start();
    Assets::registerLibraryPath("lib", "lib/lib.json");
    Font::registerFont(std::make_shared<Font>("Test Font", "font.otf"));
    ASSERT_TRUE(Mixer::process().play(fwtest::constantSound(1000, 1000, 44100), 0, 0, {}));
    Application::setBackendFactory([] { return std::make_unique<HeadlessBackend>(); });
    CommandLine::set(std::vector<std::string>{"a=1"});
    registerEntryPoint("Project", [](const Config*) { return 0; });
    // Other tests of this binary may have moved the counter already: it moves by one here.
    const auto passBefore = currentPass();
    beginPass();
    endPass();
    ASSERT_EQ(currentPass(), passBefore + 1);

    Runtime::reset();

    trace("after the reset");
    // The line traced after the reset must not reach the sink installed before it.
    EXPECT_TRUE(traced.empty());
    EXPECT_LT(now(), 1e12);
    EXPECT_GT(localTime().tm_year, 50);  // the system's year again, past 1950
    EXPECT_NE(draws(4), seeded);
    EXPECT_FALSE(timer->running());
    EXPECT_EQ(Timer::runningCount(), 0);
    EXPECT_EQ(Assets::libraryPath("lib"), "");
    EXPECT_EQ(Font::byName("Test Font"), nullptr);
    EXPECT_EQ(Mixer::process().playingCount(), 0);
    EXPECT_FALSE(Application::hasBackendFactory());
    EXPECT_TRUE(CommandLine::arguments().empty());
    EXPECT_EQ(findEntryPoint("Project"), nullptr);
    // The counter is back at 1 whatever value it held before.
    EXPECT_EQ(currentPass(), 1u);

    // Nothing is left half-stopped: the pieces work again after the reset.
    timer->start();
    EXPECT_EQ(Timer::runningCount(), 1);
    timer->stop();
    seedRandom(42);
    EXPECT_EQ(draws(4), seeded);
}

TEST(Runtime, ResetKeepsTheDisplayRevisionGrowing) {
    // Renderers compare the revision with the one they drew: going back could hide a change.
    const uint64_t before = displayRevision();
    Runtime::reset();
    // A reset may leave the revision where it was, hence GE; the bump that follows must then pass
    // the old value.
    EXPECT_GE(displayRevision(), before);
    bumpDisplayRevision();
    EXPECT_GT(displayRevision(), before);
}
