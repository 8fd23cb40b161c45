#include "render/Damage.h"

#include <algorithm>
#include <cstdint>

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
    if (rects_.size() > kMaxRects * 8) {
        // Many small changes are drawn as their union without pairing them up first.
        IRect all = rects_.front();
        for (const IRect& r : rects_) all = unite(all, r);
        rects_.assign(1, all);
        return;
    }
    // Each rectangle is drawn from the stage up, so a union is as right as its parts; merging
    // only saves visiting the display list once more. Near ones merge first, then, while there
    // are too many, the pair whose union adds the fewest pixels.
    auto mergePair = [this](size_t i, size_t j) {
        rects_[i] = unite(rects_[i], rects_[j]);
        rects_.erase(rects_.begin() + std::ptrdiff_t(j));
    };
    for (;;) {
        bool merged = false;
        for (size_t i = 0; i < rects_.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects_.size() && !merged; ++j)
                if (near(rects_[i], rects_[j])) {
                    mergePair(i, j);
                    merged = true;
                }
        if (merged) continue;
        if (rects_.size() <= kMaxRects) return;
        size_t bestI = 0, bestJ = 1;
        int64_t bestGrowth = INT64_MAX;
        for (size_t i = 0; i < rects_.size(); ++i)
            for (size_t j = i + 1; j < rects_.size(); ++j) {
                int64_t growth = areaOf(unite(rects_[i], rects_[j])) - areaOf(rects_[i]) - areaOf(rects_[j]);
                if (growth < bestGrowth) bestI = i, bestJ = j, bestGrowth = growth;
            }
        mergePair(bestI, bestJ);
    }
}

int64_t Damage::area() const {
    int64_t sum = 0;
    for (const IRect& r : rects_) sum += areaOf(r);
    return sum;
}

}  // namespace fw::render
