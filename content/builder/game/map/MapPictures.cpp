// The event map's pictures: its stage background "etc/back", a night map of the story's land
// engraved in gold ink (from the lake town on the left, past the clock tower, the black
// forest and the shark cove, to the castle on the right, joined by the road the heroine
// travels), with the mini map's tray along the bottom; and the mini map's key icons, which
// stand for a chip on the mini map where its picture is not shown.
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "game/look/GameArt.h"
#include "game/map/MapContent.h"
#include "map/MapNames.h"
#include "paint/Painter.h"
#include "shell/ShellNames.h"

namespace content::game {

namespace {

using namespace paint;

constexpr double kPi = std::numbers::pi;
constexpr double kTrayY = kPictureH - 100;
// The ground line of the land, below the map's lanes and above the tray.
constexpr double kGround = 930;

void ink(cairo_t* cr, double alpha, double width) {
    setColor(cr, color::gold, alpha);
    cairo_set_line_width(cr, width);
}

// Fills the current path with a wash and draws its outline in gold ink over it.
void engrave(cairo_t* cr, uint32_t wash, double washAlpha, double inkAlpha, double width) {
    setColor(cr, wash, washAlpha);
    cairo_fill_preserve(cr);
    ink(cr, inkAlpha, width);
    cairo_stroke(cr);
}

// Night paper: a deep gradient, clouded patches, a faint graticule and scattered stars.
void paintPaper(cairo_t* cr, Dice& dice) {
    cairo_rectangle(cr, 0, 0, kPictureW, kPictureH);
    verticalFill(cr, 0, kPictureH, {{0, color::night, 1}, {0.55, color::indigo, 1}, {1, 0x3A335E, 1}});
    for (int i = 0; i < 46; ++i) {
        double x = dice.range(0, kPictureW), y = dice.range(0, kPictureH), r = dice.range(120, 340);
        uint32_t tint = i % 3 ? color::violet : color::night;
        glow(cr, x, y, r, {{0, tint, dice.range(0.15, 0.32)}, {1, tint, 0}});
    }
    ink(cr, 0.07, 1);
    for (double y = 40; y < kTrayY; y += 80) {
        cairo_move_to(cr, 0, y);
        for (double x = 0; x <= kPictureW; x += 40) cairo_line_to(cr, x, y + 6 * std::sin(x / 260 + y / 90));
        cairo_stroke(cr);
    }
    for (double x = 50; x < kPictureW; x += 100) {
        cairo_move_to(cr, x, 0);
        cairo_curve_to(cr, x + 18, kTrayY * 0.33, x - 18, kTrayY * 0.66, x, kTrayY);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 160; ++i) {
        double x = dice.range(0, kPictureW), y = dice.range(0, kTrayY - 20);
        setColor(cr, i % 4 ? color::cream : color::gold, dice.range(0.12, 0.4));
        cairo_arc(cr, x, y, dice.range(0.6, 1.8), 0, 2 * kPi);
        cairo_fill(cr);
    }
}

// A small house with a lit window; (x, y) is the middle of its base.
void house(cairo_t* cr, double x, double y, double w, double h) {
    cairo_move_to(cr, x - w / 2, y);
    cairo_line_to(cr, x - w / 2, y - h);
    cairo_line_to(cr, x, y - h - w * 0.45);
    cairo_line_to(cr, x + w / 2, y - h);
    cairo_line_to(cr, x + w / 2, y);
    cairo_close_path(cr);
    engrave(cr, color::night, 0.8, 0.55, 1.5);
    setColor(cr, color::gold, 0.7);
    cairo_rectangle(cr, x - w * 0.15, y - h * 0.7, w * 0.3, h * 0.3);
    cairo_fill(cr);
}

// A fir tree of three tiers; (x, y) is the foot of its trunk.
void fir(cairo_t* cr, double x, double y, double h, double alpha) {
    const double w = h * 0.55;
    cairo_move_to(cr, x, y - h);
    for (int tier = 0; tier < 3; ++tier) {
        double top = y - h + tier * h * 0.28, bottom = top + h * 0.42, half = w * (0.3 + 0.2 * tier) / 1.4;
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + half, bottom);
        cairo_line_to(cr, x - half, bottom);
        cairo_close_path(cr);
    }
    engrave(cr, color::night, 0.85 * alpha + 0.1, 0.5 * alpha, 1.2);
    cairo_move_to(cr, x, y - h * 0.2);
    cairo_line_to(cr, x, y);
    cairo_stroke(cr);
}

// Small arcs of waves about (x, y).
void waves(cairo_t* cr, Dice& dice, double x0, double x1, double y0, double y1, int count) {
    ink(cr, 0.35, 1.3);
    for (int i = 0; i < count; ++i) {
        double x = dice.range(x0, x1), y = dice.range(y0, y1), w = dice.range(10, 22);
        cairo_move_to(cr, x - w, y);
        cairo_curve_to(cr, x - w / 2, y - 6, x, y - 6, x, y);
        cairo_curve_to(cr, x + w / 2, y - 6, x + w, y - 6, x + w, y);
        cairo_stroke(cr);
    }
}

// The lake town: a lake with reeds and ripples, houses along its shore.
void paintLakeTown(cairo_t* cr, Dice& dice) {
    ellipsePath(cr, 210, kGround + 22, 150, 34);
    engrave(cr, color::sky, 0.14, 0.5, 2);
    waves(cr, dice, 110, 300, kGround + 12, kGround + 36, 9);
    for (int i = 0; i < 7; ++i) house(cr, 90 + i * 38, kGround - 8 - (i % 2) * 6, 26, 22 + (i % 3) * 6);
    ink(cr, 0.45, 1.2);
    for (int i = 0; i < 10; ++i) {
        double x = 330 + i * 5;
        cairo_move_to(cr, x, kGround + 20);
        cairo_line_to(cr, x + dice.range(-4, 4), kGround - dice.range(6, 18));
        cairo_stroke(cr);
    }
}

// A pole rising `h` from (x, y) with a rose pennant at its top.
void pennant(cairo_t* cr, double x, double y, double h) {
    ink(cr, 0.6, 1.5);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y - h);
    cairo_stroke(cr);
    cairo_move_to(cr, x, y - h);
    cairo_line_to(cr, x + 21, y - h + 6);
    cairo_line_to(cr, x, y - h + 12);
    setColor(cr, color::rose, 0.7);
    cairo_fill(cr);
}

// The square with its clock tower and the roofs around it.
void paintClockTower(cairo_t* cr) {
    const double x = 505, top = 700;
    for (int i = 0; i < 6; ++i) house(cr, 400 + i * 44 + (i > 2 ? 36 : 0), kGround, 30, 26 + (i % 2) * 10);
    cairo_rectangle(cr, x - 28, top + 40, 56, kGround - top - 40);
    cairo_move_to(cr, x - 36, top + 40);
    cairo_line_to(cr, x, top - 20);
    cairo_line_to(cr, x + 36, top + 40);
    cairo_close_path(cr);
    engrave(cr, color::night, 0.9, 0.6, 2);
    cairo_arc(cr, x, top + 78, 18, 0, 2 * kPi);
    engrave(cr, color::cream, 0.5, 0.8, 2);
    setColor(cr, color::night, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, x, top + 78);
    cairo_line_to(cr, x, top + 66);
    cairo_move_to(cr, x, top + 78);
    cairo_line_to(cr, x + 9, top + 82);
    cairo_stroke(cr);
    for (int k = 0; k < 3; ++k) {
        setColor(cr, color::gold, 0.55);
        cairo_rectangle(cr, x - 14 + k * 11, top + 120, 6, 16);
        cairo_fill(cr);
    }
    pennant(cr, x, top - 20, 28);
}

// The black forest: firs of every size crowding a low hill.
void paintForest(cairo_t* cr, Dice& dice) {
    cairo_move_to(cr, 660, kGround);
    cairo_curve_to(cr, 720, kGround - 70, 900, kGround - 80, 980, kGround);
    setColor(cr, color::night, 0.6);
    cairo_fill(cr);
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 11; ++i) {
            double x = 680 + i * 28 + dice.range(-8, 8) + row * 9;
            double hill = 60 * std::sin(kPi * (x - 660) / 320);
            double y = kGround - hill * (1 - row * 0.45) + row * 8;
            fir(cr, x, y, dice.range(46, 78) * (1 - row * 0.15), 0.7 + row * 0.15);
        }
    }
}

// The shark cove: a bay with waves, a fin and a little boat.
void paintCove(cairo_t* cr, Dice& dice) {
    cairo_move_to(cr, 1000, kGround);
    cairo_curve_to(cr, 1040, kGround + 50, 1230, kGround + 50, 1270, kGround);
    cairo_curve_to(cr, 1230, kGround - 26, 1040, kGround - 26, 1000, kGround);
    setColor(cr, color::sky, 0.12);
    cairo_fill(cr);
    ink(cr, 0.5, 2);
    cairo_move_to(cr, 1000, kGround);
    cairo_curve_to(cr, 1040, kGround + 50, 1230, kGround + 50, 1270, kGround);
    cairo_stroke(cr);
    waves(cr, dice, 1040, 1230, kGround - 4, kGround + 30, 12);
    cairo_move_to(cr, 1090, kGround + 8);
    cairo_curve_to(cr, 1100, kGround - 12, 1110, kGround - 22, 1118, kGround - 26);
    cairo_line_to(cr, 1120, kGround + 8);
    cairo_close_path(cr);
    engrave(cr, color::lilac, 0.6, 0.6, 1.5);
    cairo_move_to(cr, 1170, kGround + 2);
    cairo_line_to(cr, 1214, kGround + 2);
    cairo_line_to(cr, 1206, kGround + 12);
    cairo_line_to(cr, 1178, kGround + 12);
    cairo_close_path(cr);
    cairo_move_to(cr, 1192, kGround + 2);
    cairo_line_to(cr, 1192, kGround - 30);
    cairo_line_to(cr, 1212, kGround - 6);
    cairo_line_to(cr, 1192, kGround - 6);
    engrave(cr, color::cream, 0.35, 0.6, 1.5);
}

// The castle on its hill: a wall with battlements, two towers with pennants, a lit gate.
void paintCastle(cairo_t* cr) {
    cairo_move_to(cr, 1290, kGround);
    cairo_curve_to(cr, 1340, kGround - 60, 1500, kGround - 60, 1560, kGround);
    setColor(cr, color::night, 0.7);
    cairo_fill(cr);
    const double base = kGround - 44, x0 = 1360, x1 = 1490;
    cairo_move_to(cr, x0, base);
    cairo_line_to(cr, x0, base - 60);
    for (double x = x0; x < x1; x += 16) {
        cairo_line_to(cr, x + 8, base - 60);
        cairo_line_to(cr, x + 8, base - 68);
        cairo_line_to(cr, x + 16, base - 68);
        cairo_line_to(cr, x + 16, base - 60);
    }
    cairo_line_to(cr, x1, base);
    cairo_close_path(cr);
    for (double tx : {x0 - 6.0, x1 - 30.0}) {
        cairo_rectangle(cr, tx, base - 120, 36, 120);
        cairo_move_to(cr, tx - 6, base - 120);
        cairo_line_to(cr, tx + 18, base - 168);
        cairo_line_to(cr, tx + 42, base - 120);
        cairo_close_path(cr);
    }
    engrave(cr, color::night, 0.95, 0.6, 2);
    for (double tx : {x0 + 12.0, x1 - 12.0}) {
        pennant(cr, tx, base - 168, 28);
        setColor(cr, color::gold, 0.6);
        cairo_rectangle(cr, tx - 4, base - 100, 8, 14);
        cairo_fill(cr);
    }
    cairo_move_to(cr, (x0 + x1) / 2 - 14, base);
    cairo_line_to(cr, (x0 + x1) / 2 - 14, base - 24);
    cairo_arc(cr, (x0 + x1) / 2, base - 24, 14, kPi, 2 * kPi);
    cairo_line_to(cr, (x0 + x1) / 2 + 14, base);
    cairo_close_path(cr);
    setColor(cr, color::gold, 0.5);
    cairo_fill(cr);
}

// The road from the lake to the castle, dotted, with a small star at every place on it.
void paintRoad(cairo_t* cr) {
    const double xs[] = {210, 505, 820, 1135, 1425};
    const double ys[] = {kGround + 50, kGround + 34, kGround + 44, kGround + 54, kGround + 36};
    setColor(cr, color::cream, 0.55);
    for (int k = 0; k + 1 < 5; ++k) {
        for (double t = 0; t < 1; t += 0.04) {
            double x = xs[k] + (xs[k + 1] - xs[k]) * t;
            double y = ys[k] + (ys[k + 1] - ys[k]) * t + 14 * std::sin(t * kPi);
            cairo_arc(cr, x, y, 2, 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
    for (int k = 0; k < 5; ++k) {
        glow(cr, xs[k], ys[k], 16, {{0, color::gold, 0.6}, {1, color::gold, 0}});
        setColor(cr, color::gold, 0.9);
        cairo_arc(cr, xs[k], ys[k], 4.5, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

// A compass rose with eight points and rings.
void paintCompass(cairo_t* cr, double x, double y, double r) {
    ink(cr, 0.4, 1.5);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_arc(cr, x, y, r * 0.82, 0, 2 * kPi);
    cairo_stroke(cr);
    for (int k = 0; k < 72; ++k) {
        double a = k * kPi / 36, len = k % 9 == 0 ? 10 : 5;
        cairo_move_to(cr, x + std::cos(a) * r * 0.82, y + std::sin(a) * r * 0.82);
        cairo_line_to(cr, x + std::cos(a) * (r * 0.82 + len), y + std::sin(a) * (r * 0.82 + len));
    }
    cairo_stroke(cr);
    for (int k = 0; k < 8; ++k) {
        double a = -kPi / 2 + k * kPi / 4, len = k % 2 ? r * 0.55 : r * 1.05, w = k % 2 ? 7 : 11;
        double px = std::cos(a + kPi / 2) * w, py = std::sin(a + kPi / 2) * w;
        cairo_move_to(cr, x + std::cos(a) * len, y + std::sin(a) * len);
        cairo_line_to(cr, x + px, y + py);
        cairo_line_to(cr, x, y);
        cairo_close_path(cr);
        setColor(cr, color::gold, k == 0 ? 0.85 : 0.55);
        cairo_fill(cr);
        cairo_move_to(cr, x + std::cos(a) * len, y + std::sin(a) * len);
        cairo_line_to(cr, x - px, y - py);
        cairo_line_to(cr, x, y);
        cairo_close_path(cr);
        engrave(cr, color::night, 0.7, 0.5, 1);
    }
    setColor(cr, color::rose, 0.8);
    cairo_arc(cr, x, y, 4, 0, 2 * kPi);
    cairo_fill(cr);
}

// The tray under the mini map: darker, with a gold rule and fine ticks, so the mini chips read.
void paintTray(cairo_t* cr) {
    cairo_rectangle(cr, 0, kTrayY, kPictureW, kPictureH - kTrayY);
    verticalFill(cr, kTrayY, kPictureH, {{0, color::night, 0.92}, {1, 0x141226, 0.98}});
    setColor(cr, color::gold, 0.7);
    cairo_rectangle(cr, 0, kTrayY, kPictureW, 2);
    cairo_fill(cr);
    ink(cr, 0.18, 1);
    for (double x = 0; x < kPictureW; x += 20) {
        cairo_move_to(cr, x + 0.5, kPictureH - (int(x) % 100 == 0 ? 14 : 7));
        cairo_line_to(cr, x + 0.5, kPictureH);
    }
    cairo_stroke(cr);
}

std::vector<uint8_t> paintMapBack() {
    Canvas canvas;
    cairo_t* cr = canvas.cr();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Dice dice(3102);
    paintPaper(cr, dice);
    // The dusk of the title lingers low over the land: a flat glow round the ground line.
    cairo_save(cr);
    cairo_translate(cr, kPictureW * 0.5, kGround + 40);
    cairo_scale(cr, 1, 0.32);
    cairo_pattern_t* dusk = cairo_pattern_create_radial(0, 0, 0, 0, 0, kPictureW * 0.6);
    addStop(dusk, 0, color::rose, 0.28);
    addStop(dusk, 0.5, color::rose, 0.1);
    addStop(dusk, 1, color::rose, 0);
    cairo_set_source(cr, dusk);
    cairo_arc(cr, 0, 0, kPictureW * 0.6, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(dusk);
    // The land's ground line, wavy, from the lake to the castle.
    ink(cr, 0.3, 1.5);
    cairo_move_to(cr, 30, kGround);
    for (double x = 30; x <= kPictureW - 30; x += 20) cairo_line_to(cr, x, kGround + 3 * std::sin(x / 37));
    cairo_stroke(cr);
    paintLakeTown(cr, dice);
    paintClockTower(cr);
    paintForest(cr, dice);
    paintCove(cr, dice);
    paintCastle(cr);
    paintRoad(cr);
    paintCompass(cr, 120, 700, 62);
    darkenEdges(cr, 0.35, color::night);
    paintTray(cr);
    return canvas.encodePNG();
}

// The mini map's icons, one mini chip in size. A locked event is a dark tile with a gold
// keyhole; an open, unread one a rose tile with a light dot; a finished one a gold tile with
// a star. (A playable event shows its mini picture over the locked tile.)
enum class MiniIcon { Locked, Unread, Cleared };

std::vector<uint8_t> paintMiniIcon(MiniIcon kind) {
    using names::map::kMiniChipHeight, names::map::kMiniChipWidth;
    const double w = kMiniChipWidth, h = kMiniChipHeight;
    Canvas canvas(kMiniChipWidth, kMiniChipHeight);
    cairo_t* cr = canvas.cr();
    const uint32_t face = kind == MiniIcon::Locked ? color::indigo : kind == MiniIcon::Unread ? color::rose : color::gold;
    const uint32_t edge = kind == MiniIcon::Locked ? color::violet : kind == MiniIcon::Unread ? color::blush : color::cream;
    cairo_rectangle(cr, 0, 0, w, h);
    verticalFill(cr, 0, h, {{0, mix(face, color::white, 0.15), 1}, {1, mix(face, color::night, 0.25), 1}});
    setColor(cr, edge);
    cairo_set_line_width(cr, 1.5);
    cairo_rectangle(cr, 0.75, 0.75, w - 1.5, h - 1.5);
    cairo_stroke(cr);
    const double cx = w / 2, cy = h / 2;
    if (kind == MiniIcon::Locked) {
        setColor(cr, color::gold);
        cairo_arc(cr, cx, cy - 2, 3, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_move_to(cr, cx - 1.5, cy);
        cairo_line_to(cr, cx + 1.5, cy);
        cairo_line_to(cr, cx + 2.5, cy + 6);
        cairo_line_to(cr, cx - 2.5, cy + 6);
        cairo_fill(cr);
    } else if (kind == MiniIcon::Unread) {
        setColor(cr, color::white, 0.95);
        cairo_arc(cr, cx, cy, 4, 0, 2 * kPi);
        cairo_fill(cr);
    } else {
        for (int k = 0; k <= 10; ++k) {
            double a = -kPi / 2 + k * kPi / 5, r = k % 2 ? 2.6 : 6.5;
            if (k == 0)
                cairo_move_to(cr, cx + std::cos(a) * r, cy + 1 + std::sin(a) * r);
            else
                cairo_line_to(cr, cx + std::cos(a) * r, cy + 1 + std::sin(a) * r);
        }
        setColor(cr, color::white);
        cairo_fill(cr);
    }
    return canvas.encodePNG();
}

}  // namespace

void writeMapPictures(const Output& out) {
    using namespace names::shell;
    using names::map::kKeyIcons;
    out.write(kPictureFolder + std::string(names::map::kBackPicture) + kPictureExtension, paintMapBack());
    const MiniIcon kinds[] = {MiniIcon::Locked, MiniIcon::Unread, MiniIcon::Cleared};
    static_assert(std::size(kinds) == std::size(kKeyIcons));
    for (size_t k = 0; k < std::size(kKeyIcons); ++k) out.write(kPictureFolder + std::string(kKeyIcons[k]), paintMiniIcon(kinds[k]));
}

}  // namespace content::game
