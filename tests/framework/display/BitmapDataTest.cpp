/*
 * Checks BitmapData end to end: creation, pixel reads and writes over premultiplied storage, the
 * clipping and blending of fillRect, copyPixels, merge, colorTransform and draw, dispose,
 * copy-on-write clones, the version counter, and PNG and JPEG decoding and PNG encoding. Pixels go
 * in and come out as straight ARGB through bitmapOf and pixelsOf, row after row, and
 * EXPECT_PIXEL_NEAR allows a per-channel tolerance where rounding in storage is expected. Image
 * fixtures are written here with libpng and libjpeg, or byte by byte in pngHeaderOnly, so every
 * decode test compares against pixels whose source is known.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "fw/Error.h"
#include "fw/display/Bitmap.h"
#include "fw/display/BitmapData.h"

using namespace fw;

namespace {

// ARGB values with alpha in the top byte; each of these is fully opaque.
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF,
                   kBlack = 0xFF000000;

// Formats all eight hex digits, so a failing pixel shows all four channels; the 16-byte buffer
// holds the ten characters and the terminating NUL.
std::string hex(uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", v);
    return text;
}

// Largest difference between two pixels in any channel.
int channelDistance(uint32_t a, uint32_t b) {
    // Shifts 0, 8, 16 and 24 visit blue, green, red and alpha. Example: 0xFF102030 against
    // 0xFE102533 gives 3, 5, 0 and 1, so the result is 5.
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

// Both arguments appear again in the failure message, so they are evaluated twice; pass
// expressions without side effects.
#define EXPECT_PIXEL_NEAR(got, want, tolerance) \
    EXPECT_LE(channelDistance((got), (want)), (tolerance)) << "got " << hex(got) << ", want " << hex(want)

// A bitmap of the given straight pixels, row after row.
BitmapDataPtr bitmapOf(int width, int height, const std::vector<uint32_t>& pixels, bool transparent = true) {
    // Starts from fill 0 and then sets every pixel, so an opaque bitmap (transparent false) gets
    // each pixel at alpha 255 through setPixel32. Pixel i lands at x = i % width, y = i / width:
    // with width 3, i = 4 goes to (1, 1). pixels must hold at least width × height entries.
    auto b = std::make_shared<BitmapData>(width, height, transparent, 0);
    for (int i = 0; i < width * height; ++i) b->setPixel32(i % width, i / width, pixels[i]);
    return b;
}

// Reads through getPixel32, so the values are straight, not the premultiplied values that data()
// exposes; the order matches the order bitmapOf takes.
std::vector<uint32_t> pixelsOf(const BitmapData& b) {
    std::vector<uint32_t> out;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) out.push_back(b.getPixel32(x, y));
    return out;
}

// Which pixels of a 4 × 4 bitmap a pattern marks with 'x', one string per row.
bool marked(const std::vector<std::string>& pattern, int x, int y) { return pattern[y][x] == 'x'; }

// ---- test-side encoders, so that every fixture is made here from code ----------------------

void appendToVector(png_structp png, png_bytep data, size_t length) {
    // libpng write callback: the io pointer is the vector given to png_set_write_fn, and each
    // block of output is appended to it.
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Describes one PNG for writePng. rows must hold height rows of equal length, because writePng
// splits it by rows.size() ÷ height.
struct PngFixture {
    int width = 2, height = 2, colorType = PNG_COLOR_TYPE_RGB, depth = 8;
    bool interlaced = false;
    std::vector<uint8_t> rows;  // packed rows as the file stores them (16-bit samples big-endian)
    // Left empty, no PLTE chunk is written.
    std::vector<png_color> palette;
    // Alpha of palette entries in palette order; entries past the end of this list are opaque
    // under the PNG rules, which the "palette with alpha" case relies on for its fourth colour.
    std::vector<uint8_t> paletteAlpha;
    // A single transparent colour for grey or RGB images: the gray field is used for grey, red,
    // green and blue for colour.
    std::optional<png_color_16> transparentColor;
};

// libpng reports an error by longjmp to this setjmp, which makes the function return false. The
// calls follow the order libpng needs: header, optional PLTE and tRNS, info, image rows, end.
bool runPngWrite(const PngFixture& f, png_structp png, png_infop info, png_bytepp rows, std::vector<uint8_t>* out) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, appendToVector, nullptr);
    png_set_IHDR(png, info, f.width, f.height, f.depth, f.colorType,
                 f.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!f.palette.empty()) png_set_PLTE(png, info, f.palette.data(), int(f.palette.size()));
    // tRNS as per-entry palette alpha; a fixture sets this or transparentColor, not both.
    if (!f.paletteAlpha.empty())
        png_set_tRNS(png, info, f.paletteAlpha.data(), int(f.paletteAlpha.size()), nullptr);
    if (f.transparentColor) png_set_tRNS(png, info, nullptr, 0, &*f.transparentColor);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

// rows is a copy so the row pointers can be non-const. Example: a 2 × 1 RGB image of 16-bit
// samples has 12 bytes, so rowBytes is 12 ÷ 1 = 12.
std::vector<uint8_t> writePng(const PngFixture& f) {
    std::vector<uint8_t> out;
    std::vector<uint8_t> rows = f.rows;
    std::vector<png_bytep> rowPointers;
    size_t rowBytes = rows.size() / f.height;
    for (int y = 0; y < f.height; ++y) rowPointers.push_back(rows.data() + y * rowBytes);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    bool ok = runPngWrite(f, png, info, rowPointers.data(), &out);
    // Both structs are released whether or not writing succeeded; on failure the test fails
    // through EXPECT_TRUE and gets whatever bytes were written.
    png_destroy_write_struct(&png, &info);
    EXPECT_TRUE(ok) << "the test could not write its PNG fixture";
    return out;
}

// base comes first so that cinfo->err, which points at base, can be cast back to the whole struct
// to reach jump.
struct JpegFixtureError {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// Replaces libjpeg's default error_exit, which ends the process, with a jump back to the setjmp in
// runJpegWrite.
[[noreturn]] void jpegFixtureError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<JpegFixtureError*>(cinfo->err)->jump, 1);
}

// err is set, and setjmp armed, before jpeg_create_compress, so errors from creation onwards land
// here. jpeg_mem_dest allocates the output buffer and sets size; the caller frees it. Quality 100
// keeps the decoded colour close to the sample.
bool runJpegWrite(jpeg_compress_struct& c, JpegFixtureError& errors, int width, int height, J_COLOR_SPACE space,
                  int components, const uint8_t* samples, unsigned char** buffer, unsigned long* size) {
    c.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jpegFixtureError;
    if (setjmp(errors.jump)) return false;
    jpeg_create_compress(&c);
    jpeg_mem_dest(&c, buffer, size);
    c.image_width = width;
    c.image_height = height;
    c.input_components = components;
    c.in_color_space = space;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 100, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        // JSAMPROW is non-const, hence the const_cast. Row offset is scanline × width ×
        // components: row 2 of a 4-wide RGB image starts at byte 24.
        JSAMPROW row = const_cast<uint8_t*>(samples) + size_t(c.next_scanline) * width * components;
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    return true;
}

// A JPEG of one colour; samples per pixel as `space` wants them.
std::vector<uint8_t> writeJpeg(int width, int height, J_COLOR_SPACE space, std::vector<uint8_t> pixel) {
    // Repeats the one sample width × height times; components is pixel.size(), so 3 for RGB, 1 for
    // grey and 4 for CMYK.
    std::vector<uint8_t> samples;
    for (int i = 0; i < width * height; ++i) samples.insert(samples.end(), pixel.begin(), pixel.end());
    jpeg_compress_struct c{};
    JpegFixtureError errors{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // c and errors live in this frame, so the compress object can be destroyed after a failed
    // write as after a good one.
    bool ok = runJpegWrite(c, errors, width, height, space, int(pixel.size()), samples.data(), &buffer, &size);
    jpeg_destroy_compress(&c);
    // On failure the result is empty; the buffer is released with free as jpeg_mem_dest allocates
    // with malloc.
    std::vector<uint8_t> out(buffer, buffer + (ok ? size : 0));
    std::free(buffer);
    EXPECT_TRUE(ok) << "the test could not write its JPEG fixture";
    return out;
}

// A PNG that only declares its size: the signature, an IHDR with a correct checksum, an empty
// IDAT and IEND.
std::vector<uint8_t> pngHeaderOnly(uint32_t width, uint32_t height) {
    // Bitwise CRC-32 with the reflected polynomial that PNG chunks use, taken over chunk type and
    // data. 0u − (c & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
    // is XORed in only then.
    auto crc32 = [](const uint8_t* p, size_t n) {
        uint32_t c = 0xFFFFFFFF;
        for (size_t i = 0; i < n; ++i) {
            c ^= p[i];
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
        }
        return ~c;
    };
    // Appends big-endian, the PNG byte order: 13 becomes 00 00 00 0D.
    auto be32 = [](std::vector<uint8_t>& v, uint32_t x) {
        for (int s = 24; s >= 0; s -= 8) v.push_back(uint8_t(x >> s));
    };
    // The eight-byte PNG signature.
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> ihdr = {'I', 'H', 'D', 'R'};
    be32(ihdr, width);
    be32(ihdr, height);
    // Bit depth 8, colour type RGBA, then compression, filter and interlace method 0: with width
    // and height this makes the 13 data bytes of IHDR.
    ihdr.insert(ihdr.end(), {8, PNG_COLOR_TYPE_RGB_ALPHA, 0, 0, 0});
    // The chunk length counts data only, not the type or the checksum.
    be32(out, 13);
    out.insert(out.end(), ihdr.begin(), ihdr.end());
    be32(out, crc32(ihdr.data(), ihdr.size()));
    // IDAT and IEND with no data, each checksummed over its type alone. With no pixel data, the
    // "too large" cases expect the size to be rejected from the header.
    for (const char* empty : {"IDAT", "IEND"}) {
        be32(out, 0);
        out.insert(out.end(), empty, empty + 4);
        be32(out, crc32(reinterpret_cast<const uint8_t*>(empty), 4));
    }
    return out;
}

// Returns the message of the fw::Error that decode throws, or "(no error)", so the substring
// checks that follow fail with a readable message; other exception types are not caught.
std::string decodeError(const std::vector<uint8_t>& bytes, const std::string& what) {
    try {
        BitmapData::decode(bytes, what);
    } catch (const Error& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

// ---- creation, pixels ------------------------------------------------------------------------

TEST(BitmapData, CreationFillsWithTheGivenColour) {
    struct Case {
        int width, height;
        bool transparent;
        // Set only when the case passes a fill to the constructor; otherwise the two-argument
        // constructor supplies its own.
        std::optional<uint32_t> fill;  // none: the default
        uint32_t expected;
    };
    const Case cases[] = {
        {2, 2, true, std::nullopt, kWhite},
        {3, 3, true, 0x80FF0000, 0x80FF0000},
        {4, 2, true, 0x00FFFFFF, 0x00000000},  // transparent white is plain transparent
        {2, 3, false, 0x00123456, 0xFF123456},  // an opaque bitmap forces alpha 255
        {2, 2, false, 0x80FF8000, 0xFFFF8000},
    };
    for (const Case& c : cases) {
        // Chooses between the constructor with and without an explicit fill.
        BitmapData b = c.fill ? BitmapData(c.width, c.height, c.transparent, *c.fill)
                              : BitmapData(c.width, c.height, c.transparent);
        // The trace shows 0x00000000 for cases that use the default fill.
        SCOPED_TRACE(hex(c.fill.value_or(0)));
        EXPECT_EQ(b.width(), c.width);
        EXPECT_EQ(b.height(), c.height);
        EXPECT_EQ(b.rect(), Rectangle(0, 0, c.width, c.height));
        EXPECT_EQ(b.transparent(), c.transparent);
        EXPECT_FALSE(b.disposed());
        for (uint32_t p : pixelsOf(b)) EXPECT_EQ(p, c.expected) << hex(p);
    }
}

// Negative sizes and a width of 16385 throw. A 0 × 0 bitmap is allowed: reads give 0, fillRect
// does nothing and encodePNG returns no bytes.
TEST(BitmapData, CreationRejectsImpossibleSizes) {
    EXPECT_THROW(BitmapData(-1, 2), Error);
    EXPECT_THROW(BitmapData(2, -1), Error);
    EXPECT_THROW(BitmapData(16385, 1), Error);
    BitmapData empty(0, 0);
    EXPECT_EQ(empty.getPixel32(0, 0), 0u);
    empty.fillRect(Rectangle(0, 0, 5, 5), kRed);  // nothing to fill, nothing to break
    EXPECT_TRUE(empty.encodePNG().empty());
}

TEST(BitmapData, SetAndGetPixel32RoundTrip) {
    struct Case {
        bool transparent;
        uint32_t set, expected;
        int tolerance;
    };
    // Tolerance grows as alpha falls, since the colour is kept premultiplied: at alpha 1 a channel
    // of 0xFF is stored as 0 or 1 units, so reading back can be off by up to 128.
    const Case cases[] = {
        {true, 0xFF123456, 0xFF123456, 0},
        {true, 0x00123456, 0x00000000, 0},  // nothing of the colour survives alpha 0
        {true, 0x80FF8001, 0x80FF8001, 1},
        {true, 0x01FF8040, 0x01FF8040, 128},  // alpha 1 keeps almost no colour
        {true, 0x7F7F7F7F, 0x7F7F7F7F, 1},
        {false, 0x80FF8001, 0xFFFF8001, 0},  // opaque bitmap: the colour, at alpha 255
        {false, 0x00000000, 0xFF000000, 0},
    };
    for (const Case& c : cases) {
        BitmapData b(2, 2, c.transparent, kBlack);
        b.setPixel32(1, 0, c.set);
        EXPECT_PIXEL_NEAR(b.getPixel32(1, 0), c.expected, c.tolerance);
        // getPixel is getPixel32 with the alpha byte cleared.
        EXPECT_EQ(b.getPixel(1, 0), b.getPixel32(1, 0) & 0xFFFFFF);
        // Pixel (0, 0) keeps the black fill.
        EXPECT_EQ(b.getPixel32(0, 0), kBlack) << "a neighbour changed";
    }
}

TEST(BitmapData, PremultiplicationLosesNoMoreThanItsPrecision) {
    BitmapData b(1, 1);
    // Every alpha from 1 to 255 against 52 channel values (0, 5, …, 255). Red is c, green 255 − c,
    // blue c ÷ 2; alpha 0x80 with c = 10 gives 0x800AF505.
    for (uint32_t a = 1; a < 256; ++a) {
        for (uint32_t c = 0; c < 256; c += 5) {
            uint32_t set = a << 24 | c << 16 | (255 - c) << 8 | (c / 2);
            b.setPixel32(0, 0, set);
            uint32_t got = b.getPixel32(0, 0);
            // ASSERT stops the loop at the first failure instead of flooding thousands of
            // messages.
            ASSERT_EQ(got >> 24, a);
            // Premultiplied storage keeps c × a ÷ 255 to the nearest unit, which is 255 ÷ a units
            // of c; reading back rounds to the nearest again.
            ASSERT_LE(channelDistance(got, set), int(255.0 / (2 * a) + 0.5)) << hex(set) << " came back as " << hex(got);
        }
    }
}

// Reads outside give 0, writes outside are dropped, and the version stays the same because nothing
// changed.
TEST(BitmapData, PixelsOutsideAreZeroAndCannotBeSet) {
    BitmapData b(2, 2, true, kRed);
    uint64_t version = b.version();
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {100000, 100000}}) {
        EXPECT_EQ(b.getPixel32(x, y), 0u);
        EXPECT_EQ(b.getPixel(x, y), 0u);
        b.setPixel32(x, y, kBlue);
        b.setPixel(x, y, 0x0000FF);
    }
    EXPECT_EQ(pixelsOf(b), std::vector<uint32_t>(4, kRed));
    EXPECT_EQ(b.version(), version);
}

TEST(BitmapData, SetPixelKeepsAlpha) {
    BitmapData b(2, 2, true, 0x80FF0000);
    b.setPixel(0, 0, 0xFF0000FF);  // the alpha byte of the argument is ignored
    // Tolerance 1 because the blue is stored premultiplied by alpha 0x80.
    EXPECT_PIXEL_NEAR(b.getPixel32(0, 0), 0x800000FF, 1);
    EXPECT_EQ(b.getPixel(0, 0), 0x0000FFu);
}

TEST(BitmapData, FillRectReplacesPixelsInsideTheClippedRectangle) {
    struct Case {
        Rectangle rect;
        std::vector<std::string> filled;
    };
    // Each field of the rectangle is truncated on its own: x 0.9 → 0, width 2.9 → 2, y 0.9 → 0,
    // height 1.5 → 1, which fills columns 0 and 1 of row 0. A rectangle wholly outside or with
    // negative width fills nothing; a huge one is clipped to the whole bitmap.
    const Case cases[] = {
        {{1, 1, 2, 2}, {"....", ".xx.", ".xx.", "...."}},
        {{-1, -1, 2, 2}, {"x...", "....", "....", "...."}},
        {{3, 2, 5, 5}, {"....", "....", "...x", "...x"}},
        {{0.9, 0.9, 2.9, 1.5}, {"xx..", "....", "....", "...."}},  // whole pixels, truncated
        {{5, 5, 2, 2}, {"....", "....", "....", "...."}},
        {{1, 1, -2, 2}, {"....", "....", "....", "...."}},
        {{-1e12, -1e12, 2e12, 2e12}, {"xxxx", "xxxx", "xxxx", "xxxx"}},
    };
    // A translucent fill replaces, it does not blend; clear and white are filled bytewise.
    const std::pair<uint32_t, uint32_t> fills[] = {{0x80FF0000, kWhite}, {0, kWhite}, {kWhite, kRed}};
    for (const Case& c : cases) {
        for (const auto& [fill, under] : fills) {
            SCOPED_TRACE(testing::Message() << c.rect.x << "," << c.rect.y << " " << c.rect.width << "x"
                                            << c.rect.height << " with " << hex(fill));
            // The compare is exact, so a translucent fill must read back as the very value
            // written.
            BitmapData b(4, 4, true, under);
            b.fillRect(c.rect, fill);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    EXPECT_EQ(b.getPixel32(x, y), marked(c.filled, x, y) ? fill : under) << x << "," << y;
        }
    }
    // An opaque bitmap stores even an alpha-0 fill at alpha 255.
    BitmapData opaque(2, 2, false);
    opaque.fillRect(opaque.rect(), 0x00336699);
    EXPECT_EQ(opaque.getPixel32(1, 1), 0xFF336699);
}

// ---- copyPixels ------------------------------------------------------------------------------

TEST(BitmapData, CopyPixelsCopiesTheClippedRectangle) {
    // Red holds x + 1 and green y + 1, so a copy from the wrong place shows as a wrong channel;
    // the +1 keeps pixel (0, 0) from being plain black.
    auto sourcePixel = [](int x, int y) { return 0xFF000000u | uint32_t(x + 1) << 16 | uint32_t(y + 1) << 8; };
    std::vector<uint32_t> grid;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) grid.push_back(sourcePixel(x, y));
    auto source = bitmapOf(4, 4, grid);

    struct Case {
        Rectangle sourceRect;
        Point destPoint;
        int sx, sy, dx, dy, w, h;  // what lands where, worked out by hand
    };
    // Examples: copying the whole source to (−1, −2) lands source (1, 2) at destination (0, 0), 3
    // × 2 pixels. A rectangle at (−2, −1) is cut to the source, so source (0, 0) lands at (2, 1),
    // 2 × 3 pixels. The fractional case truncates to source (1, 0), destination (2, 0), 1 × 1.
    const Case cases[] = {
        {{0, 0, 4, 4}, {0, 0}, 0, 0, 0, 0, 4, 4},
        {{1, 1, 2, 2}, {0, 2}, 1, 1, 0, 2, 2, 2},
        {{0, 0, 4, 4}, {-1, -2}, 1, 2, 0, 0, 3, 2},       // destination point outside
        {{-2, -1, 4, 4}, {0, 0}, 0, 0, 2, 1, 2, 3},       // rectangle partly outside the source
        {{2, 2, 10, 10}, {3, 3}, 2, 2, 3, 3, 1, 1},       // outside both
        {{1.7, 0.2, 1.9, 1.9}, {2.9, 0.5}, 1, 0, 2, 0, 1, 1},  // truncated to whole pixels
        {{0, 0, 4, 4}, {4, 0}, 0, 0, 0, 0, 0, 0},         // nothing lands
        {{4, 4, 2, 2}, {0, 0}, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rect " << c.sourceRect.x << "," << c.sourceRect.y << " to "
                                        << c.destPoint.x << "," << c.destPoint.y);
        BitmapData dest(4, 4, true, kWhite);
        dest.copyPixels(*source, c.sourceRect, c.destPoint);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                // A pixel inside the landing area must equal the source pixel at the same offset;
                // every other pixel keeps the white fill.
                bool inside = x >= c.dx && x < c.dx + c.w && y >= c.dy && y < c.dy + c.h;
                uint32_t want = inside ? sourcePixel(x - c.dx + c.sx, y - c.dy + c.sy) : kWhite;
                EXPECT_EQ(dest.getPixel32(x, y), want) << x << "," << y;
            }
        }
    }
}

TEST(BitmapData, CopyPixelsBlendsAsAsked) {
    // Source row: opaque red, half-transparent red, transparent. Alpha source: alpha 255, 128,
    // 64 in its first row (placed one pixel left by alphaPoint), nothing beyond its width.
    auto source = bitmapOf(3, 1, {kRed, 0x80FF0000, 0});
    auto alpha = bitmapOf(3, 1, {0xFF000000, 0x80000000, 0x40000000});
    struct Case {
        const char* name;
        const BitmapData* alphaBitmap;
        Point alphaPoint;
        bool merge;
        bool transparentDest;
        std::vector<uint32_t> expected;
        int tolerance;
    };
    // merge blends the source over the destination: half red over blue gives red 255 × 128 ÷ 255 ≈
    // 0x80 and blue 255 × 127 ÷ 255 = 0x7F. The alpha bitmap scales source alpha: 0x80 × 0x40 ÷
    // 255 ≈ 0x20. On an opaque destination a plain copy keeps the colour at alpha 255, so the
    // clear pixel becomes black.
    const Case cases[] = {
        {"replace", nullptr, {}, false, true, {kRed, 0x80FF0000, 0}, 1},
        {"merge", nullptr, {}, true, true, {kRed, 0xFF80007F, kBlue}, 1},
        {"alpha source", alpha.get(), {}, false, true, {kRed, 0x40FF0000, 0}, 1},
        {"alpha source shifted", alpha.get(), {1, 0}, false, true, {0x80FF0000, 0x20FF0000, 0}, 2},
        {"alpha source beyond its edge", alpha.get(), {2, 0}, false, true, {0x40FF0000, 0, 0}, 1},
        {"alpha source and merge", alpha.get(), {1, 0}, true, true, {0xFF80007F, 0xFF2000DF, kBlue}, 2},
        {"replace on opaque", nullptr, {}, false, false, {kRed, kRed, kBlack}, 0},
        {"merge on opaque", nullptr, {}, true, false, {kRed, 0xFF80007F, kBlue}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapData dest(3, 1, c.transparentDest, kBlue);
        // Arguments: source rectangle, destination point, alpha bitmap, alpha point, merge flag.
        dest.copyPixels(*source, source->rect(), {}, c.alphaBitmap, c.alphaPoint, c.merge);
        for (int x = 0; x < 3; ++x) EXPECT_PIXEL_NEAR(dest.getPixel32(x, 0), c.expected[x], c.tolerance);
    }
}

// Copying one pixel right within the same bitmap gives R R G B, as if the whole source were read
// before any write; a pixel-by-pixel copy left to right would smear red.
TEST(BitmapData, CopyPixelsWithinOneBitmapReadsTheOriginal) {
    auto b = bitmapOf(4, 1, {kRed, kGreen, kBlue, kWhite});
    b->copyPixels(*b, Rectangle(0, 0, 3, 1), Point(1, 0));
    EXPECT_EQ(pixelsOf(*b), (std::vector<uint32_t>{kRed, kRed, kGreen, kBlue}));
    // The bitmap is also its own alpha source; all pixels are opaque, so this is a plain copy one
    // pixel left, giving R G B B.
    b->copyPixels(*b, Rectangle(1, 0, 3, 1), Point(0, 0), b.get());
    EXPECT_EQ(pixelsOf(*b), (std::vector<uint32_t>{kRed, kGreen, kBlue, kBlue}));
}

// ---- merge, colorTransform -------------------------------------------------------------------

TEST(BitmapData, MergeMixesStraightChannels) {
    struct Case {
        uint32_t source, dest;
        unsigned r, g, b, a;
        uint32_t expected;
        int tolerance;
    };
    // Each straight channel becomes (source × m + destination × (256 − m)) ÷ 256 with its own
    // multiplier m.
    const Case cases[] = {
        {kRed, kBlue, 128, 128, 128, 128, 0xFF7F007F, 0},                 // 255·128÷256 = 127
        {kRed, kBlue, 256, 0, 0, 256, 0xFFFF00FF, 0},                     // all of one, none of the other
        {kRed, kBlue, 1000, 257, 300, 65536, kRed, 0},                    // above 256 counts as 256
        {0xFFC86432, 0xFF204060, 128, 128, 8, 80, 0xFF74525E, 0},         // 116, 82, (50·8+96·248)÷256 = 94
        {0x00000000, kWhite, 80, 80, 80, 80, 0xAFAFAFAF, 1},              // 255·176÷256 = 175 everywhere
        {0xFF102030, 0xFF405060, 0, 0, 0, 0, 0xFF405060, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hex(c.expected));
        // A uniform 2 × 2 source, so every destination pixel must come out alike.
        auto source = bitmapOf(2, 2, std::vector<uint32_t>(4, c.source));
        BitmapData dest(2, 2, true, c.dest);
        dest.merge(*source, source->rect(), {}, c.r, c.g, c.b, c.a);
        for (uint32_t p : pixelsOf(dest)) EXPECT_PIXEL_NEAR(p, c.expected, c.tolerance);
    }
}

TEST(BitmapData, MergeIsClippedLikeACopy) {
    auto source = bitmapOf(2, 2, {kRed, kRed, kRed, kWhite});
    BitmapData dest(2, 2, true, kBlack);
    dest.merge(*source, source->rect(), Point(-1, -1), 256, 256, 256, 256);
    EXPECT_EQ(pixelsOf(dest), (std::vector<uint32_t>{kWhite, kBlack, kBlack, kBlack}));
}

// Runs of equal pixels, a change in only one of the two bitmaps, clear pixels first and last:
// every pixel comes out as it does when merged alone, on transparent and opaque targets.
TEST(BitmapData, MergeOfARowMatchesEachPixelMergedAlone) {
    // Each position is checked against a 1 × 1 merge of the same pair, so the row result must not
    // depend on neighbouring pixels.
    const std::vector<uint32_t> source = {0,          0,          0x80402010, 0x80402010, 0x80402010, kRed,
                                          kRed,       0,          0x10FFFFFF, 0x10FFFFFF, 0,          0};
    const std::vector<uint32_t> dest = {0,          kWhite,     kWhite,     kWhite,     0x40102030, 0x40102030,
                                        kBlue,      kBlue,      0,          0,          0x80804020, 0};
    const int n = int(source.size());
    for (bool transparent : {true, false}) {
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        auto from = bitmapOf(n, 1, source);
        auto row = bitmapOf(n, 1, dest, transparent);
        row->merge(*from, from->rect(), {}, 128, 128, 8, 80);
        for (int x = 0; x < n; ++x) {
            SCOPED_TRACE(x);
            auto one = bitmapOf(1, 1, {source[x]});
            auto alone = bitmapOf(1, 1, {dest[x]}, transparent);
            alone->merge(*one, one->rect(), {}, 128, 128, 8, 80);
            // Hex strings make a mismatch readable.
            EXPECT_EQ(hex(row->getPixel32(x, 0)), hex(alone->getPixel32(0, 0)));
        }
    }
}

// A clear source over opaque pixels of every channel value, against the rule worked out here:
// each straight channel c becomes c·(256 − m) ÷ 256, then is premultiplied (rounded) by the
// alpha 255·(256 − 80) ÷ 256 = 175 on a transparent target, or kept at alpha 255 on an opaque one.
TEST(BitmapData, MergeOfAClearSourceOverOpaquePixelsFollowsTheRule) {
    // Ordered blue, green, red so that m[c] goes with the channel at bit shift 8c; merge takes red
    // first, hence m[2], m[1], m[0].
    const unsigned m[3] = {8, 128, 128};  // blue, green, red
    std::vector<uint32_t> dest;
    // Red runs through every value v, green is 255 − v and blue (7v) mod 256, so all channels see
    // many values.
    for (uint32_t v = 0; v < 256; ++v) dest.push_back(0xFF000000u | v << 16 | (255 - v) << 8 | ((v * 7) & 0xFF));
    for (bool transparent : {true, false}) {
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        auto clear = bitmapOf(256, 1, std::vector<uint32_t>(256, 0));
        auto row = bitmapOf(256, 1, dest, transparent);
        row->merge(*clear, clear->rect(), {}, m[2], m[1], m[0], 80);
        const uint32_t alpha = transparent ? 175 : 255;
        for (int x = 0; x < 256; ++x) {
            uint32_t want = alpha << 24;
            for (int c = 0; c < 3; ++c) {
                // Example: a channel of 200 with m = 128 gives 200 × 128 >> 8 = 100.
                uint32_t straight = (((dest[x] >> (8 * c)) & 0xFF) * (256 - m[c])) >> 8;
                // (s × a × 2 + 255) ÷ 510 is s × a ÷ 255 rounded to nearest: s = 100, a = 175
                // gives 35255 ÷ 510 = 69, as 68.6 rounds to 69.
                want |= (transparent ? (straight * alpha * 2 + 255) / 510 : straight) << (8 * c);
            }
            // data() yields stored premultiplied values, so the rounding rule is checked exactly
            // rather than through getPixel32.
            ASSERT_EQ(hex(row->data()[x]), hex(want)) << "at " << x;  // as stored, premultiplied
        }
    }
}

TEST(BitmapData, ColorTransformChangesPixelsInsideTheRectangle) {
    struct Case {
        ColorTransform ct;
        uint32_t before, after;
    };
    // Multipliers come red, green, blue, alpha, then offsets in the same order. Example:
    // 0xFFFA0505 with red offset 10 and green −10 gives 260 → 255 and −5 → 0. An alpha multiplier
    // of 0 leaves a clear pixel, which reads as 0.
    const Case cases[] = {
        {{0.5, 1, 1, 1}, kWhite, 0xFF80FFFF},                   // 127.5 rounds to 128
        {{1, 1, 1, 0.5}, kWhite, 0x80FFFFFF},
        {{1, 1, 1, 1, 10, -10, 0, 0}, 0xFFFA0505, 0xFFFF0005},   // clamped to 0..255
        {{0, 0, 0, 1, 0x12, 0x34, 0x56, 0}, kWhite, 0xFF123456},
        {{1, 1, 1, 0, 0, 0, 0, 0}, kRed, 0},
        {{}, 0x80FF0000, 0x80FF0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hex(c.after));
        BitmapData b(4, 4, true, c.before);
        // The rectangle reaches past the 4 × 4 bitmap, so only columns and rows 2 and 3 change.
        b.colorTransform(Rectangle(2, 2, 5, 5), c.ct);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) EXPECT_PIXEL_NEAR(b.getPixel32(x, y), x >= 2 && y >= 2 ? c.after : c.before, 1);
    }
}

TEST(ColorTransform, ConcatAppliesTheSecondAfterTheFirst) {
    const ColorTransform transforms[] = {
        {},
        {0.5, 0.25, 1, 0.75, 10, 20, -5, 0},
        {2, 1, 0.5, 1, -8, 0, 30, -16},
        {1, 1, 1, 1, 100, 100, 100, 0},
    };
    const uint32_t pixels[] = {0xFF102030, 0x80406080, 0x20A0B0C0};
    // Every ordered pair of the four transforms, the identity included.
    for (const ColorTransform& first : transforms) {
        for (const ColorTransform& second : transforms) {
            ColorTransform both = first;
            both.concat(second);
            for (uint32_t p : pixels) {
                // Clamping between the two steps is the only difference allowed: skip pixels that
                // the first step pushes out of range.
                const double multipliers[] = {first.blueMultiplier, first.greenMultiplier, first.redMultiplier,
                                              first.alphaMultiplier};
                const double offsets[] = {first.blueOffset, first.greenOffset, first.redOffset, first.alphaOffset};
                bool clampedMidway = false;
                // Index c follows the byte order of p: blue, green, red, alpha, matching the order
                // of the two arrays.
                for (int c = 0; c < 4; ++c) {
                    double v = ((p >> (8 * c)) & 0xFF) * multipliers[c] + offsets[c];
                    clampedMidway |= v < 0 || v > 255;
                }
                if (clampedMidway) continue;
                EXPECT_PIXEL_NEAR(both.apply(p), second.apply(first.apply(p)), 1) << hex(p);
            }
        }
    }
    // concat scales the first offset by the second multiplier and adds the second offset: red 0.5
    // × 2 = 1 and 10 × 2 + 1 = 21.
    ColorTransform ct(0.5, 1, 1, 1, 10);
    ct.concat(ColorTransform(2, 1, 1, 1, 1));
    EXPECT_EQ(ct, ColorTransform(1, 1, 1, 1, 21));
}

// ---- draw(BitmapData) ------------------------------------------------------------------------

TEST(BitmapData, DrawPlacesTheSourceThroughTheMatrix) {
    auto source = bitmapOf(2, 2, {kRed, kGreen, kBlue, kWhite});
    struct Case {
        const char* name;
        Matrix matrix;
        std::optional<Rectangle> clip;
        std::vector<uint32_t> expected;  // 4 × 4; 0 = untouched (transparent)
    };
    const uint32_t R = kRed, G = kGreen, B = kBlue, W = kWhite;
    // Expectations follow from mapping each destination pixel centre back through the inverse
    // matrix. With offsets 0.6 and 0.4, centre (1.5, 0.5) maps to (0.9, 0.1), source pixel 0, so
    // red lands at x 1. For rotate 90, source centre (0.5, 0.5) maps to (−0.5 + 2, 0.5) = (1.5,
    // 0.5), so red lands at (1, 0).
    const Case cases[] = {
        {"identity", {}, {}, {R, G, 0, 0, B, W, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"translate", {1, 0, 0, 1, 1, 2}, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, R, G, 0, 0, B, W, 0}},
        {"scale 2", {2, 0, 0, 2, 0, 0}, {}, {R, R, G, G, R, R, G, G, B, B, W, W, B, B, W, W}},
        {"flip", {-1, 0, 0, 1, 2, 0}, {}, {G, R, 0, 0, W, B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"fraction rounds to pixel centres", {1, 0, 0, 1, 0.6, 0.4}, {}, {0, R, G, 0, 0, B, W, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"partly outside", {2, 0, 0, 2, -1, -3}, {}, {B, W, W, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"clip", {2, 0, 0, 2, 0, 0}, Rectangle(1, 1, 2, 2), {0, 0, 0, 0, 0, R, G, 0, 0, B, W, 0, 0, 0, 0, 0}},
        {"rotate 90", {0, 1, -1, 0, 2, 0}, {}, {B, R, 0, 0, W, G, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapData dest(4, 4, true, 0);
        // Arguments: matrix, colour transform, blend mode name, clip rectangle, smoothing.
        dest.draw(*source, c.matrix, nullptr, "normal", c.clip ? &*c.clip : nullptr, false);
        EXPECT_EQ(pixelsOf(dest), c.expected);
    }
}

TEST(BitmapData, DrawSmoothingInterpolatesBetweenPixels) {
    auto source = bitmapOf(2, 1, {kBlack, kWhite});
    BitmapData nearest(4, 1, true, 0), smooth(4, 1, true, 0);
    nearest.draw(*source, Matrix(2, 0, 0, 1, 0, 0), nullptr, "normal", nullptr, false);
    // The same scale, with smoothing on.
    smooth.draw(*source, Matrix(2, 0, 0, 1, 0, 0), nullptr, "normal", nullptr, true);
    EXPECT_EQ(pixelsOf(nearest), (std::vector<uint32_t>{kBlack, kBlack, kWhite, kWhite}));
    // Centres land at 0.25, 0.75, 1.25, 1.75 source pixels; the edges stay solid.
    const uint32_t expected[] = {kBlack, 0xFF404040, 0xFFBFBFBF, kWhite};
    for (int x = 0; x < 4; ++x) EXPECT_PIXEL_NEAR(smooth.getPixel32(x, 0), expected[x], 2) << x;
}

TEST(BitmapData, DrawBlendsWithColourTransformOverTheDestination) {
    auto source = bitmapOf(2, 2, std::vector<uint32_t>(4, 0x80FF0000));
    struct Case {
        const char* blendMode;
        std::optional<ColorTransform> ct;
        bool transparentDest;
        uint32_t expected;
    };
    // Half-transparent red over blue gives 0xFF80007F, as with merge. The transform with red
    // multiplier 0 and green offset 255 turns the source half green; alpha multiplier 0 leaves the
    // blue untouched.
    const Case cases[] = {
        {"normal", std::nullopt, true, 0xFF80007F},
        {"layer", std::nullopt, true, 0xFF80007F},
        {"normal", ColorTransform(0, 1, 1, 1, 0, 255, 0, 0), true, 0xFF00807F},  // red becomes green
        {"normal", ColorTransform(1, 1, 1, 0), true, kBlue},                     // fully transparent
        {"normal", std::nullopt, false, 0xFF80007F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.blendMode << " " << hex(c.expected));
        BitmapData dest(2, 2, c.transparentDest, kBlue);
        dest.draw(*source, {}, c.ct ? &*c.ct : nullptr, c.blendMode);
        for (uint32_t p : pixelsOf(dest)) EXPECT_PIXEL_NEAR(p, c.expected, 1);
    }
    BitmapData dest(2, 2);
    // "multiply" is rejected with an Error.
    EXPECT_THROW(dest.draw(*source, {}, nullptr, "multiply"), Error);
}

// Drawing a bitmap onto itself, shifted one pixel right, uses its pixels from before the draw.
TEST(BitmapData, DrawOfItselfReadsTheOriginal) {
    auto b = bitmapOf(2, 1, {kRed, kGreen});
    b->draw(*b, Matrix(1, 0, 0, 1, 1, 0));
    EXPECT_EQ(pixelsOf(*b), (std::vector<uint32_t>{kRed, kRed}));
}

// ---- dispose, clone, version -----------------------------------------------------------------

TEST(BitmapData, DisposeLeavesAnEmptyBitmapThatIgnoresEverything) {
    BitmapData dead(3, 3, true, kRed);
    dead.dispose();
    dead.dispose();  // again: harmless
    EXPECT_TRUE(dead.disposed());
    EXPECT_EQ(dead.width(), 0);
    EXPECT_EQ(dead.height(), 0);
    EXPECT_EQ(dead.rect(), Rectangle(0, 0, 0, 0));
    EXPECT_EQ(dead.getPixel32(0, 0), 0u);

    auto live = bitmapOf(2, 2, {kRed, kGreen, kBlue, kWhite});
    const std::vector<uint32_t> livePixels = pixelsOf(*live);
    using Op = std::function<void(BitmapData& target, const BitmapData& source)>;
    // Each operation runs with the disposed bitmap first as target, then as source or alpha source
    // of a live one.
    const std::pair<const char*, Op> operations[] = {
        {"setPixel32", [](BitmapData& t, const BitmapData&) { t.setPixel32(0, 0, kBlue); }},
        {"setPixel", [](BitmapData& t, const BitmapData&) { t.setPixel(0, 0, 0xFF); }},
        {"fillRect", [](BitmapData& t, const BitmapData&) { t.fillRect(Rectangle(0, 0, 3, 3), kBlue); }},
        {"copyPixels", [](BitmapData& t, const BitmapData& s) { t.copyPixels(s, Rectangle(0, 0, 3, 3), {}); }},
        {"copyPixels alpha", [](BitmapData& t, const BitmapData& s) { t.copyPixels(t, t.rect(), {}, &s); }},
        {"merge", [](BitmapData& t, const BitmapData& s) { t.merge(s, Rectangle(0, 0, 3, 3), {}, 256, 256, 256, 256); }},
        {"colorTransform", [](BitmapData& t, const BitmapData&) { t.colorTransform(t.rect(), ColorTransform(0, 0, 0, 1)); }},
        {"draw", [](BitmapData& t, const BitmapData& s) { t.draw(s, Matrix(3, 0, 0, 3, 0, 0)); }},
    };
    for (const auto& [name, op] : operations) {
        SCOPED_TRACE(name);
        op(dead, *live);  // on the disposed bitmap
        EXPECT_EQ(dead.width(), 0);
        EXPECT_EQ(dead.getPixel32(0, 0), 0u);
        // These take no source bitmap, so there is no second half to test.
        if (std::string(name).starts_with("set") || name == std::string("fillRect") ||
            name == std::string("colorTransform"))
            continue;
        uint64_t version = live->version();
        op(*live, dead);  // with the disposed bitmap as source
        EXPECT_EQ(pixelsOf(*live), livePixels);
        EXPECT_EQ(live->version(), version);
    }
    // A disposed bitmap encodes to no bytes and clones to another disposed one.
    EXPECT_TRUE(dead.encodePNG().empty());
    auto copy = dead.clone();
    EXPECT_TRUE(copy->disposed());
    EXPECT_EQ(copy->width(), 0);
}

TEST(BitmapData, CloneIsAnIndependentCopy) {
    auto original = bitmapOf(2, 2, {kRed, 0x80FF0000, 0, kWhite}, true);
    auto copy = original->clone();
    EXPECT_EQ(pixelsOf(*copy), pixelsOf(*original));
    EXPECT_EQ(copy->transparent(), original->transparent());
    // A clone gets a version of its own rather than its original's.
    EXPECT_NE(copy->version(), original->version());
    copy->setPixel32(0, 0, kBlue);
    EXPECT_EQ(original->getPixel32(0, 0), kRed);
}

// A clone shares its original's pixels until one of them writes: whichever is written, by
// whatever operation (even with the other as its source), the other keeps its pixels and the
// written one ends as an unshared bitmap would.
TEST(BitmapData, ACloneAndItsOriginalStayApartWhicheverIsWritten) {
    // Opaque, translucent, clear and white pixels, so that each operation below changes something.
    const std::vector<uint32_t> start{kRed, 0x80FF0000, 0, kWhite};
    // A display object around a bitmap, for drawing through Bitmap rather than BitmapData.
    auto picture = Bitmap::create(bitmapOf(2, 2, {kBlue, kBlue, kGreen, kGreen}));
    using Op = std::function<void(BitmapData& written, const BitmapData& other)>;
    const std::pair<const char*, Op> operations[] = {
        {"setPixel32", [](BitmapData& b, const BitmapData&) { b.setPixel32(1, 0, kBlue); }},
        {"setPixel", [](BitmapData& b, const BitmapData&) { b.setPixel(1, 1, 0x00FF00); }},
        {"fillRect", [](BitmapData& b, const BitmapData&) { b.fillRect(Rectangle(0, 0, 1, 2), kGreen); }},
        {"copyPixels of the other", [](BitmapData& b, const BitmapData& o) { b.copyPixels(o, o.rect(), {1, 0}); }},
        {"copyPixels through the other", [](BitmapData& b, const BitmapData& o) { b.copyPixels(b, b.rect(), {}, &o, {1, 1}); }},
        {"merge of the other", [](BitmapData& b, const BitmapData& o) { b.merge(o, o.rect(), {0, 1}, 90, 90, 90, 90); }},
        {"colorTransform", [](BitmapData& b, const BitmapData&) { b.colorTransform(b.rect(), ColorTransform(0.5, 1, 0, 1)); }},
        {"draw of the other", [](BitmapData& b, const BitmapData& o) { b.draw(o, Matrix(1, 0, 0, 1, 1, 1)); }},
        {"draw of an object", [&](BitmapData& b, const BitmapData&) { b.draw(*picture, Matrix(1, 0, 0, 1, 0, 1)); }},
        {"data", [](BitmapData& b, const BitmapData&) { b.data()[3] = 0xFF000000u; }},
        {"dispose", [](BitmapData& b, const BitmapData&) { b.dispose(); }},
    };
    for (const auto& [name, op] : operations) {
        // Unshared bitmaps run through the same operation give the result a written clone or
        // original must match.
        auto alone = bitmapOf(2, 2, start), otherAlone = bitmapOf(2, 2, start);
        op(*alone, *otherAlone);
        for (bool writeTheClone : {true, false}) {
            SCOPED_TRACE(std::string(name) + (writeTheClone ? ", clone written" : ", original written"));
            auto original = bitmapOf(2, 2, start);
            auto clone = original->clone();
            BitmapData& written = writeTheClone ? *clone : *original;
            const BitmapData& other = writeTheClone ? *original : *clone;
            op(written, other);
            EXPECT_EQ(pixelsOf(other), start);
            EXPECT_EQ(pixelsOf(written), pixelsOf(*alone));
            // Guards the test itself: an operation that left the pixels alone could not show
            // sharing.
            EXPECT_NE(pixelsOf(written), start) << "the operation changed nothing: it tests nothing";
        }
    }
}

// Each operation must change the version; a read alone must not, and touch changes it without
// changing pixels.
TEST(BitmapData, EveryChangeBumpsTheVersion) {
    auto other = bitmapOf(2, 2, {kRed, kGreen, kBlue, kWhite});
    using Op = std::function<void(BitmapData&)>;
    const std::pair<const char*, Op> operations[] = {
        {"setPixel32", [](BitmapData& b) { b.setPixel32(1, 1, kRed); }},
        {"setPixel", [](BitmapData& b) { b.setPixel(1, 1, 0xFF); }},
        {"fillRect", [](BitmapData& b) { b.fillRect(Rectangle(0, 0, 1, 1), kGreen); }},
        {"copyPixels", [&](BitmapData& b) { b.copyPixels(*other, other->rect(), {}); }},
        {"merge", [&](BitmapData& b) { b.merge(*other, other->rect(), {}, 10, 10, 10, 10); }},
        {"colorTransform", [](BitmapData& b) { b.colorTransform(b.rect(), ColorTransform(0.5, 1, 1, 1)); }},
        {"draw", [&](BitmapData& b) { b.draw(*other); }},
        {"touch", [](BitmapData& b) { b.touch(); }},
        {"dispose", [](BitmapData& b) { b.dispose(); }},
    };
    for (const auto& [name, op] : operations) {
        BitmapData b(2, 2);
        uint64_t before = b.version();
        b.getPixel32(0, 0);
        EXPECT_EQ(b.version(), before);
        op(b);
        EXPECT_NE(b.version(), before) << name;
    }
}

// ---- decoding and encoding -------------------------------------------------------------------

TEST(BitmapData, EncodedPngDecodesToTheSamePixels) {
    // Alpha 1, 0xFE and clear pixels check that the encoded file keeps exactly what getPixel32
    // reports, since both sides go through pixelsOf.
    auto original = bitmapOf(3, 3, {kRed, kGreen, kBlue, 0x80FF8040, 0x01FFFFFF, 0, 0xFE123456, kWhite, 0x40000000});
    std::vector<uint8_t> png = original->encodePNG();
    ASSERT_GT(png.size(), 33u);
    // Byte 25 follows the 8-byte signature, the 4-byte length, the type, width, height and bit
    // depth: 8 + 4 + 4 + 4 + 4 + 1 = 25. The size check above covers the signature and the whole
    // IHDR chunk, 8 + 25 bytes.
    EXPECT_EQ(png[25], PNG_COLOR_TYPE_RGB_ALPHA) << "colour type in IHDR";
    auto decoded = BitmapData::decode(png, "round trip");
    EXPECT_EQ(decoded->width(), 3);
    EXPECT_EQ(decoded->height(), 3);
    EXPECT_TRUE(decoded->transparent());
    EXPECT_EQ(pixelsOf(*decoded), pixelsOf(*original));
}

TEST(BitmapData, DecodesEveryKindOfPng) {
    png_color red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
    struct Case {
        const char* name;
        PngFixture png;
        bool transparent;
        std::vector<uint32_t> expected;
    };
    // transparent is expected exactly when the file has an alpha channel or a tRNS chunk. Traces:
    // two-bit indices 0x10 give entries 0 and 1, 0xB0 gives 2 and 3; one-bit grey 0x80 gives white
    // then black. 16-bit samples keep their high byte, so 0x8080 becomes 0x80.
    std::vector<Case> cases = {
        {"palette with alpha",
         {2, 2, PNG_COLOR_TYPE_PALETTE, 8, false, {0, 1, 2, 3}, {red, green, blue, white}, {255, 128, 0}, {}},
         true, {kRed, 0x8000FF00, 0, kWhite}},
        {"palette of 2 bits", {2, 2, PNG_COLOR_TYPE_PALETTE, 2, false, {0x10, 0xB0}, {red, green, blue, white}, {}, {}},
         false, {kRed, kGreen, kBlue, kWhite}},
        {"grey of 1 bit", {2, 2, PNG_COLOR_TYPE_GRAY, 1, false, {0x80, 0x40}, {}, {}, {}},
         false, {kWhite, kBlack, kBlack, kWhite}},
        {"grey with a transparent value",
         {2, 2, PNG_COLOR_TYPE_GRAY, 8, false, {0x00, 0x40, 0x80, 0xFF}, {}, {}, png_color_16{0, 0, 0, 0, 0x00}},
         true, {0, 0xFF404040, 0xFF808080, kWhite}},
        {"grey and alpha", {2, 2, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {0x80, 0xFF, 0x40, 0x80, 0, 0, 0xFF, 0xFF}, {}, {}, {}},
         true, {0xFF808080, 0x80404040, 0, kWhite}},
        {"16-bit colour",
         {2, 1, PNG_COLOR_TYPE_RGB, 16, false, {0xFF, 0xFF, 0, 0, 0x80, 0x80, 0, 0, 0x40, 0x40, 0xFF, 0xFF}, {}, {}, {}},
         false, {0xFFFF0080, 0xFF0040FF}},
        {"16-bit colour and alpha",
         {1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16, false, {0xFF, 0xFF, 0, 0, 0, 0, 0x80, 0x80}, {}, {}, {}},
         true, {0x80FF0000}},
        {"colour with a transparent value",
         {2, 1, PNG_COLOR_TYPE_RGB, 8, false, {1, 2, 3, 1, 2, 4}, {}, {}, png_color_16{0, 1, 2, 3, 0}},
         true, {0, 0xFF010204}},
    };
    // Interlaced: 5 × 5 of distinct colours, so that every Adam7 pass carries pixels.
    PngFixture interlaced{5, 5, PNG_COLOR_TYPE_RGB, 8, true, {}, {}, {}, {}};
    std::vector<uint32_t> interlacedPixels;
    for (int i = 0; i < 25; ++i) {
        // r, g and b differ for every i, so a pixel from the wrong Adam7 pass shows.
        uint8_t r = uint8_t(i * 10), g = uint8_t(255 - i * 10), b = uint8_t(i * 7);
        interlaced.rows.insert(interlaced.rows.end(), {r, g, b});
        interlacedPixels.push_back(0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | b);
    }
    cases.push_back({"interlaced", interlaced, false, interlacedPixels});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name ends in neither .png nor .jpg; the JPEG test below even calls its JPEG
        // photo.png, so the format is read from the bytes.
        auto bitmap = BitmapData::decode(writePng(c.png), "picture.prm");
        EXPECT_EQ(bitmap->width(), c.png.width);
        EXPECT_EQ(bitmap->height(), c.png.height);
        EXPECT_EQ(bitmap->transparent(), c.transparent);
        std::vector<uint32_t> got = pixelsOf(*bitmap);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_PIXEL_NEAR(got[i], c.expected[i], 1) << "pixel " << i;
    }
}

TEST(BitmapData, DecodesJpeg) {
    struct Case {
        const char* name;
        J_COLOR_SPACE space;
        std::vector<uint8_t> sample;
        uint32_t expected;
    };
    const Case cases[] = {
        {"colour", JCS_RGB, {200, 100, 50}, 0xFFC86432},
        {"grey", JCS_GRAYSCALE, {90}, 0xFF5A5A5A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bitmap = BitmapData::decode(writeJpeg(4, 3, c.space, c.sample), "assets/data/photo.png");
        EXPECT_EQ(bitmap->width(), 4);
        EXPECT_EQ(bitmap->height(), 3);
        EXPECT_FALSE(bitmap->transparent());
        // Tolerance 3 allows for JPEG loss even at quality 100.
        for (uint32_t p : pixelsOf(*bitmap)) EXPECT_PIXEL_NEAR(p, c.expected, 3);
    }
}

TEST(BitmapData, DecodeRejectsWhatItCannotRead) {
    // A real encoded PNG, so the cut and damaged variants differ from a valid file in one way
    // only.
    const std::vector<uint8_t> png = bitmapOf(3, 3, std::vector<uint32_t>(9, 0x80336699))->encodePNG();
    const std::vector<uint8_t> jpeg = writeJpeg(8, 8, JCS_RGB, {10, 20, 30});
    auto prefix = [](const std::vector<uint8_t>& v, size_t n) { return std::vector<uint8_t>(v.begin(), v.begin() + n); };
    std::vector<uint8_t> flippedIdat = png;
    flippedIdat[png.size() - 20] ^= 0x55;  // inside the pixel data: the checksum no longer matches

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string because;
    };
    // Each case is cut or damaged in one way only; "PNG without its end" drops the last 12 bytes,
    // the empty IEND chunk. A CMYK JPEG is well formed but refused with a message naming CMYK.
    const Case cases[] = {
        {"empty", {}, "not a PNG or JPEG file"},
        {"GIF", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, "not a PNG or JPEG file"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, "not a PNG or JPEG file"},
        {"PNG magic only", prefix(png, 4), "damaged PNG data"},
        {"PNG cut in half", prefix(png, png.size() / 2), "damaged PNG data"},
        {"PNG without its end", prefix(png, png.size() - 12), "damaged PNG data"},
        {"PNG with a damaged byte", flippedIdat, "damaged PNG data"},
        {"PNG too wide", pngHeaderOnly(16385, 1), "too large"},
        {"PNG too many pixels", pngHeaderOnly(10000, 10000), "too large"},
        {"JPEG magic only", prefix(jpeg, 3), "damaged JPEG data"},
        {"JPEG cut in half", prefix(jpeg, jpeg.size() / 2), "damaged JPEG data"},
        {"CMYK JPEG", writeJpeg(2, 2, JCS_CMYK, {0, 255, 255, 0}), "CMYK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string message = decodeError(c.bytes, "assets/data/x.prm");
        // Every message names the file in the same form, whatever the reason.
        EXPECT_NE(message.find("cannot decode image 'assets/data/x.prm'"), std::string::npos) << message;
        EXPECT_NE(message.find(c.because), std::string::npos) << message;
    }
}

TEST(BitmapData, DecodeOfAnyDamagedPngOrCutFileThrows) {
    const std::vector<uint8_t> png = bitmapOf(3, 3, std::vector<uint32_t>(9, 0x80336699))->encodePNG();
    const std::vector<uint8_t> jpeg = writeJpeg(8, 8, JCS_RGB, {10, 20, 30});
    // Every prefix length from 0 up to one byte short of each whole file.
    for (const auto* file : {&png, &jpeg}) {
        for (size_t n = 0; n < file->size(); ++n) {
            std::vector<uint8_t> cut(file->begin(), file->begin() + n);
            ASSERT_THROW(BitmapData::decode(cut, "cut"), Error) << "cut to " << n << " of " << file->size() << " bytes";
        }
    }
    // Every byte of a PNG is checked: by the signature, a chunk checksum or the zlib stream.
    for (size_t i = 0; i < png.size(); ++i) {
        std::vector<uint8_t> damaged = png;
        // XOR with 0x10 changes exactly one bit of byte i.
        damaged[i] ^= 0x10;
        ASSERT_THROW(BitmapData::decode(damaged, "damaged"), Error) << "byte " << i;
    }
}
