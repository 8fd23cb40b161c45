#include "display/ImageCodec.h"

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include <jpeglib.h>
#include <png.h>

#include "fw/Error.h"

// libpng and libjpeg report errors by longjmp. A longjmp must not skip a C++ destructor, so
// the library calls run in small functions that make C calls only: all state, buffers
// included, lives in a struct that the caller owns, fills between the stages and cleans up.

namespace fw {

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& why) {
    throw Error("cannot decode image '" + what + "': " + why);
}

std::string sizeText(long long width, long long height) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

// Empty when the size is acceptable, otherwise why not.
std::string checkSize(long long width, long long height) {
    if (width <= 0 || height <= 0) return "invalid size " + sizeText(width, height);
    if (width > kMaxDecodedSide || height > kMaxDecodedSide || width * height > kMaxDecodedPixels)
        return "picture too large (" + sizeText(width, height) + ")";
    return {};
}

void copyMessage(char (&to)[JMSG_LENGTH_MAX], const char* from) {
    std::snprintf(to, sizeof to, "%s", from ? from : "unknown error");
}

// ---- PNG ------------------------------------------------------------------------------------

// Bytes B, G, R, A in memory read as the word 0xAARRGGBB.
constexpr bool kBgraIsWord = std::endian::native == std::endian::little;

struct PngRead {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    char message[JMSG_LENGTH_MAX] = "";
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colorType = 0;
    bool hasAlpha = false;
    std::vector<uint32_t> pixels;  // filled by libpng as B, G, R, A bytes, or R, G, B, A swizzled afterwards
    std::vector<png_bytep> rows;

    ~PngRead() { png_destroy_read_struct(&png, &info, nullptr); }
};

void pngReadFromMemory(png_structp png, png_bytep out, size_t length) {
    auto* r = static_cast<PngRead*>(png_get_io_ptr(png));
    if (length > r->size - r->pos) png_error(png, "the data ends too early");
    std::memcpy(out, r->data + r->pos, length);
    r->pos += length;
}

[[noreturn]] void pngReadError(png_structp png, png_const_charp message) {
    copyMessage(static_cast<PngRead*>(png_get_error_ptr(png))->message, message);
    png_longjmp(png, 1);
}

void pngIgnoreWarning(png_structp, png_const_charp) {}

// Stage one: the header. Returns false with r.message set when libpng gives up.
bool pngReadHeader(PngRead& r) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_set_read_fn(r.png, &r, pngReadFromMemory);
    png_read_info(r.png, r.info);
    png_get_IHDR(r.png, r.info, &r.width, &r.height, &r.depth, &r.colorType, nullptr, nullptr, nullptr);
    r.hasAlpha = png_get_valid(r.png, r.info, PNG_INFO_tRNS) != 0 || (r.colorType & PNG_COLOR_MASK_ALPHA) != 0;
    return true;
}

// Stage two: the pixels, into the rows the caller has allocated.
bool pngReadPixels(PngRead& r) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    // Whatever the file holds, libpng hands us 8-bit R, G, B, A; in the order of a 0xAARRGGBB
    // word where the machine allows, so that no pass over the pixels is left to do.
    if (r.colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(r.png);
    if (r.colorType == PNG_COLOR_TYPE_GRAY && r.depth < 8) png_set_expand_gray_1_2_4_to_8(r.png);
    if (png_get_valid(r.png, r.info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(r.png);
    if (r.depth == 16) png_set_scale_16(r.png);
    if (r.colorType == PNG_COLOR_TYPE_GRAY || r.colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(r.png);
    if (!r.hasAlpha) png_set_filler(r.png, 0xFF, PNG_FILLER_AFTER);
    if (kBgraIsWord) png_set_bgr(r.png);
    png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    if (png_get_rowbytes(r.png, r.info) != size_t(r.width) * 4) png_error(r.png, "unexpected row layout");
    png_read_image(r.png, r.rows.data());
    // Reading up to IEND makes a file cut short after its pixels fail too.
    png_read_end(r.png, nullptr);
    return true;
}

DecodedImage decodePng(const uint8_t* data, size_t size, const std::string& what) {
    PngRead r;
    r.data = data;
    r.size = size;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, pngReadError, pngIgnoreWarning);
    if (r.png) r.info = png_create_info_struct(r.png);
    if (!r.png || !r.info) throw std::bad_alloc();
    auto damaged = [&] { fail(what, std::string("damaged PNG data (") + r.message + ")"); };

    if (!pngReadHeader(r)) damaged();
    std::string refusal = checkSize(r.width, r.height);
    if (!refusal.empty()) fail(what, refusal);
    r.pixels.resize(size_t(r.width) * r.height);
    r.rows.resize(r.height);
    for (png_uint_32 y = 0; y < r.height; ++y)
        r.rows[y] = reinterpret_cast<png_bytep>(r.pixels.data() + size_t(y) * r.width);
    if (!pngReadPixels(r)) damaged();

    if (!kBgraIsWord) {
        for (uint32_t& p : r.pixels) {
            const auto* b = reinterpret_cast<const uint8_t*>(&p);
            p = uint32_t(b[3]) << 24 | uint32_t(b[0]) << 16 | uint32_t(b[1]) << 8 | b[2];
        }
    }
    return {int(r.width), int(r.height), r.hasAlpha, std::move(r.pixels)};
}

// ---- JPEG -----------------------------------------------------------------------------------

// libjpeg knows only the jpeg_error_mgr at the start; our error handler reaches the rest.
struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

struct JpegRead {
    jpeg_decompress_struct cinfo{};  // zeroed, so that destroying it is safe at any stage
    JpegErrorManager errors{};
    bool unexpectedLayout = false;
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> row;

    ~JpegRead() { jpeg_destroy_decompress(&cinfo); }
};

[[noreturn]] void jpegError(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

// libjpeg only warns about a cut-short or corrupt stream and fills the gap with grey; for us
// such a file is damaged.
void jpegMessage(j_common_ptr cinfo, int level) {
    if (level < 0) jpegError(cinfo);
}

// Stage one: the header. Returns false with r.errors.message set when libjpeg gives up.
bool jpegReadHeader(JpegRead& r, const uint8_t* data, size_t size) {
    r.cinfo.err = jpeg_std_error(&r.errors.base);
    r.errors.base.error_exit = jpegError;
    r.errors.base.emit_message = jpegMessage;
    if (setjmp(r.errors.jump)) return false;
    jpeg_create_decompress(&r.cinfo);
    jpeg_mem_src(&r.cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&r.cinfo, TRUE);
    // Grey pictures too: libjpeg widens them. Where B, G, R, A bytes make our pixel word,
    // libjpeg-turbo writes the rows in place, alpha set.
#ifdef JCS_EXTENSIONS
    r.cinfo.out_color_space = kBgraIsWord ? JCS_EXT_BGRA : JCS_RGB;
#else
    r.cinfo.out_color_space = JCS_RGB;
#endif
    return true;
}

// Stage two: the pixels, into the buffers the caller has allocated.
bool jpegReadPixels(JpegRead& r) {
    if (setjmp(r.errors.jump)) return false;
    jpeg_start_decompress(&r.cinfo);
    const bool inPlace = r.cinfo.out_color_space != JCS_RGB;
    if (r.cinfo.output_components != (inPlace ? 4 : 3) || r.cinfo.output_width != r.cinfo.image_width ||
        r.cinfo.output_height != r.cinfo.image_height) {
        r.unexpectedLayout = true;
        return false;
    }
    const size_t width = r.cinfo.output_width;
    while (r.cinfo.output_scanline < r.cinfo.output_height) {
        uint32_t* out = r.pixels.data() + r.cinfo.output_scanline * width;
        if (inPlace) {
            JSAMPROW rowPointer = reinterpret_cast<JSAMPROW>(out);
            jpeg_read_scanlines(&r.cinfo, &rowPointer, 1);
            continue;
        }
        JSAMPROW rowPointer = r.row.data();
        jpeg_read_scanlines(&r.cinfo, &rowPointer, 1);
        const uint8_t* in = r.row.data();
        for (size_t x = 0; x < width; ++x, in += 3)
            out[x] = 0xFF000000u | uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
    }
    jpeg_finish_decompress(&r.cinfo);
    return true;
}

DecodedImage decodeJpeg(const uint8_t* data, size_t size, const std::string& what) {
    JpegRead r;
    auto damaged = [&] { fail(what, std::string("damaged JPEG data (") + r.errors.message + ")"); };

    if (!jpegReadHeader(r, data, size)) damaged();
    if (r.cinfo.jpeg_color_space == JCS_CMYK || r.cinfo.jpeg_color_space == JCS_YCCK)
        fail(what, "CMYK JPEG pictures are not supported");
    int width = int(r.cinfo.image_width), height = int(r.cinfo.image_height);
    std::string refusal = checkSize(width, height);
    if (!refusal.empty()) fail(what, refusal);
    r.pixels.resize(size_t(width) * height);
    r.row.resize(size_t(width) * 3);
    if (!jpegReadPixels(r)) {
        if (r.unexpectedLayout) fail(what, "unsupported JPEG colour layout");
        damaged();
    }
    return {width, height, false, std::move(r.pixels)};
}

// ---- PNG encoding ---------------------------------------------------------------------------

struct PngWrite {
    png_structp png = nullptr;
    png_infop info = nullptr;
    char message[JMSG_LENGTH_MAX] = "";
    std::vector<uint8_t> rgba;
    std::vector<png_bytep> rows;
    std::vector<uint8_t> out;

    ~PngWrite() { png_destroy_write_struct(&png, &info); }
};

void pngWriteToMemory(png_structp png, png_bytep data, size_t length) {
    auto* w = static_cast<PngWrite*>(png_get_io_ptr(png));
    // An exception must not cross libpng's C frames; report it the library's way.
    try {
        w->out.insert(w->out.end(), data, data + length);
    } catch (const std::bad_alloc&) {
        png_error(png, "out of memory");
    }
}

void pngFlushNothing(png_structp) {}

[[noreturn]] void pngWriteError(png_structp png, png_const_charp message) {
    copyMessage(static_cast<PngWrite*>(png_get_error_ptr(png))->message, message);
    png_longjmp(png, 1);
}

bool runPngWrite(PngWrite& w, int width, int height) {
    if (setjmp(png_jmpbuf(w.png))) return false;
    png_set_write_fn(w.png, &w, pngWriteToMemory, pngFlushNothing);
    png_set_IHDR(w.png, w.info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w.png, w.info);
    png_write_image(w.png, w.rows.data());
    png_write_end(w.png, nullptr);
    return true;
}

}  // namespace

DecodedImage decodeImage(const uint8_t* data, size_t size, const std::string& what) {
    static constexpr uint8_t kPng[] = {0x89, 0x50, 0x4E, 0x47};
    static constexpr uint8_t kJpeg[] = {0xFF, 0xD8, 0xFF};
    if (data && size >= sizeof kPng && std::memcmp(data, kPng, sizeof kPng) == 0) return decodePng(data, size, what);
    if (data && size >= sizeof kJpeg && std::memcmp(data, kJpeg, sizeof kJpeg) == 0) return decodeJpeg(data, size, what);
    fail(what, "not a PNG or JPEG file");
}

std::vector<uint8_t> encodePng(int width, int height, const uint32_t* pixels) {
    if (width <= 0 || height <= 0) throw Error("cannot encode an empty picture as PNG");
    PngWrite w;
    w.rgba.resize(size_t(width) * height * 4);
    for (size_t i = 0, n = size_t(width) * height; i < n; ++i) {
        uint32_t p = pixels[i];
        uint8_t* o = &w.rgba[i * 4];
        o[0] = uint8_t(p >> 16);
        o[1] = uint8_t(p >> 8);
        o[2] = uint8_t(p);
        o[3] = uint8_t(p >> 24);
    }
    w.rows.resize(height);
    for (int y = 0; y < height; ++y) w.rows[y] = &w.rgba[size_t(y) * width * 4];

    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &w, pngWriteError, pngIgnoreWarning);
    if (w.png) w.info = png_create_info_struct(w.png);
    if (!w.png || !w.info) throw std::bad_alloc();
    if (!runPngWrite(w, width, height)) throw Error(std::string("cannot encode PNG: ") + w.message);
    return std::move(w.out);
}

}  // namespace fw
