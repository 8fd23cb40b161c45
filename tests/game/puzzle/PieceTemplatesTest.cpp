// The built piece templates, drawn as the cutting draws them (the bitmap's size ÷ 365, the
// "layer" blend) for the grids a stage-sized picture is cut into: neighbouring pieces cover
// the band where their bitmaps overlap exactly once, a straight edge lies on the board's edge,
// a tab is never clipped by its bitmap, and no seam of partial alpha shows inside a piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ContentGrids.h"
#include "GameHarness.h"
#include "fw/display/BitmapData.h"
#include "puzzle/PuzzleNames.h"

namespace {

using namespace names::puzzle;

using gametest::Grid;

// The content's own grids and a finer one, which has the smallest pieces.
std::vector<Grid> grids() {
    auto all = gametest::contentGrids();
    all.push_back({16, 12});
    return all;
}

struct Sides {
    int left = kStraightSide, right = kStraightSide, top = kStraightSide, bottom = kStraightSide;
};

// Draws a template with the given sides for a piece of `grid` into a transparent bitmap of
// w × h, moved by (dx, dy) after the scaling, as a neighbour lies on the board.
std::shared_ptr<fw::BitmapData> draw(const char* symbol, Sides s, const Grid& grid, int w, int h, double dx = 0,
                                     double dy = 0) {
    auto clip = fw::Assets::getMovieClip(std::string(kLibrary) + ":" + symbol);
    const int frames[] = {s.left, s.right, s.top, s.bottom};
    for (int k = 0; k < 4; ++k) {
        auto side = fw::as<fw::MovieClip>(clip->getChildByName(kSides[k]));
        EXPECT_NE(side, nullptr) << kSides[k];
        if (side) side->gotoAndStop(frames[k]);
    }
    fw::Matrix m;
    m.scale(grid.bitmapW() / double(kTemplateUnits), grid.bitmapH() / double(kTemplateUnits));
    m.translate(dx, dy);
    auto bitmap = std::make_shared<fw::BitmapData>(w, h, true, 0);
    bitmap->draw(*clip, m, nullptr, "layer");
    return bitmap;
}

double alpha(const fw::BitmapData& b, int x, int y) { return (b.getPixel32(x, y) >> 24) / 255.0; }
bool partial(double a) { return a > 0 && a < 1; }

class PieceTemplates : public ::testing::Test {
protected:
    gametest::GameHarness h;
};

TEST_F(PieceTemplates, EachTemplateHasTheFourSidesWithTheirThreeFrames) {
    for (const char* symbol : {kPieceMask, kPieceOutline}) {
        auto clip = fw::Assets::getMovieClip(std::string(kLibrary) + ":" + symbol);
        ASSERT_NE(clip, nullptr) << symbol;
        for (const char* side : kSides) {
            auto c = fw::as<fw::MovieClip>(clip->getChildByName(side));
            ASSERT_NE(c, nullptr) << symbol << " " << side;
            EXPECT_EQ(c->totalFrames(), kSideFrames) << symbol << " " << side;
        }
    }
}

// Two neighbours drawn into one picture, as they lie on the board: the first with side value k
// on its right (or bottom) side, the second with 3 - k on its left (or top), moved by (dx, dy).
struct Pair {
    std::shared_ptr<fw::BitmapData> first, second;
    int bandFrom, bandTo;      // the overlap of the two bitmaps, across the seam
    int alongFrom, alongTo;    // along the seam, clear of the other two sides' seams
    bool across;
    double at(const fw::BitmapData& b, int across_, int along) const {
        return across ? alpha(b, across_, along) : alpha(b, along, across_);
    }
};

Pair drawPair(const char* symbol, const Grid& grid, int k, bool across, double offset) {
    const int w = grid.bitmapW(), hgt = grid.bitmapH();
    Sides first, second;
    (across ? first.right : first.bottom) = k;
    (across ? second.left : second.top) = 3 - k;
    const double dx = across ? offset : 0, dy = across ? 0 : offset;
    const int cw = int(std::ceil(w + dx)), ch = int(std::ceil(hgt + dy));
    const int length = across ? hgt : w;
    return Pair{draw(symbol, first, grid, cw, ch), draw(symbol, second, grid, cw, ch, dx, dy),
                int(std::ceil(offset)), across ? w : hgt, int(length * 0.12), int(length * 0.88), across};
}

std::string caseName(const Grid& grid, int k, bool across) {
    return grid.name() + (across ? " across, right frame " : " down, bottom frame ") + std::to_string(k);
}

// A tab (frame k) and the socket it meets (frame 3 - k), the second piece moved by the step
// the templates are drawn for at this bitmap size: in the band where the two bitmaps overlap,
// every pixel off the cut is covered by exactly one of them, the cut's antialiased pixels add
// up to about one, and no line across the band gains or loses more than part of a pixel.
TEST_F(PieceTemplates, NeighboursCoverTheBandBetweenThemExactlyOnce) {
    ASSERT_GE(grids().size(), 2u);
    for (const Grid& grid : grids())
        for (int k : {1, 2})
            for (bool across : {true, false}) {
                SCOPED_TRACE(caseName(grid, k, across));
                const double size = across ? grid.bitmapW() : grid.bitmapH();
                const Pair p = drawPair(kPieceMask, grid, k, across, size * (kPieceUnits - (kPieceUnits - kInnerUnits) * 0.5) /
                                                                         kPieceUnits);
                int badPixels = 0, worstLine = 0;
                double worstExcess = 0;
                std::string firstBad;
                for (int t = p.alongFrom; t < p.alongTo; ++t) {
                    double excess = 0;
                    for (int s = p.bandFrom; s < p.bandTo; ++s) {
                        const double a = p.at(*p.first, s, t), b = p.at(*p.second, s, t), sum = a + b;
                        excess += sum - 1;
                        const bool cut = partial(a) || partial(b);
                        if ((cut ? std::abs(sum - 1) > 0.5 : std::abs(sum - 1) > 1e-9) && !badPixels++)
                            firstBad = "first at " + std::to_string(s) + " across, " + std::to_string(t) + " along: " +
                                       std::to_string(a) + " + " + std::to_string(b);
                    }
                    if (std::abs(excess) > std::abs(worstExcess)) worstExcess = excess, worstLine = t;
                }
                EXPECT_EQ(badPixels, 0) << "pixels covered by neither piece or by both; " << firstBad;
                EXPECT_LE(std::abs(worstExcess), 0.75) << "line " << worstLine << " along the band";
            }
}

// On the board the second piece lies a step of the picture rectangle away, which the truncated
// bitmap size does not quite match: the shapes then part by less than a pixel, and the
// outlines drawn over both close that, so that in the content's grids the board never shows
// through between two pieces.
TEST_F(PieceTemplates, OnTheBoardNoGapShowsBetweenNeighbours) {
    ASSERT_FALSE(gametest::contentGrids().empty());
    for (const Grid& grid : gametest::contentGrids())
        for (int k : {1, 2})
            for (bool across : {true, false}) {
                SCOPED_TRACE(caseName(grid, k, across));
                const double step = across ? grid.stepX() : grid.stepY();
                const Pair mask = drawPair(kPieceMask, grid, k, across, step);
                const Pair outline = drawPair(kPieceOutline, grid, k, across, step);
                double thinnest = 1, worstOverlap = 0;
                for (int t = mask.alongFrom; t < mask.alongTo; ++t) {
                    double overlap = 0;
                    for (int s = mask.bandFrom; s < mask.bandTo; ++s) {
                        // A piece is its mask with the outline over it.
                        auto piece = [&](const fw::BitmapData& m, const fw::BitmapData& o) {
                            const double om = mask.at(m, s, t), oo = outline.at(o, s, t);
                            return oo + om * (1 - oo);
                        };
                        const double a = piece(*mask.first, *outline.first), b = piece(*mask.second, *outline.second);
                        thinnest = std::min(thinnest, a + b * (1 - a));
                        overlap += std::max(0.0, mask.at(*mask.first, s, t) + mask.at(*mask.second, s, t) - 1);
                    }
                    worstOverlap = std::max(worstOverlap, overlap);
                }
                EXPECT_GE(thinnest, 0.9) << "the board shows through between the pieces";
                EXPECT_LE(worstOverlap, 1.5) << "the shapes overlap by more than the cut's antialiasing";
            }
}

// On the border the straight edge lies where the board's edge is: half an overlap in from a
// first piece's bitmap edge, and as far in from a last piece's picture rectangle's end.
TEST_F(PieceTemplates, StraightEdgesLieOnTheBoardsEdge) {
    for (const Grid& grid : grids()) {
        SCOPED_TRACE(grid.name());
        const int w = grid.bitmapW(), hgt = grid.bitmapH();
        auto mask = draw(kPieceMask, Sides{}, grid, w, hgt);
        struct Edge {
            const char* name;
            double at;  // where the board's edge lies in the bitmap, across the side
            bool across, insideAfter;
        };
        const Edge edges[] = {
            {"left", grid.overlapX() / 2, true, true},
            {"right", grid.baseW() - grid.overlapX() / 2, true, false},
            {"top", grid.overlapY() / 2, false, true},
            {"bottom", grid.baseH() - grid.overlapY() / 2, false, false},
        };
        for (const Edge& e : edges) {
            SCOPED_TRACE(e.name);
            // Along the middle of the side, the covered width of a strip 8 pixels either side of
            // the edge is 8 pixels, less or more by no more than the pixel the bitmap's truncated
            // size may shift it.
            const int length = e.across ? hgt : w;
            const int s0 = int(std::floor(e.at)) - 8, s1 = int(std::floor(e.at)) + 8;
            for (int t = int(length * 0.2); t < int(length * 0.8); t += 7) {
                double covered = 0;
                for (int s = s0; s < s1; ++s) covered += e.across ? alpha(*mask, s, t) : alpha(*mask, t, s);
                const double expected = e.insideAfter ? s1 - e.at : e.at - s0;
                EXPECT_NEAR(covered, expected, 1.0) << "at " << t;
            }
        }
    }
}

// With tabs on every side the shape and its outline stay inside the bitmap, so no tab is cut
// flat by the bitmap's edge; and inside the mask every partly transparent pixel lies on the
// shape's edge, for every combination of sides, so that no seam between the template's parts
// shows through a piece.
TEST_F(PieceTemplates, ShapesStayInsideTheirBitmapWithoutSeamsInside) {
    const Grid grid{8, 6};
    const int w = grid.bitmapW(), hgt = grid.bitmapH();
    for (const char* symbol : {kPieceMask, kPieceOutline}) {
        auto tabs = draw(symbol, Sides{1, 1, 1, 1}, grid, w, hgt);
        double border = 0;
        for (int x = 0; x < w; ++x) border += alpha(*tabs, x, 0) + alpha(*tabs, x, hgt - 1);
        for (int y = 0; y < hgt; ++y) border += alpha(*tabs, 0, y) + alpha(*tabs, w - 1, y);
        EXPECT_EQ(border, 0) << symbol << ": a tab reaches the bitmap's edge";
    }
    for (int l = 1; l <= 3; ++l)
        for (int r = 1; r <= 3; ++r)
            for (int t = 1; t <= 3; ++t)
                for (int b = 1; b <= 3; ++b) {
                    auto mask = draw(kPieceMask, Sides{l, r, t, b}, grid, w, hgt);
                    int inner = 0;
                    for (int y = 0; y < hgt; ++y)
                        for (int x = 0; x < w; ++x) {
                            if (!partial(alpha(*mask, x, y))) continue;
                            bool nearOutside = false;
                            for (int v = -2; v <= 2 && !nearOutside; ++v)
                                for (int u = -2; u <= 2 && !nearOutside; ++u)
                                    nearOutside = alpha(*mask, x + u, y + v) == 0;
                            inner += !nearOutside;
                        }
                    EXPECT_EQ(inner, 0) << "sides " << l << r << t << b;
                }
}

}  // namespace
