#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>

#include <functional>
#include <vector>

#include "RenderFixture.h"
#include "fw/display/Shape.h"
#include "fw/display/Sprite.h"

using namespace fw;
using rendertest::filledRect;
using rendertest::pixelNear;
using rendertest::StageFixture;

namespace {

constexpr uint32_t kGrey = 0xFF808080, kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

struct Sample {
    int x, y;
    uint32_t argb;
    int tolerance = 2;
};

struct ShapeCase {
    const char* name;
    std::function<void(Shape&)> draw;
    std::vector<Sample> samples;
};

// The frame of a stage showing one shape drawn by draw.
std::shared_ptr<BitmapData> renderShape(const std::function<void(Shape&)>& draw, int width, int height,
                                        uint32_t color) {
    StageFixture f(width, height, color);
    auto shape = Shape::create();
    draw(*shape);
    f.stage->addChild(shape);
    f.render();
    return f.frame;
}

// The gradient box matrix that spreads a gradient over `size` units centred on (cx, cy).
Matrix gradientBox(double size, double cx, double cy) {
    double s = size / 1638.4;
    return Matrix(s, 0, 0, s, cx, cy);
}

std::shared_ptr<BitmapData> quadBitmap() {
    // red green
    // blue white
    auto b = std::make_shared<BitmapData>(2, 2, true, 0);
    b->setPixel32(0, 0, 0xFFFF0000);
    b->setPixel32(1, 0, 0xFF00FF00);
    b->setPixel32(0, 1, 0xFF0000FF);
    b->setPixel32(1, 1, 0xFFFFFFFF);
    return b;
}

}  // namespace

// Every case draws into a 32 × 32 grey stage; edges on whole units land on pixel edges.
TEST(RenderShapes, FillsStrokesAndGradientsLandWhereDrawn) {
    const std::vector<ShapeCase> cases = {
        {"solid rectangle",
         [](Shape& s) {
             s.graphics().beginFill(0xFF0000);
             s.graphics().drawRect(4, 4, 8, 8);
         },
         {{4, 4, kRed}, {11, 11, kRed}, {3, 4, kGrey}, {12, 11, kGrey}, {11, 12, kGrey}}},
        {"half-transparent fill blends with what is under it",
         [](Shape& s) {
             s.graphics().beginFill(0x0000FF, 0.5);
             s.graphics().drawRect(0, 0, 32, 32);
         },
         {{16, 16, 0xFF4040C0}}},
        {"two rectangles in one fill leave an even-odd hole",
         [](Shape& s) {
             s.graphics().beginFill(0xFF0000);
             s.graphics().drawRect(0, 0, 32, 32);
             s.graphics().drawRect(8, 8, 16, 16);
             s.graphics().endFill();
         },
         {{2, 2, kRed}, {7, 7, kRed}, {8, 8, kGrey}, {16, 16, kGrey}, {24, 24, kRed}}},
        {"circle",
         [](Shape& s) {
             s.graphics().beginFill(0xFF0000);
             s.graphics().drawCircle(16, 16, 10);
         },
         {{16, 16, kRed}, {16, 7, kRed}, {16, 4, kGrey}, {3, 3, kGrey}, {28, 16, kGrey}}},
        {"a 2-unit line covers the two rows around it",
         [](Shape& s) {
             s.graphics().lineStyle(2, 0x00FF00);
             s.graphics().moveTo(0, 10);
             s.graphics().lineTo(32, 10);
         },
         {{16, 9, kGreen}, {16, 10, kGreen}, {16, 8, kGrey}, {16, 11, kGrey}}},
        {"the outline is drawn over its fill",
         [](Shape& s) {
             s.graphics().beginFill(0xFF0000);
             s.graphics().lineStyle(4, 0x0000FF);
             s.graphics().drawRect(8, 8, 16, 16);
             s.graphics().endFill();
         },
         {{7, 16, kBlue}, {9, 16, kBlue}, {10, 16, kRed}, {16, 16, kRed}, {5, 16, kGrey}}},
        {"linear gradient runs across its box",
         [](Shape& s) {
             s.graphics().beginGradientFill(false, {{0xFF0000, 1, 0}, {0x0000FF, 1, 255}}, gradientBox(32, 16, 16));
             s.graphics().drawRect(0, 0, 32, 32);
         },
         // Pixel x samples the ramp at (x + 0.5) / 32.
         {{0, 5, 0xFFFB0004, 3}, {16, 5, 0xFF7C0084, 3}, {31, 5, 0xFF0400FB, 3}}},
        {"radial gradient fades from its centre and pads beyond its radius",
         [](Shape& s) {
             s.graphics().beginGradientFill(true, {{0xFFFFFF, 1, 0}, {0x000000, 1, 255}}, gradientBox(32, 16, 16));
             s.graphics().drawRect(0, 0, 32, 32);
         },
         // At distance d from the centre the level is 255 × (1 − d / 16); (24, 16) is 8.5 away.
         {{15, 15, 0xFFF4F4F4, 3}, {24, 16, 0xFF777777, 3}, {0, 0, 0xFF000000, 1}}},
        {"bitmap fill repeats its bitmap through its matrix",
         [](Shape& s) {
             s.graphics().beginBitmapFill(quadBitmap(), Matrix(4, 0, 0, 4, 0, 0), true, false);
             s.graphics().drawRect(0, 0, 16, 16);
         },
         {{1, 1, kRed}, {5, 1, kGreen}, {1, 5, kBlue}, {5, 5, 0xFFFFFFFF}, {9, 1, kRed}, {13, 13, 0xFFFFFFFF},
          {20, 20, kGrey}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto frame = renderShape(c.draw, 32, 32, 0x808080);
        for (const auto& s : c.samples) EXPECT_TRUE(pixelNear(*frame, s.x, s.y, s.argb, s.tolerance));
    }
}

// Radial gradients are painted through a table rather than by pixman's per-pixel solving:
// the pixels are those cairo paints with its own radial pattern to within a level, whatever the
// stops, their alphas, the gradient's placement (off the middle, turned, squeezed) and the path.
TEST(RenderShapes, RadialGradientsAreCairosOwnToALevel) {
    struct Case {
        const char* name;
        std::vector<GradientStop> stops;
        Matrix box;  // the gradient box: its space into the drawing's
        bool circle;  // else a rectangle covering the frame
        int width = 100, height = 90;  // the frame's
    } cases[] = {
        {"two stops over the whole frame", {{0xFFFFFF, 1, 0}, {0x000000, 1, 255}}, gradientBox(90, 40, 30), false},
        {"alphas and a close pair of stops", {{0xE0B456, 0.45, 0}, {0xE9A3A9, 0.18, 150}, {0x3366FF, 0.9, 152}, {0xE9A3A9, 0, 255}},
         gradientBox(120, 50, 45), true},
        {"squeezed and turned, off the frame's middle", {{0xFF0000, 1, 0}, {0x00FF00, 0.5, 128}, {0x0000FF, 1, 255}},
         Matrix(0.03, 0.02, -0.01, 0.05, 70, 20), false},
        {"one stop", {{0x44AA22, 0.7, 80}}, gradientBox(60, 30, 30), true},
        // Shared out to threads by rows.
        {"a fill of many pixels", {{0xE0B456, 0.45, 0}, {0xE9A3A9, 0.18, 150}, {0xE9A3A9, 0, 255}},
         gradientBox(420, 210, 160), false, 420, 330},
    };
    constexpr uint32_t kBack = 0x808080;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int w = c.width, h = c.height;
        auto draw = [&](Graphics& g) {
            g.beginGradientFill(true, c.stops, c.box);
            if (c.circle)
                g.drawCircle(c.box.tx, c.box.ty, 44.5);
            else
                g.drawRect(0, 0, w, h);
            g.endFill();
        };
        const auto frame = renderShape([&](Shape& s) { draw(s.graphics()); }, w, h, kBack);

        // The same drawing by cairo alone, as the rasterizer once painted it.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 0x80 / 255.0, 0x80 / 255.0, 0x80 / 255.0);
        cairo_paint(cr);
        if (c.circle)
            cairo_arc(cr, c.box.tx, c.box.ty, 44.5, 0, 2 * M_PI);
        else
            cairo_rectangle(cr, 0, 0, w, h);
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 819.2);
        for (const auto& stop : c.stops)
            cairo_pattern_add_color_stop_rgba(p, stop.ratio / 255.0, ((stop.color >> 16) & 0xFF) / 255.0,
                                              ((stop.color >> 8) & 0xFF) / 255.0, (stop.color & 0xFF) / 255.0, stop.alpha);
        cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
        Matrix inverse = c.box;
        ASSERT_TRUE(inverse.invert());
        cairo_matrix_t m;
        cairo_matrix_init(&m, inverse.a, inverse.b, inverse.c, inverse.d, inverse.tx, inverse.ty);
        cairo_pattern_set_matrix(p, &m);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_surface_flush(surface);
        // Off by two only where pixman's fixed-point placement of a steep gradient lands a
        // pixel's ratio a little elsewhere: a few pixels in a thousand at most.
        int worst = 0, offByTwo = 0;
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) +
                                                                y * cairo_image_surface_get_stride(surface));
            for (int x = 0; x < w; ++x) {
                int off = 0;
                for (int shift = 0; shift < 24; shift += 8)
                    off = std::max(off, std::abs(int((row[x] >> shift) & 0xFF) - int((frame->getPixel32(x, y) >> shift) & 0xFF)));
                worst = std::max(worst, off);
                offByTwo += off > 1;
            }
        }
        EXPECT_LE(worst, 2);
        EXPECT_LE(offByTwo, w * h / 1000);
        cairo_pattern_destroy(p);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
}

TEST(RenderShapes, ShapeTransformsMoveScaleAndTurnTheDrawing) {
    struct Case {
        const char* name;
        double x, y, scale, rotation;
        std::vector<Sample> samples;
    };
    // The shape is the rectangle (0, 0, 8, 4).
    const std::vector<Case> cases = {
        {"moved", 5, 3, 1, 0, {{5, 3, kRed}, {12, 6, kRed}, {4, 3, kGrey}, {13, 6, kGrey}, {12, 7, kGrey}}},
        {"scaled", 2, 2, 2, 0, {{2, 2, kRed}, {17, 9, kRed}, {18, 9, kGrey}, {17, 10, kGrey}}},
        // A quarter turn clockwise maps (x, y) to (−y, x): the rectangle stands at x 12..16, y 4..12.
        {"turned", 16, 4, 1, 90, {{12, 4, kRed}, {15, 11, kRed}, {16, 4, kGrey}, {12, 12, kGrey}, {11, 8, kGrey}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StageFixture f(32, 32, 0x808080);
        auto shape = filledRect(0, 0, 8, 4, 0xFF0000);
        shape->setX(c.x);
        shape->setY(c.y);
        shape->setScaleX(c.scale);
        shape->setScaleY(c.scale);
        shape->setRotation(c.rotation);
        f.stage->addChild(shape);
        const BitmapData& frame = f.render();
        for (const auto& s : c.samples) EXPECT_TRUE(pixelNear(frame, s.x, s.y, s.argb, s.tolerance));
    }
}

// The raster of a drawing is kept between frames: it must follow the drawing and its placement.
TEST(RenderShapes, KeptRasterFollowsChangesOfTheDrawingAndItsPlace) {
    StageFixture f(32, 32, 0x808080);
    auto shape = filledRect(0, 0, 8, 8, 0xFF0000);
    f.stage->addChild(shape);
    EXPECT_TRUE(pixelNear(f.render(), 4, 4, kRed));

    shape->setX(10);
    const BitmapData& moved = f.render();
    EXPECT_TRUE(pixelNear(moved, 4, 4, kGrey));
    EXPECT_TRUE(pixelNear(moved, 14, 4, kRed));

    shape->graphics().clear();
    shape->graphics().beginFill(0x0000FF);
    shape->graphics().drawRect(0, 0, 8, 8);
    EXPECT_TRUE(pixelNear(f.render(), 14, 4, kBlue));

    shape->setScaleX(2);
    const BitmapData& wide = f.render();
    EXPECT_TRUE(pixelNear(wide, 25, 4, kBlue));
    EXPECT_TRUE(pixelNear(wide, 26, 4, kGrey));
}

// A bitmap fill shows the bitmap's pixels as they are now, though the drawing stays the same.
TEST(RenderShapes, BitmapFillFollowsItsBitmap) {
    StageFixture f(16, 16, 0x808080);
    auto bitmap = std::make_shared<BitmapData>(4, 4, true, 0xFFFF0000);
    auto shape = Shape::create();
    shape->graphics().beginBitmapFill(bitmap);
    shape->graphics().drawRect(0, 0, 8, 8);
    f.stage->addChild(shape);
    EXPECT_TRUE(pixelNear(f.render(), 5, 5, kRed));
    bitmap->fillRect(Rectangle(0, 0, 4, 4), 0xFF0000FF);
    EXPECT_TRUE(pixelNear(f.render(), 5, 5, kBlue));
}

// Two shapes alive one after the other at the same address must not share a raster.
TEST(RenderShapes, ANewShapeNeverShowsTheRasterOfAnOldOne) {
    StageFixture f(32, 32, 0x808080);
    for (uint32_t color : {0xFF0000u, 0x00FF00u, 0x0000FFu}) {
        SCOPED_TRACE(rendertest::hex(color));
        auto shape = filledRect(0, 0, 8, 8, color);
        f.stage->addChild(shape);
        EXPECT_TRUE(pixelNear(f.render(), 4, 4, 0xFF000000u | color));
        f.stage->removeChild(shape);
    }
}

// Drawings made alike share their rasters, and a drawing keeps one for each scale it is shown at:
// a change to one drawing or to its scale must never show in the other.
TEST(RenderShapes, DrawingsMadeAlikeStayApartWhenOneChanges) {
    StageFixture f(40, 16, 0x808080);
    auto left = filledRect(0, 0, 8, 8, 0xFF0000), right = filledRect(0, 0, 8, 8, 0xFF0000);
    right->setX(20);
    f.stage->addChild(left);
    f.stage->addChild(right);
    for (double scale : {1.0, 2.0, 1.0}) {
        SCOPED_TRACE(scale);
        right->setScaleX(scale);
        const BitmapData& frame = f.render();
        EXPECT_TRUE(pixelNear(frame, 4, 4, kRed));
        EXPECT_TRUE(pixelNear(frame, 9, 4, kGrey));
        EXPECT_TRUE(pixelNear(frame, 20 + int(8 * scale) - 1, 4, kRed));
        EXPECT_TRUE(pixelNear(frame, 20 + int(8 * scale) + 1, 4, kGrey));
    }
    right->graphics().clear();
    right->graphics().beginFill(0x0000FF);
    right->graphics().drawRect(0, 0, 8, 8);
    const BitmapData& changed = f.render();
    EXPECT_TRUE(pixelNear(changed, 4, 4, kRed));
    EXPECT_TRUE(pixelNear(changed, 24, 4, kBlue));
}

// A faded drawing with wide empty stretches between its parts: every part blends where it
// lies, wherever it falls among the raster's tiles, and nothing else changes.
TEST(RenderShapes, AFadedSparseDrawingBlendsEveryPartAndNothingBetween) {
    StageFixture f(160, 100, 0x000000);
    auto shape = Shape::create();
    const struct {
        int x, y;
    } dots[] = {{1, 1}, {40, 3}, {31, 33}, {64, 64}, {150, 90}, {95, 20}};
    shape->graphics().beginFill(0xFFFFFF);
    for (const auto& d : dots) shape->graphics().drawRect(d.x, d.y, 4, 4);
    shape->graphics().endFill();
    shape->setAlpha(0.5);
    f.stage->addChild(shape);
    for (int pass = 0; pass < 2; ++pass) {  // made, then kept
        const BitmapData& frame = f.render();
        for (const auto& d : dots) EXPECT_TRUE(pixelNear(frame, d.x + 2, d.y + 2, 0xFF808080));
        for (const auto& d : dots) EXPECT_TRUE(pixelNear(frame, d.x + 2, d.y + 7, 0xFF000000, 0));
        EXPECT_TRUE(pixelNear(frame, 100, 60, 0xFF000000, 0));
    }
}

// Drawings far larger than the target have their far parts simplified before they are
// rasterised: what lands on the target stays the drawing's own picture, and a drawing wholly far
// outside it draws nothing.
TEST(RenderShapes, FarGeometryDrawsWhatLandsOnTheTarget) {
    struct Case {
        const char* name;
        std::function<void(Shape&)> draw;
        int edgeRow;  // rows above it show the stage, rows from it down the fill; 99: no fill
    };
    const std::vector<Case> cases = {
        {"circle of radius 20000 whose top crosses the target",
         [](Shape& s) {
             s.graphics().beginFill(0xFF0000);
             s.graphics().drawCircle(20, 20010, 20000);
         }, 10},
        {"circle of radius 2000000 whose top crosses the target",
         [](Shape& s) {
             s.graphics().beginFill(0xFF0000);
             s.graphics().drawCircle(20, 2000010, 2000000);
         }, 10},
        {"stroked curves through the target",
         [](Shape& s) {
             s.graphics().lineStyle(2, 0x0000FF);
             s.graphics().beginFill(0xFF0000);
             s.graphics().moveTo(-1e6, 10);
             s.graphics().curveTo(0, 10, 1e6, 10);
             s.graphics().lineTo(1e6, 1e6);
             s.graphics().cubicCurveTo(0, 1e6, 0, 1e6, -1e6, 1e6);
             s.graphics().endFill();
         }, 10},
        {"square scaled by 10^15 whose top edge crosses the target",
         [](Shape& s) {
             s.graphics().beginFill(0xFF0000);
             s.graphics().drawRect(-1, 0, 2, 1);
             s.setScaleX(1e15);
             s.setScaleY(1e15);
             s.setY(10);
         }, 10},
        {"circle scaled by 10^15 whose top crosses the target",
         [](Shape& s) {
             s.graphics().beginFill(0xFF0000);
             s.graphics().drawCircle(0, 1, 1);
             s.setScaleX(1e15);
             s.setScaleY(1e15);
             s.setX(20);
             s.setY(10);
         }, 10},
        {"small circle 10^15 away", [](Shape& s) {
             s.graphics().beginFill(0xFF0000);
             s.graphics().drawCircle(1e15, 1e15, 10);
         }, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto frame = renderShape(c.draw, 40, 30, 0xFFFFFF);
        for (int y = 0; y < 30; y += 3)
            for (int x = 0; x < 40; x += 3) {
                if (std::abs(y - c.edgeRow) <= 2) continue;  // the antialiased edge and the stroke
                EXPECT_TRUE(pixelNear(*frame, x, y, y < c.edgeRow ? 0xFFFFFFFF : kRed));
            }
    }
}

// Rasters made ahead for an object off the stage: a little a call, each once (whatever sign a
// zero of the placement carries), none for hidden children; shown later, the object looks as
// a renderer that made nothing ahead draws it.
TEST(RenderShapes, RastersMadeAheadComeALittleACallAndShowAsDrawn) {
    auto holder = Sprite::create();
    holder->addChild(filledRect(0, 0, 300, 300, 0xFF0000));
    auto over = filledRect(40, 40, 300, 300, 0x0000FF, 0.5);
    holder->addChild(over);
    auto hidden = filledRect(0, 0, 300, 300, 0x00FF00);
    hidden->setVisible(false);
    holder->addChild(hidden);

    auto ahead = createFrameRenderer();
    auto prepare = [&](const Matrix& m) {
        int64_t pixels = 1;
        return ahead->prepare(*holder, m, pixels, true);
    };
    EXPECT_TRUE(prepare(Matrix(1, -0.0, -0.0, 1, 0, 0)));  // one made, one left
    EXPECT_FALSE(prepare(Matrix()));  // the first is held already: the second is made
    EXPECT_FALSE(prepare(Matrix()));

    auto stage = Stage::create(360, 360);
    stage->addChild(holder);
    std::shared_ptr<BitmapData> prepared, plain;
    ahead->renderStage(*stage, prepared);
    createFrameRenderer()->renderStage(*stage, plain);
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 360; ++x)
            ASSERT_EQ(prepared->getPixel32(x, y), plain->getPixel32(x, y)) << "at (" << x << ", " << y << ")";
    EXPECT_TRUE(pixelNear(*prepared, 20, 20, kRed));
}

// A large drawing made ahead is handed whole to a background thread in one call; one filled
// with a bitmap, whose pixels may change under a thread, is made a band of rows a call that has
// no more room. Shown half made (the rest painted then, or waited for) or whole, every pixel is
// as a renderer that made nothing ahead draws it: gradients and bitmap fills fall on the pixels
// they fall on painted in one go.
TEST(RenderShapes, LargeRastersMadeAheadComeABandACallAndShowAsDrawn) {
    struct Case {
        const char* name;
        bool inBands;  // else one call hands it over
        std::function<void(Graphics&)> draw;
    } cases[] = {
        {"radial gradient", false,
         [](Graphics& g) {
             g.beginGradientFill(true, {{0xFFEE88, 1, 0}, {0xFF6600, 0.8, 170}, {0xFF0000, 0, 255}},
                                 gradientBox(690, 351.3, 349.7));
             g.drawCircle(351.3, 349.7, 345);
             g.endFill();
         }},
        {"linear gradient, turned", false,
         [](Graphics& g) {
             g.beginGradientFill(false, {{0x112233, 1, 0}, {0xCCDDEE, 0.6, 255}}, Matrix(0.3, 0.2, -0.2, 0.3, 350, 350));
             g.drawRoundRect(3, 7, 690, 680, 120);
             g.endFill();
         }},
        {"gradients apart, each off the middle", false,
         [](Graphics& g) {
             g.beginGradientFill(true, {{0x00FF88, 1, 0}, {0x0000FF, 0.5, 255}}, gradientBox(300, 150.2, 180.7));
             g.drawCircle(150.2, 180.7, 148);
             g.endFill();
             g.beginFill(0x808000, 0.6);
             g.drawRect(320, 0, 40, 690);
             g.endFill();
             g.beginGradientFill(false, {{0xFF0000, 1, 0}, {0xFFFF00, 1, 255}}, Matrix(0.1, 0.05, -0.05, 0.1, 540, 500));
             g.drawEllipse(400, 330, 296, 358);
             g.endFill();
         }},
        {"curves, filled", false,
         [](Graphics& g) {
             g.beginFill(0x3366CC, 0.7);
             g.moveTo(4, 300);
             g.curveTo(200, -300, 696, 320);
             g.curveTo(350, 900, 4, 300);
             g.endFill();
         }},
        {"crossing outlines, filled", false,
         [](Graphics& g) {
             g.beginFill(0xAA5500, 0.8);
             g.moveTo(350, 3);
             g.lineTo(560, 690);
             g.lineTo(5, 250);
             g.lineTo(695, 250);
             g.lineTo(140, 690);
             g.lineTo(350, 3);
             g.drawCircle(350, 350, 200);
             g.endFill();
         }},
        {"bitmap fill, smoothed", true,
         [](Graphics& g) {
             g.beginBitmapFill(quadBitmap(), Matrix(97.3, 11, -7, 61.1, 3, 5), true, true);
             g.drawEllipse(0, 0, 700, 690);
             g.endFill();
         }},
        {"curves, filled and stroked", false,
         [](Graphics& g) {
             g.lineStyle(7, 0x223344, 0.9);
             g.beginFill(0x3366CC, 0.7);
             g.moveTo(4, 300);
             g.curveTo(200, -300, 696, 320);
             g.curveTo(350, 900, 4, 300);
             g.endFill();
         }},
    };
    for (const Case& c : cases)
        for (bool whole : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (whole ? ", made whole" : ", shown half made"));
            auto holder = Sprite::create();
            auto shape = Shape::create();
            c.draw(shape->graphics());
            shape->setMatrix(Matrix(1.37, 0, 0, 1.37, 0.4, 0.6));  // some 960 × 960 pixels
            holder->addChild(shape);

            auto ahead = createFrameRenderer();
            int calls = 0;
            bool more = true;
            while (more && calls < 100 && (whole || calls < 2)) {
                int64_t pixels = 1;  // as first in a pass: a band, or a stroked drawing whole
                more = ahead->prepare(*holder, Matrix(), pixels, true);
                ++calls;
            }
            if (c.inBands) {
                EXPECT_EQ(more, !whole);
                if (whole) {
                    EXPECT_GE(calls, 6);
                }
                EXPECT_LT(calls, 100);
            } else {
                EXPECT_FALSE(more);
                EXPECT_EQ(calls, 1);
            }

            auto stage = Stage::create(980, 980);
            stage->addChild(holder);
            std::shared_ptr<BitmapData> prepared, plain;
            ahead->renderStage(*stage, prepared);
            createFrameRenderer()->renderStage(*stage, plain);
            int differing = 0, drawn = 0;
            for (int y = 0; y < 980; ++y)
                for (int x = 0; x < 980; ++x) {
                    differing += prepared->getPixel32(x, y) != plain->getPixel32(x, y);
                    drawn += plain->getPixel32(x, y) != 0;
                }
            EXPECT_EQ(differing, 0);
            EXPECT_GT(drawn, 100000) << "the drawing shows";
        }
}
