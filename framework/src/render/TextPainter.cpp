/*
 * Paints a text field's background, border and glyphs onto a target, cut to the field's box, the
 * clip and the target's bounds. Horizontal positions are kept in 26.6 fixed point (64 units per
 * pixel) and rounded only when a glyph or underline is placed. glyphStyle turns a format and scale
 * into a face and glyph size for both prepare, which counts and optionally makes glyphs not yet
 * held, and draw, which lays out lines and composites glyph masks in the text colour. chars_,
 * advances_, glyphRefs_ and lines_ are buffers refilled by each call.
 */
#include "render/TextPainter.h"

#include <cmath>
#include <string_view>

#include "render/Compositor.h"

namespace fw::render {

namespace {

// Text keeps this many units clear of each edge of its box.
constexpr double kGutter = 2;

// 12 points at scale 1.5 gives llround(18 * 64) = 1152.
int64_t to26(double v) { return std::llround(v * 64); }
int floor26(int64_t v) { return int(v >> 6); }
// Rounds half up: 100 (1.5625 px) gives 132 >> 6 = 2.
int round26(int64_t v) { return int((v + 32) >> 6); }

}  // namespace

bool TextPainter::glyphStyle(const TextFormat& format, double scaleX, double scaleY, int& face, GlyphSize& size) {
    const double points = format.size.value_or(12);
    // The negated test also turns away a NaN size.
    if (!(points > 0)) return false;
    // Glyphs are rasterised whole: past a size no screen needs, they stop growing.
    constexpr int64_t kMaxGlyphSize = int64_t(1024) << 6;
    size = {int32_t(std::clamp<int64_t>(to26(points * scaleX), 0, kMaxGlyphSize)),
            int32_t(std::clamp<int64_t>(to26(points * scaleY), 0, kMaxGlyphSize))};
    if (size.x < 16 || size.y < 16) return false;  // under a quarter pixel: nothing to see
    glyphs_.trim();
    face = glyphs_.faceFor(format.font.value_or(std::string()));
    return face >= 0;
}

int TextPainter::prepare(const TextField& field, double scaleX, double scaleY, bool make) {
    // Returns how many glyphs are missing, so empty text needs none.
    if (field.text().empty()) return 0;
    const TextFormat format = field.effectiveFormat();
    int face = -1;
    GlyphSize size;
    if (!glyphStyle(format, scaleX, scaleY, face, size)) return 0;
    const bool bold = format.bold.value_or(false), italic = format.italic.value_or(false);
    text::decodeUtf8(field.text(), chars_);
    int missing = 0;
    for (uint32_t c : chars_) {
        // Line breaks have no glyph and are never counted.
        if (text::isLineBreak(c) || glyphs_.held(face, c, size, bold, italic)) continue;
        ++missing;
        if (make) glyphs_.glyph(face, c, size, bold, italic);
    }
    return missing;
}

void TextPainter::draw(const TextField& field, const RenderTarget& target, const IRect& clip, int originX,
                       int originY, double scaleX, double scaleY, const ColorTransform& ct) {
    IRect box{originX, originY, originX + roundToPixel(field.boxWidth() * scaleX),
              originY + roundToPixel(field.boxHeight() * scaleY)};
    IRect visible = box.intersect(clip).intersect(target.bounds());
    if (visible.empty()) return;

    if (field.background())
        fillRect(target, visible, box, ct.apply(0xFF000000u | (field.backgroundColor() & 0xFFFFFF)), solids_);
    if (field.border()) {
        uint32_t c = ct.apply(0xFF000000u | (field.borderColor() & 0xFFFFFF));
        // Top and bottom rows span the full width while the sides leave out the corners, so no
        // pixel is painted twice, which matters for a translucent colour.
        fillRect(target, visible, {box.x0, box.y0, box.x1, box.y0 + 1}, c, solids_);
        fillRect(target, visible, {box.x0, box.y1 - 1, box.x1, box.y1}, c, solids_);
        fillRect(target, visible, {box.x0, box.y0 + 1, box.x0 + 1, box.y1 - 1}, c, solids_);
        fillRect(target, visible, {box.x1 - 1, box.y0 + 1, box.x1, box.y1 - 1}, c, solids_);
    }
    if (field.text().empty()) return;

    TextFormat format = field.effectiveFormat();
    uint32_t color = ct.apply(0xFF000000u | (format.color.value_or(0) & 0xFFFFFF));
    // Background and border are already painted; fully transparent text stops here.
    if ((color >> 24) == 0) return;
    int face = -1;
    GlyphSize glyphSize;
    if (!glyphStyle(format, scaleX, scaleY, face, glyphSize)) return;
    bool bold = format.bold.value_or(false), italic = format.italic.value_or(false);

    text::decodeUtf8(field.text(), chars_);
    int32_t spacing = int32_t(to26(format.letterSpacing.value_or(0) * scaleX));
    advances_.resize(chars_.size());
    glyphRefs_.resize(chars_.size());
    for (size_t i = 0; i < chars_.size(); ++i) {
        if (text::isLineBreak(chars_[i])) {
            advances_[i] = 0;
            glyphRefs_[i] = nullptr;
            continue;
        }
        const Glyph& g = glyphs_.glyph(face, chars_[i], glyphSize, bold, italic);
        glyphRefs_[i] = &g;
        advances_[i] = g.advance + spacing;
    }

    double leftMargin = format.leftMargin.value_or(0), rightMargin = format.rightMargin.value_or(0);
    // room is the width between the gutters and margins, in 26.6 units.
    int64_t room = to26((field.boxWidth() - 2 * kGutter - leftMargin - rightMargin) * scaleX);
    int64_t indent = to26(format.indent.value_or(0) * scaleX);
    // A wrapping field is given a width of at least 1, so it stays distinct from the 0 passed when
    // the field does not wrap.
    text::layoutLines(chars_, advances_, field.wordWrap() ? std::max<int64_t>(room, 1) : 0, indent, lines_);

    FaceMetrics metrics = glyphs_.metrics(face, glyphSize);
    // Ascent and descent are rounded up to whole pixels: an ascender of 700 gives 763 >> 6 = 11.
    int ascent = (metrics.ascender + 63) >> 6;
    int descent = (-metrics.descender + 63) >> 6;
    int lineStep = ascent + descent + roundToPixel(format.leading.value_or(0) * scaleY);
    int baseline = originY + roundToPixel(kGutter * scaleY) + ascent;
    TextFormatAlign align = format.align.value_or(TextFormatAlign::Left);
    pixman_image_t* ink = solids_.color(color);

    for (const text::TextLine& line : lines_) {
        // Lines run downward, so the first line starting at or below the visible bottom ends the
        // loop; lines above the visible top are skipped but still move the baseline.
        if (baseline - ascent >= visible.y1) break;
        if (baseline + descent > visible.y0) {
            int64_t lineIndent = line.firstOfParagraph ? indent : 0;
            int64_t spare = std::max<int64_t>(0, room - lineIndent - line.width);
            // With 100 px of room (6400) and a 75 px line (4800), spare is 1600; centring shifts
            // by 800, that is 12.5 px.
            int64_t shift = align == TextFormatAlign::Right ? spare : align == TextFormatAlign::Center ? spare / 2 : 0;
            int64_t pen = (int64_t(originX) << 6) + to26((kGutter + leftMargin) * scaleX) + lineIndent + shift;
            int64_t lineStart = pen;
            for (size_t k = line.begin; k < line.end; ++k) {
                const Glyph* g = glyphRefs_[k];
                if (g && g->mask) {
                    // The pen is rounded once per glyph, so fractional advances accumulate without
                    // drift.
                    int gx = round26(pen) + g->left, gy = baseline - g->top;
                    IRect area = IRect{gx, gy, gx + g->width, gy + g->height}.intersect(visible);
                    if (!area.empty())
                        pixman_image_composite32(PIXMAN_OP_OVER, ink, g->mask, target.image, 0, 0, area.x0 - gx,
                                                 area.y0 - gy, area.x0, area.y0, area.width(), area.height());
                }
                pen += advances_[k];
            }
            if (format.underline.value_or(false) && line.end > line.begin) {
                // The underline runs from the line's start to its summed advances, below the
                // baseline by the face's underline position.
                int y = baseline + round26(-metrics.underlinePosition);
                int thickness = std::max(1, round26(metrics.underlineThickness));
                fillRect(target, visible, {floor26(lineStart), y, round26(lineStart + line.width), y + thickness}, color,
                         solids_);
            }
        }
        baseline += lineStep;
    }
}

}  // namespace fw::render
