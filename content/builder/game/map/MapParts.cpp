// The event map's fixed parts. "Back" lies under the whole scene: it takes the right click and
// draws the lanes in which the chips stand, one per event file, under a band for the sections'
// titles. Along the bottom edge, the mini map's tray holds the position marker "mapCpoint"
// under the mini map, then the scroll thumb "mapIcon" and over both the glass bar "Bar". The
// choice box "ChoiceBox" is laid over the chosen chip.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "game/event/StoryTexts.h"
#include "game/look/GameArt.h"
#include "game/map/MapContent.h"
#include "map/MapNames.h"

namespace content::game {

namespace {

using namespace names::map;

// The map shows its sections scaled by this much upright, and its chip layers stand 20 below
// each section's top: a lane of the stage therefore runs from kScale × (20 + 150 × row) for
// kScale × 150.
constexpr double kMapScale = 0.745334049322175;
constexpr double kLayerY = 20;
constexpr double kBarH = 100;

double laneTop(int row) { return kMapScale * (kLayerY + kChipHeight * row); }

// The lanes, from the titles' band (row 0) to one lane per event file. Every shape lies inside
// the stage and a clear fill covers all of it, so that a right click anywhere reaches "Back".
Drawing lanes(int files) {
    Drawing d;
    d.fill(color::night, 0).rect(0, 0, kStageW, kStageH).endFill();
    const double laneH = kMapScale * kChipHeight;
    // The titles' band: darker, so that the white titles and statistics read over any picture.
    d.linearGradient({{color::night, 0.72, 0}, {color::night, 0.45, 255}},
                     {.x = 0, .y = 0, .width = kStageW, .height = laneTop(1), .rotation = 90})
        .rect(0, 0, kStageW, laneTop(1))
        .endFill();
    d.fill(color::gold, 0.7).rect(0, laneTop(1) - 3, kStageW, 2).endFill();
    for (int row = 1; row <= files; ++row) {
        double top = laneTop(row);
        d.fill(row % 2 ? color::lilac : color::night, row % 2 ? 0.10 : 0.22).rect(0, top, kStageW, laneH).endFill();
        // A dotted road along the lane's foot, as on a hand-drawn map.
        d.fill(color::gold, 0.28);
        for (double x = 8; x < kStageW; x += 22) d.rect(x, top + laneH - 4, std::min(10.0, kStageW - x), 2);
        d.endFill();
    }
    d.fill(color::gold, 0.45).rect(0, laneTop(files + 1) + 1, kStageW, 2).endFill();
    return d;
}

// The position marker: a gold needle through the whole tray, thin so that the mini map's chips
// under the thumb stay readable, with a diamond at each end.
void addMarker(LibraryWriter& lib) {
    auto& c = lib.clip(kPositionMarker);
    Drawing d;
    d.radialGradient({{color::gold, 0.35, 0}, {color::gold, 0, 255}}, {.x = -14, .y = 0, .width = 28, .height = kBarH})
        .rect(-14, 0, 28, kBarH)
        .endFill();
    d.fill(color::gold).rect(-1.5, 8, 3, kBarH - 16).endFill();
    auto diamond = [&d](double y) {
        d.fill(color::gold).moveTo(0, y - 8).lineTo(7, y).lineTo(0, y + 8).lineTo(-7, y).lineTo(0, y - 8).endFill();
        d.fill(color::white, 0.8).circle(0, y, 2).endFill();
    };
    diamond(8);
    diamond(kBarH - 8);
    c.frame().place(c.add("needle", d));
}

// The bar: a filled glass pane over the tray. Its fill is faint but covers every point of it,
// so that the pointer stays inside the bar group while it moves over the bar.
void addBar(LibraryWriter& lib) {
    auto& c = lib.clip(kBar);
    Drawing d;
    d.linearGradient({{color::white, 0.14, 0}, {color::white, 0.03, 90}, {color::night, 0.05, 180}, {color::night, 0.2, 255}},
                     {.x = 0, .y = 0, .width = kStageW, .height = kBarH, .rotation = 90})
        .rect(0, 0, kStageW, kBarH)
        .endFill();
    d.fill(color::gold, 0.85).rect(0, 0, kStageW, 2).endFill();
    d.fill(color::white, 0.25).rect(0, 3, kStageW, 1).endFill();
    d.fill(color::gold, 0.4).rect(0, kBarH - 2, kStageW, 2).endFill();
    c.frame().place(c.add("glass", d));
}

// The thumb is stretched to the view's width on the mini map: a square drawing whose frame is
// a gradient rather than lines, so that stretching it thickens nothing unevenly.
void addThumb(LibraryWriter& lib) {
    auto& c = lib.clip(kThumb);
    const double s = kBarH;
    Drawing d;
    d.linearGradient({{color::gold, 0.55, 0}, {color::gold, 0.14, 14}, {color::lilac, 0.1, 128}, {color::gold, 0.14, 241},
                      {color::gold, 0.55, 255}},
                     {.x = 0, .y = 0, .width = s, .height = s})
        .rect(0, 0, s, s)
        .endFill();
    d.fill(color::gold, 0.9).rect(0, 0, s, 3).rect(0, s - 3, s, 3).endFill();
    c.frame().place(c.add("window", d));
}

// The choice box: a gold frame exactly the size of a chip, open in the middle so that the
// chosen chip stays in view and can be clicked again; its glow breathes.
void addChoiceBox(LibraryWriter& lib) {
    auto& c = lib.clip(kChoiceBox);
    const double w = kChipWidth, h = kChipHeight, t = 6;
    Drawing frame;
    frame.fill(color::gold).rect(0, 0, w, t).rect(0, h - t, w, t).rect(0, t, t, h - 2 * t).rect(w - t, t, t, h - 2 * t).endFill();
    frame.fill(color::white, 0.85).rect(t, t, w - 2 * t, 1.5).rect(t, h - t - 1.5, w - 2 * t, 1.5).endFill();
    for (auto [x, y] : {std::pair{0.0, 0.0}, {w, 0.0}, {0.0, h}, {w, h}}) {
        // Corner studs kept inside the chip's box.
        double cx = std::clamp(x, 9.0, w - 9), cy = std::clamp(y, 9.0, h - 9);
        frame.fill(color::cream).circle(cx, cy, 6).endFill();
        frame.fill(color::amber).circle(cx, cy, 3).endFill();
    }
    Drawing glow;
    const double g = 22;
    glow.linearGradient({{color::gold, 0.6, 0}, {color::gold, 0, 255}}, {.x = 0, .y = t, .width = w, .height = g, .rotation = 90})
        .rect(t, t, w - 2 * t, g)
        .endFill();
    glow.linearGradient({{color::gold, 0, 0}, {color::gold, 0.6, 255}},
                        {.x = 0, .y = h - t - g, .width = w, .height = g, .rotation = 90})
        .rect(t, h - t - g, w - 2 * t, g)
        .endFill();
    int shine = c.add("glow", glow);
    int edge = c.add("frame", frame);
    const int frames = 40;
    for (int f = 0; f < frames; ++f) {
        double a = 0.45 + 0.45 * std::sin(2 * std::numbers::pi * f / frames);
        c.frame().place(shine, {.alpha = a}).place(edge);
    }
}

}  // namespace

void addMapBack(LibraryWriter& mainLib) {
    auto& c = mainLib.clip(kBack);
    const int files = static_cast<int>(event::storyFiles().size());
    c.frame().place(c.add("lanes", lanes(files)));
}

void addMapParts(LibraryWriter& mapLib) {
    addMarker(mapLib);
    addBar(mapLib);
    addThumb(mapLib);
    addChoiceBox(mapLib);
}

}  // namespace content::game
