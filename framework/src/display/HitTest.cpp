#include "fw/display/HitTest.h"

#include "fw/display/DisplayObjectContainer.h"

namespace fw {

namespace {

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
        if (auto io = std::dynamic_pointer_cast<InteractiveObject>(child)) {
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

std::shared_ptr<InteractiveObject> hitTarget(const std::shared_ptr<DisplayObjectContainer>& root, Point stagePoint) {
    if (!root) return nullptr;
    bool plain = false;
    // The stage's own coordinates are the stage points: its transform is never drawn.
    Point p = root->kind() == DisplayKind::Stage ? stagePoint : root->globalToLocal(stagePoint);
    return hitIn(root, p, plain);
}

}  // namespace fw
