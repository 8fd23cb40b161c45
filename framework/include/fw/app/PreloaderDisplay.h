#pragma once

#include <memory>

#include "fw/display/Shape.h"
#include "fw/display/Stage.h"
#include "fw/events/EventDispatcher.h"

namespace fw {

// The framework's default preloader display: a progress bar centred on the stage while the
// asset libraries load. update() moves the bar; start() takes it off the stage and then
// dispatches "complete" on this object, where the program's start-up listens.
class PreloaderDisplay : public EventDispatcher {
public:
    static std::shared_ptr<PreloaderDisplay> create(const StagePtr& stage) {
        return makeShared<PreloaderDisplay>(stage);
    }
    ~PreloaderDisplay() override;

    // Shows `loaded` of `total` libraries; nothing to load shows a full bar.
    void update(int loaded, int total);
    // Loading is over: removes the bar, then dispatches "complete" (once only).
    void start();

    // Share of the bar filled, 0..1.
    double progress() const;
    bool shown() const;
    // The bar itself.
    std::shared_ptr<Shape> bar() const;

protected:
    explicit PreloaderDisplay(const StagePtr& stage);

private:
    struct Bar;
    std::shared_ptr<Bar> bar_;
    bool started_ = false;
};

}  // namespace fw
