/*
 * Records drawing calls as commands in a Drawing held by shared pointer, so copies of a Graphics
 * share one list until one of them changes. Each drawing method builds a command and passes it to
 * push, which first copies a list that is shared, then appends, drops the cached bounds and hash
 * and bumps version_. bounds and hitTest replay the list as cairo paths on one static scratch
 * context. bounds and contentHash keep their results in the Drawing until the next push.
 */
#include "fw/display/Graphics.h"

#include <cairo.h>

#include <bit>
#include <cmath>

#include "display/GraphicsPaths.h"

namespace fw {

namespace {

using Op = GraphicsCommand::Op;

GraphicsCommand make(Op op, std::initializer_list<double> values) {
    GraphicsCommand c{op};
    int i = 0;
    for (double v : values) c.v[i++] = v;
    return c;
}

// A scratch context for geometry questions (bounds, hit tests); nothing is drawn on it.
cairo_t* scratch() {
    // Made once and kept; each caller wraps its use in save/restore and ends with new_path, so no
    // path is left over for the next question.
    static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    static cairo_t* cr = cairo_create(surface);
    return cr;
}

// Only the width comes from the line-style command; caps and joins are always round, for stroke
// extents and stroke hit tests alike.
void setStroke(cairo_t* cr, const GraphicsCommand& style) {
    cairo_set_line_width(cr, style.v[0]);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

}  // namespace

const std::vector<GraphicsCommand>& Graphics::commands() const {
    static const std::vector<GraphicsCommand> none;
    return drawing_ ? drawing_->commands : none;
}

void Graphics::push(GraphicsCommand c) {
    // Shared with a copy: this one changes alone.
    if (!drawing_)
        drawing_ = std::make_shared<Drawing>();
    else if (drawing_.use_count() > 1)
        drawing_ = std::make_shared<Drawing>(Drawing{drawing_->commands, {}, {}});
    drawing_->commands.push_back(std::move(c));
    drawing_->bounds.reset();
    drawing_->hash.reset();
    ++version_;
}

void Graphics::reserve(size_t more) {
    if (more == 0) return;
    if (!drawing_)
        drawing_ = std::make_shared<Drawing>();
    else if (drawing_.use_count() > 1)
        return;  // push makes the copy, and its room
    drawing_->commands.reserve(drawing_->commands.size() + more);
}

uint64_t Graphics::contentHash() const {
    // A stored hash lasts until the next push resets it; with no Drawing the empty list is hashed
    // each time and nothing is stored.
    if (drawing_ && drawing_->hash) return *drawing_->hash;
    const std::vector<GraphicsCommand>& list = commands();
    uint64_t h = 0;
    // splitmix64 over the running value: every field of every command counts.
    auto mix = [&h](uint64_t v) {
        uint64_t z = h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        h = z ^ (z >> 31);
    };
    auto real = [&mix](double v) { mix(std::bit_cast<uint64_t>(v)); };
    for (const GraphicsCommand& c : list) {
        mix(uint64_t(c.op));
        for (double v : c.v) real(v);
        mix(c.color);
        // The flags are packed as bits 0 to 2, so radial and smooth set with repeat clear give
        // 0b101 = 5.
        mix(uint64_t(c.radial) | uint64_t(c.repeat) << 1 | uint64_t(c.smooth) << 2);
        mix(c.stops.size());
        for (const GradientStop& s : c.stops) {
            mix(s.color);
            real(s.alpha);
            real(s.ratio);
        }
        for (double v : {c.matrix.a, c.matrix.b, c.matrix.c, c.matrix.d, c.matrix.tx, c.matrix.ty}) real(v);
        // A bitmap counts by its address, not its pixels, so changing the pixels of the same
        // BitmapData leaves the hash unchanged.
        mix(uint64_t(reinterpret_cast<uintptr_t>(c.bitmap.get())));
    }
    mix(list.size());
    if (drawing_) drawing_->hash = h;
    return h;
}

void Graphics::clear() {
    drawing_.reset();
    ++version_;
}

void Graphics::beginFill(uint32_t color, double alpha) {
    auto c = make(Op::BeginFill, {alpha});
    // The top byte is dropped, so 0xFF336699 is stored as 0x336699; alpha comes only from the
    // argument.
    c.color = color & 0xFFFFFF;
    push(std::move(c));
}

void Graphics::beginGradientFill(bool radial, std::vector<GradientStop> stops, const Matrix& matrix) {
    GraphicsCommand c{Op::BeginGradientFill};
    c.radial = radial;
    c.stops = std::move(stops);
    c.matrix = matrix;
    push(std::move(c));
}

void Graphics::beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix& matrix, bool repeat, bool smooth) {
    GraphicsCommand c{Op::BeginBitmapFill};
    c.bitmap = std::move(bitmap);
    c.matrix = matrix;
    c.repeat = repeat;
    c.smooth = smooth;
    push(std::move(c));
}

void Graphics::endFill() { push(make(Op::EndFill, {})); }

void Graphics::lineStyle(double thickness, uint32_t color, double alpha) {
    // Written as !(thickness > 0) so NaN is caught along with zero and negatives; replay treats a
    // thickness of 0 as no line.
    if (!(thickness > 0)) thickness = 0;
    auto c = make(Op::LineStyle, {thickness, alpha});
    c.color = color & 0xFFFFFF;
    push(std::move(c));
}

void Graphics::moveTo(double x, double y) { push(make(Op::MoveTo, {x, y})); }
void Graphics::lineTo(double x, double y) { push(make(Op::LineTo, {x, y})); }
void Graphics::curveTo(double cx, double cy, double x, double y) { push(make(Op::CurveTo, {cx, cy, x, y})); }
void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    push(make(Op::CubicTo, {c1x, c1y, c2x, c2y, x, y}));
}
void Graphics::drawRect(double x, double y, double w, double h) { push(make(Op::Rect, {x, y, w, h})); }
void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    // A negative eh means the corners use ew for both, e.g. ew = 20, eh = -1 stores 20 and 20.
    push(make(Op::RoundRect, {x, y, w, h, ew, eh < 0 ? ew : eh}));
}
void Graphics::drawCircle(double x, double y, double r) { push(make(Op::Circle, {x, y, r})); }
void Graphics::drawEllipse(double x, double y, double w, double h) { push(make(Op::Ellipse, {x, y, w, h})); }

std::optional<Rectangle> Graphics::bounds() const {
    if (!drawing_) return std::nullopt;
    if (drawing_->bounds) return *drawing_->bounds;
    std::optional<Rectangle> r;
    cairo_t* cr = scratch();
    cairo_save(cr);
    replayGraphics(*this, cr, [&](PaintKind kind, const GraphicsCommand& style) {
        double x1, y1, x2, y2;
        if (kind == PaintKind::Fill) {
            cairo_path_extents(cr, &x1, &y1, &x2, &y2);
        } else {
            setStroke(cr, style);
            cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
        }
        if (x2 < x1 || y2 < y1) return;
        Rectangle b(x1, y1, x2 - x1, y2 - y1);
        // A zero-size box exactly at the origin is taken as an empty path and left out of the
        // union, so a drawing with no area has no bounds.
        if (b.width == 0 && b.height == 0 && x1 == 0 && y1 == 0) return;
        r = r ? r->unionWith(b) : b;
    });
    // cairo_restore does not bring back the path, so it is cleared here before restoring.
    cairo_new_path(cr);
    cairo_restore(cr);
    drawing_->bounds = r;
    return r;
}

bool Graphics::hitTest(double x, double y) const {
    if (empty()) return false;
    auto b = bounds();
    // The bounds box rejects cheaply before the full replay; points on its edges still go on to
    // the exact test.
    if (!b || x < b->x || y < b->y || x > b->right() || y > b->bottom()) return false;
    bool hit = false;
    cairo_t* cr = scratch();
    cairo_save(cr);
    replayGraphics(*this, cr, [&](PaintKind kind, const GraphicsCommand& style) {
        if (hit) return;
        if (kind == PaintKind::Fill) {
            // Fills are tested under the even-odd rule that the cairo overload of replayGraphics
            // sets.
            hit = cairo_in_fill(cr, x, y);
        } else {
            setStroke(cr, style);
            hit = cairo_in_stroke(cr, x, y);
        }
    });
    cairo_new_path(cr);
    cairo_restore(cr);
    return hit;
}

}  // namespace fw
