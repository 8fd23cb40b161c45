// The game's fixed pictures, stored as PNG bytes under the game's picture extension: the
// neutral picture "none", which stands in for every missing picture, and the title's.
#include <cmath>
#include <numbers>
#include <string>

#include "game/look/GameArt.h"
#include "game/shell/Pictures.h"
#include "game/shell/ShellContent.h"
#include "paint/Painter.h"

namespace content::game {

namespace {

using namespace paint;

// Warm handmade paper: clouded patches, fibres, slightly darker edges.
std::vector<uint8_t> paintPaper() {
    Canvas canvas;
    cairo_t* cr = canvas.cr();
    cairo_pattern_t* base = cairo_pattern_create_linear(0, 0, kPictureW * 0.3, kPictureH);
    addStop(base, 0, color::cream);
    addStop(base, 1, color::parchment);
    cairo_set_source(cr, base);
    cairo_paint(cr);
    // The pattern is freed once set as the source, because cairo keeps its own reference to it.
    cairo_pattern_destroy(base);
    Dice dice(1108);
    for (int i = 0; i < 60; ++i) {
        double x = dice.range(0, kPictureW), y = dice.range(0, kPictureH), r = dice.range(60, 260);
        // Patches with i = 0, 3, 6… are white and the rest parchment, so two in three deepen the
        // tone and one in three lightens it.
        uint32_t tint = i % 3 ? color::parchment : color::white;
        glow(cr, x, y, r, {{0, tint, dice.range(0.15, 0.35)}, {1, tint, 0}});
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Each of the 1400 fibres alternates amber (odd i) and white (even i) at an alpha of 0.05 to
    // 0.14, so they tint the paper only faintly.
    for (int i = 0; i < 1400; ++i) {
        double x = dice.range(0, kPictureW), y = dice.range(0, kPictureH);
        double a = dice.range(0, 2 * std::numbers::pi), len = dice.range(8, 40);
        setColor(cr, i % 2 ? color::amber : color::white, dice.range(0.05, 0.14));
        cairo_set_line_width(cr, dice.range(0.6, 1.6));
        cairo_move_to(cr, x, y);
        // The control points sit at 0.4 and 0.7 of the length along angle a, each nudged by ±4 to
        // bend the fibre; for example a = 0 and len = 20 ends at x + 20, with controls near x + 8
        // and x + 14.
        cairo_curve_to(cr, x + std::cos(a) * len * 0.4, y + std::sin(a) * len * 0.4 + dice.range(-4, 4),
                       x + std::cos(a) * len * 0.7 + dice.range(-4, 4), y + std::sin(a) * len * 0.7,
                       x + std::cos(a) * len, y + std::sin(a) * len);
        cairo_stroke(cr);
    }
    // This runs last so that the edges darken the patches and fibres too.
    darkenEdges(cr, 0.22, color::night);
    return canvas.encodePNG();
}

}  // namespace

void writePictures(const Output& out) {
    using namespace names::shell;
    // The path is the folder, then the picture's name, then the extension.
    auto file = [](const char* picture) { return kPictureFolder + std::string(picture) + kPictureExtension; };
    out.write(file(kNoPicture), paintPaper());
    out.write(file(kTitlePicture), paintTitlePicture());
}

}  // namespace content::game
