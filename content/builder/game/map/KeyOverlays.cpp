// The key overlays laid over the chips, one per key level: a sealed door for a locked event
// (it hides the whole chip, since a locked chip shows no picture), a "未読" tag for an event
// that is open but unread, a puzzle tab once its puzzle can be played, and a gold frame with a
// star once the puzzle is done. Each plays a short entrance and stops on its last frame, at
// rest; the map replays them whenever it starts.
#include <cmath>
#include <numbers>
#include <string>

#include "game/look/GameArt.h"
#include "game/map/MapContent.h"
#include "map/MapNames.h"

namespace content::game {

namespace {

using namespace names::map;

constexpr double kPi = std::numbers::pi;
constexpr double kW = kChipWidth, kH = kChipHeight;

// Every overlay covers exactly the chip's box on every frame, so that the map's sizing to
// the chip leaves it at scale 1; nothing of it reaches beyond that box.
Drawing chipBox(uint32_t rgb, double alpha) { return Drawing().fill(rgb, alpha).rect(0, 0, kW, kH).endFill(); }

// A frame of bars `t` thick inside the chip's box.
Drawing& frameBars(Drawing& d, double inset, double t) {
    return d.rect(inset, inset, kW - 2 * inset, t)
        .rect(inset, kH - inset - t, kW - 2 * inset, t)
        .rect(inset, inset + t, t, kH - 2 * (inset + t))
        .rect(kW - inset - t, inset + t, t, kH - 2 * (inset + t));
}

// A five-pointed star centred on (x, y).
Drawing& star(Drawing& d, double x, double y, double r) {
    for (int k = 0; k <= 10; ++k) {
        double a = -kPi / 2 + k * kPi / 5, rr = k % 2 ? r * 0.45 : r;
        double px = x + std::cos(a) * rr, py = y + std::sin(a) * rr;
        if (k == 0)
            d.moveTo(px, py);
        else
            d.lineTo(px, py);
    }
    return d;
}

// A jigsaw piece with a knob on its top and right sides, centred on (x, y), `s` wide.
Drawing& piece(Drawing& d, double x, double y, double s) {
    const double h = s / 2, k = s * 0.17;
    d.moveTo(x - h, y - h)
        .lineTo(x - k, y - h)
        .cubicTo(x - k * 1.6, y - h - k * 1.8, x + k * 1.6, y - h - k * 1.8, x + k, y - h)
        .lineTo(x + h, y - h)
        .lineTo(x + h, y - k)
        .cubicTo(x + h + k * 1.8, y - k * 1.6, x + h + k * 1.8, y + k * 1.6, x + h, y + k)
        .lineTo(x + h, y + h)
        .lineTo(x - h, y + h)
        .lineTo(x - h, y - h);
    return d;
}

// The ease of an entrance: 0 at the first frame, 1 from `end` on, overshooting a little.
double popIn(int f, int end) {
    if (f >= end) return 1;
    double t = double(f) / end;
    return std::sin(t * kPi * 0.6) / std::sin(kPi * 0.6);
}

// A sparkle that flashes once between `from` and `to` (frames).
double flash(int f, int from, int to) {
    if (f < from || f > to) return 0;
    return std::sin(kPi * (f - from) / (to - from));
}

// The last frame stops: the overlay rests there until the map plays it again.
Frame& overlayFrame(ClipWriter& c, int f) {
    auto& fr = c.frame();
    if (f == kKeyOverlayFrames - 1) fr.stop();
    return fr;
}

// Level 0: a sealed door of dark lacquer with a lattice, a gold padlock that shakes, and the
// word "未開放". It is opaque over the whole chip, which also takes the click on it.
void addLocked(ClipWriter& c) {
    Drawing door;
    door.linearGradient({{color::violet, 1, 0}, {color::indigo, 1, 120}, {color::night, 1, 255}},
                        {.x = 0, .y = 0, .width = kW, .height = kH, .rotation = 60})
        .rect(0, 0, kW, kH)
        .endFill();
    door.fill(color::lilac, 0.16);
    for (double y = 12; y < kH; y += 22)
        for (double x = (int(y / 22) % 2) ? 22 : 11; x < kW - 4; x += 22)
            door.moveTo(x, y - 5).lineTo(x + 5, y).lineTo(x, y + 5).lineTo(x - 5, y).lineTo(x, y - 5);
    door.endFill();
    frameBars(door.fill(color::amber, 0.9), 4, 2).endFill();
    frameBars(door.fill(color::gold, 0.45), 9, 1).endFill();
    int back = c.add("door", door);

    Drawing lock;
    lock.line(7, color::amber).moveTo(-15, 2).lineTo(-15, -12).cubicTo(-15, -34, 15, -34, 15, -12).lineTo(15, 2).line(0);
    lock.line(3, color::gold).moveTo(-15, 2).lineTo(-15, -12).cubicTo(-15, -34, 15, -34, 15, -12).lineTo(15, 2).line(0);
    lock.linearGradient({{color::gold, 1, 0}, {color::amber, 1, 255}}, {.x = -26, .y = 0, .width = 52, .height = 38, .rotation = 90})
        .line(2, color::amber)
        .roundRect(-26, 0, 52, 38, 10)
        .endFill()
        .line(0);
    lock.fill(color::white, 0.3).roundRect(-21, 4, 42, 10, 6).endFill();
    lock.fill(color::night).circle(0, 15, 5).moveTo(-3, 17).lineTo(3, 17).lineTo(5, 29).lineTo(-5, 29).lineTo(-3, 17).endFill();
    int padlock = c.add("lock", lock);
    int word = c.add(label("未開放", 22, color::cream, kW));
    int glint = c.add(sparkle(Drawing().fill(color::white), 0, 0, 12).endFill());

    for (int f = 0; f < kKeyOverlayFrames; ++f) {
        // The lock shakes as the map opens, then settles; a glint runs over it once.
        double shake = 12 * std::sin(f * kPi / 3) * std::exp(-f / 6.0);
        double g = flash(f, 12, 22);
        auto& fr = overlayFrame(c, f);
        fr.place(back).place(padlock, {.x = kW / 2, .y = 60, .rotation = shake});
        fr.place(word, {.y = kH - 12 - lineHeight(22)});
        fr.place(glint, {.x = kW / 2 + 18, .y = 56, .scaleX = 0.2 + g, .scaleY = 0.2 + g, .alpha = g});
    }
}

// Level 1: the picture shows through a thin cream frame; a rose tag "未読" in the upper left
// corner says that the event waits to be read.
void addUnread(ClipWriter& c) {
    int box = c.add(chipBox(color::white, 0));
    Drawing edge;
    frameBars(edge.fill(color::cream, 0.9), 0, 3).endFill();
    frameBars(edge.fill(color::night, 0.35), 3, 1).endFill();
    int frame = c.add(edge);
    const double tw = 74, th = 30;
    Drawing tag;
    tag.fill(color::night, 0.35).moveTo(0, 10).lineTo(tw + 2, 10).lineTo(tw - 8, 10 + th / 2 + 2).lineTo(tw + 2, 12 + th).lineTo(0, 12 + th).endFill();
    tag.fill(color::rose).moveTo(0, 8).lineTo(tw, 8).lineTo(tw - 10, 8 + th / 2).lineTo(tw, 8 + th).lineTo(0, 8 + th).endFill();
    tag.fill(color::white, 0.25).rect(0, 9, tw - 2, 5).endFill();
    int ribbon = c.add(tag);
    int word = c.add(label("未読", 20, color::white, tw - 10));
    int twinkle = c.add(sparkle(Drawing().fill(color::white), 0, 0, 10).endFill());
    for (int f = 0; f < kKeyOverlayFrames; ++f) {
        double in = popIn(f, 10);
        double g = flash(f, 8, 20);
        auto& fr = overlayFrame(c, f);
        fr.place(box).place(frame);
        fr.place(ribbon, {.alpha = std::min(1.0, in)});
        fr.place(word, {.x = 2, .y = 8 + (th - lineHeight(20)) / 2, .alpha = std::min(1.0, in)});
        fr.place(twinkle, {.x = tw - 6, .y = 12, .scaleX = 0.2 + g * 0.8, .scaleY = 0.2 + g * 0.8, .alpha = g});
    }
}

// Level 2: the puzzle can be played: a lilac frame and a tab with a jigsaw piece and
// "パズル" in the lower right corner; the piece pops in.
void addPuzzle(ClipWriter& c) {
    int box = c.add(chipBox(color::white, 0));
    Drawing edge;
    frameBars(edge.fill(color::lilac), 0, 3).endFill();
    frameBars(edge.fill(color::gold, 0.7), 3, 1).endFill();
    int frame = c.add(edge);
    const double tw = 112, th = 34, tx = kW - tw - 6, ty = kH - th - 6;
    Drawing tab;
    tab.fill(color::night, 0.35).roundRect(tx + 2, ty + 3, tw, th, th).endFill();
    tab.line(2, color::gold).fill(color::violet, 0.95).roundRect(tx, ty, tw, th, th).endFill().line(0);
    int plate = c.add(tab);
    int word = c.add(label("パズル", 20, color::cream, tw - 34, -1, "left"));
    Drawing glyph;
    piece(glyph.line(1.5, color::amber).fill(color::gold), 0, 0, 16).endFill();
    glyph.line(0);
    int icon = c.add(glyph);
    for (int f = 0; f < kKeyOverlayFrames; ++f) {
        double s = popIn(f, 12);
        auto& fr = overlayFrame(c, f);
        fr.place(box).place(frame).place(plate);
        fr.place(word, {.x = tx + 34, .y = ty + (th - lineHeight(20)) / 2});
        fr.place(icon, {.x = tx + 19, .y = ty + th / 2 + 1, .scaleX = s, .scaleY = s, .rotation = (1 - s) * 90});
    }
}

// Level 3: the puzzle is done: a double gold frame with studs, a star medallion in the upper
// right corner that turns in, and a "完成" tab; sparkles run round the frame.
void addCleared(ClipWriter& c) {
    int box = c.add(chipBox(color::white, 0));
    Drawing edge;
    frameBars(edge.fill(color::gold), 0, 5).endFill();
    frameBars(edge.fill(color::amber), 5, 1).endFill();
    frameBars(edge.fill(color::cream, 0.8), 7, 1).endFill();
    for (double x : {10.0, kW - 10}) {
        for (double y : {10.0, kH - 10}) {
            edge.fill(color::cream).circle(x, y, 5).endFill();
            edge.fill(color::amber).circle(x, y, 2.5).endFill();
        }
    }
    int frame = c.add(edge);
    Drawing medal;
    medal.fill(color::night, 0.35).circle(2, 3, 21).endFill();
    medal.line(2, color::amber).fill(color::gold).circle(0, 0, 21).endFill().line(0);
    star(medal.fill(color::white), 0, 1, 14).endFill();
    star(medal.fill(color::amber), 0, 1, 8).endFill();
    int seal = c.add(medal);
    const double tw = 80, th = 30, tx = 12, ty = kH - th - 12;
    Drawing tab;
    tab.fill(color::night, 0.35).roundRect(tx + 2, ty + 3, tw, th, th).endFill();
    tab.fill(color::amber).roundRect(tx, ty, tw, th, th).endFill();
    tab.fill(color::white, 0.2).roundRect(tx + 4, ty + 3, tw - 8, 10, 8).endFill();
    int plate = c.add(tab);
    int word = c.add(label("完成", 20, color::white, tw));
    int twinkle = c.add(sparkle(Drawing().fill(color::white), 0, 0, 9).endFill());
    for (int f = 0; f < kKeyOverlayFrames; ++f) {
        double s = popIn(f, 14);
        // A sparkle travels along the top edge and down the right, then fades.
        double along = double(f) / (kKeyOverlayFrames - 1);
        double sx = along < 0.6 ? 12 + (kW - 24) * along / 0.6 : kW - 12;
        double sy = along < 0.6 ? 12 : 12 + (kH - 24) * (along - 0.6) / 0.4;
        double g = f == kKeyOverlayFrames - 1 ? 0 : 0.6 + 0.4 * std::sin(f * 1.3);
        auto& fr = overlayFrame(c, f);
        fr.place(box).place(frame);
        fr.place(seal, {.x = kW - 34, .y = 34, .scaleX = s, .scaleY = s, .rotation = (1 - s) * 144});
        fr.place(plate).place(word, {.x = tx, .y = ty + (th - lineHeight(20)) / 2});
        fr.place(twinkle, {.x = sx, .y = sy, .scaleX = g, .scaleY = g, .alpha = g});
    }
}

}  // namespace

void addKeyOverlays(LibraryWriter& mapLib) {
    addLocked(mapLib.clip(keyOverlay(0)));
    addUnread(mapLib.clip(keyOverlay(1)));
    addPuzzle(mapLib.clip(keyOverlay(2)));
    addCleared(mapLib.clip(keyOverlay(3)));
}

}  // namespace content::game
