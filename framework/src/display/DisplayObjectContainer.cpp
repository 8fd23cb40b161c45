/*
 * Keeps a container's ordered children and their parent_ back-links, and dispatches added, removed
 * and stage events as children move. attach both reorders an existing child and adopts a new one,
 * detaching it from a previous parent first. Because event handlers can move a child, attach and
 * removeChild check parent_ again after dispatching. Bounds and hit tests recurse through the
 * children, mapping each through its own matrix.
 */
#include "fw/display/DisplayObjectContainer.h"

#include <algorithm>

#include "fw/core/Pass.h"
#include "fw/display/Stage.h"

namespace fw {

namespace {

// Tells every object of a subtree that it joined or left the stage.
void broadcastStage(const DisplayObjectPtr& root, const char* type) {
    // The whole subtree is collected before any dispatch, so handlers that change the tree do not
    // change which objects are told. Children are pushed in reverse so that they pop first to
    // last, giving parent-before-children order.
    std::vector<DisplayObjectPtr> all;
    std::vector<DisplayObjectPtr> stack{root};
    while (!stack.empty()) {
        auto o = stack.back();
        stack.pop_back();
        all.push_back(o);
        if (auto c = std::dynamic_pointer_cast<DisplayObjectContainer>(o))
            for (auto it = c->children().rbegin(); it != c->children().rend(); ++it) stack.push_back(*it);
    }
    for (auto& o : all) {
        // Objects record their joining pass before their event goes out, so listeners already see
        // it set.
        if (type == Event::ADDED_TO_STAGE) o->markJoinedStage();
        Event e(type);
        o->dispatchEvent(e);
    }
}

}  // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children held elsewhere outlive this container. Clearing their parent_ leaves them as roots
    // without a pointer to the destroyed container.
    for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObjectPtr DisplayObjectContainer::addChild(DisplayObjectPtr child) {
    if (!child) throw Error("addChild: the child is null");
    int top = numChildren();
    // A child already here is removed before being reinserted, so the top slot is one lower. For
    // example, with 3 children including this one, top is 2.
    if (child->parent_ == this) --top;
    attach(child, top);
    return child;
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
    if (!child) throw Error("addChildAt: the child is null");
    attach(child, index);
    return child;
}

void DisplayObjectContainer::attach(const DisplayObjectPtr& child, int index) {
    if (child.get() == this) throw Error("a display object cannot be its own child");
    // contains walks up from this container, so finding child there means adding it would make a
    // cycle.
    if (auto c = std::dynamic_pointer_cast<DisplayObjectContainer>(child); c && c->contains(this))
        throw Error("a display object cannot contain its own ancestor");

    if (child->parent_ == this) {
        auto it = std::find(children_.begin(), children_.end(), child);
        children_.erase(it);
        // The clamp runs after the erase, so the list is one shorter. A reorder sends no added or
        // stage events.
        index = std::clamp(index, 0, numChildren());
        children_.insert(children_.begin() + index, child);
        bumpDisplayListRevision();
        changed();
        return;
    }
    // The previous parent's removeChild dispatches its removed and stage events before the child
    // is linked here.
    if (child->parent_) child->parent_->removeChild(child);
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    bumpDisplayListRevision();
    changed();
    Event added(Event::ADDED, true);
    child->dispatchEvent(added);
    // An added handler may already have moved the child away. Stage events go out only if it is
    // still here and this container is on the stage.
    if (child->parent_ == this && onStage()) broadcastStage(child, Event::ADDED_TO_STAGE);
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObjectPtr& child) {
    if (!child || child->parent_ != this) return nullptr;
    DisplayObjectPtr keep = child;
    Event removed(Event::REMOVED, true);
    child->dispatchEvent(removed);
    bool wasOnStage = onStage();
    // removed-from-stage is dispatched while the child is still linked, so its handlers can still
    // reach the stage.
    if (wasOnStage && child->parent_ == this) broadcastStage(child, Event::REMOVED_FROM_STAGE);
    if (child->parent_ != this) return keep;  // a handler moved it already
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    bumpDisplayListRevision();
    childRemovedByScript(child.get());
    changed();
    return keep;
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
    auto c = getChildAt(index);
    if (!c) throw Error("removeChildAt: index " + std::to_string(index) + " is out of range");
    return removeChild(c);
}

void DisplayObjectContainer::removeChildren(int begin, int end) {
    // end is inclusive and clamped to the last index. For example, removeChildren(1, 100) with 4
    // children removes indices 1 to 3. Children are collected first because each removal shifts
    // the indices that follow.
    end = std::min(end, numChildren() - 1);
    std::vector<DisplayObjectPtr> doomed;
    for (int i = std::max(begin, 0); i <= end; ++i) doomed.push_back(children_[i]);
    for (auto& c : doomed) removeChild(c);
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index];
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObjectPtr& child) const {
    auto it = std::find(children_.begin(), children_.end(), child);
    return it == children_.end() ? -1 : static_cast<int>(it - children_.begin());
}

void DisplayObjectContainer::setChildIndex(const DisplayObjectPtr& child, int index) {
    // Only an existing child can be reindexed, so attach always takes its reorder path here.
    if (!child || child->parent_ != this) throw Error("setChildIndex: the object is not a child");
    attach(child, index);
}

void DisplayObjectContainer::swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b) {
    int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia < 0 || ib < 0) throw Error("swapChildren: the object is not a child");
    swapChildrenAt(ia, ib);
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren())
        throw Error("swapChildrenAt: index out of range");
    std::swap(children_[a], children_[b]);
    bumpDisplayListRevision();
    changed();
}

bool DisplayObjectContainer::contains(const DisplayObject* o) const {
    for (; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

std::optional<Rectangle> DisplayObjectContainer::localBounds() const {
    std::optional<Rectangle> r = ownBounds();
    for (auto& c : children_) {
        auto lb = c->localBounds();
        if (!lb) continue;
        Rectangle b = c->matrix().transformRect(*lb);
        // Union starts from the container's own bounds and skips children without bounds. If
        // neither exists, the result is empty.
        r = r ? r->unionWith(b) : b;
    }
    return r;
}

bool DisplayObjectContainer::hitTestLocal(double lx, double ly) const {
    if (ownHit(lx, ly)) return true;
    for (auto& c : children_) {
        // Invisible children never count. The point is mapped into each child's space through the
        // inverse of the child's matrix.
        if (!c->visible()) continue;
        Point p = c->matrix().inverted().transformPoint({lx, ly});
        if (c->hitTestLocal(p.x, p.y)) return true;
    }
    return false;
}

}  // namespace fw
