#pragma once

#include <pixman.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "fw/text/Font.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace fw::render {

// One rasterised glyph: an 8-bit coverage mask placed relative to the pen on the baseline.
struct Glyph {
    pixman_image_t* mask = nullptr;  // null when the glyph has no ink (a space)
    int left = 0;                    // from the pen to the mask's left edge
    int top = 0;                     // from the baseline up to the mask's top edge
    int width = 0;
    int height = 0;
    int32_t advance = 0;  // 26.6 pixels
    std::vector<uint8_t> bits;
};

// Line metrics of a face at one size, in 26.6 pixels (descender is negative).
struct FaceMetrics {
    int32_t ascender = 0;
    int32_t descender = 0;
    int32_t underlinePosition = 0;
    int32_t underlineThickness = 0;
};

// Sizes in 26.6 pixels, horizontal and vertical, so that a stretched field gets stretched glyphs.
struct GlyphSize {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const GlyphSize&) const = default;
};

// FreeType faces by font, and their glyphs rasterised at device size and kept by
// (face, size, character, style).
class GlyphCache {
public:
    GlyphCache();
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The face of a registered font by name; an unknown name, or a font whose file cannot be
    // read, falls back to the first registered font and then to a system font. -1: no font.
    int faceFor(const std::string& fontName);
    FaceMetrics metrics(int face, GlyphSize size);
    // A character missing from the face comes from a system face that has it; never null.
    const Glyph& glyph(int face, uint32_t codepoint, GlyphSize size, bool bold, bool italic);
    // Whether glyph() has that glyph made already.
    bool held(int face, uint32_t codepoint, GlyphSize size, bool bold, bool italic) const;
    // Forgets every glyph when the cache has grown past its limit. Call between texts only:
    // it invalidates references returned by glyph().
    void trim();
    size_t glyphCount() const { return glyphs_.size(); }

private:
    struct Face {
        FT_FaceRec_* face = nullptr;
        std::shared_ptr<const FontBytes> bytes;
        std::shared_ptr<void> stream;  // for a face read from its file
        GlyphSize current;
    };
    struct GlyphKey {
        int face;
        uint32_t codepoint;
        GlyphSize size;
        uint8_t style;
        bool operator==(const GlyphKey&) const = default;
    };
    struct GlyphKeyHash {
        size_t operator()(const GlyphKey& k) const;
    };
    static GlyphKey keyOf(int face, uint32_t codepoint, GlyphSize size, bool bold, bool italic);

    int faceForBytes(std::shared_ptr<const FontBytes> bytes);
    int faceForFile(const char* path);
    // -1 when the font's file cannot be read or holds no font.
    int faceForFont(const Font& font);
    int fallbackFace();
    const std::vector<int>& systemFaces();
    void setSize(Face& f, GlyphSize size);
    void render(Glyph& out, int face, uint32_t glyphIndex, GlyphSize size, bool bold, bool italic);

    FT_LibraryRec_* library_ = nullptr;
    std::vector<Face> faces_;
    std::unordered_map<const void*, int> faceByBytes_;  // -1 for bytes FreeType refused
    std::weak_ptr<Font> fallbackFont_;
    std::vector<int> systemFaces_;
    bool systemFacesLoaded_ = false;
    std::unordered_map<GlyphKey, Glyph, GlyphKeyHash> glyphs_;
    Glyph empty_;
};

}  // namespace fw::render
