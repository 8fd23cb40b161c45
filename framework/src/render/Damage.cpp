#include "render/Damage.h"

#include <algorithm>

namespace fw::render {

namespace {

// Rectangles closer than this are drawn as one.
constexpr int kMergeGap = 16;
// Past this many separate rectangles, they are drawn as their union.
constexpr size_t kMaxRects = 8;

IRect unite(const IRect& a, const IRect& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool near(const IRect& a, const IRect& b) {
    return a.x0 < b.x1 + kMergeGap && b.x0 < a.x1 + kMergeGap && a.y0 < b.y1 + kMergeGap && b.y0 < a.y1 + kMergeGap;
}

int64_t areaOf(const IRect& r) { return r.empty() ? 0 : int64_t(r.width()) * r.height(); }

}  // namespace

void Damage::reset(const IRect& bounds) {
    bounds_ = bounds;
    rects_.clear();
}

void Damage::add(const IRect& r) {
    IRect c = r.intersect(bounds_);
    if (!c.empty()) rects_.push_back(c);
}

void Damage::settle() {
    // Many small changes are drawn as their union without pairing them up first.
    bool merged = rects_.size() <= kMaxRects * 8;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < rects_.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects_.size(); ++j)
                if (near(rects_[i], rects_[j])) {
                    rects_[i] = unite(rects_[i], rects_[j]);
                    rects_.erase(rects_.begin() + std::ptrdiff_t(j));
                    merged = true;
                    break;
                }
    }
    if (rects_.size() > kMaxRects) {
        // Each rectangle is drawn from the stage up, so the union is as right as the parts.
        IRect all = rects_.front();
        for (const IRect& r : rects_) all = unite(all, r);
        rects_.assign(1, all);
    }
}

int64_t Damage::area() const {
    int64_t sum = 0;
    for (const IRect& r : rects_) sum += areaOf(r);
    return sum;
}

}  // namespace fw::render
