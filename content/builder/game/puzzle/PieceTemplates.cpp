// The puzzle library's piece templates "mask" (the piece's shape, opaque inside) and "sen"
// (its outline), drawn over a piece bitmap as kTemplateUnits units a side.
//
// Neighbouring pieces' bitmaps overlap by a band of 65.5 of the piece's kPieceUnits; the seam
// between two pieces runs down the middle of that band, so every side of the shape lies on a
// seam line, kSeam units in from the bitmap's edge, and a tab or socket reaches at most kSeam
// units either side of it: a tab ends inside its own bitmap and the socket it fills lies
// inside the neighbour's. A side's tab (frame 1) and socket (frame 2) follow the same curve,
// so frame k of one side and frame 3 - k of the side it meets cover the band once between
// them; the straight edge (frame 3) lies on the seam line, which on the border is the
// board's edge.
//
// The mask is a union of separate fills, and two antialiased fills that merely abut leave a
// faint seam where they meet. So the side clips draw trapezoids from their side inwards, the
// template's own core covers every cut between them, and at each corner a small triangle and
// a wedge along the diagonal cover the stretch of the cut that the core cannot reach without
// touching the outline.
#include <array>
#include <string>

#include "game/look/GameArt.h"
#include "game/puzzle/PuzzleContent.h"
#include "library/LibrarySet.h"
#include "puzzle/PuzzleNames.h"

namespace content::game {

namespace {

using namespace names::puzzle;

// Where the seams lie, in template units.
constexpr double kScale = double(kTemplateUnits) / kPieceUnits;
constexpr double kSeam = (kPieceUnits - kInnerUnits) * 0.25 * kScale;
constexpr double kLo = kSeam, kHi = kTemplateUnits - kSeam, kMid = kTemplateUnits * 0.5;
// How far the side trapezoids reach inwards, and the core's inset: deeper than any socket,
// and the core overlapping the trapezoids' inner ends.
constexpr double kStrip = 46, kCoreInset = 40, kCorner = 22;

// The knob: u along the side from its middle, p outwards from the seam, in template units.
// A narrow neck and a rounder head, so that the pieces read as locked together.
struct Cubic {
    double c1u, c1p, c2u, c2p, u, p;
};
constexpr double kKnobStart = 40, kKnobDepth = 29;
constexpr std::array<Cubic, 6> kKnob = {{
    {-27, 0.0, -11, -1.0, -10, 6.0},
    {-9.5, 10.5, -19.5, 12.0, -18.5, 20.0},
    {-17.5, 27.5, -8.0, kKnobDepth, 0, kKnobDepth},
    {8.0, kKnobDepth, 17.5, 27.5, 18.5, 20.0},
    {19.5, 12.0, 9.5, 10.5, 10, 6.0},
    {11, -1.0, 27, 0.0, kKnobStart, 0.0},
}};
// The tab with its outline keeps a margin of more than a pixel to its bitmap's edge at the
// usual piece sizes, so that no tab is cut flat.
constexpr double kOutlineWidth = 3.6;
static_assert(kKnobDepth + kOutlineWidth / 2 + 2 < kSeam);
static_assert(kKnobDepth + 6 < kCoreInset && kCoreInset < kStrip, "the core stays clear of the sockets");

// One side of the shape: where it runs on its seam line and which way is out.
struct Edge {
    const char* name;
    double x1, y1, x2, y2;  // its corners, in the direction the profile runs
    double ox, oy;          // the outward normal
};

const std::array<Edge, 4> kEdges = {{
    {"left", kLo, kLo, kLo, kHi, -1, 0},
    {"right", kHi, kLo, kHi, kHi, 1, 0},
    {"top", kLo, kLo, kHi, kLo, 0, -1},
    {"bottom", kLo, kHi, kHi, kHi, 0, 1},
}};

// The sign of the knob for a frame: out for a tab, in for a socket, none for the border.
int knobOf(int frame) { return frame == 1 ? 1 : frame == 2 ? -1 : 0; }

// Traces the side from its first corner to its second, shifted inwards by `inset`. The knob
// is placed by the side's middle and drawn outwards in absolute terms, so that a right tab
// and a left socket, a bottom tab and a top socket, are the same curve on the stage.
void traceSide(Drawing& d, const Edge& e, int frame, double inset = 0) {
    const double dx = (e.x2 - e.x1) / (kHi - kLo), dy = (e.y2 - e.y1) / (kHi - kLo);
    const int knob = knobOf(frame);
    auto x = [&](double u, double p) { return e.x1 + dx * (kMid - kLo + u) + e.ox * (p * knob - inset); };
    auto y = [&](double u, double p) { return e.y1 + dy * (kMid - kLo + u) + e.oy * (p * knob - inset); };
    if (knob != 0) {
        d.lineTo(x(-kKnobStart, 0), y(-kKnobStart, 0));
        for (const Cubic& c : kKnob)
            d.cubicTo(x(c.c1u, c.c1p), y(c.c1u, c.c1p), x(c.c2u, c.c2p), y(c.c2u, c.c2p), x(c.u, c.p), y(c.u, c.p));
    }
    d.lineTo(e.x2 - e.ox * inset, e.y2 - e.oy * inset);
}

// The side's trapezoid: from its profile inwards to kStrip, its ends along the diagonals.
Drawing maskSide(const Edge& e, int frame) {
    Drawing d;
    d.fill(0x000000);
    d.moveTo(e.x1, e.y1);
    traceSide(d, e, frame);
    auto inward = [&](double x, double y) {
        // The corner moved kStrip along both the inward normal and towards the side's middle.
        double tx = kMid - x, ty = kMid - y;
        return std::array<double, 2>{x + (tx > 0 ? kStrip : -kStrip), y + (ty > 0 ? kStrip : -kStrip)};
    };
    auto a = inward(e.x2, e.y2), b = inward(e.x1, e.y1);
    d.lineTo(a[0], a[1]).lineTo(b[0], b[1]).lineTo(e.x1, e.y1);
    d.endFill();
    return d;
}

// The core, and at each corner a small triangle and a wedge along the diagonal: together they
// cover the cut between two trapezoids from the corner to the core.
Drawing maskBody() {
    Drawing d;
    // Each in a fill of its own: overlapping sub-paths of one fill could cancel out.
    d.fill(0x000000).rect(kLo + kCoreInset, kLo + kCoreInset, kHi - kLo - 2 * kCoreInset, kHi - kLo - 2 * kCoreInset).endFill();
    for (double cx : {kLo, kHi})
        for (double cy : {kLo, kHi}) {
            const double sx = cx < kMid ? 1 : -1, sy = cy < kMid ? 1 : -1;
            d.fill(0x000000).moveTo(cx, cy).lineTo(cx + sx * kCorner, cy).lineTo(cx, cy + sy * kCorner).lineTo(cx, cy).endFill();
            d.fill(0x000000)
                .moveTo(cx, cy)
                .lineTo(cx + sx * (kStrip + 16), cy + sy * (kStrip - 8))
                .lineTo(cx + sx * (kStrip - 8), cy + sy * (kStrip + 16))
                .lineTo(cx, cy)
                .endFill();
        }
    return d;
}

// The side's outline: a dark cut line, with a bevel just inside it, lit on the upper and left
// sides and shaded on the others, so that a piece stands a little off the picture around it.
Drawing outlineSide(const Edge& e, int frame) {
    Drawing d;
    const bool lit = e.ox < 0 || e.oy < 0;
    d.line(2.2, lit ? color::white : color::night, lit ? 0.55 : 0.45).moveTo(e.x1 - e.ox * 3, e.y1 - e.oy * 3);
    traceSide(d, e, frame, 3);
    d.line(kOutlineWidth, color::night, 0.85).moveTo(e.x1, e.y1);
    traceSide(d, e, frame);
    d.line(0);
    return d;
}

void addTemplate(LibraryWriter& lib, const std::string& symbol, Drawing (*side)(const Edge&, int),
                 const Drawing* body) {
    for (const Edge& e : kEdges) {
        auto& clip = lib.clip(symbol + "_" + e.name);
        for (int frame = 1; frame <= kSideFrames; ++frame) clip.frame().stop().place(clip.add(side(e, frame)));
    }
    auto& c = lib.clip(symbol);
    auto& fr = c.frame();
    if (body) fr.place(c.add(*body));
    for (const Edge& e : kEdges) fr.place(c.add(e.name, SymbolRef{symbol + "_" + e.name}));
}

}  // namespace

void addPieceTemplates(LibraryWriter& lib) {
    const Drawing body = maskBody();
    addTemplate(lib, kPieceMask, maskSide, &body);
    addTemplate(lib, kPieceOutline, outlineSide, nullptr);
}

}  // namespace content::game
