/*
 * Opens fonts as FreeType faces, numbered by their position in faces_, and rasterises glyphs into
 * 8-bit pixman masks cached by face, codepoint, size and style. A font name resolves through
 * faceFor to a registered font's face. Failing that, it falls to the first registered font that
 * opens, then to the first system font that opened. glyph() borrows a character the face lacks
 * from a system face. Faces stay open for the cache's whole life, while trim() drops glyphs all at
 * once. Each face remembers its last size, so metrics and rendering call FreeType to resize only
 * when the size changes.
 */
#include "render/GlyphCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_SYSTEM_H

#include <new>

#include "fw/Error.h"
#include "fw/core/FileLimits.h"
#include "fw/core/Files.h"
#include "fw/text/Font.h"

namespace fw::render {

namespace {

// Used when no registered font can draw a text, in this order: Japanese first.
constexpr const char* kSystemFontFiles[] = {
    "/usr/share/fonts/truetype/bizud-mincho/BIZUDMincho-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

// Above this many cached glyphs, trim() clears the whole glyph map.
constexpr size_t kMaxGlyphs = 8192;

// FreeType reads a mapped font file through its descriptor, not the mapping: touching the
// mapping would make whole neighbourhoods of its pages resident, while FreeType keeps the
// few tables it needs itself.
unsigned long readFontFile(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    // The descriptor is the MappedFile that faceForBytes set, kept alive by the bytes the Face
    // holds.
    const auto* file = static_cast<const MappedFile*>(stream->descriptor.pointer);
    // A count of 0 asks only whether offset can be reached: 0 for yes.
    if (count == 0) return offset <= file->size() ? 0 : 1;
    try {
        return file->read(offset, buffer, count);
    } catch (const Error&) {
        return 0;  // FreeType takes a short read as an error
    }
}

// Nothing to close here: the mapping belongs to the font bytes that the Face keeps.
void closeFontFile(FT_Stream) {}

// Style bits packed into GlyphKey::style, so bold and italic together give 3.
enum : uint8_t { kBold = 1, kItalic = 2 };

}  // namespace

GlyphCache::GlyphKey GlyphCache::keyOf(int face, uint32_t codepoint, GlyphSize size, bool bold, bool italic) {
    return {face, codepoint, size, uint8_t((bold ? kBold : 0) | (italic ? kItalic : 0))};
}

size_t GlyphCache::GlyphKeyHash::operator()(const GlyphKey& k) const {
    // Mixes the face, the codepoint with the style in its low 8 bits, and both size axes into one
    // value.
    uint64_t h = uint64_t(uint32_t(k.face)) * 0x9E3779B97F4A7C15ull;
    h ^= (uint64_t(k.codepoint) << 8 | k.style) + 0x7F4A7C15ull + (h << 6) + (h >> 2);
    h ^= (uint64_t(uint32_t(k.size.x)) << 32 | uint32_t(k.size.y)) + (h << 6) + (h >> 2);
    return size_t(h);
}

GlyphCache::GlyphCache() {
    // Every face is created from library_, so the cache cannot work without it.
    if (FT_Init_FreeType(&library_) != 0) throw Error("cannot start FreeType");
}

GlyphCache::~GlyphCache() {
    // Masks are released first, then faces, then the library the faces were made from.
    for (auto& [key, g] : glyphs_)
        if (g.mask) pixman_image_unref(g.mask);
    for (auto& f : faces_) FT_Done_Face(f.face);
    FT_Done_FreeType(library_);
}

int GlyphCache::faceForBytes(std::shared_ptr<const FontBytes> bytes) {
    // Null or empty bytes never reach FreeType and are not recorded in faceByBytes_.
    if (!bytes || bytes->empty()) return -1;
    // Faces are found by the address of the font bytes, so two FontBytes objects with equal
    // contents get separate faces.
    auto it = faceByBytes_.find(bytes->data());
    if (it != faceByBytes_.end()) return it->second;
    FT_Face face = nullptr;
    int id = -1;
    std::shared_ptr<FT_StreamRec> stream;
    int opened = 0;
    // Bytes backed by a mapped file open through a custom stream, so FreeType reads through
    // readFontFile; other bytes open from memory.
    if (auto file = Font::fileOf(bytes.get())) {
        stream = std::make_shared<FT_StreamRec>();
        stream->size = static_cast<unsigned long>(file->size());
        stream->descriptor.pointer = const_cast<MappedFile*>(file.get());
        stream->read = readFontFile;
        stream->close = closeFontFile;
        FT_Open_Args args{};
        args.flags = FT_OPEN_STREAM;
        args.stream = stream.get();
        opened = FT_Open_Face(library_, &args, 0, &face);
    } else {
        opened = FT_New_Memory_Face(library_, bytes->data(), FT_Long(bytes->size()), 0, &face);
    }
    if (opened == 0) {
        // With the Unicode charmap selected, FT_Get_Char_Index in glyph() takes codepoints
        // directly.
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
        id = int(faces_.size());
        // The bytes, and so their file, stay alive as long as the face.
        faces_.push_back({face, bytes, std::move(stream), {}});
    }
    // A refused font is recorded as -1 too, so it is not retried on every lookup.
    faceByBytes_[bytes->data()] = id;
    return id;
}

int GlyphCache::faceForFile(const char* path) {
    // A system font that is not installed is simply not used.
    try {
        // A file some registered font already maps serves both.
        return faceForBytes(Font::holdFile(path, limits::kFileBytes));
    } catch (const Error&) {
        return -1;
    }
}

const std::vector<int>& GlyphCache::systemFaces() {
    // Loaded once, on first need; files that fail to open are left out, so the list may be empty.
    if (!systemFacesLoaded_) {
        systemFacesLoaded_ = true;
        for (const char* path : kSystemFontFiles) {
            int f = faceForFile(path);
            if (f >= 0) systemFaces_.push_back(f);
        }
    }
    return systemFaces_;
}

int GlyphCache::faceForFont(const Font& font) {
    try {
        return faceForBytes(font.bytes());
    } catch (const Error&) {
        // An unreadable font file draws in the fallback font rather than not at all.
        return -1;
    }
}

int GlyphCache::fallbackFace() {
    // The first registered font, remembered while it stays registered.
    if (auto font = fallbackFont_.lock(); font && Font::byName(font->fontName()) == font) {
        int f = faceForFont(*font);
        if (f >= 0) return f;
    }
    for (const auto& font : Font::enumerateFonts()) {
        int f = faceForFont(*font);
        if (f >= 0) {
            fallbackFont_ = font;
            return f;
        }
    }
    // With no usable registered font, the first system face that opened is used, or -1 if none
    // did.
    const auto& system = systemFaces();
    return system.empty() ? -1 : system.front();
}

int GlyphCache::faceFor(const std::string& fontName) {
    if (auto font = Font::byName(fontName)) {
        int f = faceForFont(*font);
        if (f >= 0) return f;
    }
    return fallbackFace();
}

void GlyphCache::setSize(Face& f, GlyphSize size) {
    if (f.current == size) return;
    // At 72 dpi points equal pixels, so the 26.6 pixel size passes straight through; x and y
    // differ for a stretched field.
    FT_Set_Char_Size(f.face, size.x, size.y, 72, 72);
    f.current = size;
}

FaceMetrics GlyphCache::metrics(int face, GlyphSize size) {
    // at() throws for a face out of range, including -1.
    Face& f = faces_.at(size_t(face));
    setSize(f, size);
    const FT_Size_Metrics& m = f.face->size->metrics;
    FaceMetrics out;
    out.ascender = int32_t(m.ascender);
    out.descender = int32_t(m.descender);
    if (FT_IS_SCALABLE(f.face)) {
        out.underlinePosition = int32_t(FT_MulFix(f.face->underline_position, m.y_scale));
        out.underlineThickness = int32_t(FT_MulFix(f.face->underline_thickness, m.y_scale));
    }
    // These floors give an underline at least one pixel thick (64 in 26.6) and at least one pixel
    // below the baseline; a position of -20 becomes -64. A face that is not scalable gets exactly
    // these values.
    if (out.underlineThickness < 64) out.underlineThickness = 64;
    if (out.underlinePosition > -64) out.underlinePosition = -64;
    return out;
}

void GlyphCache::render(Glyph& out, int face, uint32_t glyphIndex, GlyphSize size, bool bold, bool italic) {
    Face& f = faces_[size_t(face)];
    setSize(f, size);
    // On a load or render failure, out keeps its defaults, an empty glyph with no mask, and stays
    // cached that way.
    if (FT_Load_Glyph(f.face, glyphIndex, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return;
    FT_GlyphSlot slot = f.face->glyph;
    if (bold) FT_GlyphSlot_Embolden(slot);
    if (italic) FT_GlyphSlot_Oblique(slot);
    // Read after emboldening and obliquing, so the advance reflects them.
    out.advance = int32_t(slot->advance.x);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
    const FT_Bitmap& bm = slot->bitmap;
    // Only 8-bit grey coverage is copied; an empty bitmap, such as a space's, leaves mask null.
    if (bm.width == 0 || bm.rows == 0 || bm.pixel_mode != FT_PIXEL_MODE_GRAY) return;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.width = int(bm.width);
    out.height = int(bm.rows);
    // pixman wants rows of whole 32-bit words.
    int stride = (out.width + 3) & ~3;
    // A width of 5 gives a stride of 8; the padding bytes stay 0, so they add no coverage.
    out.bits.assign(size_t(stride) * size_t(out.height), 0);
    for (int y = 0; y < out.height; ++y) {
        // Rows are copied one at a time because FreeType's pitch need not equal this stride.
        const uint8_t* row = bm.buffer + ptrdiff_t(y) * bm.pitch;
        std::copy(row, row + out.width, out.bits.data() + size_t(y) * stride);
    }
    // pixman draws from bits in place, so bits must stay alive and unreallocated for as long as
    // mask is.
    out.mask = pixman_image_create_bits(PIXMAN_a8, out.width, out.height,
                                        reinterpret_cast<uint32_t*>(out.bits.data()), stride);
    if (!out.mask) throw std::bad_alloc();
}

bool GlyphCache::held(int face, uint32_t codepoint, GlyphSize size, bool bold, bool italic) const {
    if (face < 0 || size_t(face) >= faces_.size()) return true;  // glyph() makes nothing for it
    return glyphs_.contains(keyOf(face, codepoint, size, bold, italic));
}

const Glyph& GlyphCache::glyph(int face, uint32_t codepoint, GlyphSize size, bool bold, bool italic) {
    if (face < 0 || size_t(face) >= faces_.size()) return empty_;
    const GlyphKey key = keyOf(face, codepoint, size, bold, italic);
    auto it = glyphs_.find(key);
    // References into glyphs_ survive later insertions; only trim() removes entries.
    if (it != glyphs_.end()) return it->second;

    int from = face;
    FT_UInt index = FT_Get_Char_Index(faces_[size_t(face)].face, codepoint);
    // Index 0 means the face lacks the character; system faces are tried in list order, skipping
    // the requested face.
    if (index == 0) {
        for (int other : systemFaces()) {
            if (other == face) continue;
            FT_UInt i = FT_Get_Char_Index(faces_[size_t(other)].face, codepoint);
            if (i != 0) {
                from = other;
                index = i;
                break;
            }
        }
    }
    // The glyph is stored under the requested face's key even when another face draws it, so later
    // lookups hit it directly.
    Glyph& g = glyphs_[key];
    // A character no face has shows the requested face's missing-glyph box.
    render(g, from, index, size, bold, italic);
    return g;
}

void GlyphCache::trim() {
    // No selective eviction: past the limit, every mask is released and the map is emptied.
    if (glyphs_.size() <= kMaxGlyphs) return;
    for (auto& [key, g] : glyphs_)
        if (g.mask) pixman_image_unref(g.mask);
    glyphs_.clear();
}

}  // namespace fw::render
