#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw/app/Backend.h"
#include "fw/core/Pass.h"
#include "fw/display/BitmapData.h"
#include "fw/display/PointerRouter.h"
#include "fw/display/Stage.h"
#include "fw/geom/Rectangle.h"
#include "fw/render/Renderer.h"

namespace fw {

// The run loop of the process. One pass: pointer and window events → timers → "enterFrame"
// → timelines advance → render when anything changed → present.
class Loop {
public:
    // While the player has left the window (it lost the focus), every pass still runs, but what
    // changed is rendered and presented only on every pass that brings an event and otherwise
    // at this rate: a frame shown is always the state of its pass.
    static constexpr double kLeftFramesPerSecond = 5;
    // ... and the platform's events are taken at this rate, so that one arriving waits at most
    // a few passes.
    static constexpr double kLeftPollsPerSecond = 20;
    // ... and once nothing has played for this long, the backend's sound output rests until a
    // sound starts or the player comes back (Backend::setSoundResting).
    static constexpr double kLeftSilenceBeforeRestMs = 1000;

    explicit Loop(std::unique_ptr<Backend> backend);
    ~Loop();

    // The loop of the process (the newest one created), or null.
    static Loop* current();

    Backend& backend() { return *backend_; }
    const StagePtr& stage() const { return stage_; }
    // Where the platform's pointer becomes mouse events.
    PointerRouter& pointer() { return *pointer_; }

    // Opens the window and sizes the stage to it.
    void openWindow(const WindowAttributes& attributes);
    void setTitle(const std::string& title) { backend_->setTitle(title); }
    std::string title() const { return backend_->title(); }

    void pass();
    // Drains the backend's pending pointer and window events now.
    void dispatchInput();
    // Runs until the window closes or quit(); returns the exit code. An error that escapes
    // a handler and that nobody handles on the stage is rethrown from here.
    int run();
    void quit(int exitCode = 0);
    bool quitRequested() const { return quit_; }
    int exitCode() const { return exitCode_; }
    double frameIntervalMs() const { return 1000.0 / stage_->frameRate(); }

    // Renders the stage now and gives the frame. The frame is kept: only what changed since
    // the last one is drawn again.
    const BitmapData& renderFrame();
    // Presents a frame when anything changed since the last one, naming the parts that did.
    void renderIfChanged();
    // Whether the last renderFrame() drew the whole frame; if not, the parts it drew (none
    // when nothing had changed), in stage pixels.
    bool lastFrameWhole() const { return lastWhole_; }
    const std::vector<Rectangle>& lastChanges() const { return changed_; }
    uint64_t framesRendered() const { return framesRendered_; }

    // Something about to be shown: `object`, placed under `parent`, which is on the stage. Or
    // what makes it when its turn comes, in a pass of its own; null from it draws nothing.
    // When `ready` is set, the make waits for a pass in which it answers true (what it makes
    // the object from is still being read elsewhere), and what is named after it waits too.
    struct Ahead {
        DisplayObjectPtr object;
        std::weak_ptr<const DisplayObject> parent;
        std::function<DisplayObjectPtr()> make;
        std::function<bool()> ready = {};
    };
    // Names what is about to be shown, replacing what was named before (none withdraws it). In
    // passes that draw little or nothing, the renderer makes a little a pass of what the drawings of these
    // objects will need (of a cached picture, its cached pixels), and the loop lets go of each
    // object once all of that is made.
    void drawAhead(std::vector<Ahead> objects) { drawAhead(0, std::move(objects)); }
    // The same for one of the parts of a program that name what they show apart (a scene's
    // clips, the next background): replaces only what was named for `part`. Parts are made in
    // the order of their numbers; drawAhead(objects) names part 0.
    void drawAhead(int part, std::vector<Ahead> objects);
    // How many objects named to drawAhead are still held.
    size_t aheadHeld() const;
    // The same, of what was named for `part` alone.
    size_t aheadHeld(int part) const;
    // Holds `held` until a pass that draws little, and lets go of it there: giving a large
    // block back to the system (a picture no longer shown) costs a millisecond or more, which
    // the pass that changes the screen cannot spare.
    void letGoQuietly(std::shared_ptr<const void> held);

    // Runs fn; an error it throws goes to the stage's "uncaughtError" and, unless a listener
    // prevents it, is kept to be rethrown from run().
    void guard(const std::function<void()>& fn);
    // The error that ends the loop, if any.
    std::exception_ptr pendingError() const { return pendingError_; }
    void rethrowPending();

private:
    void handle(const BackendEvent& e);
    // Whether this pass renders and presents what changed (see kLeftFramesPerSecond).
    bool frameDue();
    // Counts a pass in `passesSince`: true, and the count starts again, once the passes since
    // the last true make up 1 / perSecond of a second at the stage's frame rate.
    bool everyNth(int& passesSince, double perSecond) const;
    void enterFrame();
    void advanceTimelines();
    // The display list for a step: the one kept, while no container has changed since it was
    // taken, else the list as it stands. The step gives it back with keepList.
    std::vector<DisplayObjectPtr> takeList();
    void keepList(std::vector<DisplayObjectPtr>&& list);
    static void letGoOfList(void* loop);
    struct ListHold;
    // Draws what changed straight into the window's pixels and shows it; false (the window has
    // none to lend, or lost them) leaves the frame to renderFrame() and present().
    bool renderIntoWindow();
    // Whether the frame just drawn redrew only a little of itself.
    bool drewLittle() const;
    // Makes a pass's share of what the objects named to drawAhead need.
    void prepareAhead();
    // Tells the backend whether its sound output may rest (see kLeftSilenceBeforeRestMs).
    void restSoundWhenSilent();

    std::unique_ptr<Backend> backend_;
    StagePtr stage_;
    std::unique_ptr<PointerRouter> pointer_;
    std::unique_ptr<StageRenderer> renderer_;
    std::shared_ptr<BitmapData> frame_;
    // What renderFrame() drew since the last present, and whether that was the whole frame.
    std::vector<Rectangle> changed_, unpresented_;
    bool lastWhole_ = true;
    bool unpresentedWhole_ = true;
    // The display list as the last step took it, parents before children, and the list
    // revision it was taken at. A step holds it while it runs, so that what its handlers remove
    // lives until the step ends. Between steps, and from pass to pass, it is kept only until a
    // container changes: that change lets it go at once (letGoOfList), so that the loop keeps
    // alive nothing the stage does not. Its storage is kept for the next list.
    std::vector<DisplayObjectPtr> list_;
    uint64_t listRevision_ = 0;
    bool listWatched_ = false;  // asked to hear of the next change
    // The places in that list of the objects that listen for "enterFrame", as found at the
    // list revision and the listener registrations (enterFrameListenersRevision) given.
    std::vector<size_t> listening_;
    uint64_t listeningList_ = 0;
    uint64_t listeningRegistrations_ = 0;
    // The places in that list of the clips and buttons, as found at the list revision given.
    std::vector<size_t> timelines_;
    uint64_t timelinesList_ = 0;
    uint64_t renderedRevision_ = ~0ull;
    uint64_t framesRendered_ = 0;
    // The window has lost the focus; passes since the last one that could present, and since
    // the last that took the platform's events; whether this pass brought an event other than
    // the focus leaving.
    bool left_ = false;
    int passesUnshown_ = 0;
    int passesUnpolled_ = 0;
    bool playerActed_ = false;
    // Since when a left window has had nothing to play (negative: it has something, or is in
    // front), and whether the backend was told to rest its sound output.
    double silentSinceMs_ = -1;
    bool soundResting_ = false;
    bool quit_ = false;
    int exitCode_ = 0;
    std::exception_ptr pendingError_;
    std::map<int, std::vector<Ahead>> ahead_;  // by part
    std::shared_ptr<const void> letGo_;  // see letGoQuietly
    uint64_t aheadNamed_ = 0;  // moves whenever drawAhead names a new list
};

}  // namespace fw
