#include "fw/app/Loop.h"

#include "fw/Error.h"
#include "fw/Trace.h"
#include "fw/app/Clock.h"
#include "fw/app/Timer.h"
#include "fw/display/DisplayObjectContainer.h"
#include "fw/display/SimpleButton.h"
#include "media/MixerOutput.h"
#include "render/FrameRenderer.h"

namespace fw {

namespace {

Loop* gCurrent = nullptr;
uint64_t gPass = 0;
bool gInPass = false;

// Every display object on the stage, parents before children, as it stands now.
void collect(const DisplayObjectPtr& o, std::vector<DisplayObjectPtr>& out) {
    out.push_back(o);
    if (auto c = std::dynamic_pointer_cast<DisplayObjectContainer>(o))
        for (auto& k : c->children()) collect(k, out);
}

std::shared_ptr<InteractiveObject> asInteractive(const DisplayObjectPtr& o) {
    return std::dynamic_pointer_cast<InteractiveObject>(o);
}

// The topmost interactive object under a point given in `c`'s coordinates; a hit on a
// plain child (shape, bitmap) makes its container the target.
std::shared_ptr<InteractiveObject> hitIn(const std::shared_ptr<DisplayObjectContainer>& c, Point p, bool& plainHit) {
    plainHit = false;
    const auto& kids = c->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        const auto& child = *it;
        if (!child->visible()) continue;
        Point lp = child->matrix().inverted().transformPoint(p);
        if (auto sub = std::dynamic_pointer_cast<DisplayObjectContainer>(child)) {
            if (!sub->mouseChildren()) {
                if (sub->hitTestLocal(lp.x, lp.y)) {
                    if (sub->mouseEnabled()) return sub;
                }
                continue;
            }
            bool subPlain = false;
            if (auto t = hitIn(sub, lp, subPlain)) return t;
            if (subPlain && sub->mouseEnabled()) return sub;
            continue;
        }
        if (auto io = asInteractive(child)) {
            if (io->mouseEnabled() && io->hitTestLocal(lp.x, lp.y)) return io;
            continue;
        }
        if (child->hitTestLocal(lp.x, lp.y)) {
            plainHit = true;
            return nullptr;
        }
    }
    // The container's own drawing, under its children.
    if (c->hitTestOwnDrawing(p.x, p.y)) plainHit = true;
    return nullptr;
}

}  // namespace

// Work done between passes (a test's pointer command) belongs to the coming pass.
uint64_t currentPass() { return gInPass ? gPass : gPass + 1; }

Loop* Loop::current() { return gCurrent; }

Loop::Loop(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
    if (!backend_) throw Error("a loop needs a backend");
    stage_ = std::make_shared<Stage>(backend_->windowWidth(), backend_->windowHeight());
    stage_->setLoop(this);
    Backend* b = backend_.get();
    setClock([b] { return b->now(); });
    backend_->setAudioSource(defaultAudioSource());
    renderer_ = createFrameRenderer();
    gCurrent = this;
}

Loop::~Loop() {
    backend_->setAudioSource(nullptr);
    stage_->setLoop(nullptr);
    if (gCurrent == this) {
        gCurrent = nullptr;
        setClock(nullptr);
    }
}

void Loop::openWindow(const WindowAttributes& attributes) {
    backend_->openWindow(attributes);
    stage_->setFrameRate(attributes.frameRate > 0 ? attributes.frameRate : 60);
    stage_->setColor(static_cast<uint32_t>(attributes.context.background) & 0xFFFFFF);
    stage_->setSize(backend_->windowWidth(), backend_->windowHeight());
    stage_->setDisplayState(backend_->fullscreen() ? "fullScreenInteractive" : "normal");
}

void Loop::guard(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        UncaughtErrorEvent ev(e.what());
        bool handled = false;
        try {
            handled = !stage_->dispatchEvent(ev);
        } catch (...) {
        }
        if (handled) {
            trace(std::string("uncaught error handled: ") + e.what());
            return;
        }
        if (!pendingError_) pendingError_ = std::current_exception();
        quit(-1);
    }
}

void Loop::rethrowPending() {
    if (pendingError_) {
        auto e = pendingError_;
        pendingError_ = nullptr;
        std::rethrow_exception(e);
    }
}

void Loop::quit(int exitCode) {
    if (quit_) return;
    quit_ = true;
    exitCode_ = exitCode;
}

void Loop::pass() {
    ++gPass;
    gInPass = true;
    struct Leave { ~Leave() { gInPass = false; } } leave;
    dispatchInput();
    if (pendingError_) return;
    guard([&] { Timer::tickAll(now()); });
    if (pendingError_) return;
    guard([&] { deliverSoundEvents(); });
    if (pendingError_) return;
    guard([&] { enterFrame(); });
    if (pendingError_) return;
    guard([&] { advanceTimelines(); });
    if (pendingError_) return;
    if (backend_->presentsFrames()) renderIfChanged();
}

void Loop::dispatchInput() {
    BackendEvent e;
    while (!pendingError_ && backend_->pollEvent(e)) guard([&] { handle(e); });
}

void Loop::handle(const BackendEvent& e) {
    using T = BackendEvent::Type;
    switch (e.type) {
        case T::PointerMove: pointerMoved(e.x, e.y); break;
        case T::LeftDown: pointerButton(false, true, e.x, e.y); break;
        case T::LeftUp: pointerButton(false, false, e.x, e.y); break;
        case T::RightDown: pointerButton(true, true, e.x, e.y); break;
        case T::RightUp: pointerButton(true, false, e.x, e.y); break;
        case T::PointerLeave: updateHover(-1, -1); break;
        case T::Resize: {
            stage_->setSize(e.width, e.height);
            Event ev(Event::RESIZE);
            stage_->dispatchEvent(ev);
            break;
        }
        case T::FocusGained: {
            Event ev(Event::ACTIVATE);
            stage_->dispatchEvent(ev);
            break;
        }
        case T::FocusLost: {
            Event ev(Event::DEACTIVATE);
            stage_->dispatchEvent(ev);
            break;
        }
        case T::Quit: quit(0); break;
    }
}

std::shared_ptr<InteractiveObject> Loop::hitAt(double x, double y) const {
    if (x < 0 || y < 0) return nullptr;
    bool plain = false;
    auto t = hitIn(stage_, {x, y}, plain);
    return t ? t : std::static_pointer_cast<InteractiveObject>(stage_);
}

static void sendMouse(const std::shared_ptr<InteractiveObject>& target, const char* type, bool bubbles, double x,
                      double y, bool down) {
    if (!target) return;
    Point local = target->globalToLocal({x, y});
    MouseEvent ev(type, bubbles, local.x, local.y, x, y, down);
    target->dispatchEvent(ev);
}

static void setButtonState(const std::shared_ptr<InteractiveObject>& o, SimpleButton::State s) {
    if (auto b = std::dynamic_pointer_cast<SimpleButton>(o)) b->setState(s);
}

void Loop::updateHover(double x, double y) { updateHover(hitAt(x, y), x, y); }

void Loop::updateHover(const std::shared_ptr<InteractiveObject>& now, double x, double y) {
    auto old = hover_.lock();
    if (now == old) return;
    hover_ = now;
    auto pressed = pressed_.lock();
    if (old) {
        setButtonState(old, SimpleButton::State::Up);
        sendMouse(old, MouseEvent::MOUSE_OUT, true, x, y, bool(pressed));
    }
    if (now) {
        setButtonState(now, pressed == now ? SimpleButton::State::Down : SimpleButton::State::Over);
        sendMouse(now, MouseEvent::MOUSE_OVER, true, x, y, bool(pressed));
    }
}

void Loop::pointerMoved(double x, double y) {
    stage_->setPointer(x, y);
    auto target = hitAt(x, y);
    updateHover(target, x, y);
    sendMouse(target, MouseEvent::MOUSE_MOVE, true, x, y, !pressed_.expired());
}

void Loop::pointerButton(bool right, bool down, double x, double y) {
    stage_->setPointer(x, y);
    auto target = hitAt(x, y);
    updateHover(target, x, y);
    if (!right) {
        if (down) {
            pressed_ = target;
            setButtonState(target, SimpleButton::State::Down);
            sendMouse(target, MouseEvent::MOUSE_DOWN, true, x, y, true);
        } else {
            auto pressed = pressed_.lock();
            pressed_.reset();
            setButtonState(target, SimpleButton::State::Over);
            if (pressed && pressed != target) setButtonState(pressed, SimpleButton::State::Up);
            sendMouse(target, MouseEvent::MOUSE_UP, true, x, y, false);
            if (pressed && pressed == target) sendMouse(target, MouseEvent::CLICK, true, x, y, false);
        }
    } else {
        if (down) {
            rightPressed_ = target;
            sendMouse(target, MouseEvent::RIGHT_MOUSE_DOWN, true, x, y, false);
        } else {
            auto pressed = rightPressed_.lock();
            rightPressed_.reset();
            sendMouse(target, MouseEvent::RIGHT_MOUSE_UP, true, x, y, false);
            if (pressed && pressed == target) sendMouse(target, MouseEvent::RIGHT_CLICK, true, x, y, false);
        }
    }
}

namespace {
// Fills a reused buffer with the display list as it stands, and empties it when the step
// ends (also by an error), so that nothing removed meanwhile is kept alive.
struct Snapshot {
    std::vector<DisplayObjectPtr>& all;
    Snapshot(std::vector<DisplayObjectPtr>& buffer, const DisplayObjectPtr& root) : all(buffer) {
        all.clear();
        collect(root, all);
    }
    ~Snapshot() { all.clear(); }
};
}  // namespace

void Loop::enterFrame() {
    Snapshot snapshot(snapshot_, stage_);
    for (auto& o : snapshot.all) {
        if (!o->hasEventListener(Event::ENTER_FRAME)) continue;
        Event ev(Event::ENTER_FRAME);
        o->dispatchEvent(ev);
    }
}

void Loop::advanceTimelines() {
    Snapshot snapshot(snapshot_, stage_);
    for (auto& o : snapshot.all) {
        // Something that left the stage during this step no longer advances.
        if (!o->onStage() || o->joinedStagePass() == gPass) continue;
        o->advanceFrame();
    }
}

const BitmapData& Loop::renderFrame() {
    if (!renderer_) throw Error("no renderer");
    // The renderer makes no frame for an empty stage.
    if (stage_->stageWidth() <= 0 || stage_->stageHeight() <= 0) throw Error("nothing to render: the stage is empty");
    renderer_->renderStage(*stage_, frame_);
    renderedRevision_ = displayRevision();
    return *frame_;
}

void Loop::renderIfChanged() {
    if (!renderer_ || displayRevision() == renderedRevision_) return;
    if (stage_->stageWidth() <= 0 || stage_->stageHeight() <= 0) return;
    renderFrame();
    backend_->present(*frame_);
    ++framesRendered_;
}

int Loop::run() {
    int code = backend_->run(*this);
    rethrowPending();
    return quit_ ? exitCode_ : code;
}

}  // namespace fw
