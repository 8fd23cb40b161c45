/*
 * Draws a centred loading bar on the stage, a dark track with a light fill sized by update()'s
 * fraction, and redraws it whenever the stage resizes. start() runs once: it removes the resize
 * listener and the bar, then dispatches COMPLETE from the display. The bar's state sits in a
 * shared Bar whose resize listener holds it only weakly, so the listener does nothing once the bar
 * is gone.
 */
#include "fw/app/PreloaderDisplay.h"

#include <algorithm>

#include "fw/display/DisplayObjectContainer.h"
#include "fw/events/Listener.h"

namespace fw {

namespace {

// The bar is 60% of the stage's width, capped at this value: 384 on a 640-wide stage, 480 on a
// 1000-wide one.
constexpr double kMaxBarWidth = 480;
constexpr double kBarHeight = 6;
constexpr uint32_t kTrackColor = 0x404040;
constexpr uint32_t kFillColor = 0xE8E8E8;

}  // namespace

// Kept apart from the display so that the stage's listener can hold it weakly.
struct PreloaderDisplay::Bar {
    std::shared_ptr<Shape> shape = Shape::create();
    std::weak_ptr<Stage> stage;
    double fraction = 0;
    Listener onResize;

    // For an 800×600 stage: width 480, x = 160, y = 297. Once the stage is gone nothing is drawn.
    void draw() {
        auto s = stage.lock();
        if (!s) return;
        double width = std::min(kMaxBarWidth, s->stageWidth() * 0.6);
        double x = (s->stageWidth() - width) / 2;
        double y = (s->stageHeight() - kBarHeight) / 2;
        Graphics& g = shape->graphics();
        g.clear();
        g.beginFill(kTrackColor);
        g.drawRect(x, y, width, kBarHeight);
        g.endFill();
        if (fraction > 0) {
            g.beginFill(kFillColor);
            g.drawRect(x, y, width * fraction, kBarHeight);
            g.endFill();
        }
    }
};

PreloaderDisplay::PreloaderDisplay(const StagePtr& stage) : bar_(std::make_shared<Bar>()) {
    bar_->stage = stage;
    std::weak_ptr<Bar> weak = bar_;
    // The stage follows the window; keep the bar centred on it.
    bar_->onResize = Listener([weak](Event&) {
        // Does nothing once the Bar has been destroyed.
        if (auto b = weak.lock()) b->draw();
    });
    // With a null stage the bar is never added, and draw() returns at once.
    if (stage) {
        stage->addEventListener(Event::RESIZE, bar_->onResize);
        stage->addChild(bar_->shape);
    }
    bar_->draw();
}

PreloaderDisplay::~PreloaderDisplay() {
    // The listener is removed so the stage no longer keeps it.
    if (auto s = bar_->stage.lock()) s->removeEventListener(Event::RESIZE, bar_->onResize);
}

void PreloaderDisplay::update(int loaded, int total) {
    // 30 of 120 gives 0.25, 150 of 100 clamps to 1, and a total of 0 or less counts as complete.
    bar_->fraction = total <= 0 ? 1.0 : std::clamp(static_cast<double>(loaded) / total, 0.0, 1.0);
    bar_->draw();
}

void PreloaderDisplay::start() {
    // Later calls do nothing, so COMPLETE is dispatched at most once.
    if (started_) return;
    started_ = true;
    if (auto s = bar_->stage.lock()) s->removeEventListener(Event::RESIZE, bar_->onResize);
    if (auto parent = bar_->shape->parentShared()) parent->removeChild(bar_->shape);
    Event complete(Event::COMPLETE);
    dispatchEvent(complete);
}

double PreloaderDisplay::progress() const { return bar_->fraction; }

// True while the bar's shape has a parent, which is until start() removes it.
bool PreloaderDisplay::shown() const { return bar_->shape->parent() != nullptr; }

std::shared_ptr<Shape> PreloaderDisplay::bar() const { return bar_->shape; }

}  // namespace fw
