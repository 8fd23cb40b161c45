#include "fw/app/Loop.h"

#include <cmath>
#include <utility>

#include "app/AppState.h"
#include "app/LargeBlocks.h"
#include "fw/Error.h"
#include "fw/Trace.h"
#include "fw/core/Clock.h"
#include "fw/display/DisplayObjectContainer.h"
#include "fw/events/Timer.h"
#include "fw/media/Mixer.h"
#include "fw/render/Renderer.h"

namespace fw {

namespace {

// Every display object on the stage, parents before children, as it stands now.
void collect(const DisplayObjectPtr& o, std::vector<DisplayObjectPtr>& out) {
    out.push_back(o);
    if (!holdsChildren(o->kind())) return;
    for (auto& k : static_cast<const DisplayObjectContainer&>(*o).children()) collect(k, out);
}

}  // namespace

Loop* Loop::current() { return AppState::get().currentLoop; }

Loop::Loop(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
    if (!backend_) throw Error("a loop needs a backend");
    mapLargeBlocksApart();
    stage_ = Stage::create(backend_->windowWidth(), backend_->windowHeight());
    stage_->setLoop(this);
    pointer_ = std::make_unique<PointerRouter>(stage_);
    Backend* b = backend_.get();
    setClock([b] { return b->now(); });
    backend_->setAudioSource(&Mixer::process());
    renderer_ = createFrameRenderer();
    AppState::get().currentLoop = this;
    Stage::setCurrent(stage_.get());
}

Loop::~Loop() {
    forgetDisplayListChange(this);
    backend_->setAudioSource(nullptr);
    stage_->setLoop(nullptr);
    if (AppState::get().currentLoop == this) {
        AppState::get().currentLoop = nullptr;
        Stage::setCurrent(nullptr);
        setClock(nullptr);
    }
}

void Loop::openWindow(const WindowAttributes& attributes) {
    if (renderer_ && backend_->presentsFrames()) renderer_->expectFrames(attributes.width, attributes.height);
    backend_->openWindow(attributes);
    stage_->setFrameRate(attributes.frameRate > 0 ? attributes.frameRate : 60);
    stage_->setColor(static_cast<uint32_t>(attributes.context.background) & 0xFFFFFF);
    stage_->setSize(backend_->windowWidth(), backend_->windowHeight());
    stage_->setDisplayState(backend_->fullscreen() ? StageDisplayState::FullScreenInteractive
                                                   : StageDisplayState::Normal);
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
            traceError(std::string("uncaught error handled: ") + e.what());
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
    beginPass();
    struct Leave {
        ~Leave() { endPass(); }
    } leave;
    if (!left_ || everyNth(passesUnpolled_, kLeftPollsPerSecond)) dispatchInput();
    if (pendingError_) return;
    guard([&] { Timer::tickAll(now()); });
    if (pendingError_) return;
    // Sound ends are found on the audio thread; their listeners run here, on the loop's.
    guard([&] { Mixer::process().deliverEvents(); });
    if (pendingError_) return;
    guard([&] { enterFrame(); });
    if (pendingError_) return;
    guard([&] { advanceTimelines(); });
    if (pendingError_) return;
    restSoundWhenSilent();
    if (!backend_->presentsFrames() || !frameDue()) return;
    const bool idle = displayRevision() == renderedRevision_;
    renderIfChanged();
    if (idle || drewLittle()) prepareAhead();
}

void Loop::restSoundWhenSilent() {
    // The sound this pass started (coming back starts the music) is seen here, so that the
    // output is taken again within the pass that needs it.
    const bool silent = left_ && Mixer::process().playingCount() == 0;
    if (!silent) {
        silentSinceMs_ = -1;
        if (soundResting_) {
            soundResting_ = false;
            backend_->setSoundResting(false);
        }
        return;
    }
    if (silentSinceMs_ < 0) silentSinceMs_ = now();
    // A pause between two sounds is not worth closing and opening a device for.
    if (!soundResting_ && now() - silentSinceMs_ >= kLeftSilenceBeforeRestMs) {
        soundResting_ = true;
        backend_->setSoundResting(true);
    }
}

bool Loop::frameDue() {
    bool answered = playerActed_;
    playerActed_ = false;
    // The game itself runs every pass; only how often its state is drawn and shown drops.
    if (!left_ || answered) {
        passesUnshown_ = 0;
        return true;
    }
    return everyNth(passesUnshown_, kLeftFramesPerSecond);
}

bool Loop::everyNth(int& passesSince, double perSecond) const {
    double passes = std::ceil(stage_->frameRate() / perSecond - 1e-9);
    if (++passesSince < passes) return false;
    passesSince = 0;
    return true;
}

bool Loop::drewLittle() const {
    // The share of the frame a pass may redraw and still make something ahead.
    constexpr double kLittle = 1.0 / 8;
    if (lastWhole_) return false;
    double area = 0;
    for (const Rectangle& r : changed_) area += r.width * r.height;
    return area <= kLittle * stage_->stageWidth() * stage_->stageHeight();
}

void Loop::dispatchInput() {
    BackendEvent e;
    while (!pendingError_ && backend_->pollEvent(e)) {
        // A pass that takes the pointer over a left window shows what it does, as in front.
        if (e.type != BackendEvent::Type::FocusLost) playerActed_ = true;
        guard([&] { handle(e); });
    }
}

void Loop::handle(const BackendEvent& e) {
    using T = BackendEvent::Type;
    switch (e.type) {
        case T::PointerMove: pointer_->move(e.x, e.y); break;
        case T::LeftDown: pointer_->button(PointerRouter::Button::Left, true, e.x, e.y); break;
        case T::LeftUp: pointer_->button(PointerRouter::Button::Left, false, e.x, e.y); break;
        case T::RightDown: pointer_->button(PointerRouter::Button::Right, true, e.x, e.y); break;
        case T::RightUp: pointer_->button(PointerRouter::Button::Right, false, e.x, e.y); break;
        case T::PointerLeave: pointer_->leave(); break;
        case T::Resize: {
            stage_->setSize(e.width, e.height);
            Event ev(Event::RESIZE);
            stage_->dispatchEvent(ev);
            break;
        }
        case T::FocusGained: {
            left_ = false;
            Event ev(Event::ACTIVATE);
            stage_->dispatchEvent(ev);
            break;
        }
        case T::FocusLost: {
            left_ = true;
            passesUnpolled_ = 0;
            Event ev(Event::DEACTIVATE);
            stage_->dispatchEvent(ev);
            break;
        }
        case T::Quit: quit(0); break;
    }
}

// A step's hold on the display list, given back to the loop when the step ends, also by an error.
struct Loop::ListHold {
    Loop& loop;
    std::vector<DisplayObjectPtr> all;
    explicit ListHold(Loop& owner) : loop(owner), all(owner.takeList()) {}
    ~ListHold() { loop.keepList(std::move(all)); }
    ListHold(const ListHold&) = delete;
    ListHold& operator=(const ListHold&) = delete;
    // Whether no container has changed since the list was taken.
    bool unchanged() const { return loop.listRevision_ == displayListRevision(); }
};

std::vector<DisplayObjectPtr> Loop::takeList() {
    // Moving out leaves the kept place empty (a moved-from vector is).
    std::vector<DisplayObjectPtr> list = std::move(list_);
    // Kept, the list holds what the stage holds as long as the revision has not moved: the
    // first move has let it go (letGoOfList).
    if (!list.empty() && listRevision_ == displayListRevision()) return list;
    list.clear();
    collect(stage_, list);
    listRevision_ = displayListRevision();
    return list;
}

void Loop::keepList(std::vector<DisplayObjectPtr>&& list) {
    if (listRevision_ != displayListRevision()) {
        // Something left or joined the stage during the step: what left goes now, as it would
        // have without the step.
        list.clear();
        if (list_.empty()) list_ = std::move(list);  // its storage serves the next list
        return;
    }
    list_ = std::move(list);
    if (!listWatched_) {
        listWatched_ = true;
        atNextDisplayListChange(&Loop::letGoOfList, this);
    }
}

void Loop::letGoOfList(void* loop) {
    auto& self = *static_cast<Loop*>(loop);
    self.listWatched_ = false;
    // Nothing dies here (whatever the change removes, its remover still holds), but the kept
    // place is emptied before the references go, should anything look at it meanwhile.
    std::vector<DisplayObjectPtr> gone = std::move(self.list_);
    gone.clear();
    if (self.list_.empty()) self.list_ = std::move(gone);
}

void Loop::enterFrame() {
    ListHold list(*this);
    // Which objects of the list listen: found again only when the list or any registration
    // changed since, for few of the objects on a stage ever listen.
    if (listeningList_ != listRevision_ || listeningRegistrations_ != enterFrameListenersRevision()) {
        listening_.clear();
        for (size_t i = 0; i < list.all.size(); ++i)
            if (list.all[i]->hasEventListener(EventType::EnterFrame)) listening_.push_back(i);
        listeningList_ = listRevision_;
        listeningRegistrations_ = enterFrameListenersRevision();
    }
    auto reach = [](DisplayObject& o) {
        Event ev(EventType::EnterFrame);
        o.dispatchEvent(ev);
    };
    // Each object in the list's order, as long as no handler registers or removes a listener:
    // from then on every object after the last one reached is asked whether it listens now.
    size_t passed = 0;
    for (size_t i : listening_) {
        if (enterFrameListenersRevision() != listeningRegistrations_) break;
        reach(*list.all[i]);
        passed = i + 1;
    }
    if (enterFrameListenersRevision() == listeningRegistrations_) return;
    for (size_t i = passed; i < list.all.size(); ++i)
        if (list.all[i]->hasEventListener(EventType::EnterFrame)) reach(*list.all[i]);
}

void Loop::advanceTimelines() {
    ListHold list(*this);
    // Only clips have timelines, and buttons the clips of their states: the other objects, most
    // of a stage, are not visited.
    if (timelinesList_ != listRevision_) {
        timelines_.clear();
        for (size_t i = 0; i < list.all.size(); ++i) {
            DisplayKind k = list.all[i]->kind();
            if (k == DisplayKind::MovieClip || k == DisplayKind::SimpleButton) timelines_.push_back(i);
        }
        timelinesList_ = listRevision_;
    }
    for (size_t i : timelines_) {
        DisplayObject& o = *list.all[i];
        // Something that left the stage during this step no longer advances. While no container
        // has changed since the list was taken, all of it is on the stage: the walk up to the
        // stage is spared for each object of the list.
        if (!list.unchanged() && !o.onStage()) continue;
        if (o.joinedStagePass() == currentPass()) continue;
        o.advanceFrame();
    }
}

const BitmapData& Loop::renderFrame() {
    if (!renderer_) throw Error("no renderer");
    // The renderer makes no frame for an empty stage.
    if (stage_->stageWidth() <= 0 || stage_->stageHeight() <= 0) throw Error("nothing to render: the stage is empty");
    bool whole = renderer_->updateStage(*stage_, frame_, changed_);
    lastWhole_ = whole;
    renderedRevision_ = displayRevision();
    // Changes drawn without being presented (a frame asked for in between) are presented
    // with the next frame.
    // Beyond a few dozen parts, presenting it all costs less than listing them.
    constexpr size_t kMaxUnpresented = 64;
    unpresentedWhole_ = unpresentedWhole_ || whole || unpresented_.size() + changed_.size() > kMaxUnpresented;
    if (unpresentedWhole_)
        unpresented_.clear();
    else
        unpresented_.insert(unpresented_.end(), changed_.begin(), changed_.end());
    return *frame_;
}

void Loop::renderIfChanged() {
    if (!renderer_ || displayRevision() == renderedRevision_) return;
    if (stage_->stageWidth() <= 0 || stage_->stageHeight() <= 0) return;
    if (renderIntoWindow()) return;
    renderFrame();
    // Nothing redrawn at all: the window already shows this frame.
    if (unpresentedWhole_ || !unpresented_.empty()) backend_->present(*frame_, unpresented_);
    unpresented_.clear();
    unpresentedWhole_ = false;
    ++framesRendered_;
}

bool Loop::renderIntoWindow() {
    FramePixels window;
    if (!backend_->windowPixels(stage_->stageWidth(), stage_->stageHeight(), window)) return false;
    bool whole = renderer_->updateStage(*stage_, window, changed_);
    lastWhole_ = whole;
    renderedRevision_ = displayRevision();
    // A frame renderFrame() drew apart never reaches the window: after one, the renderer draws
    // the window's pixels whole, as it does any target it did not draw last.
    unpresented_.clear();
    unpresentedWhole_ = false;
    // Nothing redrawn at all: the window already shows this frame.
    bool shown = (!whole && changed_.empty()) ||
                 backend_->presentWindowPixels(whole ? std::vector<Rectangle>{} : changed_);
    // The window lost its pixels on the way: the frame is drawn apart and copied instead.
    if (!shown) return false;
    ++framesRendered_;
    return true;
}

void Loop::drawAhead(int part, std::vector<Ahead> objects) {
    if (objects.empty())
        ahead_.erase(part);
    else
        ahead_[part] = std::move(objects);
    ++aheadNamed_;
}

size_t Loop::aheadHeld() const {
    size_t held = 0;
    for (const auto& [part, objects] : ahead_) held += objects.size();
    return held;
}

size_t Loop::aheadHeld(int part) const {
    auto it = ahead_.find(part);
    return it == ahead_.end() ? 0 : it->second.size();
}

void Loop::letGoQuietly(std::shared_ptr<const void> held) {
    // Without frames drawn no pass is busy drawing, and so no quiet pass comes: let go now. One
    // thing waits at most; a second lets go of the first, so that nothing piles up.
    if (held && backend_->presentsFrames()) letGo_ = std::move(held);
}

void Loop::prepareAhead() {
    // About what a quiet pass may spend: a few milliseconds of painting, less than the largest
    // single raster a pass makes anyway (one the size of the window).
    constexpr int64_t kPixelsAPass = int64_t(1024) * 768;
    // What making an object counts as: unpacking a symbol's drawings costs about what painting
    // this many pixels does. A make waits for a pass with more room than that left, so that a
    // pass makes at most two.
    constexpr int64_t kMakePixels = kPixelsAPass / 3;
    // Letting go of large blocks costs about what painting a window's worth of them does.
    constexpr int64_t kLetGoPixels = kPixelsAPass / 2;
    int64_t budget = kPixelsAPass;
    if (letGo_) {
        letGo_.reset();
        budget -= kLetGoPixels;
    }
    if (!renderer_) return;
    const uint64_t named = aheadNamed_;
    for (auto part = ahead_.begin(); part != ahead_.end() && budget > 0;) {
        std::vector<Ahead>& objects = part->second;
        while (!objects.empty() && budget > 0) {
            if (objects.front().make) {
                if (budget <= kMakePixels) return;
                if (objects.front().ready && !objects.front().ready()) break;  // this part waits
                auto make = std::exchange(objects.front().make, nullptr);
                DisplayObjectPtr made;
                guard([&] { made = make(); });
                // Named anew meanwhile: what was made is not wanted.
                if (named != aheadNamed_ || objects.empty() || pendingError_) return;
                objects.front().object = made;
                budget -= kMakePixels;
            }
            const Ahead& a = objects.front();
            auto parent = a.parent.lock();
            bool more = false;
            if (a.object && parent && parent->onStage()) {
                Matrix m = a.object->matrix();
                m.concat(parent->concatenatedMatrix());
                more = renderer_->prepare(*a.object, m, budget, budget == kPixelsAPass);
            }
            if (more) return;
            objects.erase(objects.begin());
        }
        part = objects.empty() ? ahead_.erase(part) : std::next(part);
    }
}

int Loop::run() {
    int code = backend_->run(*this);
    rethrowPending();
    return quit_ ? exitCode_ : code;
}

}  // namespace fw
