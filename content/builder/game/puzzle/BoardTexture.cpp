// The board texture the slots are cut from: a light linen, even all over, since every slot
// shows the same upper left corner of it. A slot keeps about half of its red and green and
// lets the board show through, so the light cloth reads there as a soft lavender hollow.
#include <cmath>
#include <numbers>

#include "game/puzzle/PuzzleContent.h"
#include "paint/Painter.h"

namespace content::game {

namespace {

// Every slot shows the texture's upper left corner at the slot's size, so the texture need only
// hold the largest piece: that of the coarsest grid on the maps (2 × 2, 954 × 663 pixels).
// Kept to that, it decodes in well under half the time of a whole picture when a puzzle starts.
constexpr int kTextureW = 960, kTextureH = 670;

}  // namespace

std::vector<uint8_t> paintBoardTexture() {
    using namespace paint;
    Canvas canvas;
    cairo_t* cr = canvas.cr();
    setColor(cr, color::parchment);
    cairo_paint(cr);
    Dice dice(364);
    // Soft clouding, too faint to read as spots.
    for (int i = 0; i < 90; ++i) {
        const double x = dice.range(0, kPictureW), y = dice.range(0, kPictureH), r = dice.range(40, 180);
        const uint32_t tint = i % 2 ? color::cream : color::amber;
        glow(cr, x, y, r, {{0, tint, dice.range(0.08, 0.18)}, {1, tint, 0}});
    }
    // Short fibres in every direction, light and dark.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 26000; ++i) {
        const double x = dice.range(0, kPictureW), y = dice.range(0, kPictureH);
        const double a = dice.range(0, 2 * std::numbers::pi), len = dice.range(3, 11);
        setColor(cr, i % 3 ? color::white : color::amber, dice.range(0.08, 0.22));
        cairo_set_line_width(cr, dice.range(0.5, 1.2));
        cairo_move_to(cr, x, y);
        cairo_rel_curve_to(cr, std::cos(a) * len * 0.4, std::sin(a) * len * 0.4 + dice.range(-1.5, 1.5),
                           std::cos(a) * len * 0.7 + dice.range(-1.5, 1.5), std::sin(a) * len * 0.7, std::cos(a) * len,
                           std::sin(a) * len);
        cairo_stroke(cr);
    }
    // Painted over the whole picture and cut down afterwards, so the corner stays as it was.
    return canvas.encodePNG(kTextureW, kTextureH);
}

}  // namespace content::game
