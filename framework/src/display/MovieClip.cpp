/*
 * Plays a shared, read-only timeline by placing the timeline's instances as children, frame by
 * frame, and running per-frame scripts. Each clip builds its own display objects once from the
 * timeline's factories. applyFrame then adds, reorders and restyles them to match a frame's
 * placements, skipping objects a script removed or moved elsewhere. Every goto, step and advance
 * call funnels into enterFrame. That call applies the frame, honours its stop flag and then runs
 * scripts, repeating while a script moves the timeline again.
 */
#include "fw/display/MovieClip.h"

#include <algorithm>

namespace fw {

namespace {

// One timeline with a single empty frame, made on first use and shared by every clip built without
// a usable timeline.
std::shared_ptr<const Timeline> emptyTimeline() {
    static auto t = [] {
        auto tl = std::make_shared<Timeline>();
        tl->frames.resize(1);
        return tl;
    }();
    return t;
}

// A frame script that keeps calling goto on its own clip would never return.
constexpr int kMaxScriptChain = 64;

}  // namespace

MovieClip::MovieClip() : MovieClip(emptyTimeline()) {}

MovieClip::MovieClip(std::shared_ptr<const Timeline> timeline) : timeline_(std::move(timeline)) {
    // A null timeline or one with no frames is swapped for the empty one, so frame 1 (frames[0])
    // always exists for the code below.
    if (!timeline_ || timeline_->frames.empty()) timeline_ = emptyTimeline();
    instances_.reserve(timeline_->instances.size());
    for (auto& inst : timeline_->instances) {
        // A missing factory leaves a null slot, which keeps slot indices equal to timeline
        // instance indices; later loops skip null objects.
        DisplayObjectPtr o = inst.create ? inst.create() : nullptr;
        if (o && !inst.name.empty()) o->setName(inst.name);
        instances_.push_back(std::move(o));
    }
    applied_.resize(instances_.size());
    removedByScript_.assign(instances_.size(), false);
    applyFrame(1);
    if (timeline_->frames[0].stop) playing_ = false;
}

int MovieClip::totalFrames() const { return static_cast<int>(timeline_->frames.size()); }

void MovieClip::applyFrame(int frame) {
    const TimelineFrame* shown = &timeline_->frames[frame - 1];
    // sameAs is a 0-based index of an earlier frame whose placements are reused. For example,
    // frame 5 with sameAs 2 shows frames[2], while a sameAs of 4 or more is ignored.
    if (shown->sameAs >= 0 && shown->sameAs < frame - 1) shown = &timeline_->frames[shown->sameAs];
    const TimelineFrame& f = *shown;
    applying_ = true;
    // applying_ is cleared on every exit, including an exception, so the removals made below are
    // never recorded as script removals.
    struct Reset { bool& b; ~Reset() { b = false; } } reset{applying_};

    std::vector<bool> present(instances_.size(), false);
    for (auto& p : f.placements)
        if (p.instance >= 0 && p.instance < static_cast<int>(instances_.size())) present[p.instance] = true;

    // An instance absent from this frame loses its script-removed mark and its cached placement,
    // so a later frame that shows it again places and restyles it fresh.
    for (size_t i = 0; i < instances_.size(); ++i) {
        if (present[i]) continue;
        removedByScript_[i] = false;
        applied_[i].reset();
        if (instances_[i] && instances_[i]->parent() == this) removeChild(instances_[i]);
    }

    int index = 0;
    for (auto& p : f.placements) {
        if (p.instance < 0 || p.instance >= static_cast<int>(instances_.size())) continue;
        auto& obj = instances_[p.instance];
        if (!obj || removedByScript_[p.instance]) continue;
        // An instance a script moved into another container is left where it is.
        if (obj->parent() && obj->parent() != this) continue;
        // index counts only instances placed so far, so children take placement order from 0; an
        // object already at its index is not re-added.
        if (obj->parent() != this || getChildIndex(obj) != index) addChildAt(obj, index);
        auto& last = applied_[p.instance];
        // The cached placement stops properties being reapplied every frame, so a script's changes
        // to them last until the placement itself differs.
        if (!last || !(*last == p)) {
            obj->setMatrix(p.matrix);
            obj->setAlpha(p.alpha);
            obj->setVisible(p.visible);
            obj->setColorTransform(p.colorTransformOrIdentity());
            last = p;
        }
        ++index;
    }
}

void MovieClip::childRemovedByScript(DisplayObject* child) {
    // Only removals made outside applyFrame count; a marked instance stays off the display list
    // until a frame without it clears the mark.
    if (applying_) return;
    for (size_t i = 0; i < instances_.size(); ++i)
        if (instances_[i].get() == child) removedByScript_[i] = true;
}

void MovieClip::enterFrame(int frame) {
    currentFrame_ = frame;
    applyFrame(frame);
    if (timeline_->frames[frame - 1].stop) playing_ = false;
    changed();
    if (inScripts_) {
        // A script of this clip moved the timeline: the outer loop runs the new frame's script.
        frameChangedInScript_ = true;
        return;
    }
    inScripts_ = true;
    struct Reset { bool& b; ~Reset() { b = false; } } reset{inScripts_};
    // The lock keeps the clip alive if a script drops every other reference to it.
    auto keepAlive = weak_from_this().lock();
    // A script that keeps moving the timeline runs at most 64 chained scripts in one call.
    for (int chain = 0; chain < kMaxScriptChain; ++chain) {
        frameChangedInScript_ = false;
        // Script keys are 0-based frame indices, one less than frame numbers.
        auto it = scripts_.find(currentFrame_ - 1);
        if (it == scripts_.end()) break;
        auto script = it->second;  // the script may replace itself
        script();
        if (!frameChangedInScript_) break;
    }
}

void MovieClip::play() { playing_ = true; }
void MovieClip::stop() { playing_ = false; }

void MovieClip::gotoAndStop(int frame) {
    playing_ = false;
    // Out-of-range frames are clamped, so gotoAndStop(0) goes to frame 1; a goto to the current
    // frame runs no script.
    frame = std::clamp(frame, 1, totalFrames());
    if (frame != currentFrame_) enterFrame(frame);
}

void MovieClip::gotoAndPlay(int frame) {
    playing_ = true;
    frame = std::clamp(frame, 1, totalFrames());
    if (frame != currentFrame_) enterFrame(frame);
}

void MovieClip::gotoAndStop(const std::string& label) { gotoAndStop(frameOfLabel(label)); }
void MovieClip::gotoAndPlay(const std::string& label) { gotoAndPlay(frameOfLabel(label)); }

void MovieClip::nextFrame() { gotoAndStop(currentFrame_ + 1); }
void MovieClip::prevFrame() { gotoAndStop(currentFrame_ - 1); }

void MovieClip::advanceFrame() {
    if (!playing_ || totalFrames() <= 1) return;
    // Wraps back to frame 1: with 10 frames, frame 10 becomes 10 % 10 + 1 = 1.
    enterFrame(currentFrame_ % totalFrames() + 1);
}

void MovieClip::addFrameScript(int frameIndex, std::function<void()> script) {
    // An empty function deletes the script for that index; a non-empty one replaces any earlier
    // script.
    if (script) scripts_[frameIndex] = std::move(script);
    else scripts_.erase(frameIndex);
}

int MovieClip::frameOfLabel(const std::string& label) const {
    // When labels repeat, the first frame carrying the label wins.
    for (size_t i = 0; i < timeline_->frames.size(); ++i)
        if (timeline_->frames[i].label == label) return static_cast<int>(i) + 1;
    throw Error("frame label \"" + label + "\" not found");
}

std::string MovieClip::currentFrameLabel() const { return timeline_->frames[currentFrame_ - 1].label; }

std::string MovieClip::currentLabel() const {
    // Walks back from the current frame to the nearest labelled one, whereas currentFrameLabel
    // reads only the exact frame.
    for (int f = currentFrame_; f >= 1; --f)
        if (!timeline_->frames[f - 1].label.empty()) return timeline_->frames[f - 1].label;
    return {};
}

std::vector<FrameLabel> MovieClip::currentLabels() const {
    std::vector<FrameLabel> out;
    for (size_t i = 0; i < timeline_->frames.size(); ++i)
        if (!timeline_->frames[i].label.empty()) out.push_back({timeline_->frames[i].label, int(i) + 1});
    return out;
}

}  // namespace fw
