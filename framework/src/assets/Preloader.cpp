// Loads libraries in passes of the loop, so that a progress display can be drawn between
// them when loading is slow; the passes come from a timer of delay 0, which ticks once per
// pass. Fast loading does not wait a frame per library: a pass loads on until its budget is
// spent.
#include "fw/assets/Assets.h"
#include "fw/assets/Preloader.h"

#include "fw/Error.h"
#include "fw/core/Clock.h"
#include "fw/events/Timer.h"

namespace fw {

namespace {
// Loading time one pass may take, on the loop's clock: most of a frame at 60 per second.
constexpr double kPassBudgetMs = 12;
}  // namespace

Preloader::Preloader() = default;

Preloader::~Preloader() {
    if (timer_) timer_->stop();
}

void Preloader::addLibrary(AssetLibraryPtr library) {
    if (!library) throw Error("Preloader: a null library was added");
    libraries_.push_back(std::move(library));
}

void Preloader::addLibraryName(const std::string& name) { names_.push_back(name); }

void Preloader::load() {
    if (timer_) return;
    timer_ = Timer::create(0);
    // The timer belongs to this preloader and is stopped by its destructor, so `this` outlives every tick.
    timer_->addEventListener(TimerEvent::TIMER, Listener([this](Event&) { step(); }));
    timer_->start();
}

void Preloader::step() {
    if (complete_ || failed_) return;
    const double started = now();
    while (next_ < static_cast<size_t>(total())) {
        try {
            if (next_ < libraries_.size()) {
                // Library objects were loaded by whoever made them; they only join the registry.
                const auto& library = libraries_[next_];
                if (!Assets::getLibrary(library->name())) Assets::registerLibrary(library->name(), library);
            } else {
                Assets::loadLibrary(names_[next_ - libraries_.size()]);
            }
        } catch (...) {
            // Nothing more is dispatched: the error leaves through the timer's handler to the loop.
            timer_->stop();
            failed_ = true;
            throw;
        }
        ++next_;
        ++loaded_;
        ProgressEvent progress(ProgressEvent::PROGRESS, loaded_, total());
        dispatchEvent(progress);
        if (next_ < static_cast<size_t>(total()) && now() - started >= kPassBudgetMs) return;
    }
    if (!complete_) {
        timer_->stop();
        complete_ = true;
        Event done(Event::COMPLETE);
        dispatchEvent(done);
    }
}

}  // namespace fw
