#pragma once

// The real game on the headless backend, made once per fuzzing process (from the game
// folder, as the tests run): a target that loads a save text into the real scene objects
// needs the shell and its scenes, and making them for every input would cost more than the
// load itself. The trace lines are dropped after every input. The game's picture files never
// change while it runs, and the picture reader has its own target: each is decoded once here
// and handed out as a clone sharing its pixels for every later request, which would otherwise
// take most of an input's time.

#include <memory>

#include "fw/assets/DecodeAhead.h"
#include "fw/events/Event.h"
#include "fw/events/Timer.h"

#include "GameHarness.h"
#include "shell/Main.h"

namespace fuzz {

struct GameOnce {
    gametest::GameHarness h;
    Main* m = nullptr;

    GameOnce() {
        m = h.start().get();
        fw::DecodeAhead::keepDecoded(true);
        // No target listens to the sound: it is still mixed, but not kept and trimmed every pass.
        h.backend->setCapturesAudio(false);
    }

    // Runs loop passes while `busy` holds, at most `limit` of them.
    template <typename Busy>
    void runWhile(Busy busy, int limit) {
        for (int i = 0; i < limit && busy(); ++i) h.driver->frames(1);
    }

    // Ticks the timer held in `timer` while it runs, at most `limit` times, as the loop's passes
    // would tick it but without the rest of a pass (its drawing costs far more than a tick of
    // the scenes' work timers); whether it still runs.
    static bool tick(const fw::TimerPtr& timer, long limit) {
        for (long i = 0; i < limit && timer && timer->running(); ++i) {
            fw::TimerEvent event(fw::TimerEvent::TIMER);
            timer->dispatchEvent(event);
        }
        return timer && timer->running();
    }
};

// The one game of this process.
GameOnce& game();

}  // namespace fuzz
