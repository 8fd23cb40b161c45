// A radial gradient painted through a table: cairo paints the gradient's colours once along a
// row, and each pixel of the fill takes the entry for its distance from the middle.
#include "render/RadialFill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "render/Parallel.h"

namespace fw::render {

namespace {

// Entries of the table; a pixel's colour lies between the two entries around its ratio.
constexpr int kEntries = 4096;

// An image surface on pixels of its own, left unset: only those a fill reads are set, so that a
// fill clipped to a band of a large drawing does not clear the pixels of the whole drawing.
struct Surface {
    std::unique_ptr<uint32_t[]> pixels;
    cairo_surface_t* s;
    Surface(int w, int h)
        : pixels(new (std::nothrow) uint32_t[size_t(w) * size_t(h)]),
          s(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.get()), CAIRO_FORMAT_ARGB32,
                                                w, h, w * 4)) {}
    ~Surface() { cairo_surface_destroy(s); }
    bool ok() const { return pixels && cairo_surface_status(s) == CAIRO_STATUS_SUCCESS; }
    uint32_t* row(int y) const {
        return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) + size_t(y) * cairo_image_surface_get_stride(s));
    }
};

// The gradient's colours at ratios 0, 1/(kEntries - 1), ..., 1, premultiplied, painted by cairo
// as a linear gradient with the same stops.
bool paintTable(cairo_pattern_t* gradient, const Surface& table) {
    int stops = 0;
    if (cairo_pattern_get_color_stop_count(gradient, &stops) != CAIRO_STATUS_SUCCESS || stops == 0) return false;
    // Pixel i's centre, i + 0.5, falls at ratio i / (kEntries - 1).
    cairo_pattern_t* line = cairo_pattern_create_linear(0.5, 0, kEntries - 0.5, 0);
    for (int i = 0; i < stops; ++i) {
        double offset, r, g, b, a;
        cairo_pattern_get_color_stop_rgba(gradient, i, &offset, &r, &g, &b, &a);
        cairo_pattern_add_color_stop_rgba(line, offset, r, g, b, a);
    }
    cairo_pattern_set_extend(line, CAIRO_EXTEND_PAD);
    cairo_t* cr = cairo_create(table.s);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source(cr, line);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_pattern_destroy(line);
    cairo_surface_flush(table.s);
    return true;
}

// The colour `weight` / 256 of the way from `a` to `b`, each channel rounded.
inline uint32_t between(uint32_t a, uint32_t b, uint32_t weight) {
    const uint32_t rb = (((a & 0x00FF00FFu) * (256 - weight) + (b & 0x00FF00FFu) * weight + 0x00800080u) >> 8) & 0x00FF00FFu;
    const uint32_t ag = (((a >> 8) & 0x00FF00FFu) * (256 - weight) + ((b >> 8) & 0x00FF00FFu) * weight + 0x00800080u) & 0xFF00FF00u;
    return rb | ag;
}

// One row's run of pixels to paint.
struct Span {
    int y, from, to;
};

}  // namespace

void fillRadial(cairo_t* cr, cairo_pattern_t* gradient, double radius, const Matrix& toUser) {
    Matrix inverse = toUser;
    if (!inverse.invert() || !(radius > 0)) {
        cairo_new_path(cr);
        return;
    }
    // From a pixel of the target to the gradient's space: device to user, then user to gradient.
    cairo_matrix_t toPattern, userToPattern;
    cairo_get_matrix(cr, &toPattern);
    cairo_matrix_init(&userToPattern, inverse.a, inverse.b, inverse.c, inverse.d, inverse.tx, inverse.ty);
    if (cairo_matrix_invert(&toPattern) != CAIRO_STATUS_SUCCESS) {
        cairo_new_path(cr);
        return;
    }
    cairo_matrix_multiply(&toPattern, &toPattern, &userToPattern);

    cairo_save(cr);
    // The path is kept in the target's pixels: with no transform, extents come in them too.
    cairo_identity_matrix(cr);
    double fx0, fy0, fx1, fy1, cx0, cy0, cx1, cy1;
    cairo_fill_extents(cr, &fx0, &fy0, &fx1, &fy1);
    cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
    cairo_surface_t* target = cairo_get_target(cr);
    const int x0 = std::max(0, int(std::floor(std::max(fx0, cx0))));
    const int y0 = std::max(0, int(std::floor(std::max(fy0, cy0))));
    const int x1 = std::min(cairo_image_surface_get_width(target), int(std::ceil(std::min(fx1, cx1))));
    const int y1 = std::min(cairo_image_surface_get_height(target), int(std::ceil(std::min(fy1, cy1))));
    Surface table(kEntries, 1);
    if (x1 <= x0 || y1 <= y0 || !table.ok() || !paintTable(gradient, table)) {
        cairo_new_path(cr);
        cairo_restore(cr);
        return;
    }
    Surface colours(x1 - x0, y1 - y0);
    if (!colours.ok()) {
        cairo_new_path(cr);
        cairo_restore(cr);
        return;
    }
    const uint32_t* entry = table.row(0);
    const double scale = (kEntries - 1) / radius;
    auto paintSpan = [&](int y, int from, int to) {
        uint32_t* out = colours.row(y - y0);
        // The gradient's point under the centre of the span's first pixel, and its step along the row.
        const double px = from + 0.5, py = y + 0.5;
        double gx = toPattern.xx * px + toPattern.xy * py + toPattern.x0;
        double gy = toPattern.yx * px + toPattern.yy * py + toPattern.y0;
        for (int x = from; x < to; ++x) {
            const double at = std::sqrt(gx * gx + gy * gy) * scale;
            if (at >= kEntries - 1) {
                out[x - x0] = entry[kEntries - 1];
            } else {
                const int i = int(at);
                out[x - x0] = between(entry[i], entry[i + 1], uint32_t((at - i) * 256 + 0.5));
            }
            gx += toPattern.xx;
            gy += toPattern.yx;
        }
    };
    // Only the pixels the clip lets through: a raster painted in bands clips to a band and a
    // few pixels far from it, whose box is most of the raster.
    std::vector<Span> spans;
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
    if (clip->status == CAIRO_STATUS_SUCCESS) {
        for (int r = 0; r < clip->num_rectangles; ++r) {
            const cairo_rectangle_t& c = clip->rectangles[r];
            const int rx0 = std::max(x0, int(std::floor(c.x))), rx1 = std::min(x1, int(std::ceil(c.x + c.width)));
            const int ry0 = std::max(y0, int(std::floor(c.y))), ry1 = std::min(y1, int(std::ceil(c.y + c.height)));
            for (int y = ry0; y < ry1 && rx0 < rx1; ++y) spans.push_back({y, rx0, rx1});
        }
    } else {
        for (int y = y0; y < y1; ++y) spans.push_back({y, x0, x1});
    }
    cairo_rectangle_list_destroy(clip);
    // A large glow is painted on a few threads (it is made once, when its shape is first drawn
    // at a scale, often while the game starts); each span is written by one thread only.
    size_t pixels = 0;
    for (const Span& span : spans) pixels += size_t(span.to - span.from);
    inParallel(spans.size(), pixels, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) paintSpan(spans[i].y, spans[i].from, spans[i].to);
    });
    cairo_surface_mark_dirty(colours.s);
    cairo_set_source_surface(cr, colours.s, x0, y0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace fw::render
