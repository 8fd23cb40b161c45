// The cutting of a puzzle on the real content: the grid it lays out, one piece per pass in
// row order with its loading texts, the sides and how they fit, the pile and the board, the
// stored records of a resumed puzzle, the templates drawn at the piece's size, and the
// thumbnail.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ContentGrids.h"
#include "PuzzleFixture.h"
#include "fw/core/Clock.h"
#include "puzzle/PuzzleGrid.h"

namespace {

using namespace gametest;

std::set<std::string> namesIn(const fw::DisplayObjectContainer& layer) {
    std::set<std::string> names;
    for (const auto& child : layer.children()) names.insert(child->name());
    return names;
}

// Pure white this long down or across a piece is a band, as a blank beyond the picture shows
// down or across a whole piece; the story's pictures have short runs of it at most.
constexpr int kWhiteBand = 64;

uint32_t alphaAt(const fw::BitmapData& data, int x, int y) { return data.getPixel32(x, y) >> 24; }

const fw::BitmapData& pieceBitmap(GamePazzle& p, const std::string& name) {
    return *fw::as<fw::Bitmap>(fw::as<fw::Sprite>(p._P->getChildByName(name))->getChildByName("bmp"))->bitmapData();
}

const fw::BitmapData& slotBitmap(GamePazzle& p, const std::string& name) {
    return *fw::as<fw::Bitmap>(fw::as<fw::Sprite>(p._PS->getChildByName(name))->getChildAt(0))->bitmapData();
}

// Every pixel, or only its alpha, row after row.
std::vector<uint32_t> pixelsOf(const fw::BitmapData& data, uint32_t channels = 0xFFFFFFFF) {
    std::vector<uint32_t> out;
    for (int y = 0; y < data.height(); ++y)
        for (int x = 0; x < data.width(); ++x) out.push_back(data.getPixel32(x, y) & channels);
    return out;
}

TEST_F(PuzzleFixture, ANewPuzzleLaysOutTheReferenceGrid) {
    GamePazzle& p = startPuzzle(8, 6);
    EXPECT_EQ(p.wcount, 8);
    EXPECT_EQ(p.hcount, 6);
    EXPECT_EQ(p.count_max, 48);
    EXPECT_EQ(p._ok_PazzlePoint, 62);  // int(48 × 1.3)
    EXPECT_TRUE(p.clearF);
    EXPECT_DOUBLE_EQ(p.base_wp, 239.625);
    EXPECT_DOUBLE_EQ(p.base_hp, 221);
    EXPECT_NEAR(p.back_scaleX, 0.658310, 5e-7);
    EXPECT_NEAR(p.back_scaleY, 0.607143, 5e-7);
    EXPECT_NEAR(p.zure, 43.119334, 5e-7);
    EXPECT_NEAR(p.zure2, 39.767857, 5e-7);
    ASSERT_NE(p.motoBm, nullptr);
    EXPECT_EQ(p.motoBm->width(), 1600);
    EXPECT_EQ(p.motoBm->height(), 1108);
    // The steps of the whole grid fill the board area.
    EXPECT_NEAR(p._PS->scaleX() * 196.505666 * 8, p._Stage->width(), 1e-3);
    EXPECT_NEAR(p._PS->scaleY() * 181.232143 * 6, p._Stage->height(), 1e-3);
    EXPECT_EQ(p._PS->x(), p._Stage->x());
    EXPECT_EQ(p._PS->y(), p._Stage->y());
    // The side memory starts with a drawn value for the row and one per row for the columns.
    EXPECT_TRUE(p.prev_right_p == 1 || p.prev_right_p == 2);
    ASSERT_EQ(p.prev_bottom_p.size(), 6u);
    for (int side : p.prev_bottom_p) EXPECT_TRUE(side == 1 || side == 2);
    // Nothing is cut before the first pass.
    EXPECT_TRUE(p.LoadingTimer->running());
    EXPECT_TRUE(p.bDataList.empty());
    EXPECT_EQ(p._P->numChildren(), 0);
    EXPECT_TRUE(m->_setLoading->visible());
    EXPECT_EQ(loadingText(), "Pazzle Create ...");
}

TEST_F(PuzzleFixture, OnePieceIsCutPerPassRowByRow) {
    GamePazzle& p = startPuzzle(3, 2);
    const char* order[] = {"p0_0", "p1_0", "p2_0", "p0_1", "p1_1", "p2_1"};
    std::set<std::string> before;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(order[i]);
        h.driver->frames(1);
        auto now = namesIn(*p._P);
        ASSERT_EQ(now.size(), before.size() + 1);
        std::vector<std::string> added;
        std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(added));
        ASSERT_EQ(added, std::vector<std::string>{order[i]});
        before = now;
        EXPECT_EQ(loadingText(), "Pazzle Create " + std::string(order[i] + 1, 1) + "," + std::string(order[i] + 3, 1));
        EXPECT_EQ(p.LoadingTimer->running(), i < 5);
    }
    EXPECT_EQ(namesIn(*p._PS), before);
    // Done: the timer is stopped and unhooked, the box closed, the texture released, the
    // thumbnail shown; the piece and slot bitmaps stay listed.
    EXPECT_FALSE(p.LoadingTimer->hasEventListener(fw::TimerEvent::TIMER));
    EXPECT_FALSE(m->_setLoading->visible());
    ASSERT_NE(p.back_data, nullptr);
    EXPECT_TRUE(p.back_data->disposed());
    ASSERT_EQ(p.bDataList.size(), 12u);
    for (const auto& data : p.bDataList) {
        EXPECT_FALSE(data->disposed());
        EXPECT_EQ(data->width(), 636);  // int(1909 ÷ 3)
        EXPECT_EQ(data->height(), 663);  // 1326 ÷ 2
    }
    EXPECT_TRUE(p._setSm->visible());
    EXPECT_EQ(p.motoBm->parent(), p._setSmImg.get());
    EXPECT_NEAR(p._setSmImg->width(), 330, 1e-6);
    EXPECT_NEAR(p._setSmImg->height(), 330.0 * 1108 / 1600, 1e-6);
    // A further pass cuts nothing.
    h.driver->frames(2);
    EXPECT_EQ(p._P->numChildren(), 6);
}

TEST_F(PuzzleFixture, PiecesAndSlotsAreMadeAsTheGridSays) {
    GamePazzle& p = cutPuzzle(3, 2);
    auto piece = fw::as<fw::Sprite>(p._P->getChildByName("p1_1"));
    ASSERT_NE(piece, nullptr);
    auto bitmap = fw::as<fw::Bitmap>(piece->getChildByName("bmp"));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(piece->scaleX(), 1);
    EXPECT_TRUE(piece->hasEventListener(fw::MouseEvent::CLICK));
    auto slot = fw::as<fw::Sprite>(p._PS->getChildByName("p1_1"));
    ASSERT_NE(slot, nullptr);
    EXPECT_DOUBLE_EQ(slot->x(), p.base_wp - p.zure - p.zure * 0.5);
    EXPECT_DOUBLE_EQ(slot->y(), p.base_hp - p.zure2 - p.zure2 * 0.5);
    for (const char* type : {fw::MouseEvent::CLICK, fw::MouseEvent::MOUSE_OVER, fw::MouseEvent::MOUSE_OUT})
        EXPECT_TRUE(slot->hasEventListener(type)) << type;

    // The piece carries the picture inside its shape and is transparent outside it; the
    // middle of a piece is always inside, a corner of the bitmap always outside.
    const auto& data = *bitmap->bitmapData();
    const int cx = data.width() / 2, cy = data.height() / 2;
    EXPECT_EQ(alphaAt(data, cx, cy), 255u);
    EXPECT_EQ(alphaAt(data, 0, 0), 0u);
    const double px = p.base_wp - p.zure, py = p.base_hp - p.zure2;
    EXPECT_EQ(data.getPixel32(cx, cy), p.motoBmData->getPixel32(int(px) + cx, int(py) + cy));

    // The slot is the board texture inside the shape with the outline merged over it per
    // channel: where the outline is transparent, each channel keeps (256 − m) ÷ 256 of the
    // texture with m = 128, 128, 8 and 80.
    auto slotData = fw::as<fw::Bitmap>(slot->getChildAt(0))->bitmapData();
    const uint32_t texture = m->getImage("etc/pazzle_back")->getPixel32(cx, cy);
    auto channel = [](uint32_t argb, int shift) { return (argb >> shift) & 0xFF; };
    const uint32_t merged = slotData->getPixel32(cx, cy);
    EXPECT_EQ(channel(merged, 24), 255u * 176 / 256);
    EXPECT_NEAR(channel(merged, 16), channel(texture, 16) * 128 / 256, 1);
    EXPECT_NEAR(channel(merged, 8), channel(texture, 8) * 128 / 256, 1);
    EXPECT_NEAR(channel(merged, 0), channel(texture, 0) * 248 / 256, 1);
}

// A piece is made from its own sides and its own part of the picture, whatever was cut before
// it. Its shape depends on its sides alone (the picture is opaque), and so does its slot (the
// board texture from its corner, inside the shape, under the outline): equal sides, equal
// pixels, wherever in the cutting the piece comes.
TEST_F(PuzzleFixture, PiecesOfEqualSidesGetEqualShapesAndSlotsWhereverTheyAreCut) {
    fw::seedRandom(5);
    GamePazzle& p = cutPuzzle(6, 5);
    std::map<std::vector<int>, std::vector<std::string>> bySides;
    for (int h = 0; h < p.hcount; ++h)
        for (int w = 0; w < p.wcount; ++w) {
            const std::string name = p.getPID(h, w);
            const auto stored = p.getSpoolMask(name);
            ASSERT_TRUE(stored.has_value());
            const auto s = puzzle_grid::withBorder({(*stored)[0], (*stored)[1], (*stored)[2], (*stored)[3]}, w, h,
                                                   p.wcount, p.hcount);
            bySides[{s.left, s.right, s.top, s.bottom}].push_back(name);
        }
    int compared = 0;
    std::vector<std::vector<uint32_t>> distinctShapes;
    for (const auto& [sides, names] : bySides) {
        const auto shape = pixelsOf(pieceBitmap(p, names[0]), 0xFF000000u);
        const auto slot = pixelsOf(slotBitmap(p, names[0]));
        for (size_t i = 1; i < names.size(); ++i) {
            SCOPED_TRACE(names[0] + " and " + names[i]);
            EXPECT_EQ(pixelsOf(pieceBitmap(p, names[i]), 0xFF000000u), shape);
            EXPECT_EQ(pixelsOf(slotBitmap(p, names[i])), slot);
            ++compared;
        }
        distinctShapes.push_back(shape);
    }
    ASSERT_GE(compared, 4) << "too few pieces share their sides to compare";
    std::sort(distinctShapes.begin(), distinctShapes.end());
    EXPECT_EQ(std::unique(distinctShapes.begin(), distinctShapes.end()), distinctShapes.end())
        << "different sides cut the same shape";
}

// The rectangles of a 2 × 2 puzzle's right column and bottom row reach past the picture:
// inside the shape, what lies beyond the picture is the picture mirrored at its edge, in every
// piece there, the corner included, also in one cut after a piece of the picture.
TEST_F(PuzzleFixture, WhatLiesBeyondThePictureIsThePictureMirroredAtItsEdge) {
    GamePazzle& p = cutPuzzle(2, 2);
    const auto& picture = *p.motoBmData;
    const int pw = picture.width(), ph = picture.height();
    // Where the second column's and row's rectangles begin, and how far into them the picture
    // reaches.
    const int left = int(p.base_wp - p.zure), top = int(p.base_hp - p.zure2);
    const int acrossEnd = pw - left, downEnd = ph - top;
    const int W = int(p.base_wp), H = int(p.base_hp);
    ASSERT_LT(acrossEnd, W);
    ASSERT_LT(downEnd, H);
    const struct {
        const char* name;
        int x, y;       // in the piece
        int px, py;     // the picture's pixel it shows
    } probes[] = {
        {"p1_0", acrossEnd + 8, H / 2, pw - 9, H / 2},
        {"p1_0", acrossEnd + 30, H / 3, pw - 31, H / 3},
        {"p1_1", acrossEnd + 8, H / 3, pw - 9, top + H / 3},
        {"p0_1", W / 2, downEnd + 8, W / 2, ph - 9},
        {"p0_1", W / 3, downEnd + 20, W / 3, ph - 21},
        {"p1_1", W / 3, downEnd + 8, left + W / 3, ph - 9},
        {"p1_1", acrossEnd + 8, downEnd + 8, pw - 9, ph - 9},
        // and on the picture's side of the edge, the picture itself
        {"p1_0", acrossEnd - 9, H / 2, pw - 9, H / 2},
    };
    for (const auto& probe : probes) {
        SCOPED_TRACE(std::string(probe.name) + " at " + std::to_string(probe.x) + "," + std::to_string(probe.y));
        const auto& piece = pieceBitmap(p, probe.name);
        ASSERT_EQ(alphaAt(piece, probe.x, probe.y), 255u) << "not inside the shape";
        EXPECT_EQ(piece.getPixel32(probe.x, probe.y), picture.getPixel32(probe.px, probe.py));
    }
}

// A finished board shows the picture and nothing else: no piece of any puzzle of the story, cut
// in its map's grid, holds a band of pure white, where a blank beyond the picture would show.
TEST_F(PuzzleFixture, NoPieceOfTheStorysPuzzlesHoldsAWhiteBand) {
    // The longest run of pure white in a row or a column of the piece.
    auto longestWhite = [](const fw::BitmapData& data) {
        int longest = 0;
        for (int pass = 0; pass < 2; ++pass) {
            const int lines = pass == 0 ? data.height() : data.width(), along = pass == 0 ? data.width() : data.height();
            for (int i = 0; i < lines; ++i)
                for (int j = 0, run = 0; j < along; ++j) {
                    const uint32_t argb = pass == 0 ? data.getPixel32(j, i) : data.getPixel32(i, j);
                    run = argb == 0xFFFFFFFFu ? run + 1 : 0;
                    longest = std::max(longest, run);
                }
        }
        return longest;
    };
    const auto grids = contentGrids();
    ASSERT_FALSE(grids.empty());
    int puzzles = 0;
    for (const auto& grid : grids) {
        const auto pictures = mapPictures(grid.id);
        EXPECT_FALSE(pictures.empty()) << "no event of map " << grid.id;
        for (const auto& picture : pictures) {
            SCOPED_TRACE(grid.name() + " " + picture.fileId + "/" + picture.image);
            m->goPazzle(picture.fileId, picture.event, picture.image, grid.columns, grid.rows);
            GamePazzle& p = *m->_bornPazzle;
            cutAll(p);
            ASSERT_EQ(p._P->numChildren(), p.count_max);
            for (const auto& piece : p._P->children()) {
                EXPECT_LT(longestWhite(pieceBitmap(p, piece->name())), kWhiteBand) << piece->name();
            }
            ++puzzles;
        }
    }
    EXPECT_GE(puzzles, int(grids.size()));
}

// The outline is merged over every piece, drawn with the piece's own sides: inside the shape
// the piece shows the outline composited over the picture, and the picture as it is where the
// outline leaves it bare.
TEST_F(PuzzleFixture, TheOutlineIsMergedOverEveryPiece) {
    GamePazzle& p = cutPuzzle(3, 2);
    const auto& picture = *p.motoBmData;
    // Straight ARGB `top` over an opaque `under`, and whether two colours differ by more than
    // the rounding of premultiplied pixels, in any channel.
    auto over = [](uint32_t top, uint32_t under) {
        const uint32_t a = top >> 24;
        uint32_t out = 0xFF000000u;
        for (int shift : {16, 8, 0})
            out |= ((((top >> shift) & 0xFF) * a + ((under >> shift) & 0xFF) * (255 - a) + 127) / 255) << shift;
        return out;
    };
    auto differs = [](uint32_t x, uint32_t y) {
        for (int shift : {24, 16, 8, 0})
            if (std::abs(int((x >> shift) & 0xFF) - int((y >> shift) & 0xFF)) > 2) return true;
        return false;
    };
    for (int h = 0; h < p.hcount; ++h)
        for (int w = 0; w < p.wcount; ++w) {
            const std::string name = p.getPID(h, w);
            SCOPED_TRACE(name);
            const auto& piece = pieceBitmap(p, name);
            const auto stored = *p.getSpoolMask(name);
            const auto s = puzzle_grid::withBorder({stored[0], stored[1], stored[2], stored[3]}, w, h, p.wcount,
                                                   p.hcount);
            const int W = piece.width(), H = piece.height();
            auto outline = p.maskCreateAndSize("sen", s.left, s.right, s.top, s.bottom, W, H);
            auto mask = p.maskCreateAndSize("mask", s.left, s.right, s.top, s.bottom, W, H);
            const int left = int(w * (p.base_wp - p.zure)), top = int(h * (p.base_hp - p.zure2));
            int drawn = 0, wrong = 0;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    // Inside the shape, where the picture part is the picture itself.
                    if (alphaAt(*mask, x, y) != 255 || left + x >= picture.width() || top + y >= picture.height())
                        continue;
                    const uint32_t line = outline->getPixel32(x, y), under = picture.getPixel32(left + x, top + y);
                    drawn += (line >> 24) >= 128;
                    const uint32_t want = line == 0 ? under : over(line, under);
                    wrong += line == 0 ? piece.getPixel32(x, y) != want : differs(piece.getPixel32(x, y), want);
                }
            EXPECT_GT(drawn, W + H) << "too little of the outline lies inside the shape to tell";
            EXPECT_EQ(wrong, 0) << "pixels that are not the outline over the picture";
        }
}

// Grids of one column or one row are cut with the straight edge on both outer sides.
TEST_F(PuzzleFixture, OneColumnAndOneRowGridsAreStraightOnBothOuterSides) {
    const struct {
        int columns, rows;
        const char* piece;
        bool across;  // the straight sides to probe run across (left, right) or down (top, bottom)
    } cases[] = {{1, 3, "p0_1", true}, {3, 1, "p1_0", false}, {1, 1, "p0_0", true}, {1, 1, "p0_0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
        GamePazzle& p = cutPuzzle(c.columns, c.rows);
        ASSERT_EQ(p._P->numChildren(), c.columns * c.rows);
        auto piece = fw::as<fw::Sprite>(p._P->getChildByName(c.piece));
        ASSERT_NE(piece, nullptr);
        const auto& data = *fw::as<fw::Bitmap>(piece->getChildByName("bmp"))->bitmapData();
        const double size = c.across ? data.width() : data.height(), seam = (364 - 233) / 4.0;
        const int low = int(seam * size / 365), high = int((364 - seam) * size / 365);
        const int middle = int((c.across ? data.height() : data.width()) / 2);
        auto alpha = [&](int along) {
            return c.across ? alphaAt(data, along, middle) : alphaAt(data, middle, along);
        };
        // Eight template units on either side of the edge: past the outline's width, short of
        // a tab's or a socket's reach.
        const int off = int(8 * size / 365);
        EXPECT_EQ(alpha(low - off), 0u);
        EXPECT_EQ(alpha(low + off), 255u);
        EXPECT_EQ(alpha(high - off), 255u);
        EXPECT_EQ(alpha(high + off), 0u);
    }
}

// Sides drawn for a new puzzle are stored as 1 or 2, and every inner side is the complement
// of its neighbour's.
TEST_F(PuzzleFixture, NewSidesFitTheirNeighbours) {
    const struct {
        int columns, rows;
        uint64_t seed;
    } cases[] = {{3, 2, 1}, {3, 2, 2}, {4, 4, 3}, {4, 4, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows) + " seed " + std::to_string(c.seed));
        fw::seedRandom(c.seed);
        GamePazzle& p = cutPuzzle(c.columns, c.rows);
        std::map<std::pair<int, int>, std::vector<int>> sides;
        for (int h = 0; h < c.rows; ++h)
            for (int w = 0; w < c.columns; ++w) {
                auto record = p.getSpoolMask(p.getPID(h, w));
                ASSERT_TRUE(record.has_value());
                ASSERT_EQ(record->size(), 4u);
                for (int s : *record) EXPECT_TRUE(s == 1 || s == 2);
                sides[{w, h}] = *record;
            }
        for (int h = 0; h < c.rows; ++h)
            for (int w = 0; w < c.columns; ++w) {
                const auto& s = sides[{w, h}];
                if (w > 0) {
                    EXPECT_EQ(s[0], puzzle_grid::complement(sides[{w - 1, h}][1])) << w << "," << h;
                }
                if (h > 0) {
                    EXPECT_EQ(s[2], puzzle_grid::complement(sides[{w, h - 1}][3])) << w << "," << h;
                }
            }
    }
}

// A resumed puzzle, as the save text leaves it: the store filled after the start, then cut in
// resume mode.
TEST_F(PuzzleFixture, AResumedPuzzleTakesWhatItsRecordsAllow) {
    GamePazzle& p = cutPuzzle(2, 2);
    p.start_init();
    p.setSpoolMask("p0_0", 3, 3, 3, 3);  // usable, though it fits nothing
    p.setSpoolMask("p1_0", 1, 0, 1, 1);  // a side no clip has: drawn anew
    p._Spool["p0_1_mask"] = {1, 2, 1};   // three values: drawn anew
    p.setSpoolPos("p0_0", 120, 455);
    p._Spool["p1_0_pos"] = {64};         // only an x
    p.setSpoolOkP("p1_1");
    p.setSpoolPos("p1_1", 10, 10);
    p.createPazzle(m->getEventImage4BitmapData("c01"), false, 2, 2);
    EXPECT_FALSE(p.clearF);
    cutAll(p);

    EXPECT_EQ(*p.getSpoolMask("p0_0"), (std::vector<int>{3, 3, 3, 3}));
    for (const char* name : {"p1_0", "p0_1", "p1_1"}) {
        auto record = p.getSpoolMask(name);
        ASSERT_TRUE(record && record->size() == 4u) << name;
        for (int s : *record) EXPECT_TRUE(s == 1 || s == 2) << name;
    }
    auto p00 = p._P->getChildByName("p0_0");
    ASSERT_NE(p00, nullptr);
    EXPECT_EQ(p00->x(), 120);
    EXPECT_EQ(p00->y(), 455);
    auto p10 = p._P->getChildByName("p1_0");
    ASSERT_NE(p10, nullptr);
    EXPECT_EQ(p10->x(), 64);
    EXPECT_EQ(p10->y(), 0);
    // A piece without a position record gets a random one, stored.
    auto p01 = p._P->getChildByName("p0_1");
    ASSERT_NE(p01, nullptr);
    EXPECT_EQ(*p.getSpoolPos("p0_1"), (std::vector<int>{int(p01->x()), int(p01->y())}));
    // The placed piece lies on the board at its slot, the hidden slot above it.
    EXPECT_EQ(p._P->getChildByName("p1_1"), nullptr);
    auto placed = p._PS->getChildByName("p1_1");
    ASSERT_NE(placed, nullptr);
    auto slot = p._PS->getChildAt(p._PS->numChildren() - 1);
    EXPECT_EQ(slot->name(), "p1_1");
    EXPECT_NE(slot, placed);
    EXPECT_FALSE(slot->visible());
    EXPECT_EQ(placed->x(), slot->x());
    EXPECT_EQ(placed->y(), slot->y());
}

TEST_F(PuzzleFixture, NewPilePositionsStayBelowTheBoardAndLeftOfTheMenu) {
    const int grids[][2] = {{8, 6}, {4, 3}};
    for (const auto& [columns, rows] : grids) {
        SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows));
        GamePazzle& p = cutPuzzle(columns, rows);
        const double boardBottom = p._Stage->y() + p._Stage->height();
        ASSERT_EQ(p._P->numChildren(), columns * rows);
        for (const auto& piece : p._P->children()) {
            const int xRange = int(1600 - p._setMenuDialog->width() - piece->width());
            const int yRange = int(1108 - boardBottom - piece->height());
            EXPECT_GE(piece->x(), 0);
            EXPECT_LE(piece->x(), std::max(xRange - 1, 0));
            EXPECT_GE(piece->y(), int(boardBottom));
            EXPECT_LE(piece->y(), boardBottom + std::max(yRange - 1, 0));
            EXPECT_EQ(*p.getSpoolPos(piece->name()), (std::vector<int>{int(piece->x()), int(piece->y())}));
        }
    }
}

TEST_F(PuzzleFixture, TheLastPieceCanLandAtAnyDepth) {
    std::set<int> depths;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        fw::seedRandom(seed);
        GamePazzle& p = cutPuzzle(3, 2);
        depths.insert(p._P->getChildIndex(p._P->getChildByName("p2_1")));
    }
    EXPECT_GT(depths.size(), 1u);
    EXPECT_LE(*depths.rbegin(), 5);
}

// The templates are drawn at width ÷ 365 and height ÷ 365. Neighbouring rectangles overlap by
// half of 364 − 233 units, and the seam runs down the middle of that overlap: a straight-sided
// shape covers the square from a quarter of that difference to 364 less it, and nothing
// outside.
TEST_F(PuzzleFixture, TemplatesAreDrawnAtThePiecesSize) {
    GamePazzle& p = startPuzzle(8, 6);
    const int W = 239, H = 221;
    auto mask = p.maskCreateAndSize("mask", 3, 3, 3, 3, W, H);
    ASSERT_EQ(mask->width(), W);
    ASSERT_EQ(mask->height(), H);
    const double sx = W / 365.0, sy = H / 365.0, seam = (364 - 233) / 4.0;
    const int left = int(seam * sx), right = int((364 - seam) * sx), top = int(seam * sy),
              bottom = int((364 - seam) * sy);
    const struct {
        int x, y;
        uint32_t alpha;
    } probes[] = {{W / 2, H / 2, 255}, {left + 2, H / 2, 255}, {left - 2, H / 2, 0}, {right - 2, H / 2, 255},
                  {right + 2, H / 2, 0}, {W / 2, top + 2, 255}, {W / 2, top - 2, 0}, {W / 2, bottom - 2, 255},
                  {W / 2, bottom + 2, 0}, {0, 0, 0}, {W - 1, H - 1, 0}};
    for (const auto& probe : probes) EXPECT_EQ(alphaAt(*mask, probe.x, probe.y), probe.alpha) << probe.x << "," << probe.y;

    // A tab (frame 1) reaches out into the margin on the right; a socket (frame 2) cuts into
    // the square there; the left side, straight, does not move.
    auto tab = p.maskCreateAndSize("mask", 3, 1, 3, 3, W, H);
    auto socket = p.maskCreateAndSize("mask", 3, 2, 3, 3, W, H);
    const int outside = right + int(15 * sx), inside = right - int(15 * sx);
    EXPECT_EQ(alphaAt(*tab, outside, H / 2), 255u);
    EXPECT_EQ(alphaAt(*socket, inside, H / 2), 0u);
    EXPECT_EQ(alphaAt(*tab, left + 2, H / 2), 255u);
    EXPECT_EQ(alphaAt(*socket, left - 2, H / 2), 0u);

    // The outline lies on the edge, not in the middle.
    auto outline = p.maskCreateAndSize("sen", 3, 3, 3, 3, W, H);
    EXPECT_EQ(alphaAt(*outline, W / 2, H / 2), 0u);
    int onEdge = 0;
    for (int x = left - 2; x <= left + 2; ++x) onEdge = std::max<int>(onEdge, alphaAt(*outline, x, H / 2));
    EXPECT_GT(onEdge, 128);
}

}  // namespace
