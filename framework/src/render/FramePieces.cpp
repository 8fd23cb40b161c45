// What a stage frame is made of, and which of its pixels changed since the frame before.
#include <algorithm>
#include <cmath>

#include "fw/display/Shape.h"
#include "fw/display/Sprite.h"
#include "render/CpuRenderer.h"
#include "render/DisplayWalk.h"

namespace fw::render {

namespace {

bool sameOwner(const std::weak_ptr<const EventDispatcher>& a, const std::weak_ptr<const EventDispatcher>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

// The pixels an opaque image drawn upright through toDevice paints: every one whose centre
// it covers. Empty when it is turned or skewed.
IRect paintedRect(const Matrix& toDevice, const BitmapData& data) {
    if (toDevice.b != 0 || toDevice.c != 0 || toDevice.a == 0 || toDevice.d == 0) return {};
    Rectangle r = toDevice.transformRect(Rectangle(0, 0, data.width(), data.height()));
    return {clampCoord(std::ceil(r.x - 0.5)), clampCoord(std::ceil(r.y - 0.5)), clampCoord(std::ceil(r.right() - 0.5)),
            clampCoord(std::ceil(r.bottom() - 0.5))};
}

// The pixels that an upright bitmap drawn through toDevice without smoothing samples from
// inside `inside` (its own pixels): those whose centres lie in it, less one pixel all round,
// so that no rounding of the sampling reaches past its edge. Empty when turned or skewed.
IRect sampledInside(const Matrix& toDevice, const IRect& inside) {
    if (inside.empty() || toDevice.b != 0 || toDevice.c != 0 || toDevice.a == 0 || toDevice.d == 0) return {};
    Rectangle r = toDevice.transformRect(Rectangle(inside.x0, inside.y0, inside.width(), inside.height()));
    IRect painted{clampCoord(std::ceil(r.x - 0.5)), clampCoord(std::ceil(r.y - 0.5)),
                  clampCoord(std::ceil(r.right() - 0.5)), clampCoord(std::ceil(r.bottom() - 0.5))};
    IRect safe{painted.x0 + 1, painted.y0 + 1, painted.x1 - 1, painted.y1 - 1};
    return safe.empty() ? IRect{} : safe;
}

// The drawing of a shape, sprite or clip: what a drawing piece is drawn from.
const Graphics& drawingOf(const DisplayObject& o) {
    return o.kind() == DisplayKind::Shape ? static_cast<const Shape&>(o).graphics()
                                          : static_cast<const Sprite&>(o).graphics();
}

// Only rasters this large are made ahead; smaller ones cost little when they are first shown.
bool isLarge(const IRect& r) { return !r.empty() && int64_t(r.width()) * r.height() > int64_t(256) * 256; }

// A raster made ahead larger than this is painted in bands of rows; a pass that comes to one
// first paints at least this much of it, whatever is left of the pass.
constexpr int64_t kAheadBandPixels = int64_t(512) * 256;
// What handing a drawing to a background thread counts as (its raster allocated, the drawing
// shared with the thread), and what each of its commands adds: the drawing is replayed once to
// find its bounds and once more for its key.
constexpr int64_t kAheadQueuedPixels = int64_t(64) * 64;
constexpr int64_t kAheadCommandPixels = 64;

bool fillsRadially(const Graphics& g) {
    return std::any_of(g.commands().begin(), g.commands().end(), [](const GraphicsCommand& c) {
        return c.op == GraphicsCommand::Op::BeginGradientFill && c.radial;
    });
}

}  // namespace

CpuRenderer::Piece* CpuRenderer::addPiece(Piece::Kind kind, const DisplayObject& o, const Matrix& m,
                                          const ColorTransform& ct, const IRect& clip, const IRect& rect,
                                          uint64_t content) {
    IRect shown = rect.intersect(clip);
    if (shown.empty()) return nullptr;
    Piece& p = pieces_.emplace_back();
    p.object = &o;
    p.owner = o.weak_from_this();
    p.kind = kind;
    p.m = m;
    p.ct = ct;
    p.clip = clip;
    p.rect = shown;
    SignatureHasher h;
    h.add(uint64_t(kind));
    h.add(content);
    h.add(m);
    h.add(ct);
    h.add(clip.x0); h.add(clip.y0); h.add(clip.x1); h.add(clip.y1);
    p.signature = h.hash();
    return &p;
}

void CpuRenderer::collectPieces(const DisplayObject& o, const Matrix& parentMatrix, const ColorTransform& parentColor,
                                const IRect& clip) {
    Matrix m;
    ColorTransform ct;
    if (!placeChild(o, parentMatrix, parentColor, m, ct)) {
        if (o.visible() && !o.isMask()) {
            m = o.matrix();
            m.concat(parentMatrix);
            faded_.push_back({&o, m});
        }
        return;
    }
    IRect inside = clip;
    if (!applyScroll(o.scrollRect(), m, inside)) return;

    auto mask = o.mask();
    if (mask || o.blendMode() == BlendMode::Layer) {
        auto bounds = o.localBounds();
        if (!bounds) return;
        const IRect rect = grow(roundOut(m.transformRect(*bounds)), 1);
        // Off the frame (a map's far chips), nothing of it is hashed.
        if (rect.intersect(inside).empty()) return;
        SignatureHasher h;
        h.content(o);
        h.add(uint64_t(o.blendMode()));
        h.add(o.cacheAsBitmap());
        if (mask) {
            h.add(static_cast<const void*>(mask.get()));
            h.add(mask->concatenatedMatrix());
            if (auto r = mask->scrollRect()) {
                h.add(r->x); h.add(r->y); h.add(r->width); h.add(r->height);
            }
            h.content(*mask);
        }
        if (Piece* p = addPiece(Piece::Kind::Group, o, m, ct, inside, rect, h.hash())) {
            p->mask = mask.get();
            p->cached = o.cacheAsBitmap();
        }
        return;
    }
    if (o.cacheAsBitmap()) {
        if (auto at = cachePlace(o, m)) {
            if (at->rect.empty()) return;  // a cached subtree without bounds draws nothing
            IRect rect = at->rect.translated(at->px, at->py);
            if (rect.intersect(inside).empty()) return;
            SubtreeSignature content = contentSignature(o);
            Piece* p = addPiece(Piece::Kind::Cached, o, m, ct, inside, rect, content.hash);
            if (!p) return;
            p->content = content;
            // Known only once its pixels are drawn; until then the frame is drawn as if not covered.
            const CachedSubtree* held = heldCache(o, *at, content);
            if (held ? held->opaqueInside : aheadOpaqueInside(*at, content)) setOpaque(*p, grow(rect, -1));
            return;
        }
    }

    switch (o.kind()) {
        case DisplayKind::Bitmap: {
            const auto& b = static_cast<const Bitmap&>(o);
            auto data = b.bitmapData();
            if (!data || data->width() <= 0 || data->height() <= 0) return;
            Rectangle area = bitmapToDevice(b, m).transformRect(Rectangle(0, 0, data->width(), data->height()));
            const IRect rect = grow(roundOut(area), 1);
            if (rect.intersect(inside).empty()) break;
            Piece* p = addPiece(Piece::Kind::Bitmap, o, m, ct, inside, rect, ownDrawingSignature(o));
            if (!p) break;
            if (images_.isOpaque(*data))
                setOpaque(*p, paintedRect(bitmapToDevice(b, m), *data));
            else if (!b.smoothing())
                // A cut-out shape hides what lies under its inside.
                setOpaque(*p, sampledInside(bitmapToDevice(b, m), images_.opaqueRect(*data)));
            break;
        }
        case DisplayKind::Shape: collectDrawing(static_cast<const Shape&>(o).graphics(), o, m, ct, inside); break;
        case DisplayKind::TextField: {
            const auto& t = static_cast<const TextField&>(o);
            // Text stays inside its box; two pixels more for its rounded placement.
            const IRect rect = grow(roundOut(m.transformRect(Rectangle(0, 0, t.boxWidth(), t.boxHeight()))), 2);
            if (!rect.intersect(inside).empty()) addPiece(Piece::Kind::Text, o, m, ct, inside, rect, ownDrawingSignature(o));
            break;
        }
        case DisplayKind::Sprite:
        case DisplayKind::MovieClip:
            collectDrawing(static_cast<const Sprite&>(o).graphics(), o, m, ct, inside);
            break;
        default: break;
    }
    forEachShownChild(o, [&](const DisplayObject& child) { collectPieces(child, m, ct, inside); });
}

void CpuRenderer::collectDrawing(const Graphics& g, const DisplayObject& o, const Matrix& m, const ColorTransform& ct,
                                 const IRect& clip) {
    if (g.empty()) return;
    const IRect rect = grow(graphicsDeviceRect(g, m), 1);
    if (rect.intersect(clip).empty()) return;
    Piece* p = addPiece(Piece::Kind::Drawing, o, m, ct, clip, rect, ownDrawingSignature(o));
    if (!p) return;
    bool deferred = false;
    const auto* raster = shapes_.getOrDefer(g, m, deferred);
    if (deferred) {
        // Painted with the frame's other new rasters once all pieces are known (placeDeferred).
        deferredPieces_.push_back(pieces_.size() - 1);
        return;
    }
    if (raster) placeRaster(*p, *raster);
}

void CpuRenderer::placeDeferred() {
    if (deferredPieces_.empty()) return;
    shapes_.paintDeferred();
    for (size_t i : deferredPieces_)
        if (const auto* raster = shapes_.get(drawingOf(*pieces_[i].object), pieces_[i].m)) placeRaster(pieces_[i], *raster);
    deferredPieces_.clear();
}

void CpuRenderer::placeRaster(Piece& p, const ShapeCache::Raster& raster) {
    int x = roundToPixel(p.m.tx) + raster.offsetX, y = roundToPixel(p.m.ty) + raster.offsetY;
    const IRect inside{x + 1, y + 1, x + raster.source.width - 1, y + raster.source.height - 1};
    if (raster.plain && (*raster.plain >> 24) == 0 && !(p.ct.alphaOffset > 0)) {
        // Wholly clear (a button's face over the stage that only takes the clicks): it changes no
        // pixel where it comes, goes or stands, so it damages nothing and is no veil. An alpha
        // offset would make it show.
        p.rect = {};
        return;
    }
    p.veil = raster.plain.has_value() && isAlphaOnly(p.ct) && alphaByte(p.ct) != 0 &&
             inside.intersect(p.clip).contains(frameBounds_);
    if (raster.opaqueInside) setOpaque(p, inside);
}

void CpuRenderer::setOpaque(Piece& p, const IRect& opaque) {
    if (!isAlphaOnly(p.ct)) return;
    p.solid = opaque.intersect(p.clip);
    if (alphaByte(p.ct) != 255) return;
    p.opaque = p.solid;
    if (!p.opaque.contains(frameBounds_)) return;
    // Nothing before it shows: it is not drawn, nor is the stage's colour. The last such piece
    // counts, whichever order the pieces were placed in.
    const size_t index = size_t(&p - pieces_.data());
    firstShown_ = covered_ ? std::max(firstShown_, index) : index;
    covered_ = true;
}

void CpuRenderer::prepareFaded(bool quiet) {
    // A quiet frame makes one large raster; smaller ones cost little when first shown.
    int64_t budget = quiet ? 1 : 0;
    aheadFirst_ = true;
    for (const Faded& f : faded_) prepareDrawings(*f.object, f.m, budget, true);
    faded_.clear();
}

bool CpuRenderer::prepare(const DisplayObject& object, const Matrix& matrix, int64_t& pixels, bool first) {
    aheadFirst_ = first;
    if (object.cacheAsBitmap() && !object.mask() && object.blendMode() != BlendMode::Layer && !object.scrollRect())
        return prepareLayer(object, matrix, pixels);
    return prepareDrawings(object, matrix, pixels, false);
}

bool CpuRenderer::prepareDrawings(const DisplayObject& o, const Matrix& m, int64_t& budget, bool onStage) {
    // Drawn as a whole (masked, a layer, cached or scrolled): its pixels are made otherwise.
    if (o.mask() || o.blendMode() == BlendMode::Layer || o.cacheAsBitmap() || o.scrollRect()) return false;
    // Whether something costing `pixels` is made now: what does not fit in what is left waits,
    // unless it is the first.
    auto take = [&](int64_t pixels) {
        if (budget <= 0 || (pixels > budget && !aheadFirst_)) return false;
        budget -= pixels;
        aheadFirst_ = false;
        return true;
    };
    const Graphics* g = nullptr;
    if (o.kind() == DisplayKind::Shape) g = &static_cast<const Shape&>(o).graphics();
    if (o.kind() == DisplayKind::Sprite || o.kind() == DisplayKind::MovieClip)
        g = &static_cast<const Sprite&>(o).graphics();
    bool missing = false;
    if (o.kind() == DisplayKind::TextField && !onStage) {
        // What making a glyph costs (outlines hinted and filled), counted as pixels of a raster.
        constexpr int64_t kGlyphPixels = 96 * 96;
        const auto& field = static_cast<const TextField&>(o);
        // The scale drawText sets the glyphs at, however the field is turned.
        const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
        if (const int glyphs = text_.prepare(field, sx, sy, false)) {
            if (take(kGlyphPixels * glyphs))
                text_.prepare(field, sx, sy, true);
            else
                missing = true;
        }
    }
    if (g && !g->empty() && !onStage && budget <= 0) {
        // The pass has spent its share: even where a drawing lands and its key are worked out
        // in a later one, as for a drawing never shown they cost about what painting it does.
        missing = true;
    } else if (g && !g->empty()) {
        const IRect rect = graphicsDeviceRect(*g, linearPart(m));
        const int64_t pixels = int64_t(rect.width()) * rect.height();
        if ((!onStage || isLarge(rect)) && !shapes_.held(*g, m) && !shapes_.painting(*g, m) &&
            shapes_.mayMakeAhead(*g, m)) {
            if (!onStage && budget > 0 && shapes_.makeInBackground(*g, m)) {
                // Painted on a background thread: the pass only hands the drawing over, once its
                // place and key are worked out.
                budget -= kAheadQueuedPixels + int64_t(g->commands().size()) * kAheadCommandPixels;
                aheadFirst_ = false;
            } else if (!onStage && pixels > kAheadBandPixels && ShapeCache::paintsInBands(*g)) {
                // Larger than a band: painted in bands of rows, as many as what is left of the
                // pass pays for (at least a band as the pass's first), so that no pass spends on
                // it much more than its share. Each fill of a gradient or a bitmap costs about
                // what painting the whole row does, and a radial gradient's pixel several times a
                // plain one: a band of it at most in a pass.
                int64_t room = aheadFirst_ ? std::max(budget, kAheadBandPixels) : budget;
                if (fillsRadially(*g)) room = std::min(room, kAheadBandPixels);
                const int64_t rowCost = int64_t(rect.width()) * std::max<int64_t>(1, ShapeCache::patternFills(*g));
                const int rows = int(std::min<int64_t>(room / rowCost, rect.height()));
                if (rows < 1 || !take(int64_t(rows) * rowCost))
                    missing = true;
                else
                    missing = !shapes_.makeAhead(*g, m, rows);
            } else if (!take(pixels)) {
                missing = true;
            } else if (onStage) {
                shapes_.get(*g, m);
            } else {
                shapes_.makeAhead(*g, m, rect.height());
            }
        }
    }
    forEachShownChild(o, [&](const DisplayObject& child) {
        if (!child.visible() || child.isMask()) return;
        Matrix cm = child.matrix();
        cm.concat(m);
        missing = prepareDrawings(child, cm, budget, onStage) || missing;
    });
    return missing;
}

void CpuRenderer::findDamage(std::span<const Piece> now, std::span<const Piece> last, const IRect& bounds,
                             Damage& into, std::vector<char>* unchanged) {
    into.reset(bounds);
    if (unchanged) unchanged->assign(now.size(), 0);
    // Each object's first piece of the last frame, found by a search of a sorted list that is
    // made again every frame without allocating.
    lastIndex_.clear();
    for (size_t i = 0; i < last.size(); ++i) lastIndex_.emplace_back(last[i].object, i);
    std::sort(lastIndex_.begin(), lastIndex_.end());
    lastMatched_.assign(last.size(), 0);
    // The pieces that stay as they were must also stay in the same order among themselves: a
    // piece found earlier in the last frame than one already kept has changed places.
    int64_t lastKept = -1;
    for (const Piece& p : now) {
        auto it = std::lower_bound(lastIndex_.begin(), lastIndex_.end(), std::pair{p.object, size_t(0)});
        if (it == lastIndex_.end() || it->first != p.object || lastMatched_[it->second]) {
            into.add(p.rect);
            continue;
        }
        size_t i = it->second;
        lastMatched_[i] = 1;
        const Piece& q = last[i];
        bool same = q.kind == p.kind && q.signature == p.signature && q.rect == p.rect && !p.owner.expired() &&
                    sameOwner(q.owner, p.owner) && int64_t(i) > lastKept;
        if (same) {
            lastKept = int64_t(i);
            if (unchanged) (*unchanged)[size_t(&p - now.data())] = 1;
            continue;
        }
        into.add(q.rect);
        into.add(p.rect);
    }
    for (size_t i = 0; i < last.size(); ++i)
        if (!lastMatched_[i]) into.add(last[i].rect);
    into.settle();
}

bool CpuRenderer::placedImage(const Piece& p, ImageSource& src, int& x, int& y, bool pixels) {
    const DisplayObject& o = *p.object;
    if (p.kind == Piece::Kind::Bitmap) {
        const auto& b = static_cast<const Bitmap&>(o);
        auto data = b.bitmapData();
        if (!data) return false;
        Matrix toDevice = bitmapToDevice(b, p.m);
        bool whole = toDevice.tx == std::floor(toDevice.tx) && toDevice.ty == std::floor(toDevice.ty);
        if (!isPureTranslation(toDevice) || !whole) return false;
        src = {images_.view(*data), data->width(), data->height(), images_.isOpaque(*data)};
        x = int(toDevice.tx);
        y = int(toDevice.ty);
        return src.image != nullptr;
    }
    if (p.kind != Piece::Kind::Drawing) return false;
    const auto* raster = pixels ? shapes_.withPixels(drawingOf(o), p.m) : shapes_.get(drawingOf(o), p.m);
    if (!raster) return false;
    src = raster->source;
    x = roundToPixel(p.m.tx) + raster->offsetX;
    y = roundToPixel(p.m.ty) + raster->offsetY;
    return true;
}

bool CpuRenderer::drawCrossFade(const Piece& under, const Piece& over, const Context& frame, const IRect& band) {
    if (!under.opaque.contains(band) || !over.solid.contains(band) || !isAlphaOnly(over.ct)) return false;
    // Faded out to nothing, it leaves `under` as it is: copied alone, at half the reading.
    if (alphaByte(over.ct) == 0) return false;
    ImageSource u, o;
    int ux = 0, uy = 0, ox = 0, oy = 0;
    if (!placedImage(under, u, ux, uy, false) || !placedImage(over, o, ox, oy, false)) return false;
    // Drawings kept as row colours alone need their pixels unless both fade by rows here.
    if ((!u.image || !o.image) && !crossFadeReadsNoPixels(frame.target, band, u, ux, uy, o, ox, oy) &&
        (!placedImage(under, u, ux, uy, true) || !placedImage(over, o, ox, oy, true)))
        return false;
    crossFade(frame.target, band, u, ux, uy, o, ox, oy, alphaByte(over.ct));
    return true;
}

void CpuRenderer::drawPiece(const Piece& p, const Context& frame, const IRect& area) {
    Context c = frame;
    c.clip = p.clip.intersect(area);
    if (c.clip.empty()) return;
    const DisplayObject& o = *p.object;
    switch (p.kind) {
        case Piece::Kind::Bitmap: drawBitmap(static_cast<const Bitmap&>(o), p.m, p.ct, c); break;
        case Piece::Kind::Drawing: drawGraphics(drawingOf(o), p.m, p.ct, c); break;
        case Piece::Kind::Text: drawText(static_cast<const TextField&>(o), p.m, p.ct, c); break;
        case Piece::Kind::Group: drawGroup(o, p.m, p.ct, c, p.cached, p.mask); break;
        case Piece::Kind::Cached: drawCached(o, p.m, p.ct, c, &p.content); break;
    }
}

}  // namespace fw::render
