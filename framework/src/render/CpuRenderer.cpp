#include "render/CpuRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "fw/Error.h"
#include "fw/display/DisplayObjectContainer.h"
#include "fw/display/Shape.h"
#include "fw/display/SimpleButton.h"
#include "fw/display/Sprite.h"
#include "fw/display/Stage.h"
#include "display/Premultiplied.h"
#include "render/DisplayWalk.h"
#include "render/Parallel.h"
#include "render/SubtreeSignature.h"

namespace fw::render {

namespace {

// Rows drawn together: a band of a wide frame still fits the processor's cache.
constexpr int kBandRows = 64;
// A narrow part of the frame is drawn in taller bands of about as many pixels: each band costs a
// call per piece over it whatever its size, and the rain's or a spark's parts are narrow.
constexpr int64_t kBandPixels = int64_t(kBandRows) * 1024;

// Frames after which an unused raster, view or cached subtree is let go.
constexpr uint64_t kMaxAge = 180;
// How often the caches are swept for such leftovers: a stage frame sweeps after drawing little,
// once this many frames have passed, since letting go of large pixels takes time of its own; a
// sweep waits at most four times as long for such a frame.
constexpr uint64_t kSweepInterval = 32;
constexpr uint64_t kLongestWithoutSweep = 4 * kSweepInterval;
// Text turned or flipped is drawn upright off screen first, at most this large.
constexpr int kMaxTextSide = 4096;

bool sameOwner(const std::weak_ptr<const EventDispatcher>& a, const std::weak_ptr<const EventDispatcher>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

bool isHeld(const std::weak_ptr<const EventDispatcher>& w) {
    return !sameOwner(w, std::weak_ptr<const EventDispatcher>());
}

// Copies the pixels of r from one target of the frame's size to another.
void copyPixels(const RenderTarget& from, const RenderTarget& to, const IRect& r) {
    for (int row = r.y0; row < r.y1; ++row)
        std::copy_n(from.pixels + size_t(row) * from.stride + r.x0, r.width(), to.pixels + size_t(row) * to.stride + r.x0);
}

// Frames after which storage made ahead for the first ones and not taken is let go.
constexpr uint64_t kSpareFrames = 120;
// The largest storage made ahead: a layer of a 4K screen.
constexpr int64_t kMostSparePixels = int64_t(3842) * 2162;
// Past this share of the frame, a change is drawn as a whole frame.
constexpr double kMostOfTheFrame = 0.5;
constexpr double kNearlyAllOfTheFrame = 0.9;
// A frame that redrew at most this part of itself (1/n) leaves time to make a raster ahead.
constexpr int64_t kQuietShare = 8;

// An opaque copy of at least this many pixels is shared out to threads.
constexpr int64_t kSharedCopyPixels = int64_t(512) * 512;

// Whether an image's pixels are 32-bit premultiplied ARGB in memory, as the frame's are.
bool plainPixels(pixman_image_t* image) {
    return image && pixman_image_get_format(image) == PIXMAN_a8r8g8b8 && pixman_image_get_data(image);
}

// Whether a picture that landed on `painted` of a layer fills its inside, with a clear margin.
bool opaqueInsideOf(const IRect& painted, const RenderTarget& t) {
    return t.width >= 3 && t.height >= 3 && painted == IRect{1, 1, t.width - 1, t.height - 1};
}

}  // namespace

CpuRenderer::CpuRenderer() : text_(glyphs_, solids_) {}
CpuRenderer::~CpuRenderer() {
    if (outsideImage_) pixman_image_unref(outsideImage_);
}

void CpuRenderer::expectFrames(int width, int height) {
    // A layer caching the whole stage is a pixel larger on every side. A window asked for
    // larger than any screen is most likely made smaller: nothing is made for it.
    const int64_t pixels = int64_t(width + 2) * int64_t(height + 2);
    if (width > 0 && height > 0 && pixels <= kMostSparePixels) spare_.prepare(size_t(pixels));
}

void CpuRenderer::beginFrame() {
    ++frame_;
    if (frame_ == kSpareFrames) spare_.drop();
    images_.setNow(frame_);
    shapes_.setNow(frame_);
    if (frame_ - lastSweep_ >= kLongestWithoutSweep) sweepCaches();
}

void CpuRenderer::sweepCaches() {
    lastSweep_ = frame_;
    images_.sweep(kMaxAge);
    shapes_.sweep(kMaxAge, size_t(frameBounds_.width()) * size_t(frameBounds_.height()));
    if (aheadLayer_ && frame_ - aheadLayer_->layer.lastUse > kMaxAge) {
        auto source = aheadLayer_->source.lock();
        if (!source || source->version() != aheadLayer_->sourceVersion) aheadLayer_.reset();
    }
    for (auto it = subtrees_.begin(); it != subtrees_.end();) {
        const CachedSubtree& e = *it->second;
        if (frame_ - e.lastUse > kMaxAge || (e.hasOwner && e.owner.expired()))
            it = subtrees_.erase(it);
        else
            ++it;
    }
}

void CpuRenderer::renderStage(const Stage& stage, std::shared_ptr<BitmapData>& target) {
    std::vector<Rectangle> changed;
    lastTarget_ = {};  // drawn in full, whatever the target held
    updateStage(stage, target, changed);
}

bool CpuRenderer::updateStage(const Stage& stage, std::shared_ptr<BitmapData>& target,
                              std::vector<Rectangle>& changed) {
    changed.clear();
    int w = stage.stageWidth(), h = stage.stageHeight();
    if (w <= 0 || h <= 0) return true;
    if (!target || target->width() != w || target->height() != h) target = std::make_shared<BitmapData>(w, h, false);
    beginFrame();
    BitmapData& b = *target;
    const RenderTarget t{images_.target(b), b.data(), w, h, b.stride()};
    bool whole = drawStage(stage, t, {&b, false, b.version()}, changed);
    if (whole || !damage_.empty()) b.touch();  // something was drawn
    lastTarget_ = {&b, false, b.version()};
    return whole;
}

bool CpuRenderer::updateStage(const Stage& stage, const FramePixels& target, std::vector<Rectangle>& changed) {
    changed.clear();
    int w = stage.stageWidth(), h = stage.stageHeight();
    if (w <= 0 || h <= 0) return true;
    if (!target.pixels || target.width != w || target.height != h || target.stride < w)
        throw Error("the frame's pixels are not the stage's size");
    beginFrame();
    if (!outsideImage_ || outside_.pixels != target.pixels || outside_.width != w || outside_.height != h ||
        outside_.stride != target.stride) {
        if (outsideImage_) pixman_image_unref(outsideImage_);
        outsideImage_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, target.pixels, target.stride * 4);
        if (!outsideImage_) throw std::bad_alloc();
        outside_ = target;
    }
    const RenderTarget t{outsideImage_, target.pixels, w, h, target.stride};
    const TargetId id{target.pixels, true, target.generation};
    bool whole = drawStage(stage, t, id, changed);
    lastTarget_ = id;
    return whole;
}

bool CpuRenderer::drawStage(const Stage& stage, const RenderTarget& t, const TargetId& id,
                            std::vector<Rectangle>& changed) {
    const int w = t.width, h = t.height;
    const IRect frame{0, 0, w, h};
    frameBounds_ = frame;
    pieces_.clear();
    deferredPieces_.clear();  // a frame cut short by an error leaves none for this one
    faded_.clear();
    covered_ = false;
    const Matrix identity;
    const ColorTransform none;
    for (const auto& child : stage.children()) collectPieces(*child, identity, none, frame);
    placeDeferred();
    if (covered_) pieces_.erase(pieces_.begin(), pieces_.begin() + std::ptrdiff_t(firstShown_));

    uint32_t background = 0xFF000000u | (stage.color() & 0xFFFFFF);
    bool whole = !(lastTarget_ == id) || background != lastBackground_;
    unchanged_.assign(pieces_.size(), 0);
    if (!whole) findDamage(pieces_, lastPieces_, frame, damage_, &unchanged_);
    const size_t veil = findVeil();
    const size_t base = keepBase(veil, background);
    // Over a base layer that holds every row, the parts are copied from it: only a change over
    // nearly all of the frame is drawn whole.
    const double most = base > 0 && baseRows_ == h ? kNearlyAllOfTheFrame : kMostOfTheFrame;
    if (!whole) whole = double(damage_.area()) > most * double(w) * double(h);
    if (veil != kNoVeil) {
        // Brought up to date first: the frame takes what lies under the veil from it.
        keepUnderlay(veil, whole, background);
        drawFrame(t, background, whole, veil);
    } else {
        if (!(whole && showUnderlay(t, background))) drawFrame(t, background, whole, kNoVeil, base);
        underlay_.reset();
        underRows_ = 0;
    }
    const bool quiet = !whole && damage_.area() <= int64_t(w) * h / kQuietShare;
    prepareFaded(quiet);
    if (quiet && frame_ - lastSweep_ >= kSweepInterval) sweepCaches();
    if (!whole)
        for (const IRect& r : damage_.rects()) changed.emplace_back(r.x0, r.y0, r.width(), r.height());

    std::swap(pieces_, lastPieces_);
    lastVeil_ = veil;
    lastBackground_ = background;
    return whole;
}

void CpuRenderer::drawFrame(const RenderTarget& t, uint32_t background, bool whole, size_t veil, size_t base) {
    if (whole) {
        damage_.reset(t.bounds());
        damage_.add(t.bounds());
    }
    if (damage_.empty()) return;
    drawBands({t, t.bounds(), Matrix(), true, true, false}, damage_.rects(), pieces_.size(), background, veil,
              base);
}

void CpuRenderer::drawBands(const Context& c, const std::vector<IRect>& rects, size_t end, uint32_t background,
                            size_t veil, size_t base) {
    const RenderTarget& t = c.target;
    // In bands of rows, so that the pixels stay in the cache while every piece over them is
    // drawn, and so that nothing under an opaque piece covering a band is drawn there.
    for (const IRect& area : rects) {
        const int rows = int(std::max<int64_t>(kBandRows, kBandPixels / std::max(1, area.width())));
        for (int y = area.y0; y < area.y1; y += rows) {
            const IRect band{area.x0, y, area.x1, std::min(area.y1, y + rows)};
            size_t first = end;
            while (first > 0 && !pieces_[first - 1].opaque.contains(band)) --first;
            const bool coveredBand = first > 0;
            if (coveredBand) --first;  // the covering piece itself
            size_t i = first;
            bool fromBase = false;
            if (veil < end && first < veil && band.y1 <= underRows_) {
                // What lies under the veil here is kept: copied, and the veil and what is above drawn.
                copyPixels(underlay_->target(), t, band);
                i = veil;
            } else if (first < base && band.y1 <= baseRows_) {
                // The still pieces at the bottom are kept drawn here: copied where nothing opaque
                // above hides them, and what is above drawn.
                i = base;
                fromBase = true;
            } else {
                if (!coveredBand && !covered_)
                    for (int row = band.y0; row < band.y1; ++row)
                        std::fill_n(t.pixels + size_t(row) * t.stride + band.x0, band.width(), background);
                // A layer fading in over the covering one (a cross-fade) is drawn with it in one blend.
                if (i + 1 < end && drawCrossFade(pieces_[i], pieces_[i + 1], c, band)) i += 2;
            }
            if (fromBase) {
                pixman_region32_t left;
                pixman_region32_init(&left);
                findShown(i, end, band, &left);
                int count = 0;
                const pixman_box32_t* boxes = pixman_region32_rectangles(&left, &count);
                for (int k = 0; k < count; ++k)
                    copyPixels(base_->target(), t, {boxes[k].x1, boxes[k].y1, boxes[k].x2, boxes[k].y2});
                pixman_region32_fini(&left);
            } else {
                findShown(i, end, band);
            }
            for (; i < end; ++i)
                if (!shown_[i].empty()) drawPiece(pieces_[i], c, shown_[i]);
        }
    }
}

size_t CpuRenderer::findVeil() const {
    for (size_t i = pieces_.size(); i-- > 0;) {
        const Piece& p = pieces_[i];
        if (p.veil && !p.opaque.contains(frameBounds_)) return i;
    }
    return kNoVeil;
}

void CpuRenderer::keepUnderlay(size_t veil, bool whole, uint32_t background) {
    // A frame drawn whole has no time to spare: the underlay starts again on the next one.
    if (whole || lastVeil_ == kNoVeil || background != underBackground_) {
        underRows_ = 0;
        underBackground_ = background;
        return;
    }
    const int w = frameBounds_.width(), h = frameBounds_.height();
    if (!underlay_) underlay_ = std::make_unique<PixelSurface>();
    const RenderTarget before = underlay_->target();
    const RenderTarget u = underlay_->resize(w, h);
    if (before.width != w || before.height != h) underRows_ = 0;
    const Context c{u, u.bounds(), Matrix(), true, true, false};
    const std::span<const Piece> under(pieces_.data(), veil), lastUnder(lastPieces_.data(), lastVeil_);
    if (underRows_ > 0) {
        findDamage(under, lastUnder, {0, 0, w, underRows_}, underDamage_);
        drawBands(c, underDamage_.rects(), veil, background);
    }
    if (underRows_ < h) {
        const IRect next{0, underRows_, w, std::min(h, underRows_ + kBandRows)};
        drawBands(c, {next}, veil, background);
        underRows_ = next.y1;
    }
}

bool CpuRenderer::showUnderlay(const RenderTarget& t, uint32_t background) {
    if (!underlay_ || lastVeil_ == kNoVeil || underRows_ < t.height || background != underBackground_) return false;
    const RenderTarget u = underlay_->target();
    if (u.width != t.width || u.height != t.height) return false;
    findDamage(pieces_, std::span<const Piece>(lastPieces_.data(), lastVeil_), t.bounds(), underDamage_);
    if (double(underDamage_.area()) > kMostOfTheFrame * double(t.width) * double(t.height)) return false;
    for (int y = 0; y < t.height; ++y)
        std::copy_n(u.pixels + size_t(y) * u.stride, t.width, t.pixels + size_t(y) * t.stride);
    drawBands({t, t.bounds(), Matrix(), true, true, false}, underDamage_.rects(), pieces_.size(), background);
    return true;
}

void CpuRenderer::findShown(size_t from, size_t end, const IRect& band, pixman_region32_t* left) {
    shown_.resize(pieces_.size());
    pixman_region32_t covered, part;
    pixman_region32_init(&covered);
    pixman_region32_init(&part);
    for (size_t i = end; i-- > from;) {
        const Piece& p = pieces_[i];
        IRect in = p.rect.intersect(band);
        shown_[i] = {};
        if (in.empty()) continue;
        pixman_box32_t box{in.x0, in.y0, in.x1, in.y1};
        pixman_region32_reset(&part, &box);
        pixman_region32_subtract(&part, &part, &covered);
        if (pixman_region32_not_empty(&part)) {
            const pixman_box32_t* e = pixman_region32_extents(&part);
            shown_[i] = {e->x1, e->y1, e->x2, e->y2};
        }
        IRect opaque = p.opaque.intersect(band);
        if (!opaque.empty())
            pixman_region32_union_rect(&covered, &covered, opaque.x0, opaque.y0, opaque.width(), opaque.height());
    }
    if (left) {
        pixman_box32_t whole{band.x0, band.y0, band.x1, band.y1};
        pixman_region32_reset(left, &whole);
        pixman_region32_subtract(left, left, &covered);
    }
    pixman_region32_fini(&part);
    pixman_region32_fini(&covered);
}

void CpuRenderer::renderObject(const DisplayObject& object, const Matrix& matrix, const ColorTransform* colorTransform,
                               BlendMode blendMode, const Rectangle* clipRect, bool smoothing, BitmapData& target) {
    if (target.disposed() || target.width() <= 0 || target.height() <= 0) return;
    beginFrame();
    RenderTarget t{images_.target(target), target.data(), target.width(), target.height(), target.stride()};
    IRect clip = t.bounds();
    if (clipRect) {
        // Whole pixels, as the bitmap's own rectangle operations take them.
        int x = clampCoord(std::trunc(clipRect->x)), y = clampCoord(std::trunc(clipRect->y));
        clip = clip.intersect({x, y, x + clampCoord(std::trunc(clipRect->width)),
                               y + clampCoord(std::trunc(clipRect->height))});
    }
    ColorTransform ct = colorTransform ? *colorTransform : ColorTransform();
    if (clip.empty() || isInvisible(ct)) return;

    // The object's own transform, opacity, colour, visibility and mask give way to the
    // arguments; masks further down still sit where the stage puts them.
    Matrix stageToTarget = object.concatenatedMatrix().inverted();
    stageToTarget.concat(matrix);
    // A one-off drawing keeps nothing: no cached subtrees or rasters at this scale.
    Context c{t, clip, stageToTarget, false, false, smoothing};
    drawPlaced(object, matrix, ct, c, blendMode, false, nullptr, object.scrollRect());
    target.touch();
}

void CpuRenderer::renderBitmap(const BitmapData& source, const Matrix& matrix, const ColorTransform* colorTransform,
                               const Rectangle& clipRect, bool smoothing, BitmapData& target) {
    IRect clip{int(clipRect.x), int(clipRect.y), int(clipRect.x + clipRect.width), int(clipRect.y + clipRect.height)};
    if (clip.empty()) return;
    const int sw = source.width(), sh = source.height();
    // pixman does not promise anything for overlapping source and destination.
    std::vector<uint32_t> ownCopy;
    const uint32_t* sourcePixels = source.data();
    bool recolour = colorTransform && !colorTransform->isIdentity();
    if (recolour) {
        ownCopy.resize(size_t(sw) * sh);
        applyColorTransform(sourcePixels, sw, ownCopy.data(), sw, sw, sh, *colorTransform);
        sourcePixels = ownCopy.data();
    } else if (&source == &target) {
        ownCopy.assign(sourcePixels, sourcePixels + size_t(sw) * sh);
        sourcePixels = ownCopy.data();
    }
    pixman_image_t* src =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, sw, sh, const_cast<uint32_t*>(sourcePixels), sw * 4);
    RenderTarget t{images_.target(target), target.data(), target.width(), target.height(), target.stride()};
    IRect area = drawImage(t, clip, {src, sw, sh, !source.transparent() && !recolour}, matrix,
                           smoothing ? Sampling::Bilinear : Sampling::Nearest);
    pixman_image_unref(src);
    if (area.empty()) return;
    if (!target.transparent()) pixel::makeOpaque(target.data(), target.stride(), area.x0, area.y0, area.x1, area.y1);
    target.touch();
}

void CpuRenderer::drawChild(const DisplayObject& o, const Matrix& parentMatrix, const ColorTransform& parentColor,
                            const Context& c) {
    Matrix m;
    ColorTransform ct;
    if (!placeChild(o, parentMatrix, parentColor, m, ct)) return;
    auto mask = o.mask();
    drawPlaced(o, m, ct, c, o.blendMode(), c.cacheSubtrees && o.cacheAsBitmap(), mask.get(), o.scrollRect());
}

void CpuRenderer::drawPlaced(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, const Context& c,
                             BlendMode blendMode, bool cached, const DisplayObject* mask,
                             const std::optional<Rectangle>& scrollRect) {
    auto draw = [&](const Matrix& at, const Context& in) {
        if (mask || blendMode == BlendMode::Layer)
            drawGroup(o, at, ct, in, cached, mask);
        else
            drawBody(o, at, ct, in, cached);
    };
    if (!scrollRect) {
        draw(m, c);
        return;
    }
    Context sc = c;
    Matrix content = m;
    if (applyScroll(scrollRect, content, sc.clip)) draw(content, sc);
}

void CpuRenderer::drawGroup(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, const Context& c,
                            bool cached, const DisplayObject* mask) {
    auto bounds = o.localBounds();
    if (!bounds) return;
    // One pixel more on each side: drawings and cached pixels land on rounded positions.
    IRect area = grow(roundOut(m.transformRect(*bounds)), 1).intersect(c.clip).intersect(c.target.bounds());
    if (area.empty()) return;

    auto group = surfaces_.acquire(area.width(), area.height());
    Context gc = c;
    gc.target = group->target();
    gc.clip = gc.target.bounds();
    gc.stageToTarget.translate(-area.x0, -area.y0);
    Matrix gm = m;
    gm.translate(-area.x0, -area.y0);
    // Inside, the group is drawn as it is; its opacity and colour apply to the result.
    drawBody(o, gm, ColorTransform(), gc, cached);

    // A mask that holds what it masks would mask itself without end: inside itself it does not.
    if (mask && std::find(masksInUse_.begin(), masksInUse_.end(), mask) == masksInUse_.end()) {
        masksInUse_.push_back(mask);
        auto maskPixels = surfaces_.acquire(area.width(), area.height());
        Context mc = gc;
        mc.target = maskPixels->target();
        Matrix mm = mask->concatenatedMatrix();
        mm.concat(gc.stageToTarget);
        // A mask's filled area counts, not its opacity or colour.
        drawPlaced(*mask, mm, ColorTransform(), mc, BlendMode::Normal, false, nullptr, mask->scrollRect());
        multiplyByAlpha(gc.target, gc.target.bounds(), mc.target.image);
        masksInUse_.pop_back();
    }
    drawSourceAt({gc.target.image, gc.target.width, gc.target.height, false}, area.x0, area.y0, ct, c);
}

void CpuRenderer::drawBody(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, const Context& c,
                           bool cached) {
    if (cached && drawCached(o, m, ct, c)) return;
    drawContent(o, m, ct, c);
}

std::optional<CpuRenderer::CachePlace> CpuRenderer::cachePlace(const DisplayObject& o, const Matrix& m) {
    auto bounds = o.localBounds();
    if (!bounds) return CachePlace{};  // nothing to draw: an empty place
    CachePlace at;
    at.linear = linearPart(m);
    at.rect = grow(roundOut(at.linear.transformRect(*bounds)), 1);
    if (int64_t(at.rect.width()) * at.rect.height() > kMaxCachedSubtreePixels) return std::nullopt;
    at.px = roundToPixel(m.tx);
    at.py = roundToPixel(m.ty);
    return at;
}

const CpuRenderer::CachedSubtree* CpuRenderer::heldCache(const DisplayObject& o, const CachePlace& at,
                                                         const SubtreeSignature& sig) const {
    auto it = subtrees_.find(&o);
    if (it == subtrees_.end() || !it->second) return nullptr;
    const CachedSubtree& e = *it->second;
    bool valid = e.lastUse != 0 && sameOwner(e.owner, o.weak_from_this()) && e.linear == at.linear &&
                 e.rect == at.rect && sig.hash == e.signature &&
                 (!sig.hasMask || (e.placedX == at.px && e.placedY == at.py));
    return valid ? &e : nullptr;
}

void CpuRenderer::copyInside(const ImageSource& src, int x, int y, const Context& c) {
    if (src.rows) {
        fillRows(c.target, c.clip, src, x, y);
        return;
    }
    IRect clip = c.clip.intersect({x + 1, y + 1, x + src.width - 1, y + src.height - 1});
    const IRect area = clip.intersect(c.target.bounds());
    if (area.empty()) return;
    if (int64_t(area.width()) * area.height() >= kSharedCopyPixels && plainPixels(src.image) &&
        plainPixels(c.target.image)) {
        // A layer the size of the window (a background) is most of a frame's work: its rows are
        // copied on a few threads, each row by one, as they are.
        const uint32_t* from = pixman_image_get_data(src.image);
        const size_t fromStride = size_t(pixman_image_get_stride(src.image)) / sizeof(uint32_t);
        const RenderTarget& t = c.target;
        inParallel(size_t(area.height()), size_t(area.width()) * size_t(area.height()), [&](size_t begin, size_t end) {
            for (size_t row = begin; row < end; ++row) {
                const int ty = area.y0 + int(row);
                std::memcpy(t.pixels + size_t(ty) * t.stride + area.x0, from + size_t(ty - y) * fromStride + (area.x0 - x),
                            size_t(area.width()) * sizeof(uint32_t));
            }
        });
        return;
    }
    ImageSource inside = src;
    inside.opaque = true;
    drawImageAt(c.target, clip, inside, x, y, 255, solids_);
}

bool CpuRenderer::drawCached(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, const Context& c,
                             const SubtreeSignature* known) {
    auto at = cachePlace(o, m);
    if (!at) return false;
    if (at->rect.empty()) return true;  // nothing to draw
    // The content is hashed every time rather than trusting the display revision: pixels of a
    // bitmap may change without it.
    SubtreeSignature sig = known ? *known : contentSignature(o);
    bool valid = heldCache(o, *at, sig) != nullptr;
    auto& slot = subtrees_[&o];
    if (!slot) slot = std::make_unique<CachedSubtree>();
    CachedSubtree& e = *slot;
    e.lastUse = frame_;

    if (!valid) {
        auto owner = o.weak_from_this();
        e.signature = sig.hash;
        e.owner = owner;
        e.hasOwner = isHeld(owner);
        e.linear = at->linear;
        e.rect = at->rect;
        e.placedX = at->px;
        e.placedY = at->py;
        Matrix cm = at->linear;
        cm.translate(-at->rect.x0, -at->rect.y0);
        if (!takeAheadLayer(o, cm, c, *at, sig.hash, e)) paintLayer(o, cm, c, *at, e);
    }
    RenderTarget t = e.surface.target();
    ImageSource src{t.image, t.width, t.height, false};
    int x = at->px + at->rect.x0, y = at->py + at->rect.y0;
    if (e.opaqueInside && isAlphaOnly(ct) && alphaByte(ct) == 255)
        copyInside(src, x, y, c);
    else
        drawSourceAt(src, x, y, ct, c);
    return true;
}

void CpuRenderer::paintLayer(const DisplayObject& o, const Matrix& cm, const Context& c, const CachePlace& at,
                             CachedSubtree& e) {
    const size_t pixels = size_t(at.rect.width()) * size_t(at.rect.height());
    if (e.surface.bytes() < pixels * sizeof(uint32_t)) {
        size_t capacity = 0;
        if (auto storage = spare_.take(pixels, capacity)) e.surface.adopt(std::move(storage), capacity);
    }
    RenderTarget t = e.surface.resize(at.rect.width(), at.rect.height());
    Context cc = c;
    cc.target = t;
    cc.clip = t.bounds();
    cc.stageToTarget.translate(-(at.px + at.rect.x0), -(at.py + at.rect.y0));
    // Inside a cached subtree everything is drawn directly: the subtree's pixels are the cache.
    cc.cacheSubtrees = false;
    if (isOpaqueUpright(o, cm)) {
        // One opaque picture (a background): only what it leaves is cleared, and where it
        // landed tells whether the inside is opaque with a clear margin, with no pixel read.
        IRect painted;
        paintPictureRows(o, cm, cc, e.surface, 0, t.height, painted);
        e.opaqueInside = opaqueInsideOf(painted, t);
    } else {
        e.surface.clear(t.bounds());
        drawContent(o, cm, ColorTransform(), cc);
        e.opaqueInside = opaqueInsideClearMargin(t.pixels, t.stride, t.width, t.height);
    }
}

void CpuRenderer::paintPictureRows(const DisplayObject& o, const Matrix& cm, const Context& c, PixelSurface& surface,
                                   int from, int to, IRect& painted) {
    const RenderTarget t = surface.target();
    const IRect band{0, from, t.width, to};
    Context bc = c;
    bc.clip = c.clip.intersect(band);
    const IRect landed = drawOpaqueUpright(o, cm, bc);
    if (landed.empty()) {
        surface.clear(band);
        return;
    }
    for (const IRect& r : {IRect{band.x0, band.y0, band.x1, landed.y0}, IRect{band.x0, landed.y1, band.x1, band.y1},
                           IRect{band.x0, landed.y0, landed.x0, landed.y1},
                           IRect{landed.x1, landed.y0, band.x1, landed.y1}})
        if (!r.empty()) surface.clear(r);
    // The picture is a rectangle: what it covers of the rows so far is their bounding box.
    painted = painted.empty() ? landed
                              : IRect{std::min(painted.x0, landed.x0), std::min(painted.y0, landed.y0),
                                      std::max(painted.x1, landed.x1), std::max(painted.y1, landed.y1)};
}

bool CpuRenderer::prepareLayer(const DisplayObject& o, const Matrix& m, int64_t& budget) {
    auto at = cachePlace(o, m);
    if (!at || at->rect.empty()) return false;
    Matrix cm = at->linear;
    cm.translate(-at->rect.x0, -at->rect.y0);
    if (!isOpaqueUpright(o, cm)) return false;
    const uint64_t signature = contentSignature(o).hash;
    // Shown already, by this object or another of the same content: nothing to make.
    for (const auto& [object, e] : subtrees_)
        if (e && e->lastUse != 0 && !(e->hasOwner && e->owner.expired()) && e->signature == signature &&
            e->linear == at->linear && e->rect == at->rect)
            return false;
    if (!aheadLayer_) aheadLayer_ = std::make_unique<AheadLayer>();
    AheadLayer& a = *aheadLayer_;
    CachedSubtree& l = a.layer;
    const int width = at->rect.width(), height = at->rect.height();
    if (a.rows == 0 || l.signature != signature || !(l.linear == at->linear) || !(l.rect == at->rect)) {
        l.signature = signature;
        l.linear = at->linear;
        l.rect = at->rect;
        l.surface.resize(width, height);
        a.rows = 0;
        a.painted = {};
        auto source = static_cast<const Bitmap&>(o).bitmapData();
        a.source = source;
        a.sourceVersion = source->version();
    }
    l.lastUse = frame_;
    if (a.rows >= height) return false;
    // As many rows as the budget pays for, a band at least when this is the first thing made.
    const int64_t affordable = std::max<int64_t>(budget / width, aheadFirst_ ? kBandRows : 0);
    const int rows = int(std::min<int64_t>(affordable, height - a.rows));
    if (rows <= 0) return true;
    Context c{l.surface.target(), l.surface.target().bounds(), Matrix(), false, true, false};
    paintPictureRows(o, cm, c, l.surface, a.rows, a.rows + rows, a.painted);
    a.rows += rows;
    budget -= int64_t(rows) * width;
    aheadFirst_ = false;
    return a.rows < height;
}

bool CpuRenderer::aheadOpaqueInside(const CachePlace& at, const SubtreeSignature& content) const {
    if (!aheadLayer_ || content.hasMask) return false;
    const AheadLayer& a = *aheadLayer_;
    const RenderTarget t = a.layer.surface.target();
    return a.rows > 0 && a.rows == t.height && a.layer.signature == content.hash && a.layer.linear == at.linear &&
           a.layer.rect == at.rect && opaqueInsideOf(a.painted, t);
}

bool CpuRenderer::takeAheadLayer(const DisplayObject& o, const Matrix& cm, const Context& c, const CachePlace& at,
                                 uint64_t signature, CachedSubtree& e) {
    if (!aheadLayer_ || c.forceSmoothing) return false;
    AheadLayer& a = *aheadLayer_;
    CachedSubtree& l = a.layer;
    if (a.rows == 0 || l.signature != signature || !(l.linear == at.linear) || !(l.rect == at.rect) ||
        !isOpaqueUpright(o, cm))
        return false;
    const RenderTarget t = l.surface.target();
    if (a.rows < t.height) {
        Context lc = c;
        lc.target = t;
        lc.clip = t.bounds();
        paintPictureRows(o, cm, lc, l.surface, a.rows, t.height, a.painted);
    }
    e.surface.swap(l.surface);
    e.opaqueInside = opaqueInsideOf(a.painted, t);
    // What e held is kept for the next layer made ahead.
    a.rows = 0;
    a.painted = {};
    a.source.reset();
    l.signature = 0;
    return true;
}

void CpuRenderer::drawContent(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, const Context& c) {
    switch (o.kind()) {
        case DisplayKind::Bitmap: drawBitmap(static_cast<const Bitmap&>(o), m, ct, c); break;
        case DisplayKind::Shape: drawGraphics(static_cast<const Shape&>(o).graphics(), m, ct, c); break;
        case DisplayKind::TextField: drawText(static_cast<const TextField&>(o), m, ct, c); break;
        case DisplayKind::Sprite:
        case DisplayKind::MovieClip: drawGraphics(static_cast<const Sprite&>(o).graphics(), m, ct, c); break;
        default: break;
    }
    forEachShownChild(o, [&](const DisplayObject& child) { drawChild(child, m, ct, c); });
}

void CpuRenderer::drawBitmap(const Bitmap& b, const Matrix& m, const ColorTransform& ct, const Context& c) {
    auto data = b.bitmapData();
    if (!data || data->width() <= 0 || data->height() <= 0) return;
    Sampling sampling = b.smoothing() || c.forceSmoothing ? Sampling::Bilinear : Sampling::Nearest;
    ImageSource src{images_.view(*data), data->width(), data->height(), images_.isOpaque(*data)};
    drawSource(src, bitmapToDevice(b, m), sampling, ct, c);
}

bool CpuRenderer::isOpaqueUpright(const DisplayObject& o, const Matrix& m) {
    if (o.kind() != DisplayKind::Bitmap) return false;
    const auto& b = static_cast<const Bitmap&>(o);
    auto data = b.bitmapData();
    if (!data || data->width() <= 0 || data->height() <= 0 || !images_.isOpaque(*data)) return false;
    Matrix toDevice = bitmapToDevice(b, m);
    return toDevice.b == 0 && toDevice.c == 0;
}

IRect CpuRenderer::drawOpaqueUpright(const DisplayObject& o, const Matrix& m, const Context& c) {
    if (!isOpaqueUpright(o, m)) return {};
    const auto& b = static_cast<const Bitmap&>(o);
    auto data = b.bitmapData();
    Matrix toDevice = bitmapToDevice(b, m);
    Sampling sampling = b.smoothing() || c.forceSmoothing ? Sampling::Bilinear : Sampling::Nearest;
    // Upright and opaque, the picture is copied: each pixel it lands on is written whole.
    return drawImage(c.target, c.clip, {images_.view(*data), data->width(), data->height(), true}, toDevice, sampling);
}

void CpuRenderer::drawGraphics(const Graphics& g, const Matrix& m, const ColorTransform& ct, const Context& c) {
    if (g.empty()) return;
    int px = roundToPixel(m.tx), py = roundToPixel(m.ty);
    if (c.cacheShapes) {
        if (const auto* raster = shapes_.get(g, m)) {
            int x = px + raster->offsetX, y = py + raster->offsetY;
            // One colour inside a clear margin (a fade to black, a plain panel) is filled, with
            // nothing read; other pixels are copied, not blended, when nothing under the inside
            // shows and the margin is clear.
            if (raster->uniform && isAlphaOnly(ct))
                fillRect(c.target, c.clip, {x + 1, y + 1, x + raster->source.width - 1, y + raster->source.height - 1},
                         (uint32_t(alphaByte(ct)) << 24) | (*raster->uniform & 0xFFFFFF), solids_);
            else if (raster->opaqueInside && isAlphaOnly(ct) && alphaByte(ct) == 255)
                copyInside(raster->source, x, y, c);
            else if (raster->plain && isAlphaOnly(ct) && alphaByte(ct) == 255)
                blendPixel(c.target, c.clip, {x + 1, y + 1, x + raster->source.width - 1, y + raster->source.height - 1},
                           *raster->plain, solids_);
            else if (!raster->source.image)
                drawRowsAt(*raster, x, y, ct, c);
            else if (raster->tilesAcross > 0 && isAlphaOnly(ct))
                drawUsedTiles(*raster, x, y, alphaByte(ct), c);
            else
                drawSourceAt(raster->source, x, y, ct, c);
            return;
        }
    }
    // Not kept: paint just the part that shows, at the same whole-pixel placement.
    IRect area = graphicsDeviceRect(g, m).intersect(c.clip).intersect(c.target.bounds());
    if (area.empty()) return;
    Matrix placed = linearPart(m);
    placed.translate(px, py);
    if (isAlphaOnly(ct) && alphaByte(ct) == 255) {
        rasterizeGraphics(g, placed, c.target, area);
        return;
    }
    auto layer = surfaces_.acquire(area.width(), area.height());
    placed.translate(-area.x0, -area.y0);
    rasterizeGraphics(g, placed, layer->target(), layer->target().bounds());
    drawSourceAt({layer->target().image, area.width(), area.height(), false}, area.x0, area.y0, ct, c);
}

void CpuRenderer::drawRowsAt(const ShapeCache::Raster& r, int x, int y, const ColorTransform& ct, const Context& c) {
    // Only the part that shows is made from the rows' colours: those pixels, drawn, give what
    // the whole raster would (its clear margin included).
    const IRect area = c.clip.intersect(c.target.bounds()).intersect({x, y, x + r.source.width, y + r.source.height});
    if (area.empty() || (isAlphaOnly(ct) && alphaByte(ct) == 0)) return;  // faded out, it draws nothing
    const IRect inside{x + 1, y + 1, x + r.source.width - 1, y + r.source.height - 1};
    if (isAlphaOnly(ct) && alphaByte(ct) == 255) {
        // At full strength each row is its colour blended over the target; the margin is clear.
        const IRect rows = area.intersect(inside);
        if (!rows.empty()) blendRows(c.target, rows, r.rows.data() + (rows.y0 - y));
        return;
    }
    auto part = surfaces_.acquire(area.width(), area.height());
    RenderTarget t = part->target();
    for (int row = area.y0; row < area.y1; ++row) {
        uint32_t* out = t.pixels + size_t(row - area.y0) * t.stride;
        std::fill_n(out, area.width(), 0u);
        if (row < inside.y0 || row >= inside.y1) continue;
        const int x0 = std::max(area.x0, inside.x0), x1 = std::min(area.x1, inside.x1);
        if (x0 < x1) std::fill_n(out + (x0 - area.x0), x1 - x0, r.rows[size_t(row - y)]);
    }
    drawSourceAt({t.image, area.width(), area.height(), false}, area.x0, area.y0, ct, c);
}

void CpuRenderer::drawUsedTiles(const ShapeCache::Raster& r, int x, int y, uint8_t alpha, const Context& c) {
    constexpr int kTile = ShapeCache::Raster::kTile;
    const int across = r.tilesAcross, down = int(r.tilesUsed.size()) / across;
    const IRect whole{x, y, x + r.source.width, y + r.source.height};
    const IRect clip = c.clip.intersect(whole);
    if (clip.empty()) return;
    auto usedRow = [&](int ty) { return r.tilesUsed.data() + size_t(ty) * across; };
    for (int ty = std::max(0, (clip.y0 - y) / kTile); ty < down && y + ty * kTile < clip.y1;) {
        const uint8_t* used = usedRow(ty);
        // Rows of tiles used alike are drawn together, and runs of used tiles along them at once.
        int below = ty + 1;
        while (below < down && y + below * kTile < clip.y1 && std::equal(used, used + across, usedRow(below))) ++below;
        for (int tx = 0; tx < across;) {
            if (!used[tx]) {
                ++tx;
                continue;
            }
            const int start = tx;
            while (tx < across && used[tx]) ++tx;
            const IRect run{x + start * kTile, y + ty * kTile, x + tx * kTile, y + below * kTile};
            const IRect part = clip.intersect(run);
            if (!part.empty()) drawImageAt(c.target, part, r.source, x, y, alpha, solids_);
        }
        ty = below;
    }
}

void CpuRenderer::drawText(const TextField& t, const Matrix& m, const ColorTransform& ct, const Context& c) {
    if (isUpright(m)) {
        text_.draw(t, c.target, c.clip, roundToPixel(m.tx), roundToPixel(m.ty), m.a, m.d, ct);
        return;
    }
    // Turned, flipped or skewed: upright at the same scale off screen, then into place.
    double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    if (sx < 1e-6 || sy < 1e-6) return;
    int w = std::min(kMaxTextSide, int(std::ceil(t.boxWidth() * sx)));
    int h = std::min(kMaxTextSide, int(std::ceil(t.boxHeight() * sy)));
    if (w <= 0 || h <= 0) return;
    auto layer = surfaces_.acquire(w, h);
    RenderTarget lt = layer->target();
    text_.draw(t, lt, lt.bounds(), 0, 0, sx, sy, ct);
    Matrix toDevice(1 / sx, 0, 0, 1 / sy, 0, 0);
    toDevice.concat(m);
    drawImage(c.target, c.clip, {lt.image, w, h, false}, toDevice, Sampling::Bilinear, 255, solids_);
}

void CpuRenderer::drawSource(const ImageSource& src, const Matrix& toDevice, Sampling sampling,
                             const ColorTransform& ct, const Context& c) {
    if (isAlphaOnly(ct)) {
        drawImage(c.target, c.clip, src, toDevice, sampling, alphaByte(ct), solids_);
        return;
    }
    auto recoloured = surfaces_.acquire(src.width, src.height);
    RenderTarget r = recoloured->target();
    applyColorTransform(pixman_image_get_data(src.image), pixman_image_get_stride(src.image) / 4, r.pixels, r.stride,
                        src.width, src.height, ct);
    drawImage(c.target, c.clip, {r.image, r.width, r.height, false}, toDevice, sampling, 255, solids_);
}

void CpuRenderer::drawSourceAt(const ImageSource& src, int x, int y, const ColorTransform& ct, const Context& c) {
    if (isAlphaOnly(ct)) {
        drawImageAt(c.target, c.clip, src, x, y, alphaByte(ct), solids_);
        return;
    }
    // Only the part that lands inside the clip needs new colours.
    IRect area = IRect{x, y, x + src.width, y + src.height}.intersect(c.clip).intersect(c.target.bounds());
    if (area.empty()) return;
    auto recoloured = surfaces_.acquire(area.width(), area.height());
    RenderTarget r = recoloured->target();
    const uint32_t* in = pixman_image_get_data(src.image);
    int inStride = pixman_image_get_stride(src.image) / 4;
    applyColorTransform(in + size_t(area.y0 - y) * inStride + (area.x0 - x), inStride, r.pixels, r.stride,
                        area.width(), area.height(), ct);
    drawImageAt(c.target, c.clip, {r.image, r.width, r.height, false}, area.x0, area.y0, 255, solids_);
}

}  // namespace fw::render

namespace fw {

std::unique_ptr<StageRenderer> createFrameRenderer() { return std::make_unique<render::CpuRenderer>(); }

namespace {
// Linking the renderer offers it to the display list (BitmapData::draw) through the core.
[[maybe_unused]] const bool kInstalled = [] {
    setFrameRendererFactory(&createFrameRenderer);
    return true;
}();
}  // namespace

}  // namespace fw
