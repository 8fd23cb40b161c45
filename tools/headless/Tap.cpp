#include "Tap.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "fw/display/DisplayObjectContainer.h"
#include "fw/display/HitTest.h"
#include "fw/display/InteractiveObject.h"

namespace headless {

namespace {

// Samples per side of the grid searched when the centre does not qualify: fine enough for
// a button partly under another object, cheap enough for a script that taps in a loop.
constexpr int kGridSide = 64;

std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> names;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        names.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) return names;
        start = slash + 1;
    }
}

// Every descendant of `root` named `name`, in drawing order (later ones are drawn on top).
void collect(const fw::DisplayObjectContainer& root, const std::string& name, std::vector<fw::DisplayObjectPtr>& out) {
    for (const auto& child : root.children()) {
        if (child->name() == name) out.push_back(child);
        if (auto container = std::dynamic_pointer_cast<fw::DisplayObjectContainer>(child)) collect(*container, name, out);
    }
}

bool shownOnStage(const fw::DisplayObject& object) {
    for (const fw::DisplayObject* o = &object; o; o = o->parent())
        if (!o->visible()) return false;
    return true;
}

bool inside(const fw::DisplayObject* target, const fw::DisplayObject& object) {
    for (const fw::DisplayObject* o = target; o; o = o->parent())
        if (o == &object) return true;
    return false;
}

// The part of the object's bounds that lies on the stage's area; empty when none does.
fw::Rectangle onStageArea(const fw::DisplayObject& object, const fw::Stage& stage) {
    fw::Rectangle b = object.getBounds(&stage);
    double left = std::max(b.left(), 0.0), top = std::max(b.top(), 0.0);
    double right = std::min(b.right(), double(stage.stageWidth()));
    double bottom = std::min(b.bottom(), double(stage.stageHeight()));
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

// Whether a click at `p` reaches the object. The pointer gives its events to interactive
// objects only: a hit on a plain object (a shape, a bitmap) goes to its container, so a plain
// object counts as reached at a point on it where the hit test gives its container.
bool reachedAt(const fw::StagePtr& stage, const fw::DisplayObject& object, const fw::Point& p) {
    auto target = fw::hitTarget(stage, p);
    if (!target) return false;
    if (inside(target.get(), object)) return true;
    const bool plain = object.kind() == fw::DisplayKind::Shape || object.kind() == fw::DisplayKind::Bitmap ||
                       object.kind() == fw::DisplayKind::DisplayObject;
    return plain && target.get() == object.parent() && object.hitTestPoint(p.x, p.y, true);
}

std::optional<fw::Point> reachablePoint(const fw::StagePtr& stage, const fw::DisplayObject& object,
                                        const fw::Rectangle& area) {
    auto reaches = [&](const fw::Point& p) { return reachedAt(stage, object, p); };
    fw::Rectangle whole = object.getBounds(stage.get());
    fw::Point centre{whole.x + whole.width / 2, whole.y + whole.height / 2};
    if (centre.x >= area.left() && centre.x < area.right() && centre.y >= area.top() && centre.y < area.bottom() &&
        reaches(centre))
        return centre;
    // The middle of each grid cell, tried nearest to the centre first.
    const double stepX = std::max(1.0, area.width / kGridSide), stepY = std::max(1.0, area.height / kGridSide);
    std::vector<fw::Point> grid;
    for (double y = area.top() + stepY / 2; y < area.bottom(); y += stepY)
        for (double x = area.left() + stepX / 2; x < area.right(); x += stepX) grid.push_back({x, y});
    auto distance = [&](const fw::Point& p) { return std::hypot(p.x - centre.x, p.y - centre.y); };
    std::stable_sort(grid.begin(), grid.end(),
                     [&](const fw::Point& a, const fw::Point& b) { return distance(a) < distance(b); });
    for (const auto& p : grid)
        if (reaches(p)) return p;
    return std::nullopt;
}

}  // namespace

std::optional<fw::Point> findReachablePoint(const fw::StagePtr& stage, const fw::DisplayObject& object) {
    fw::Rectangle area = onStageArea(object, *stage);
    if (area.width <= 0) return std::nullopt;
    return reachablePoint(stage, object, area);
}

bool isTapPath(const std::string& path) {
    auto names = splitPath(path);
    return std::none_of(names.begin(), names.end(), [](const std::string& n) { return n.empty(); });
}

std::optional<fw::Point> findTapPoint(const fw::StagePtr& stage, const std::string& path, bool mustExist) {
    std::vector<fw::DisplayObjectPtr> matches = {stage};
    for (const auto& name : splitPath(path)) {
        std::vector<fw::DisplayObjectPtr> next;
        for (const auto& m : matches)
            if (auto container = std::dynamic_pointer_cast<fw::DisplayObjectContainer>(m)) collect(*container, name, next);
        // One object can be found below two matches of the previous name; keep it once.
        std::vector<fw::DisplayObjectPtr> unique;
        for (const auto& o : next)
            if (std::find(unique.begin(), unique.end(), o) == unique.end()) unique.push_back(o);
        matches = std::move(unique);
    }
    auto fail = [&](const std::string& why) -> std::optional<fw::Point> {
        if (!mustExist) return std::nullopt;
        throw std::runtime_error("\"" + path + "\" " + why);
    };
    if (matches.empty()) return fail("matches nothing on the stage");

    // Drawing order is the order of the search below a single match; across matches of the
    // first names it need not be, so the topmost is found by depth-first position.
    std::vector<const fw::DisplayObject*> order;
    auto walk = [&](auto&& self, const fw::DisplayObjectContainer& c) -> void {
        for (const auto& child : c.children()) {
            order.push_back(child.get());
            if (auto inner = std::dynamic_pointer_cast<fw::DisplayObjectContainer>(child)) self(self, *inner);
        }
    };
    walk(walk, *stage);
    auto rank = [&](const fw::DisplayObjectPtr& o) { return std::find(order.begin(), order.end(), o.get()) - order.begin(); };
    std::sort(matches.begin(), matches.end(), [&](const auto& a, const auto& b) { return rank(a) > rank(b); });

    // The topmost match the pointer can reach: a match covered by something else (a map chip's
    // twin under the mini map's thumb, a board slot above the pile piece of the same name) is
    // not what a player would click.
    bool anyShown = false, anyOnStage = false;
    for (const auto& m : matches) {
        if (!shownOnStage(*m)) continue;
        anyShown = true;
        fw::Rectangle area = onStageArea(*m, *stage);
        if (area.width <= 0) continue;
        anyOnStage = true;
        if (auto point = reachablePoint(stage, *m, area)) return point;
    }
    if (anyOnStage) return fail("has no point the pointer reaches (something covers it)");
    return fail(anyShown ? "is off the stage" : "is hidden");
}

}  // namespace headless
