#include "render/ShapeRasterizer.h"

#include <cairo.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>
#include <limits>
#include <new>
#include <numbers>
#include <vector>

#include "display/GraphicsPaths.h"
#include "render/Parallel.h"
#include "render/RadialFill.h"
#include "fw/display/BitmapData.h"

namespace fw::render {

namespace {

// Rasters larger than this are not kept: a huge drawing is painted only where it shows.
constexpr size_t kMaxCachedPixels = size_t(2048) * 2048;
// Rasters up to this size are kept for every scale and rotation a drawing is shown at.
constexpr size_t kMaxVariantPixels = size_t(256) * 256;
// What those small rasters may hold together before the ones the frame did not use go.
constexpr size_t kVariantBudgetBytes = size_t(16) << 20;
// What all kept rasters may hold together before the least recently used give way: as much as
// this many frames of the window hold, since the rasters of a drawing grow with the window's
// area, and never less than the floor.
constexpr size_t kCacheBudgetFrames = 24;
constexpr size_t kCacheBudgetFloorBytes = size_t(192) << 20;
// How many dropped plain rasters are remembered before all are forgotten.
constexpr size_t kMaxPlains = 64;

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
    if (style.radial)
        fillRadial(cr, p, kBox, style.matrix);
    else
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

// Notes the tiles of a raster that hold anything, when some hold nothing: blending those
// would leave every pixel under them as it was.
void findUsedTiles(ShapeCache::Raster& r, const uint32_t* pixels, int w, int h) {
    constexpr int kTile = ShapeCache::Raster::kTile;
    const int across = (w + kTile - 1) / kTile, down = (h + kTile - 1) / kTile;
    std::vector<uint8_t> used(size_t(across) * size_t(down), 0);
    bool anyEmpty = false;
    for (int ty = 0; ty < down; ++ty) {
        const int y1 = std::min(h, (ty + 1) * kTile);
        for (int tx = 0; tx < across; ++tx) {
            const int x0 = tx * kTile, x1 = std::min(w, x0 + kTile);
            uint32_t any = 0;
            for (int y = ty * kTile; y < y1 && !any; ++y)
                for (int x = x0; x < x1; ++x) any |= pixels[size_t(y) * w + x];
            used[size_t(ty) * across + tx] = any != 0;
            anyEmpty |= any == 0;
        }
    }
    r.tilesAcross = anyEmpty ? across : 0;
    if (anyEmpty)
        r.tilesUsed = std::move(used);
    else
        r.tilesUsed.clear();
}

// Notes which tiles of a raster kept as row colours hold anything: all but a last column or row
// of tiles that holds only the clear margin.
void findUsedTilesOfRows(ShapeCache::Raster& r, int w, int h) {
    constexpr int kTile = ShapeCache::Raster::kTile;
    const int across = (w + kTile - 1) / kTile, down = (h + kTile - 1) / kTile;
    const bool lastColumnEmpty = (w - 1) % kTile == 0, lastRowEmpty = (h - 1) % kTile == 0;
    r.tilesUsed.clear();
    r.tilesAcross = 0;
    if (!lastColumnEmpty && !lastRowEmpty) return;
    r.tilesUsed.assign(size_t(across) * size_t(down), 1);
    for (int ty = 0; ty < down; ++ty)
        for (int tx = 0; tx < across; ++tx)
            if ((lastColumnEmpty && tx == across - 1) || (lastRowEmpty && ty == down - 1)) r.tilesUsed[size_t(ty) * across + tx] = 0;
    r.tilesAcross = across;
}

// Whether a drawing through toRaster (onto a raster w wide) can only paint rows of one colour
// each: solid or linear gradient fills of rectangles spanning exactly the inside of the
// raster's width, upright, the gradients running straight down, and no strokes.
bool rowsByCommands(const Graphics& g, const Matrix& toRaster, int w) {
    using Op = GraphicsCommand::Op;
    if (toRaster.b != 0 || toRaster.c != 0 || !(toRaster.a > 0) || !(toRaster.d > 0)) return false;
    bool anyRect = false;
    for (const GraphicsCommand& c : g.commands()) {
        switch (c.op) {
            case Op::BeginFill:
            case Op::EndFill: break;
            case Op::BeginGradientFill: {
                if (c.radial) return false;
                Matrix toPattern = c.matrix;
                toPattern.concat(toRaster);
                if (!toPattern.invert()) return false;
                // Along a row the gradient's position moves by less than it could ever show.
                if (!(std::abs(toPattern.a) * w < 1e-6)) return false;
                break;
            }
            case Op::Rect: {
                const double x0 = toRaster.a * c.v[0] + toRaster.tx, x1 = toRaster.a * (c.v[0] + c.v[2]) + toRaster.tx;
                if (std::min(x0, x1) != 1 || std::max(x0, x1) != w - 1) return false;
                anyRect = true;
                break;
            }
            default: return false;
        }
    }
    return anyRect;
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
// flattens every curve it is given, however far away: a drawing scaled to an enormous size
// would overflow it, and cost far more than the pixels it covers. Such a drawing's paths are
// therefore built here in double precision, in device space, and cut down to a box around the
// target before cairo sees them: curves wholly outside the target's margin become their chords
// (a curve lies within the hull of its control points), curves that reach it are split until
// they fit the box, and outlines are clipped to the box (as polygons for fills, segment by
// segment for strokes), which changes nothing inside the target. Drawings within reach of the
// target are built by cairo as usual.
constexpr double kNearMargin = 4096;    // beyond this, a drawing is far
constexpr double kBoxMargin = 1 << 16;  // curves within this stay curves; everything is clipped to it
constexpr int kMaxSplits = 64;
constexpr double kArcTolerance = 0.1;  // pixels an arc's pieces may stray from the true arc
constexpr int kMaxArcPieces = 4096;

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
Pt lerp(Pt a, Pt b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// One edge of an outline, ending at `to`; a curve keeps its control points.
struct Edge {
    Pt to;
    bool curve = false;
    Pt c1{}, c2{};
};

struct Outline {
    Pt start;
    std::vector<Edge> edges;
    bool closed = false;
};

// Builds a drawing's paths in device space through `toTarget`, tamed for the target `area`,
// and hands them to cairo (under the identity matrix) when they are painted.
class FarPathSink final : public PathSink {
public:
    FarPathSink(const Matrix& toTarget, const Box& area)
        : m_(toTarget), near_(area.grown(kNearMargin)), box_(area.grown(kBoxMargin)),
          scale_(std::max(std::hypot(toTarget.a, toTarget.b), std::hypot(toTarget.c, toTarget.d))) {}

    // How much the drawing's lengths grow on the target, at most.
    double scale() const { return scale_; }

    bool hasCurrentPoint() const override { return hasPoint_; }
    void newPath() override {
        outlines_.clear();
        hasPoint_ = false;
    }
    void newSubPath() override { hasPoint_ = false; }
    void moveTo(double x, double y) override { moveToDevice(device(x, y)); }
    void lineTo(double x, double y) override { lineToDevice(device(x, y)); }
    void curveTo(double x1, double y1, double x2, double y2, double x3, double y3) override {
        curveToDevice(device(x1, y1), device(x2, y2), device(x3, y3));
    }
    void closePath() override {
        if (!hasPoint_) return;
        outlines_.back().closed = true;
        // What follows a close starts where the outline started.
        Pt start = outlines_.back().start;
        outlines_.push_back({start, {}, false});
        pen_ = start;
    }
    // Pieces of at most a quarter turn, fine enough for the arc's size on the target.
    void arc(double cx, double cy, double rx, double ry, double a0, double a1) override {
        const double sweep = a1 - a0, radius = std::max(std::abs(rx), std::abs(ry)) * scale_;
        if (!(sweep > 0) || !std::isfinite(radius)) return;
        // A piece of angle t strays from its arc by about 1.8e-5 * radius * t^6.
        const double piece = std::min(std::numbers::pi / 2, std::pow(kArcTolerance / (1.8e-5 * std::max(radius, 1e-9)), 1.0 / 6));
        const int n = std::clamp(int(std::ceil(sweep / piece)), 1, kMaxArcPieces);
        const double step = sweep / n, k = 4.0 / 3.0 * std::tan(step / 4);
        auto at = [&](double t, double dx, double dy) {
            return device(cx + rx * (std::cos(t) + dx), cy + ry * (std::sin(t) + dy));
        };
        Pt first = at(a0, 0, 0);
        if (hasPoint_)
            lineToDevice(first);
        else
            moveToDevice(first);
        for (int i = 0; i < n; ++i) {
            double t0 = a0 + step * i, t1 = i + 1 == n ? a1 : t0 + step;
            curveToDevice(at(t0, -k * std::sin(t0), k * std::cos(t0)), at(t1, k * std::sin(t1), -k * std::cos(t1)),
                          at(t1, 0, 0));
        }
    }

    // A fill closes every outline: each is clipped as a polygon, one side of the box at a time.
    void emitFill(cairo_t* cr) const {
        cairo_new_path(cr);
        for (const Outline& o : outlines_) {
            if (o.edges.empty()) continue;
            std::vector<Edge> ring = o.edges;
            ring.insert(ring.begin(), Edge{o.start});  // the edge closing back to the start
            for (int side = 0; side < 4 && !ring.empty(); ++side) ring = clipRing(ring, side);
            if (ring.empty()) continue;
            cairo_move_to(cr, ring.back().to.x, ring.back().to.y);
            for (const Edge& e : ring) emitEdge(cr, e);
            cairo_close_path(cr);
        }
    }

    // A stroke keeps its outlines open where they are open: each segment is clipped alone.
    void emitStroke(cairo_t* cr) const {
        cairo_new_path(cr);
        for (const Outline& o : outlines_) {
            std::vector<Edge> edges = o.edges;
            if (o.closed) edges.push_back({o.start});
            Pt pen = o.start;
            bool drawing = false;
            for (const Edge& e : edges) {
                Pt a = pen, b = e.to;
                pen = e.to;
                if (e.curve) {  // kept as a curve only inside the box
                    if (!drawing) cairo_move_to(cr, a.x, a.y);
                    emitEdge(cr, e);
                    drawing = true;
                    continue;
                }
                double t0 = 0, t1 = 1;
                if (!clipSegment(a, b, t0, t1)) {
                    drawing = false;
                    continue;
                }
                Pt from = lerp(a, b, t0), to = lerp(a, b, t1);
                if (!drawing || t0 > 0) cairo_move_to(cr, from.x, from.y);
                cairo_line_to(cr, to.x, to.y);
                drawing = t1 == 1;
            }
        }
    }

private:
    Pt device(double x, double y) const { return {m_.a * x + m_.c * y + m_.tx, m_.b * x + m_.d * y + m_.ty}; }

    void moveToDevice(Pt p) {
        if (!outlines_.empty() && outlines_.back().edges.empty())
            outlines_.back().start = p;
        else
            outlines_.push_back({p, {}, false});
        pen_ = p;
        hasPoint_ = true;
    }
    void lineToDevice(Pt p) {
        if (!hasPoint_) return moveToDevice(p);
        outlines_.back().edges.push_back({p});
        pen_ = p;
    }
    void curveToDevice(Pt p1, Pt p2, Pt p3) {
        if (!hasPoint_) moveToDevice(p1);
        curve(pen_, p1, p2, p3, 0);
        pen_ = p3;
    }
    void curve(Pt p0, Pt p1, Pt p2, Pt p3, int depth) {
        Box hull{std::min({p0.x, p1.x, p2.x, p3.x}), std::min({p0.y, p1.y, p2.y, p3.y}),
                 std::max({p0.x, p1.x, p2.x, p3.x}), std::max({p0.y, p1.y, p2.y, p3.y})};
        if (!hull.meets(near_) || depth >= kMaxSplits) {
            outlines_.back().edges.push_back({p3});
            return;
        }
        if (hull.within(box_)) {
            outlines_.back().edges.push_back({p3, true, p1, p2});
            return;
        }
        // de Casteljau at the middle: the same curve in two halves.
        Pt p01 = mid(p0, p1), p12 = mid(p1, p2), p23 = mid(p2, p3);
        Pt p012 = mid(p01, p12), p123 = mid(p12, p23), m = mid(p012, p123);
        curve(p0, p01, p012, m, depth + 1);
        curve(m, p123, p23, p3, depth + 1);
    }

    static void emitEdge(cairo_t* cr, const Edge& e) {
        if (e.curve)
            cairo_curve_to(cr, e.c1.x, e.c1.y, e.c2.x, e.c2.y, e.to.x, e.to.y);
        else
            cairo_line_to(cr, e.to.x, e.to.y);
    }

    // How far inside one side of the box a point lies: 0 left, 1 top, 2 right, 3 bottom.
    double inside(Pt p, int side) const {
        switch (side) {
            case 0: return p.x - box_.x0;
            case 1: return p.y - box_.y0;
            case 2: return box_.x1 - p.x;
            default: return box_.y1 - p.y;
        }
    }

    // One step of Sutherland and Hodgman. Each edge runs from the end of the one before; a
    // curve lies inside the box whole, so it is kept whole or, cut, becomes a line.
    std::vector<Edge> clipRing(const std::vector<Edge>& ring, int side) const {
        std::vector<Edge> out;
        Pt prev = ring.back().to;
        for (const Edge& e : ring) {
            double dPrev = inside(prev, side), dCur = inside(e.to, side);
            if (dCur >= 0) {
                if (dPrev < 0) out.push_back({lerp(prev, e.to, dPrev / (dPrev - dCur))});
                out.push_back(dPrev >= 0 ? e : Edge{e.to});
            } else if (dPrev >= 0) {
                out.push_back({lerp(prev, e.to, dPrev / (dPrev - dCur))});
            }
            prev = e.to;
        }
        return out;
    }

    // Liang and Barsky: the part [t0, t1] of a..b inside the box, if any.
    bool clipSegment(Pt a, Pt b, double& t0, double& t1) const {
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {a.x - box_.x0, box_.x1 - a.x, a.y - box_.y0, box_.y1 - a.y};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0) {
                if (q[i] < 0) return false;
                continue;
            }
            double t = q[i] / p[i];
            if (p[i] < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
        }
        return t0 <= t1;
    }

    Matrix m_;
    Box near_, box_;
    double scale_;
    std::vector<Outline> outlines_;
    Pt pen_{0, 0};
    bool hasPoint_ = false;
};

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

void rasterizeGraphics(const Graphics& g, const Matrix& toTarget, const RenderTarget& target, const IRect& clip,
                       const IRect* band) {
    IRect area = clip.intersect(target.bounds());
    if (area.empty() || g.empty()) return;
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(target.pixels), CAIRO_FORMAT_ARGB32,
                                            target.width, target.height, target.stride * 4);
    cairo_t* cr = cairo_create(surface);
    cairo_matrix_t m = toCairo(toTarget);
    const Box box{double(area.x0), double(area.y0), double(area.x1), double(area.y1)};
    const Reach reach = reachOf(g, toTarget, box);
    // With a band: cairo works out where a gradient's or a bitmap's pixels fall from the box it
    // paints a fill in, the box of the fill's outline (as cairo keeps it, on the target) within
    // the clip's. Each such fill is painted under the band and the two pixels of that box's
    // middle column in its top and bottom rows, so that the box stays what it is when the whole
    // area is painted; those pixels are put back after where outside the band.
    struct Marks {
        int x = -1, top = 0, bottom = 0;
    };
    std::vector<Marks> marks;
    if (band && reach == Reach::Near) {
        cairo_set_matrix(cr, &m);
        replayGraphics(g, cr, [&](PaintKind kind, const GraphicsCommand& style) {
            Marks mark;
            if (kind == PaintKind::Fill && (style.op == GraphicsCommand::Op::BeginGradientFill ||
                                            style.op == GraphicsCommand::Op::BeginBitmapFill)) {
                // The outline is held on the target already: its extents there, unrounded.
                cairo_identity_matrix(cr);
                double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                cairo_path_extents(cr, &x0, &y0, &x1, &y1);
                cairo_set_matrix(cr, &m);
                const IRect outline{int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1)), int(std::ceil(y1))};
                const IRect in = outline.intersect(area);
                if (!in.empty()) mark = {in.x0 + in.width() / 2, in.y0, in.y1 - 1};
            }
            marks.push_back(mark);
            cairo_new_path(cr);
        });
        cairo_identity_matrix(cr);
    }
    const IRect rows = band ? band->intersect(area) : area;
    size_t fill = 0;
    auto clipFor = [&](size_t i) {
        cairo_reset_clip(cr);
        cairo_identity_matrix(cr);
        cairo_rectangle(cr, rows.x0, rows.y0, rows.width(), rows.height());
        if (i < marks.size() && marks[i].x >= 0)
            for (int y : {marks[i].top, marks[i].bottom})
                if (y < rows.y0 || y >= rows.y1) cairo_rectangle(cr, marks[i].x, y, 1, 1);
        cairo_clip(cr);
        cairo_set_matrix(cr, &m);
    };
    std::vector<std::pair<uint32_t*, uint32_t>> kept;
    for (const Marks& mark : marks)
        if (mark.x >= 0)
            for (int y : {mark.top, mark.bottom}) {
                uint32_t* p = target.pixels + size_t(y) * target.stride + mark.x;
                if (y < rows.y0 || y >= rows.y1) kept.emplace_back(p, *p);
            }
    clipFor(0);
    if (reach == Reach::Near && cairo_status(cr) == CAIRO_STATUS_SUCCESS)  // a degenerate matrix: draw nothing
        replayGraphics(g, cr, [&](PaintKind kind, const GraphicsCommand& style) {
            paint(cr, kind, style);
            if (!marks.empty()) clipFor(++fill);
        });
    if (reach == Reach::Far && cairo_status(cr) == CAIRO_STATUS_SUCCESS) {
        FarPathSink far(toTarget, box);
        replayGraphics(g, far, [&](PaintKind kind, const GraphicsCommand& style) {
            cairo_identity_matrix(cr);
            if (kind == PaintKind::Fill) {
                far.emitFill(cr);
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                cairo_set_matrix(cr, &m);  // the drawing's own space, for fill patterns
                paint(cr, kind, style);
            } else {
                // Stroked on the target, no wider than the margin the outline was clipped with.
                far.emitStroke(cr);
                GraphicsCommand onTarget = style;
                onTarget.v[0] = std::min(style.v[0] * far.scale(), kNearMargin);
                paint(cr, kind, onTarget);
            }
        });
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    // In reverse, so that a pixel kept twice gets what it held first.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) *it->first = it->second;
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

// Paints one raster whole from the drawing as it was when it was handed over: the copy shares
// its commands, and their bounds and hash, already worked out, are only read.
struct ShapeCache::PaintJob final : BackgroundJob {
    PaintJob(const Graphics& g, const Matrix& toRaster, Entry& e) : g(g), toRaster(toRaster), e(e) {}
    void run() override { paintRows(g, toRaster, e, std::numeric_limits<int>::max()); }
    const Graphics g;
    const Matrix toRaster;
    Entry& e;
};

ShapeCache::~ShapeCache() {
    for (auto& [key, e] : entries_) {
        if (e.job) e.job->cancel();  // not painted for nothing
        settle(e, true);
        if (e.raster.source.image) pixman_image_unref(e.raster.source.image);
    }
}

bool ShapeCache::settle(Entry& e, bool wait) {
    if (!e.job) return true;
    if (!wait && !e.job->done()) return false;
    if (e.job->wait()) e.rowsMade = 0;
    e.job.reset();
    return true;
}

size_t ShapeCache::KeyHash::operator()(const Key& k) const {
    uint64_t h = k.content;
    for (double v : {k.a, k.b, k.c, k.d}) h = (h ^ std::bit_cast<uint64_t>(v)) * 0x100000001B3ull;
    return size_t(h ^ (h >> 29));
}

ShapeCache::Key ShapeCache::keyOf(const Graphics& g, const Matrix& m) {
    // Adding 0 makes a negative zero positive: keys equal as numbers must hash alike.
    return {g.contentHash(), m.a + 0.0, m.b + 0.0, m.c + 0.0, m.d + 0.0};
}

void ShapeCache::drop(std::unordered_map<Key, Entry, KeyHash>::iterator it) {
    // One no thread has begun is never painted; one being painted is waited for.
    if (it->second.job) it->second.job->cancel();
    settle(it->second, true);
    const Entry& e = it->second;
    if (e.plain && e.raster.source.image) {
        if (plains_.size() >= kMaxPlains) plains_.clear();
        plains_[it->first] = {e.raster.offsetX, e.raster.offsetY, e.raster.source.width, e.raster.source.height, *e.plain};
    }
    if (it->second.raster.source.image) pixman_image_unref(it->second.raster.source.image);
    if (!it->second.large) smallBytes_ -= it->second.rasterBytes();
    entries_.erase(it);
}

const ShapeCache::Raster* ShapeCache::held(const Graphics& g, const Matrix& m) {
    auto it = entries_.find(keyOf(g, m));
    if (it == entries_.end() || !settle(it->second, false) || !it->second.whole() || !fillsUnchanged(it->second.fills))
        return nullptr;
    it->second.lastUse = now_;
    return &it->second.raster;
}

bool ShapeCache::mayMakeAhead(const Graphics& g, const Matrix& m) const {
    IRect rect = graphicsDeviceRect(g, linearPart(m));
    return !rect.empty() && size_t(rect.width()) * size_t(rect.height()) <= kMaxCachedPixels;
}

bool ShapeCache::paintsInBands(const Graphics& g) {
    return std::none_of(g.commands().begin(), g.commands().end(),
                        [](const GraphicsCommand& c) { return c.op == GraphicsCommand::Op::LineStyle; });
}

int64_t ShapeCache::patternFills(const Graphics& g) {
    return std::count_if(g.commands().begin(), g.commands().end(), [](const GraphicsCommand& c) {
        return c.op == GraphicsCommand::Op::BeginGradientFill || c.op == GraphicsCommand::Op::BeginBitmapFill;
    });
}

const ShapeCache::Raster* ShapeCache::makeAhead(const Graphics& g, const Matrix& m, int rows) {
    return make(g, m, false, rows);
}

bool ShapeCache::makeInBackground(const Graphics& g, const Matrix& m) {
    if (std::any_of(g.commands().begin(), g.commands().end(),
                    [](const GraphicsCommand& c) { return c.op == GraphicsCommand::Op::BeginBitmapFill; }))
        return false;
    const Key key = keyOf(g, m);
    if (auto it = entries_.find(key); it != entries_.end()) {
        if (it->second.job) return true;
        if (!it->second.whole()) return false;
    }
    // A veil filled again or a sky kept as its rows' colours is made at once, cheaply, as before.
    const Matrix linear = linearPart(m);
    const IRect rect = graphicsDeviceRect(g, linear);
    Matrix toRaster = linear;
    toRaster.translate(-rect.x0, -rect.y0);
    if (size_t(rect.width()) * size_t(rect.height()) > kMaxVariantPixels &&
        (plains_.contains(key) || rowsByCommands(g, toRaster, rect.width())))
        return false;
    make(g, m, false, std::numeric_limits<int>::max(), nullptr, true);
    return true;
}

bool ShapeCache::painting(const Graphics& g, const Matrix& m) const {
    auto it = entries_.find(keyOf(g, m));
    return it != entries_.end() && it->second.job && !it->second.job->done();
}

const ShapeCache::Raster* ShapeCache::get(const Graphics& g, const Matrix& m) {
    return make(g, m, true, std::numeric_limits<int>::max());
}

const ShapeCache::Raster* ShapeCache::getOrDefer(const Graphics& g, const Matrix& m, bool& deferred) {
    deferred = false;
    return make(g, m, true, std::numeric_limits<int>::max(), &deferred);
}

void ShapeCache::paintDeferred() {
    struct Job {
        const Deferred* d;
        Entry* e;
    };
    std::vector<Job> jobs;
    size_t pixels = 0;
    for (const Deferred& d : deferred_) {
        auto it = entries_.find(d.key);
        if (it == entries_.end() || !it->second.deferred) continue;
        it->second.deferred = false;
        jobs.push_back({&d, &it->second});
        pixels += it->second.rasterBytes() / sizeof(uint32_t);
    }
    // Each raster is painted by one thread, into its own pixels, from a drawing nothing changes
    // meanwhile.
    std::vector<std::exception_ptr> failed(jobs.size());
    inParallel(jobs.size(), pixels, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            try {
                paintRows(*jobs[i].d->g, jobs[i].d->toRaster, *jobs[i].e, std::numeric_limits<int>::max());
            } catch (...) {
                failed[i] = std::current_exception();
            }
        }
    });
    std::exception_ptr first;
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (!failed[i]) continue;
        if (!first) first = failed[i];
        // Not whole: dropped, so that nothing shows it half painted.
        if (auto it = entries_.find(jobs[i].d->key); it != entries_.end() && !it->second.whole()) drop(it);
    }
    deferred_.clear();
    if (first) std::rethrow_exception(first);
}

const ShapeCache::Raster* ShapeCache::withPixels(const Graphics& g, const Matrix& m) {
    const Raster* raster = get(g, m);
    if (!raster || raster->source.image) return raster;
    Entry& e = entries_.find(keyOf(g, m))->second;
    const int w = e.raster.source.width, h = e.raster.source.height;
    e.pixels.assign(size_t(w) * size_t(h), 0u);
    for (int y = 1; y < h - 1; ++y) std::fill_n(e.pixels.data() + size_t(y) * w + 1, w - 2, e.raster.rows[size_t(y)]);
    e.raster.source.image = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, e.pixels.data(), w * 4);
    if (!e.raster.source.image) throw std::bad_alloc();
    return &e.raster;
}

bool ShapeCache::keepRowsOnly(const Graphics& g, const Matrix& toRaster, const IRect& rect, Entry& e) {
    const int w = rect.width(), h = rect.height();
    if (w < 6 || h < 3 || !rowsByCommands(g, toRaster, w)) return false;
    // Three columns at each side, painted as they would be in the whole raster.
    constexpr int kStrip = 3;
    std::vector<uint32_t> left(size_t(kStrip) * h, 0u), right(size_t(kStrip) * h, 0u);
    for (auto [strip, x0] : {std::pair{&left, 0}, std::pair{&right, w - kStrip}}) {
        pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8r8g8b8, kStrip, h, strip->data(), kStrip * 4);
        if (!image) throw std::bad_alloc();
        Matrix m = toRaster;
        m.translate(-x0, 0);
        rasterizeGraphics(g, m, {image, strip->data(), kStrip, h, kStrip}, {0, 0, kStrip, h});
        pixman_image_unref(image);
    }
    std::vector<uint32_t> rows(size_t(h), 0u);
    for (int y = 0; y < h; ++y) {
        const uint32_t* l = left.data() + size_t(y) * kStrip;
        const uint32_t* r = right.data() + size_t(y) * kStrip;
        if (y == 0 || y == h - 1) {
            if (std::any_of(l, l + kStrip, [](uint32_t p) { return p != 0; }) ||
                std::any_of(r, r + kStrip, [](uint32_t p) { return p != 0; }))
                return false;
            continue;
        }
        if (l[0] != 0 || r[2] != 0 || l[2] != l[1] || r[0] != l[1] || r[1] != l[1]) return false;
        rows[size_t(y)] = l[1];
    }
    if (e.raster.source.image) pixman_image_unref(e.raster.source.image);
    e.raster.source.image = nullptr;
    decltype(e.pixels)().swap(e.pixels);
    e.raster.source.width = w;
    e.raster.source.height = h;
    e.raster.rows = std::move(rows);
    const auto& kept = e.raster.rows;
    // See-through rows (a veil that dims what is under it) are kept alike: drawn from their
    // colours, they blend as their pixels would.
    e.raster.opaqueInside =
        std::all_of(kept.begin() + 1, kept.end() - 1, [](uint32_t c) { return (c >> 24) == 0xFF; });
    e.raster.uniform.reset();
    e.plain.reset();
    if (std::all_of(kept.begin() + 1, kept.end() - 1, [&](uint32_t c) { return c == kept[1]; })) {
        if (e.raster.opaqueInside) e.raster.uniform = kept[1];
        e.plain = kept[1];
    }
    findUsedTilesOfRows(e.raster, w, h);
    return true;
}

const ShapeCache::Raster* ShapeCache::make(const Graphics& g, const Matrix& m, bool shown, int rows, bool* deferred,
                                           bool background) {
    // Wanted now while left to a background thread: waited for if a thread has begun it, else
    // taken back and painted with the frame's other new rasters.
    if (auto it = entries_.find(keyOf(g, m)); it != entries_.end() && it->second.job && !background) {
        Entry& e = it->second;
        if (deferred && e.job->cancel()) {
            e.job.reset();
            e.deferred = true;
            const Matrix linear = linearPart(m);
            Matrix toRaster = linear;
            toRaster.translate(-e.raster.offsetX, -e.raster.offsetY);
            deferred_.push_back({it->first, &g, toRaster});
            e.lastUse = now_;
            *deferred = true;
            return nullptr;
        }
        settle(e, true);
    }
    if (const Raster* raster = held(g, m)) return raster;
    Matrix linear = linearPart(m);
    IRect rect = graphicsDeviceRect(g, linear);
    if (rect.empty() || size_t(rect.width()) * size_t(rect.height()) > kMaxCachedPixels) return nullptr;

    const Key key = keyOf(g, m);
    const bool large = size_t(rect.width()) * size_t(rect.height()) > kMaxVariantPixels;
    if (large && shown) {
        // One large raster per drawing at a time: the one it made before goes, unless another
        // drawing alike showed it in this frame.
        auto [last, fresh] = large_.try_emplace(&g, key);
        if (!fresh && !(last->second == key)) {
            auto old = entries_.find(last->second);
            if (old != entries_.end() && old->second.lastUse != now_) drop(old);
        }
        last->second = key;
    }
    int w = rect.width(), h = rect.height();
    Matrix toRaster = linear;
    toRaster.translate(-rect.x0, -rect.y0);
    // Begun ahead and not yet whole: painted on from the row where it stopped, while the bitmaps
    // it fills with are as they were.
    if (auto it = entries_.find(key); it != entries_.end() && !it->second.whole()) {
        Entry& e = it->second;
        if (e.raster.source.width == w && e.raster.source.height == h && e.raster.offsetX == rect.x0 &&
            e.raster.offsetY == rect.y0 && fillsUnchanged(e.fills)) {
            e.lastUse = now_;
            if (background || e.job) return nullptr;
            if (e.deferred && deferred) {
                // Shown twice in the frame: painted once, with the other.
                *deferred = true;
                return nullptr;
            }
            e.deferred = false;
            paintRows(g, toRaster, e, rows);
            return e.whole() ? &e.raster : nullptr;
        }
    }
    if (!large && smallBytes_ > kVariantBudgetBytes) {
        // Small drawings that change every frame would keep a raster per frame: over budget,
        // only what this frame used stays.
        for (auto it = entries_.begin(); it != entries_.end();) {
            auto next = std::next(it);
            if (!it->second.large && it->second.lastUse != now_ && !it->second.job) drop(it);
            it = next;
        }
    }
    Entry& e = entries_[key];
    if (!large && !e.raster.source.image) smallBytes_ += size_t(rect.width()) * size_t(rect.height()) * sizeof(uint32_t);
    e.large = large;  // the same for every raster of a key
    e.lastUse = now_;
    e.fills.clear();
    for (const auto& c : g.commands())
        if (c.op == GraphicsCommand::Op::BeginBitmapFill && c.bitmap) e.fills.emplace_back(c.bitmap, c.bitmap->version());
    e.raster.offsetX = rect.x0;
    e.raster.offsetY = rect.y0;
    if (large && e.fills.empty() && !plains_.contains(key)) {
        // A large drawing of rows of one colour (a sky, a sea) keeps only its rows' colours.
        if (keepRowsOnly(g, toRaster, rect, e)) {
            e.rowsMade = h;
            e.raster.plain = e.plain;
            e.raster.source.rows = e.raster.opaqueInside ? e.raster.rows.data() : nullptr;
            return &e.raster;
        }
    }
    if (!e.raster.source.image || e.raster.source.width != w || e.raster.source.height != h) {
        if (e.raster.source.image) pixman_image_unref(e.raster.source.image);
        e.raster.source.image = nullptr;
        // Cleared band by band as it is painted (refill clears what it fills).
        decltype(e.pixels)().swap(e.pixels);
        e.pixels.resize(size_t(w) * size_t(h));
        e.raster.source.image = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, e.pixels.data(), w * 4);
        if (!e.raster.source.image) {
            if (!large) smallBytes_ -= size_t(w) * size_t(h) * sizeof(uint32_t);
            entries_.erase(key);
            throw std::bad_alloc();
        }
        e.raster.source.width = w;
        e.raster.source.height = h;
    }
    e.rowsMade = 0;
    e.plain.reset();
    if (e.fills.empty() && refill(key, rect, e)) {
        e.rowsMade = h;
        e.raster.plain = e.plain;
        e.raster.source.rows = e.raster.rows.empty() ? nullptr : e.raster.rows.data();
        findUsedTiles(e.raster, e.pixels.data(), w, h);
        return &e.raster;
    }
    if (background) {
        auto job = std::make_shared<PaintJob>(g, toRaster, e);
        e.job = job;
        inBackground(job);
        return nullptr;
    }
    if (deferred && rows >= h) {
        e.deferred = true;
        deferred_.push_back({key, &g, toRaster});
        *deferred = true;
        return nullptr;
    }
    paintRows(g, toRaster, e, rows);
    return e.whole() ? &e.raster : nullptr;
}

void ShapeCache::paintRows(const Graphics& g, const Matrix& toRaster, Entry& e, int rows) {
    const int w = e.raster.source.width, h = e.raster.source.height;
    const int y0 = e.rowsMade, y1 = rows >= h - y0 || !paintsInBands(g) ? h : y0 + std::max(rows, 1);
    std::fill(e.pixels.begin() + std::ptrdiff_t(size_t(y0) * w), e.pixels.begin() + std::ptrdiff_t(size_t(y1) * w), 0u);
    RenderTarget t{e.raster.source.image, e.pixels.data(), w, h, w};
    if (y0 == 0 && y1 == h) {
        rasterizeGraphics(g, toRaster, t, t.bounds());
    } else {
        // Painted from the row above, where cairo starts the edges that come from higher up,
        // so that the band's own rows are found as in one go; that row is put back as it was.
        const int from = std::max(0, y0 - 1);
        std::vector<uint32_t> above(e.pixels.begin() + std::ptrdiff_t(size_t(from) * w),
                                    e.pixels.begin() + std::ptrdiff_t(size_t(y0) * w));
        if (patternFills(g) > 0) {
            const IRect band{0, from, w, y1};
            rasterizeGraphics(g, toRaster, t, t.bounds(), &band);
        } else {
            rasterizeGraphics(g, toRaster, t, {0, from, w, y1});
        }
        std::copy(above.begin(), above.end(), e.pixels.begin() + std::ptrdiff_t(size_t(from) * w));
    }
    e.rowsMade = y1;
    if (!e.whole()) return;

    e.raster.opaqueInside = opaqueInsideClearMargin(e.pixels.data(), w, w, h);
    // Read through once at most, whichever question asks it first.
    std::optional<bool> uniformKnown;
    auto uniform = [&] {
        if (!uniformKnown) uniformKnown = uniformInside(e.pixels.data(), w, w, h);
        return *uniformKnown;
    };
    e.raster.uniform.reset();
    e.raster.rows.clear();
    if (e.raster.opaqueInside) {
        // The rows' colours answer the question too: uniform inside is one colour for all.
        e.raster.rows = uniformRows(e.pixels.data(), w, w, h);
        const auto& kept = e.raster.rows;
        uniformKnown = !kept.empty() &&
                       std::all_of(kept.begin() + 1, kept.end() - 1, [&](uint32_t c) { return c == kept[1]; });
        if (*uniformKnown) e.raster.uniform = kept[1];
    }
    e.plain.reset();
    if (e.large && e.fills.empty() && clearMargin(e.pixels.data(), w, w, h) && uniform())
        e.plain = e.pixels[size_t(w) + 1];
    e.raster.plain = e.plain;
    e.raster.source.rows = e.raster.rows.empty() ? nullptr : e.raster.rows.data();
    findUsedTiles(e.raster, e.pixels.data(), w, h);
}

bool ShapeCache::refill(const Key& key, const IRect& rect, Entry& e) {
    auto it = plains_.find(key);
    if (it == plains_.end()) return false;
    const Plain p = it->second;
    plains_.erase(it);
    const int w = rect.width(), h = rect.height();
    if (p.offsetX != rect.x0 || p.offsetY != rect.y0 || p.width != w || p.height != h || w < 3 || h < 3) return false;
    // A clear margin, and the inside of the one colour it had.
    uint32_t* pixels = e.pixels.data();
    std::fill_n(pixels, w, 0u);
    std::fill_n(pixels + size_t(h - 1) * w, w, 0u);
    for (int y = 1; y < h - 1; ++y) {
        uint32_t* row = pixels + size_t(y) * w;
        row[0] = row[w - 1] = 0;
        std::fill_n(row + 1, w - 2, p.inside);
    }
    e.raster.opaqueInside = (p.inside >> 24) == 0xFF;
    e.raster.uniform.reset();
    e.raster.rows.clear();
    if (e.raster.opaqueInside) e.raster.uniform = p.inside;
    e.plain = p.inside;
    return true;
}

size_t ShapeCache::bytes() const {
    size_t total = 0;
    for (const auto& [key, e] : entries_) total += e.bytes();
    return total;
}

void ShapeCache::sweep(uint64_t maxAge, size_t framePixels) {
    size_t total = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (now_ - it->second.lastUse > maxAge) {
            auto next = std::next(it);
            drop(it);
            it = next;
        } else {
            total += it->second.bytes();
            ++it;
        }
    }
    const size_t budget = std::max(kCacheBudgetFloorBytes, kCacheBudgetFrames * framePixels * sizeof(uint32_t));
    if (total > budget) {
        // The least recently used go first, until the rest fit. Dropping all that the last frame
        // did not use would throw away the whole cycle of an animation that draws each of its
        // rasters once a cycle, only to make it again.
        std::vector<std::pair<uint64_t, Key>> byAge;
        byAge.reserve(entries_.size());
        for (const auto& [key, e] : entries_)
            if (e.lastUse != now_ && !e.job) byAge.emplace_back(e.lastUse, key);
        std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [lastUse, key] : byAge) {
            if (total <= budget) break;
            auto it = entries_.find(key);
            total -= it->second.bytes();
            drop(it);
        }
    }
    // Drawings gone or shown otherwise since: their last large raster is no longer theirs to drop.
    std::erase_if(large_, [this](const auto& kv) { return !entries_.contains(kv.second); });
}

}  // namespace fw::render
