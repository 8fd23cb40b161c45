// The puzzle library's piece templates "mask" (the piece's shape, opaque inside) and "sen"
// (its outline). A template is 365 units square; the piece's own square is the middle
// 233 units (65.5 to 298.5), and tabs reach into the margin around it. Each template has
// the clips "left", "right", "top" and "bottom", whose frames 1, 2 and 3 show that side as
// a tab, a socket and a straight edge: a tab (1) fits the socket (2) of the neighbour's
// facing side, as frame k of a side must fit frame 3 - k of the side it meets.
#include <array>
#include <string>

#include "game/look/GameArt.h"
#include "library/LibrarySet.h"
#include "puzzle/PuzzleNames.h"

namespace content::game {

namespace {

constexpr double kLo = 65.5, kHi = 298.5, kSide = kHi - kLo, kMid = (kLo + kHi) / 2;

// One side of the piece's square: where it runs and which way is out.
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

// The tab's outline as cubic segments in edge coordinates: u along the side (0..1), p
// outwards in units of the side's length. The head is wider than the neck so that the
// pieces lock; it reaches 0.25 × 233 = 58 units out, inside the 65.5-unit margin.
struct Cubic {
    double c1u, c1p, c2u, c2p, u, p;
};
constexpr std::array<Cubic, 4> kTab = {{
    {0.44, 0.00, 0.45, 0.03, 0.43, 0.07},
    {0.40, 0.13, 0.41, 0.25, 0.50, 0.25},
    {0.59, 0.25, 0.60, 0.13, 0.57, 0.07},
    {0.55, 0.03, 0.56, 0.00, 0.60, 0.00},
}};

// Traces the side from its first corner to its second: out for a tab (sign 1), in for a
// socket (sign -1), straight for a border (sign 0).
void traceSide(Drawing& d, const Edge& e, int sign) {
    auto x = [&](double u, double p) { return e.x1 + (e.x2 - e.x1) * u + e.ox * p * kSide * sign; };
    auto y = [&](double u, double p) { return e.y1 + (e.y2 - e.y1) * u + e.oy * p * kSide * sign; };
    if (sign == 0) {
        d.lineTo(e.x2, e.y2);
        return;
    }
    d.lineTo(x(0.40, 0), y(0.40, 0));
    for (const Cubic& c : kTab) d.cubicTo(x(c.c1u, c.c1p), y(c.c1u, c.c1p), x(c.c2u, c.c2p), y(c.c2u, c.c2p), x(c.u, c.p), y(c.u, c.p));
    d.lineTo(e.x2, e.y2);
}

int signOf(int frame) { return frame == 1 ? 1 : frame == 2 ? -1 : 0; }

// The side's share of the piece: from its edge to the middle. The shares overlap a little
// past the diagonals, away from any socket, so that no seam of partial alpha shows where
// two shares meet.
Drawing maskShare(const Edge& e, int frame) {
    Drawing d;
    d.fill(0x000000);
    d.moveTo(e.x1, e.y1);
    traceSide(d, e, signOf(frame));
    d.lineTo(e.x2 - e.ox * 20, e.y2 - e.oy * 20);
    d.lineTo(kMid - e.ox * 8, kMid - e.oy * 8);
    d.lineTo(e.x1 - e.ox * 20, e.y1 - e.oy * 20);
    d.lineTo(e.x1, e.y1);
    d.endFill();
    return d;
}

// The side's outline: a dark line with a lighter one just inside it, so that the cut reads
// on light and dark pictures alike.
Drawing outline(const Edge& e, int frame) {
    Drawing d;
    d.line(5, color::night, 0.55).moveTo(e.x1, e.y1);
    traceSide(d, e, signOf(frame));
    d.line(1.5, color::cream, 0.5).moveTo(e.x1 - e.ox * 3.5, e.y1 - e.oy * 3.5);
    Edge inner = e;
    inner.x1 -= e.ox * 3.5, inner.x2 -= e.ox * 3.5, inner.y1 -= e.oy * 3.5, inner.y2 -= e.oy * 3.5;
    traceSide(d, inner, signOf(frame));
    d.line(0);
    return d;
}

void addTemplate(LibraryWriter& lib, const std::string& symbol, Drawing (*draw)(const Edge&, int)) {
    for (const Edge& e : kEdges) {
        auto& side = lib.clip(symbol + "_" + e.name);
        for (int frame = 1; frame <= 3; ++frame) side.frame().stop().place(side.add(draw(e, frame)));
    }
    auto& c = lib.clip(symbol);
    auto& fr = c.frame();
    for (const Edge& e : kEdges) fr.place(c.add(e.name, SymbolRef{symbol + "_" + e.name}));
}

}  // namespace

void writePuzzle(LibrarySet& libraries) {
    using namespace names::puzzle;
    LibraryWriter& lib = libraries[kLibrary];
    lib.mainTimeline().frame();
    addTemplate(lib, kPieceMask, maskShare);
    addTemplate(lib, kPieceOutline, outline);
}

}  // namespace content::game
