#include "render/Damage.h"

#include <algorithm>
#include <cstdint>

namespace fw::render {

namespace {

// Rectangles closer than this are drawn as one.
constexpr int kMergeGap = 16;
// Past this many separate rectangles, they are drawn as their union.
constexpr size_t kMaxRects = 8;
// More changes than this in one frame are not sorted into places: their union is drawn.
constexpr size_t kMostToMerge = 512;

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
    // Each rectangle is drawn from the stage up, so a union is as right as its parts; merging
    // only saves visiting the display list once more. Near ones merge first, then, while there
    // are too many, the pair whose union adds the fewest pixels.
    if (rects_.size() <= kMostToMerge) mergeNear();
    if (rects_.size() > kMaxRects * 8) {
        // Still many apart after that, or too many to look for neighbours among: drawn as their
        // union without pairing them up.
        IRect all = rects_.front();
        for (const IRect& r : rects_) all = unite(all, r);
        rects_.assign(1, all);
        return;
    }
    while (rects_.size() > kMaxRects) {
        size_t bestI = 0, bestJ = 1;
        int64_t bestGrowth = INT64_MAX;
        for (size_t i = 0; i < rects_.size(); ++i)
            for (size_t j = i + 1; j < rects_.size(); ++j) {
                int64_t growth = areaOf(unite(rects_[i], rects_[j])) - areaOf(rects_[i]) - areaOf(rects_[j]);
                if (growth < bestGrowth) bestI = i, bestJ = j, bestGrowth = growth;
            }
        rects_[bestI] = unite(rects_[bestI], rects_[bestJ]);
        rects_.erase(rects_.begin() + std::ptrdiff_t(bestJ));
    }
}

void Damage::mergeNear() {
    // Sorted by left edge, a rectangle need only be compared with those that start before its
    // right edge (and the gap); one that grows is compared again, until a sweep merges none. Many
    // small changes in a few places (a page of glowing letters, rain over the picture) thus stay
    // a few rectangles where they are instead of one over the whole frame.
    for (bool merged = true; merged && rects_.size() > 1;) {
        merged = false;
        std::sort(rects_.begin(), rects_.end(), [](const IRect& a, const IRect& b) { return a.x0 < b.x0; });
        std::vector<uint8_t>& gone = gone_;
        gone.assign(rects_.size(), 0);
        for (size_t i = 0; i < rects_.size(); ++i) {
            if (gone[i]) continue;
            for (bool grew = true; grew;) {
                grew = false;
                for (size_t j = i + 1; j < rects_.size() && rects_[j].x0 < rects_[i].x1 + kMergeGap; ++j)
                    if (!gone[j] && near(rects_[i], rects_[j])) {
                        rects_[i] = unite(rects_[i], rects_[j]);
                        gone[j] = 1;
                        grew = merged = true;
                    }
            }
        }
        size_t kept = 0;
        for (size_t i = 0; i < rects_.size(); ++i)
            if (!gone[i]) rects_[kept++] = rects_[i];
        rects_.resize(kept);
    }
}

int64_t Damage::area() const {
    int64_t sum = 0;
    for (const IRect& r : rects_) sum += areaOf(r);
    return sum;
}

}  // namespace fw::render
