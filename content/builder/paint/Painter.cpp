// Painting helpers shared by the builder's pictures (Painter.h).
#include "paint/Painter.h"

#include <png.h>
// libjpeg's header needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdlib>
#include <numbers>
#include <stdexcept>


namespace content::paint {

// An RGB24 surface stores each pixel as a 32-bit word whose top byte is unused, which is the
// layout rgbRow reads. The status check is done on the context made from the surface.
Canvas::Canvas(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)), cr_(cairo_create(surface_)) {
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot create a cairo canvas");
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

namespace {

// libpng's write callback. Its io pointer is the byte vector that writeRgb hands to
// png_set_write_fn, so each chunk libpng produces is appended to that vector.
void appendBytes(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The output is memory, so there is nothing to flush.
void flushNothing(png_structp) {}

// Never returns to libpng: the jump lands in writeRgb's setjmp, which then returns false.
[[noreturn]] void writeError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Row y of the canvas's 0x00RRGGBB words as R, G, B bytes.
void rgbRow(const uint8_t* data, int stride, int y, int width, std::vector<uint8_t>& row) {
    // The stride is in bytes and may exceed width * 4, so each row is located through it. Shifting
    // whole native words gives R, G, B whatever the byte order, e.g. 0x00FF8800 becomes FF 88 00.
    const auto* words = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
    for (int x = 0; x < width; ++x) {
        row[3 * size_t(x)] = uint8_t(words[x] >> 16);
        row[3 * size_t(x) + 1] = uint8_t(words[x] >> 8);
        row[3 * size_t(x) + 2] = uint8_t(words[x]);
    }
}

// Owns libpng's structs so that they are freed on success and after a longjmp alike. info stays
// null when png could not be made.
struct PngWriter {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, writeError, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    ~PngWriter() { png_destroy_write_struct(&png, &info); }
};

// The canvas's rows as R, G, B bytes.
bool writeRgb(PngWriter& w, std::vector<uint8_t>& out, const uint8_t* data, int width, int height, int stride,
              std::vector<uint8_t>& row) {
    // The jump target must be set in this frame before any libpng call that can fail; a failure
    // resumes here and returns false.
    if (setjmp(png_jmpbuf(w.png))) return false;
    png_set_write_fn(w.png, &out, appendBytes, flushNothing);
    png_set_IHDR(w.png, w.info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Rows filtered by their left or upper neighbours only: libpng's own choice takes Paeth for
    // most rows of these pictures, whose undoing makes the game's decoding a third slower (the
    // title's picture is decoded while the game starts), for files a few percent smaller.
    png_set_filter(w.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB | PNG_FILTER_UP);
    png_write_info(w.png, w.info);
    // The single row buffer, width * 3 bytes, is refilled for each row.
    for (int y = 0; y < height; ++y) {
        rgbRow(data, stride, y, width, row);
        png_write_row(w.png, row.data());
    }
    png_write_end(w.png, nullptr);
    return true;
}

}  // namespace

// Flushing first makes cairo's pending drawing land in the pixel memory before it is read. A
// failed info struct or a failed write ends in a throw, and PngWriter frees libpng's state on both
// paths.
std::vector<uint8_t> Canvas::encodePNG() const {
    cairo_surface_flush(surface_);
    const int width = cairo_image_surface_get_width(surface_), height = cairo_image_surface_get_height(surface_);
    std::vector<uint8_t> bytes, row(size_t(width) * 3);
    PngWriter writer;
    if (!writer.info || !writeRgb(writer, bytes, cairo_image_surface_get_data(surface_), width, height,
                                  cairo_image_surface_get_stride(surface_), row))
        throw std::runtime_error("cannot encode a picture as PNG");
    return bytes;
}

// Encodes only the top-left corner. Each size is clamped to 1..canvas size, so 2000 on an 800-wide
// canvas gives 800, and 0 gives 1.
std::vector<uint8_t> Canvas::encodePNG(int width, int height) const {
    cairo_surface_flush(surface_);
    Canvas part(std::clamp(width, 1, cairo_image_surface_get_width(surface_)),
                std::clamp(height, 1, cairo_image_surface_get_height(surface_)));
    // Copied as they are, so the part's pixels are the picture's.
    cairo_set_operator(part.cr(), CAIRO_OPERATOR_SOURCE);
    // Placed at 0,0, so the smaller part shows the canvas's top-left pixels.
    cairo_set_source_surface(part.cr(), surface_, 0, 0);
    cairo_paint(part.cr());
    return part.encodePNG();
}

namespace {

// base must stay the first member: libjpeg only keeps a pointer to it, and jpegFailed casts that
// pointer back to the whole struct to reach jump.
struct JpegFailure {
    jpeg_error_mgr base;
    jmp_buf jump;
};

// Replaces libjpeg's default error exit with a jump back into writeJpeg.
[[noreturn]] void jpegFailed(j_common_ptr cinfo) { longjmp(reinterpret_cast<JpegFailure*>(cinfo->err)->jump, 1); }

// The canvas's rows as R, G, B bytes, through libjpeg's memory destination.
bool writeJpeg(jpeg_compress_struct& c, unsigned char*& bytes, unsigned long& size, const uint8_t* data, int width,
               int height, int stride, int quality, std::vector<uint8_t>& row) {
    // Set before jpeg_create_compress so that a failure in any later call returns false.
    if (setjmp(reinterpret_cast<JpegFailure*>(c.err)->jump)) return false;
    jpeg_create_compress(&c);
    // libjpeg allocates the output buffer itself and reports its address and size through bytes
    // and size; encodeJPEG frees it.
    jpeg_mem_dest(&c, &bytes, &size);
    c.image_width = JDIMENSION(width);
    c.image_height = JDIMENSION(height);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    // TRUE keeps the quantisation tables within baseline JPEG limits.
    jpeg_set_quality(&c, quality, TRUE);
    // Builds Huffman tables for this image, giving a smaller file for an extra pass.
    c.optimize_coding = TRUE;
    jpeg_start_compress(&c, TRUE);
    for (int y = 0; y < height; ++y) {
        rgbRow(data, stride, y, width, row);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    return true;
}

}  // namespace

std::vector<uint8_t> Canvas::encodeJPEG(int quality) const {
    cairo_surface_flush(surface_);
    const int width = cairo_image_surface_get_width(surface_), height = cairo_image_surface_get_height(surface_);
    std::vector<uint8_t> row(size_t(width) * 3);
    JpegFailure failure;
    jpeg_compress_struct c{};
    c.err = jpeg_std_error(&failure.base);
    failure.base.error_exit = jpegFailed;
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    bool written = writeJpeg(c, bytes, size, cairo_image_surface_get_data(surface_), width, height,
                             cairo_image_surface_get_stride(surface_), quality, row);
    // Runs whether or not writing succeeded; the buffer is copied out before it is freed.
    jpeg_destroy_compress(&c);
    std::vector<uint8_t> out;
    if (written) out.assign(bytes, bytes + size);
    std::free(bytes);
    if (!written) throw std::runtime_error("cannot encode a picture as JPEG");
    return out;
}

void setColor(cairo_t* cr, uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

void addStop(cairo_pattern_t* p, double offset, uint32_t rgb, double alpha) {
    cairo_pattern_add_color_stop_rgba(p, offset, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                                      (rgb & 0xFF) / 255.0, alpha);
}

uint32_t mix(uint32_t a, uint32_t b, double t) {
    auto ch = [&](int s) {
        double v = ((a >> s) & 0xFF) * (1 - t) + ((b >> s) & 0xFF) * t;
        return uint32_t(std::lround(std::clamp(v, 0.0, 255.0))) << s;
    };
    return ch(16) | ch(8) | ch(0);
}

// The gradient runs from the centre (offset 0) to radius r (offset 1) and fills a disc of that
// radius.
void glow(cairo_t* cr, double x, double y, double r, std::initializer_list<RadialStop> stops) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    for (const auto& s : stops) addStop(p, s.offset, s.rgb, s.alpha);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Maps the unit circle through a translate and scale. cairo keeps path points as they were
// transformed when added, so restoring the matrix leaves the ellipse intact. new_sub_path keeps it
// from joining the previous point.
void ellipsePath(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(cr);
}

// Fills, and so consumes, the path the caller built, with a gradient along the given line.
void linearFill(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<RadialStop> stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const auto& s : stops) addStop(p, s.offset, s.rgb, s.alpha);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void verticalFill(cairo_t* cr, double y0, double y1, std::initializer_list<RadialStop> stops) {
    linearFill(cr, 0, y0, 0, y1, stops);
}

void horizontalFill(cairo_t* cr, double x0, double x1, std::initializer_list<RadialStop> stops) {
    linearFill(cr, x0, 0, x1, 0, stops);
}

// Adds one puff per 36 px of width plus four, e.g. w = 200 gives 9, centred in equal slices with
// random jitter. The sine makes the middle puffs tallest. Only paths are added; the caller fills
// them.
void cloudPuffs(cairo_t* cr, Dice& dice, double cx, double cy, double w, double h) {
    const int puffs = int(w / 36) + 4;
    for (int i = 0; i < puffs; ++i) {
        double t = (i + 0.5) / puffs;
        double x = cx - w / 2 + t * w + dice.range(-12, 12);
        double r = h * (0.35 + 0.65 * std::sin(t * std::numbers::pi)) * dice.range(0.7, 1.0);
        ellipsePath(cr, x, cy - r * 0.35, r * dice.range(1.1, 1.6), r);
    }
}

// Ray angles run from pi + margin to 2pi - margin, which is upward in cairo's y-down space. Each
// ray is a 1400-long wedge that fades from alpha at radius 40 to clear at 900.
void sunRays(cairo_t* cr, Dice& dice, double x, double y, int count, double margin, double jitter, double spreadMin,
             double spreadMax, double alpha) {
    const double pi = std::numbers::pi;
    for (int i = 0; i < count; ++i) {
        double a = pi + margin + i * (pi - 2 * margin) / (count - 1) + dice.range(-jitter, jitter);
        double spread = dice.range(spreadMin, spreadMax);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(a - spread) * 1400, y + std::sin(a - spread) * 1400);
        cairo_line_to(cr, x + std::cos(a + spread) * 1400, y + std::sin(a + spread) * 1400);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 40, x, y, 900);
        addStop(p, 0, 0xFFF3D6, alpha);
        addStop(p, 1, 0xFFF3D6, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

// Clear within 0.35 of the picture height from the centre, rising to strength at 0.62 of its
// width. The gradient is painted over the whole canvas.
void darkenEdges(cairo_t* cr, double strength, uint32_t rgb) {
    const double cx = kPictureW / 2.0, cy = kPictureH / 2.0;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, kPictureH * 0.35, cx, cy, kPictureW * 0.62);
    addStop(p, 0, rgb, 0);
    addStop(p, 1, rgb, strength);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

}  // namespace content::paint
