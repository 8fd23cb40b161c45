#include "render/ShapeRasterizer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "display/GraphicsPaths.h"
#include "fw/display/BitmapData.h"

namespace fw::render {

namespace {

// Rasters larger than this are not kept: a huge drawing is painted only where it shows.
constexpr size_t kMaxCachedPixels = size_t(2048) * 2048;
// What all kept rasters may hold together before older ones give way.
constexpr size_t kCacheBudgetBytes = size_t(192) << 20;

cairo_matrix_t toCairo(const Matrix& m) {
    cairo_matrix_t c;
    cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
    return c;
}

double channel(uint32_t rgb, int shift) { return double((rgb >> shift) & 0xFF) / 255.0; }

void setColor(cairo_t* cr, uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, channel(rgb, 16), channel(rgb, 8), channel(rgb, 0), alpha);
}

// Fills the path with a gradient or bitmap pattern. Those map their own space into the
// drawing's through a matrix; cairo wants the other direction. A degenerate matrix fills nothing.
void fillWithPattern(cairo_t* cr, cairo_pattern_t* p, const Matrix& m) {
    Matrix inverse = m;
    if (!inverse.invert()) return;
    cairo_matrix_t c = toCairo(inverse);
    cairo_pattern_set_matrix(p, &c);
    cairo_set_source(cr, p);
    cairo_fill(cr);
}

void fillGradient(cairo_t* cr, const GraphicsCommand& style) {
    if (style.stops.empty()) return;
    // The gradient box spans -819.2..819.2 before its matrix.
    constexpr double kBox = 819.2;
    cairo_pattern_t* p = style.radial ? cairo_pattern_create_radial(0, 0, 0, 0, 0, kBox)
                                      : cairo_pattern_create_linear(-kBox, 0, kBox, 0);
    for (const auto& s : style.stops)
        cairo_pattern_add_color_stop_rgba(p, std::clamp(s.ratio, 0.0, 255.0) / 255.0, channel(s.color, 16),
                                          channel(s.color, 8), channel(s.color, 0), std::clamp(s.alpha, 0.0, 1.0));
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    fillWithPattern(cr, p, style.matrix);
    cairo_pattern_destroy(p);
}

void fillBitmap(cairo_t* cr, const GraphicsCommand& style) {
    const BitmapData* bd = style.bitmap.get();
    if (!bd || bd->width() <= 0 || bd->height() <= 0) return;
    // cairo only reads the pixels of a source pattern.
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(bd->data())),
                                            CAIRO_FORMAT_ARGB32, bd->width(), bd->height(), bd->stride() * 4);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(surface);
    // Without repeat the edge pixels stretch on over the rest of the area.
    cairo_pattern_set_extend(p, style.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
    // Never cairo's default filter: it box-filters when scaling down and costs far more.
    cairo_pattern_set_filter(p, style.smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    fillWithPattern(cr, p, style.matrix);
    cairo_pattern_destroy(p);
    cairo_surface_destroy(surface);
}

bool fillsUnchanged(const std::vector<std::pair<std::weak_ptr<const BitmapData>, uint64_t>>& fills) {
    for (const auto& [bitmap, version] : fills) {
        auto b = bitmap.lock();
        if (!b || b->version() != version) return false;
    }
    return true;
}

void paint(cairo_t* cr, PaintKind kind, const GraphicsCommand& style) {
    using Op = GraphicsCommand::Op;
    if (kind == PaintKind::Stroke) {
        cairo_set_line_width(cr, style.v[0]);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, style.color, style.v[1]);
        cairo_stroke(cr);
        return;
    }
    switch (style.op) {
        case Op::BeginFill:
            setColor(cr, style.color, style.v[0]);
            cairo_fill(cr);
            break;
        case Op::BeginGradientFill: fillGradient(cr, style); break;
        case Op::BeginBitmapFill: fillBitmap(cr, style); break;
        default: cairo_new_path(cr); break;
    }
}

// Geometry far outside the target. cairo holds device coordinates in 24.8 fixed point and
// flattens every curve it is given, however far away: a drawing scaled to enormous size would
// cost far more than the pixels it covers. Such a drawing's path is rebuilt in device space
// first: curves wholly outside the target (and its margin) become their chords, which changes
// nothing inside it, since a curve lies within the hull of its control points; curves that reach
// the target are split until their pieces are of ordinary size; the remaining points are clamped
// into the range cairo can hold. Drawings within reach of the target are left exactly as they are.
constexpr double kNearMargin = 4096;    // beyond this, a drawing is far
constexpr double kKeepCurve = 1 << 16;  // curves within this of the target are drawn as curves
constexpr double kCoordLimit = 1 << 22;
constexpr int kMaxSplits = 64;

struct Box {
    double x0, y0, x1, y1;
    bool meets(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
    bool within(const Box& o) const { return x0 >= o.x0 && x1 <= o.x1 && y0 >= o.y0 && y1 <= o.y1; }
    Box grown(double m) const { return {x0 - m, y0 - m, x1 + m, y1 + m}; }
};

struct Pt {
    double x, y;
};

Pt mid(Pt a, Pt b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

Pt clampPt(Pt p) {
    auto c = [](double v) { return v == v ? std::clamp(v, -kCoordLimit, kCoordLimit) : 0.0; };
    return {c(p.x), c(p.y)};
}

class FarPathTamer {
public:
    FarPathTamer(cairo_t* cr, const Box& area) : cr_(cr), near_(area.grown(kNearMargin)), keep_(area.grown(kKeepCurve)) {}

    void curve(Pt p0, Pt p1, Pt p2, Pt p3, int depth) {
        Box hull{std::min({p0.x, p1.x, p2.x, p3.x}), std::min({p0.y, p1.y, p2.y, p3.y}),
                 std::max({p0.x, p1.x, p2.x, p3.x}), std::max({p0.y, p1.y, p2.y, p3.y})};
        if (!hull.meets(near_)) return line(p3);
        if (hull.within(keep_) || depth >= kMaxSplits) {
            Pt a = clampPt(p1), b = clampPt(p2), c = clampPt(p3);
            cairo_curve_to(cr_, a.x, a.y, b.x, b.y, c.x, c.y);
            return;
        }
        // de Casteljau at the middle: the same curve in two halves.
        Pt p01 = mid(p0, p1), p12 = mid(p1, p2), p23 = mid(p2, p3);
        Pt p012 = mid(p01, p12), p123 = mid(p12, p23), m = mid(p012, p123);
        curve(p0, p01, p012, m, depth + 1);
        curve(m, p123, p23, p3, depth + 1);
    }
    void line(Pt p) {
        p = clampPt(p);
        cairo_line_to(cr_, p.x, p.y);
    }
    void move(Pt p) {
        p = clampPt(p);
        cairo_move_to(cr_, p.x, p.y);
    }

private:
    cairo_t* cr_;
    Box near_, keep_;
};

// Rebuilds the current path of cr (drawn through toTarget) in device space, tamed as above.
void tameFarPath(cairo_t* cr, const Matrix& toTarget, const Box& area) {
    cairo_path_t* path = cairo_copy_path(cr);
    if (path->status != CAIRO_STATUS_SUCCESS) {
        cairo_path_destroy(path);
        return;
    }
    auto device = [&](const cairo_path_data_t& d) { return Pt{toTarget.a * d.point.x + toTarget.c * d.point.y + toTarget.tx,
                                                              toTarget.b * d.point.x + toTarget.d * d.point.y + toTarget.ty}; };
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    FarPathTamer tamer(cr, area);
    Pt pen{0, 0};
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t* d = &path->data[i];
        switch (d->header.type) {
            case CAIRO_PATH_MOVE_TO:
                pen = device(d[1]);
                tamer.move(pen);
                break;
            case CAIRO_PATH_LINE_TO:
                pen = device(d[1]);
                tamer.line(pen);
                break;
            case CAIRO_PATH_CURVE_TO: {
                Pt end = device(d[3]);
                tamer.curve(pen, device(d[1]), device(d[2]), end, 0);
                pen = end;
                break;
            }
            case CAIRO_PATH_CLOSE_PATH: cairo_close_path(cr); break;
        }
    }
    cairo_restore(cr);  // the matrix again, for the stroke's width; the path stays
    cairo_path_destroy(path);
}

// Whether a drawing can show in area at all, and whether it reaches far beyond it.
enum class Reach { None, Near, Far };

Reach reachOf(const Graphics& g, const Matrix& toTarget, const Box& area) {
    auto bounds = g.bounds();
    if (!bounds) return Reach::Near;
    // Strokes reach half their width beyond the outline.
    double width = 0;
    for (const auto& c : g.commands())
        if (c.op == GraphicsCommand::Op::LineStyle) width = std::max(width, c.v[0]);
    const double scale = std::max(std::abs(toTarget.a) + std::abs(toTarget.c), std::abs(toTarget.b) + std::abs(toTarget.d));
    const Rectangle dev = toTarget.transformRect(*bounds);
    const Box drawn = Box{dev.x, dev.y, dev.right(), dev.bottom()}.grown(width * scale / 2);
    const Box near = area.grown(kNearMargin);
    if (!drawn.meets(near)) return Reach::None;
    return drawn.within(near) ? Reach::Near : Reach::Far;
}

}  // namespace

void rasterizeGraphics(const Graphics& g, const Matrix& toTarget, const RenderTarget& target, const IRect& clip) {
    IRect area = clip.intersect(target.bounds());
    if (area.empty() || g.empty()) return;
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(target.pixels), CAIRO_FORMAT_ARGB32,
                                            target.width, target.height, target.stride * 4);
    cairo_t* cr = cairo_create(surface);
    cairo_rectangle(cr, area.x0, area.y0, area.width(), area.height());
    cairo_clip(cr);
    cairo_matrix_t m = toCairo(toTarget);
    cairo_set_matrix(cr, &m);
    const Box box{double(area.x0), double(area.y0), double(area.x1), double(area.y1)};
    const Reach reach = reachOf(g, toTarget, box);
    if (reach != Reach::None && cairo_status(cr) == CAIRO_STATUS_SUCCESS)  // a degenerate matrix: draw nothing
        replayGraphics(g, cr, [&](PaintKind kind, const GraphicsCommand& style) {
            if (reach == Reach::Far) tameFarPath(cr, toTarget, box);
            paint(cr, kind, style);
        });
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
}

IRect graphicsDeviceRect(const Graphics& g, const Matrix& m) {
    auto b = g.bounds();
    if (!b) return {};
    Rectangle dev = linearPart(m).transformRect(*b);
    // One pixel of margin for the antialiased edge.
    IRect r = roundOut(dev);
    r = {r.x0 - 1, r.y0 - 1, r.x1 + 1, r.y1 + 1};
    return r.translated(roundToPixel(m.tx), roundToPixel(m.ty));
}

ShapeCache::~ShapeCache() {
    for (auto& [key, e] : entries_)
        if (e.raster.source.image) pixman_image_unref(e.raster.source.image);
}

const ShapeCache::Raster* ShapeCache::get(const Graphics& g, const DisplayObject& owner, const Matrix& m) {
    Matrix linear = linearPart(m);
    IRect rect = graphicsDeviceRect(g, linear);
    if (rect.empty() || size_t(rect.width()) * size_t(rect.height()) > kMaxCachedPixels) return nullptr;

    auto ownerRef = owner.weak_from_this();
    auto it = entries_.find(&g);
    if (it != entries_.end()) {
        Entry& e = it->second;
        // The same address may now belong to another drawing: the owner tells them apart.
        bool sameOwner = !e.owner.owner_before(ownerRef) && !ownerRef.owner_before(e.owner);
        if (sameOwner && e.version == g.version() && e.commandCount == g.commands().size() && e.linear == linear &&
            fillsUnchanged(e.fills)) {
            e.lastUse = now_;
            return &e.raster;
        }
    }

    Entry& e = entries_[&g];
    e.owner = ownerRef;
    e.hasOwner = ownerRef.owner_before(std::weak_ptr<const EventDispatcher>()) ||
                 std::weak_ptr<const EventDispatcher>().owner_before(ownerRef);
    e.version = g.version();
    e.commandCount = g.commands().size();
    e.linear = linear;
    e.lastUse = now_;
    e.fills.clear();
    for (const auto& c : g.commands())
        if (c.op == GraphicsCommand::Op::BeginBitmapFill && c.bitmap) e.fills.emplace_back(c.bitmap, c.bitmap->version());
    int w = rect.width(), h = rect.height();
    if (!e.raster.source.image || e.raster.source.width != w || e.raster.source.height != h) {
        if (e.raster.source.image) pixman_image_unref(e.raster.source.image);
        e.raster.source.image = nullptr;
        e.pixels.assign(size_t(w) * size_t(h), 0u);
        e.raster.source.image = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, e.pixels.data(), w * 4);
        if (!e.raster.source.image) {
            entries_.erase(&g);
            throw std::bad_alloc();
        }
        e.raster.source.width = w;
        e.raster.source.height = h;
    } else {
        std::fill(e.pixels.begin(), e.pixels.end(), 0u);
    }
    e.raster.offsetX = rect.x0;
    e.raster.offsetY = rect.y0;
    RenderTarget t{e.raster.source.image, e.pixels.data(), w, h, w};
    Matrix toRaster = linear;
    toRaster.translate(-rect.x0, -rect.y0);
    rasterizeGraphics(g, toRaster, t, t.bounds());
    return &e.raster;
}

void ShapeCache::sweep(uint64_t maxAge) {
    size_t total = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        if (now_ - e.lastUse > maxAge || (e.hasOwner && e.owner.expired())) {
            if (e.raster.source.image) pixman_image_unref(e.raster.source.image);
            it = entries_.erase(it);
        } else {
            total += e.bytes();
            ++it;
        }
    }
    if (total <= kCacheBudgetBytes) return;
    // Over budget: keep only what the last frame used.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUse != now_) {
            if (it->second.raster.source.image) pixman_image_unref(it->second.raster.source.image);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace fw::render
