// The still pieces at the bottom of a frame, kept drawn off screen as one layer: a map's picture
// with the lanes painted over it, under chips that move as the map scrolls. Where the frame is
// drawn again over them, the layer is copied in and only what lies above it is drawn.
#include <algorithm>

#include "render/CpuRenderer.h"

namespace fw::render {

namespace {

// The layer takes as many pixels as the frame: it is kept only for a piece over the picture that
// covers this share of the frame (1/n) or more, which drawing would blend wherever the frame is
// drawn again. A piece covering this share or less costs little to draw again in the layer as
// well when it changes.
constexpr int64_t kLargeShare = 2;
constexpr int64_t kSmallShare = 64;
// A layer is begun once the same pieces have made the bottom of this many frames in a row: a
// scene that changes its large pieces every moment (a cross-fade) would pay for layers unused.
constexpr int kSteadyFrames = 6;
// The layer is made in bands of rows over this many passes, so that none pays for all of it.
constexpr int kMakingPasses = 6;
// Frames after which a layer that no frame has used is let go.
constexpr uint64_t kUnusedFrames = 120;
// Past this share of its rows changed, the layer is made again rather than mended.
constexpr double kMostOfTheLayer = 0.5;

int64_t areaOf(const IRect& r) { return r.empty() ? 0 : int64_t(r.width()) * r.height(); }

}  // namespace

size_t CpuRenderer::findBase() const {
    const int64_t frame = areaOf(frameBounds_);
    size_t base = 0;
    int large = 0;
    for (size_t i = 0; i < pieces_.size(); ++i) {
        const int64_t area = areaOf(pieces_[i].rect);
        if (!unchanged_[i]) {
            // Something more than small moves here: it and what lies above it stay out.
            if (area * kSmallShare > frame) break;
            continue;
        }
        if (area * kLargeShare >= frame) {
            base = i + 1;
            ++large;
        }
    }
    return large >= 2 ? base : 0;
}

size_t CpuRenderer::keepBase(size_t veil, uint32_t background) {
    // Under a veil, the underlay keeps what lies below it instead.
    const size_t found = veil == kNoVeil ? findBase() : 0;
    const DisplayObject* top = found > 0 ? pieces_[found - 1].object : nullptr;
    baseSteady_ = top && top == baseTop_ ? baseSteady_ + 1 : 0;
    baseTop_ = top;
    const size_t base = baseSteady_ >= kSteadyFrames || baseRows_ > 0 ? found : 0;
    if (base == 0) {
        baseRows_ = 0;
        lastBase_ = 0;
        if (base_ && frame_ - baseUsed_ > kUnusedFrames) base_.reset();
        return 0;
    }
    const int w = frameBounds_.width(), h = frameBounds_.height();
    if (!base_) base_ = std::make_unique<PixelSurface>();
    const RenderTarget before = base_->target();
    const RenderTarget u = base_->resize(w, h);
    if (before.width != w || before.height != h || lastBase_ == 0 || background != baseBackground_) baseRows_ = 0;
    baseBackground_ = background;
    baseUsed_ = frame_;
    const Context c{u, u.bounds(), Matrix(), true, true, false};
    if (baseRows_ > 0) {
        findDamage(std::span<const Piece>(pieces_.data(), base), std::span<const Piece>(lastPieces_.data(), lastBase_),
                   {0, 0, w, baseRows_}, baseDamage_);
        if (double(baseDamage_.area()) > kMostOfTheLayer * double(w) * double(baseRows_))
            baseRows_ = 0;  // mostly new: made again, band by band
        else
            drawBands(c, baseDamage_.rects(), base, background);
    }
    if (baseRows_ < h) {
        const int rows = (h + kMakingPasses - 1) / kMakingPasses;
        const IRect next{0, baseRows_, w, std::min(h, baseRows_ + rows)};
        drawBands(c, {next}, base, background);
        baseRows_ = next.y1;
    }
    // The frame copies these pieces rather than draws them: their cached pixels are still in use.
    for (size_t i = 0; i < base; ++i)
        if (pieces_[i].kind == Piece::Kind::Cached)
            if (auto it = subtrees_.find(pieces_[i].object); it != subtrees_.end() && it->second)
                it->second->lastUse = frame_;
    lastBase_ = base;
    return base;
}

}  // namespace fw::render
