// Redrawing only what changed: each kind of change redraws the pixels the changed object left
// and the ones it now covers, the result equals a frame drawn whole, and the rest is left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "RenderFixture.h"
#include "fw/Error.h"
#include "fw/display/Bitmap.h"
#include "fw/display/Sprite.h"

using namespace fw;
using rendertest::filledRect;
using rendertest::maxDifference;
using rendertest::pixelNear;

namespace {

// A stage drawn frame after frame into the same bitmap, beside a renderer that draws it whole.
struct DamageFixture {
    explicit DamageFixture(int width = 96, int height = 64)
        : stage(Stage::create(width, height)), renderer(createFrameRenderer()), whole(createFrameRenderer()) {
        stage->setColor(0x336699);
    }
    // Draws the changes; returns whether the whole frame was drawn.
    bool update() { return renderer->updateStage(*stage, frame, changed); }
    // The frame drawn part by part differs from one drawn whole by this much.
    int differenceFromWhole() {
        whole->renderStage(*stage, wholeFrame);
        return maxDifference(*frame, *wholeFrame);
    }
    // Whether the redrawn parts hold every pixel of r (stage pixels).
    bool redrew(const Rectangle& r) const {
        for (int y = int(r.y); y < int(r.bottom()); ++y)
            for (int x = int(r.x); x < int(r.right()); ++x) {
                bool in = std::any_of(changed.begin(), changed.end(),
                                      [&](const Rectangle& c) { return c.contains(x + 0.5, y + 0.5); });
                if (!in) return false;
            }
        return true;
    }
    // The frame differs from the stage painted object by object, as a bitmap draws it, by this much.
    int differenceFromPainted() const {
        BitmapData painted(stage->stageWidth(), stage->stageHeight(), false, 0xFF000000 | stage->color());
        painted.draw(*stage);
        return maxDifference(*frame, painted);
    }
    double redrawnArea() const {
        double a = 0;
        for (const auto& c : changed) a += c.width * c.height;
        return a;
    }

    std::shared_ptr<Stage> stage;
    std::unique_ptr<StageRenderer> renderer, whole;
    std::shared_ptr<BitmapData> frame, wholeFrame;
    std::vector<Rectangle> changed;
};

std::shared_ptr<BitmapData> checker(int w, int h) {
    auto bd = std::make_shared<BitmapData>(w, h, true, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bd->setPixel32(x, y, ((x / 2 + y / 2) % 2) ? 0xFFE0C040 : 0x8020A060);
    return bd;
}

}  // namespace

TEST(RenderDamage, EachChangeRedrawsWhereTheObjectWasAndIsAndMatchesAWholeFrame) {
    struct Case {
        const char* name;
        // Changes the scene; returns the stage rectangles that must be redrawn.
        std::function<std::vector<Rectangle>(Sprite& outer, Sprite& inner, Shape& target, Bitmap& picture)> change;
    };
    const std::vector<Case> cases = {
        {"moved", [](Sprite&, Sprite&, Shape& t, Bitmap&) {
             Rectangle before = t.getBounds(t.stage());
             t.setX(t.x() + 7);
             return std::vector{before, t.getBounds(t.stage())};
         }},
        {"hidden", [](Sprite&, Sprite&, Shape& t, Bitmap&) {
             t.setVisible(false);
             return std::vector{t.getBounds(t.stage())};
         }},
        {"removed", [](Sprite&, Sprite& inner, Shape& t, Bitmap&) {
             Rectangle before = t.getBounds(t.stage());
             inner.removeChild(t.self());
             return std::vector{before};
         }},
        {"recoloured", [](Sprite&, Sprite&, Shape& t, Bitmap&) {
             ColorTransform ct;
             ct.redMultiplier = 0;
             ct.blueOffset = 200;
             t.setColorTransform(ct);
             return std::vector{t.getBounds(t.stage())};
         }},
        {"faded", [](Sprite&, Sprite&, Shape& t, Bitmap&) {
             t.setAlpha(0.4);
             return std::vector{t.getBounds(t.stage())};
         }},
        {"nested: the outer container turned", [](Sprite& outer, Sprite&, Shape& t, Bitmap& p) {
             Rectangle target = t.getBounds(t.stage()), picture = p.getBounds(p.stage());
             outer.setRotation(12);
             return std::vector{target, picture, t.getBounds(t.stage()), p.getBounds(p.stage())};
         }},
        {"nested: the inner container scaled", [](Sprite&, Sprite& inner, Shape& t, Bitmap&) {
             Rectangle before = t.getBounds(t.stage());
             inner.setScaleX(1.3);
             return std::vector{before, t.getBounds(t.stage())};
         }},
        {"pixels of a bitmap", [](Sprite&, Sprite&, Shape&, Bitmap& p) {
             p.bitmapData()->fillRect(Rectangle(2, 2, 6, 6), 0xFF00FF00);
             return std::vector{p.getBounds(p.stage())};
         }},
        {"brought above an overlapping sibling", [](Sprite&, Sprite& inner, Shape& t, Bitmap& p) {
             inner.addChild(p.self());  // the picture overlaps the target and goes on top
             (void)t;
             return std::vector{p.getBounds(p.stage())};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DamageFixture f;
        auto outer = Sprite::create();
        outer->setX(10);
        outer->setY(6);
        outer->setScaleX(1.5);
        f.stage->addChild(outer);
        auto inner = Sprite::create();
        inner->setX(4);
        inner->setY(3);
        outer->addChild(inner);
        auto target = filledRect(0, 0, 12, 10, 0xFF0000, 0.8);
        target->setX(6);
        inner->addChild(target);
        auto picture = Bitmap::create(checker(16, 16));
        picture->setX(10);
        picture->setY(4);
        inner->addChildAt(picture, 0);  // under the target, overlapping it
        // Far from both: must be left alone.
        f.stage->addChild(filledRect(80, 48, 10, 10, 0x00FF00));

        ASSERT_TRUE(f.update());  // the first frame is drawn whole
        auto expected = c.change(*outer, *inner, *target, *picture);
        ASSERT_FALSE(f.update());
        for (const auto& r : expected) EXPECT_TRUE(f.redrew(r)) << r.x << "," << r.y << " " << r.width << "x" << r.height;
        EXPECT_FALSE(f.redrew(Rectangle(80, 48, 10, 10)));
        EXPECT_LT(f.redrawnArea(), 96.0 * 64 / 2);
        EXPECT_EQ(f.differenceFromWhole(), 0);
    }
}

TEST(RenderDamage, NothingChangedRedrawsNothing) {
    DamageFixture f;
    f.stage->addChild(filledRect(4, 4, 20, 20, 0xFF0000));
    ASSERT_TRUE(f.update());
    auto before = f.frame->clone();
    EXPECT_FALSE(f.update());
    EXPECT_TRUE(f.changed.empty());
    EXPECT_EQ(maxDifference(*before, *f.frame), 0);
}

TEST(RenderDamage, ResizeStageColourOrAForeignFrameRedrawWhole) {
    DamageFixture f;
    f.stage->addChild(filledRect(4, 4, 20, 20, 0xFF0000));
    ASSERT_TRUE(f.update());

    f.stage->setSize(80, 50);
    EXPECT_TRUE(f.update());
    EXPECT_EQ(f.frame->width(), 80);
    EXPECT_EQ(f.differenceFromWhole(), 0);

    f.stage->setColor(0xFFFFFF);
    EXPECT_TRUE(f.update());
    EXPECT_EQ(f.differenceFromWhole(), 0);

    // Someone drew into the kept frame: it no longer holds what was drawn.
    f.frame->fillRect(Rectangle(0, 0, 80, 50), 0xFF000000);
    EXPECT_TRUE(f.update());
    EXPECT_EQ(f.differenceFromWhole(), 0);

    // A change over most of the frame is drawn whole.
    f.stage->addChild(filledRect(0, 0, 70, 45, 0x00FF00));
    EXPECT_TRUE(f.update());
}

// Many small changes in two places far apart (a page of letters glowing as they appear, a few
// raindrops over the picture) redraw those two places, not the frame between them.
TEST(RenderDamage, ManySmallChangesFarApartRedrawOnlyWhereTheyAre) {
    DamageFixture f(320, 240);
    f.stage->addChild(Bitmap::create(checker(320, 240)));
    std::vector<std::shared_ptr<Shape>> changing;
    for (int i = 0; i < 90; ++i) changing.push_back(filledRect(10 + (i % 15) * 7, 170 + (i / 15) * 8, 4, 4, 0xF0C040, 0.7));
    for (int i = 0; i < 3; ++i) changing.push_back(filledRect(280 + i * 12, 10, 3, 9, 0xFFFFFF, 0.5));
    for (auto& s : changing) f.stage->addChild(s);
    ASSERT_TRUE(f.update());

    for (auto& s : changing) s->setY(s->y() + 2);
    ASSERT_FALSE(f.update());
    EXPECT_LT(f.redrawnArea(), 320.0 * 240 / 4);
    EXPECT_FALSE(f.redrew(Rectangle(150, 60, 40, 40)));  // the middle of the frame stays
    for (auto& s : changing) EXPECT_TRUE(f.redrew(s->getBounds(f.stage.get())));
    EXPECT_EQ(f.differenceFromWhole(), 0);
}

// A clear drawing over the whole stage (a button that only takes the clicks) changes no pixel:
// one coming, going or taking its place redraws nothing, and what changes under it is drawn as
// anywhere else.
TEST(RenderDamage, AClearCoverOverTheStageRedrawsNothing) {
    DamageFixture f(320, 240);
    f.stage->addChild(Bitmap::create(checker(120, 90)));
    auto moving = filledRect(200, 150, 30, 20, 0x30C060, 0.8);
    f.stage->addChild(moving);
    auto cover = filledRect(0, 0, 320, 240, 0xFFFFFF, 0);
    f.stage->addChild(cover);
    ASSERT_TRUE(f.update());

    // Its place taken by another clear face, as a button's states change under the pointer.
    f.stage->removeChild(cover);
    auto other = filledRect(0, 0, 320, 240, 0x000000, 0);
    f.stage->addChild(other);
    EXPECT_FALSE(f.update());
    EXPECT_TRUE(f.changed.empty());
    other->setVisible(false);
    EXPECT_FALSE(f.update());
    EXPECT_TRUE(f.changed.empty());
    other->setVisible(true);
    EXPECT_FALSE(f.update());
    EXPECT_TRUE(f.changed.empty());

    for (int i = 0; i < 6; ++i) {
        moving->setX(moving->x() - 11);
        EXPECT_FALSE(f.update());
        EXPECT_LT(f.redrawnArea(), 60.0 * 30);
        EXPECT_EQ(f.differenceFromWhole(), 0);
        EXPECT_EQ(f.differenceFromPainted(), 0);
    }
    // Once it is not clear, it shows: raised by an alpha offset, or drawn anew.
    ColorTransform raised;
    raised.alphaOffset = 128;
    other->setColorTransform(raised);
    f.update();
    EXPECT_EQ(f.differenceFromWhole(), 0);
    EXPECT_EQ(f.differenceFromPainted(), 0);
    f.stage->removeChild(other);
    f.stage->addChild(filledRect(0, 0, 320, 240, 0x000000, 0.5));
    f.update();
    EXPECT_EQ(f.differenceFromWhole(), 0);
}

// A window's own pixels drawn into in place: rows wider than the frame, kept between frames as
// long as their owner says they hold the last one, and left alone beyond the frame's width.
TEST(RenderDamage, PixelsOwnedElsewhereRedrawWhatChangedUntilTheirGenerationMoves) {
    constexpr int kW = 96, kH = 64, kStride = 100;
    constexpr uint32_t kBeyond = 0x12345678;
    DamageFixture f(kW, kH);
    std::vector<uint32_t> window(size_t(kStride) * kH, kBeyond);
    FramePixels pixels{window.data(), kW, kH, kStride, 1};
    auto update = [&] { return f.renderer->updateStage(*f.stage, pixels, f.changed); };
    // The first pixel where the window differs from a frame drawn whole, or -1.
    auto firstDifference = [&] {
        f.whole->renderStage(*f.stage, f.wholeFrame);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (window[size_t(y) * kStride + x] != f.wholeFrame->data()[size_t(y) * f.wholeFrame->stride() + x])
                    return y * kW + x;
        return -1;
    };
    auto box = filledRect(4, 4, 20, 20, 0xFF0000, 0.7);
    f.stage->addChild(box);
    ASSERT_TRUE(update());
    EXPECT_EQ(firstDifference(), -1);

    box->setX(9);
    EXPECT_FALSE(update());
    EXPECT_TRUE(f.redrew(Rectangle(4, 4, 25, 20)));  // where it was and is
    EXPECT_EQ(firstDifference(), -1);
    EXPECT_FALSE(update());
    EXPECT_TRUE(f.changed.empty());

    // Something else painted over them: only the owner can tell, by moving the generation.
    for (int y = 0; y < 8; ++y) std::fill_n(window.begin() + y * kStride, kW, 0xFF000000);
    pixels.generation = 2;
    EXPECT_TRUE(update());
    EXPECT_EQ(firstDifference(), -1);

    // A frame drawn into a bitmap in between is not in these pixels.
    box->setX(30);
    ASSERT_TRUE(f.update());
    box->setX(40);
    EXPECT_TRUE(update());
    EXPECT_EQ(firstDifference(), -1);

    for (int y = 0; y < kH; ++y)
        for (int x = kW; x < kStride; ++x) ASSERT_EQ(window[size_t(y) * kStride + x], kBeyond) << x << ", " << y;
    // Pixels of another size than the stage's are refused, not drawn past.
    FramePixels small{window.data(), kW - 1, kH, kStride, 3};
    EXPECT_THROW(f.renderer->updateStage(*f.stage, small, f.changed), Error);
}

TEST(RenderDamage, UnderAnOpaqueLayerOverTheWholeStageNothingElseIsDrawn) {
    struct Case {
        const char* name;
        std::function<DisplayObjectPtr()> cover;  // opaque over the 40 × 30 stage, in colour 0x204080
    };
    auto picture = [] {
        auto b = Bitmap::create(std::make_shared<BitmapData>(20, 15, false, 0xFF204080));
        b->setScaleX(2);
        b->setScaleY(2);
        b->setSmoothing(true);
        return b;
    };
    const std::vector<Case> cases = {
        {"a scaled opaque picture", picture},
        {"an opaque drawing", [] { return filledRect(0, 0, 40, 30, 0x204080); }},
        {"a cached sprite holding an opaque picture", [&] {
             auto s = Sprite::create();
             s->addChild(picture());
             s->setCacheAsBitmap(true);
             return s;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DamageFixture f(40, 30);
        auto below = filledRect(0, 0, 40, 30, 0xFF0000);
        f.stage->addChild(below);
        auto cover = c.cover();
        f.stage->addChild(cover);
        auto above = filledRect(5, 5, 6, 6, 0xFFFF00);
        f.stage->addChild(above);
        ASSERT_TRUE(f.update());
        f.update();  // cached pixels are known to be opaque once drawn
        EXPECT_TRUE(pixelNear(*f.frame, 0, 0, 0xFF204080, 0));
        EXPECT_TRUE(pixelNear(*f.frame, 39, 29, 0xFF204080, 0));

        // What is hidden under the cover changes nothing on screen.
        below->setX(3);
        EXPECT_FALSE(f.update());
        EXPECT_TRUE(f.changed.empty());

        above->setX(20);
        EXPECT_FALSE(f.update());
        EXPECT_EQ(f.differenceFromWhole(), 0);

        // Once the cover stops covering the stage, what was under it shows again.
        cover->setX(10);
        f.update();
        EXPECT_TRUE(pixelNear(*f.frame, 5, 20, 0xFFFF0000, 0));
        EXPECT_EQ(f.differenceFromWhole(), 0);
    }
}

TEST(RenderDamage, AnObjectIsAMaskWhileSomethingUsesItAsOne) {
    DamageFixture f(16, 16);
    auto content = filledRect(0, 0, 16, 16, 0xFF0000);
    auto mask = filledRect(0, 0, 4, 4, 0x00FF00);
    mask->setX(10);
    mask->setY(10);
    f.stage->addChild(content);
    f.stage->addChild(mask);
    content->setMask(mask);
    f.update();
    EXPECT_TRUE(mask->isMask());
    EXPECT_TRUE(pixelNear(*f.frame, 11, 11, 0xFFFF0000, 0));  // the mask itself is not drawn
    EXPECT_TRUE(pixelNear(*f.frame, 2, 2, 0xFF336699, 0));

    mask->setX(0);
    mask->setY(0);
    f.update();
    EXPECT_TRUE(pixelNear(*f.frame, 2, 2, 0xFFFF0000, 0));
    EXPECT_TRUE(pixelNear(*f.frame, 11, 11, 0xFF336699, 0));
    EXPECT_EQ(f.differenceFromWhole(), 0);

    content->setMask(nullptr);  // no longer a mask: drawn as itself, above the content
    EXPECT_FALSE(mask->isMask());
    f.update();
    EXPECT_TRUE(pixelNear(*f.frame, 2, 2, 0xFF00FF00, 0));

    auto user = Shape::create();
    user->setMask(mask);
    EXPECT_TRUE(mask->isMask());
    user.reset();  // the one that used it is gone
    EXPECT_FALSE(mask->isMask());
}

namespace {

// A cut-out shape like a jigsaw piece: an opaque blob with a notch on one side and a knob on
// another, a half-transparent rim, and transparent corners; the colour tells pieces apart.
std::shared_ptr<BitmapData> cutOut(int w, int h, uint32_t rgb, int notchSide) {
    auto bd = std::make_shared<BitmapData>(w, h, true, 0);
    const double cx = w / 2.0, cy = h / 2.0, rx = w * 0.36, ry = h * 0.36;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            double d = std::max(std::abs(dx), std::abs(dy));
            // The knob, on the side across from the notch.
            double kx = x + 0.5 - (notchSide % 2 ? w * 0.1 : w * 0.9), ky = y + 0.5 - cy;
            bool knob = kx * kx + ky * ky < w * w * 0.012;
            bool notch = notchSide % 2 ? (x > w * 0.7 && std::abs(y + 0.5 - cy) < h * 0.12)
                                       : (y < h * 0.3 && std::abs(x + 0.5 - cx) < w * 0.12);
            uint32_t alpha = notch ? 0 : d < 0.92 || knob ? 0xFF : d < 1.0 ? 0x78 : 0;
            if (alpha) bd->setPixel32(x, y, alpha << 24 | rgb);
        }
    return bd;
}

}  // namespace

// Cut-out pictures piled up, as the puzzle's pile is: the opaque inside of each hides what lies
// under it, and whatever transform, opacity or sampling each has, the frame (whole, and after
// a piece moves) is the one painted piece by piece from the bottom.
TEST(RenderDamage, APileOfCutOutPicturesShowsWhatPaintingEachInTurnShows) {
    struct Case {
        const char* name;
        std::function<void(Bitmap&, int)> place;  // the i-th picture of the pile
    };
    const std::vector<Case> cases = {
        {"scaled down at fractional places", [](Bitmap& b, int i) {
             b.setScaleX(0.75);
             b.setScaleY(0.75);
             b.setX(3.3 + i * 5.37);
             b.setY(2.6 + (i * 7) % 23 * 1.91);
         }},
        {"unscaled at whole places", [](Bitmap& b, int i) {
             b.setX(2 + i * 5);
             b.setY(3 + (i * 7) % 23 * 2);
         }},
        {"unscaled, not snapped", [](Bitmap& b, int i) {
             b.setPixelSnapping("never");
             b.setX(2.5 + i * 4.9);
             b.setY(3.4 + (i * 7) % 23 * 1.7);
         }},
        {"scaled up and mirrored", [](Bitmap& b, int i) {
             b.setScaleX(i % 2 ? 1.7 : -1.7);
             b.setScaleY(1.3);
             b.setX(20 + i * 4.3);
             b.setY(1.5 + (i * 7) % 23 * 1.3);
         }},
        {"faded, smoothed or turned among them", [](Bitmap& b, int i) {
             b.setX(1.7 + i * 5.1);
             b.setY(2.2 + (i * 5) % 19 * 2.1);
             if (i % 4 == 1) b.setAlpha(0.6);
             if (i % 4 == 2) b.setSmoothing(true);
             if (i % 4 == 3) b.setRotation(8);
         }},
    };
    const uint32_t colours[] = {0xC03020, 0x20A040, 0x3050D0, 0xE0C020, 0x802090, 0x10B0B0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DamageFixture f(160, 96);
        std::vector<std::shared_ptr<Bitmap>> pile;
        for (int i = 0; i < 24; ++i) {
            auto b = Bitmap::create(cutOut(30 + i % 3 * 4, 28 + i % 2 * 6, colours[i % 6], i % 2));
            c.place(*b, i);
            f.stage->addChild(b);
            pile.push_back(b);
        }
        ASSERT_TRUE(f.update());
        EXPECT_EQ(f.differenceFromPainted(), 0);
        pile[5]->setX(pile[5]->x() + 9.4);
        f.stage->addChild(pile[11]);  // to the top
        EXPECT_FALSE(f.update());
        EXPECT_EQ(f.differenceFromPainted(), 0);
    }
}

// A large veil over the frame, left off screen long enough for its pixels to be let go, looks
// as it did when it is shown again; so do veils that are not of one colour throughout.
TEST(RenderDamage, AVeilShownAgainAfterALongWhileLooksAsBefore) {
    struct Case {
        const char* name;
        double x, alpha;
        uint32_t rgb;
    };
    for (Case c : {Case{"half clear, at whole pixels", 0, 0.6, 0x102040}, Case{"opaque", 0, 1, 0x804020},
                   Case{"with half-covered edges", 0.5, 0.6, 0x204010}}) {
        SCOPED_TRACE(c.name);
        DamageFixture f(320, 240);
        auto picture = Bitmap::create(checker(120, 90));
        picture->setX(30);
        picture->setY(40);
        f.stage->addChild(picture);
        auto veil = filledRect(c.x, 0, 300, 220, c.rgb, c.alpha);
        f.stage->addChild(veil);
        f.update();
        EXPECT_EQ(f.differenceFromPainted(), 0);
        BitmapData before(320, 240, false, 0);
        before.copyPixels(*f.frame, f.frame->rect(), Point(0, 0));

        veil->setVisible(false);
        for (int i = 0; i < 400; ++i) f.update();
        veil->setVisible(true);
        f.update();
        EXPECT_EQ(maxDifference(*f.frame, before), 0);
        EXPECT_EQ(f.differenceFromWhole(), 0);
    }
}

// A see-through veil over the whole frame while the scene under it changes a little each frame
// (a loading box over a puzzle being cut): when the veil leaves, the frame is the scene as it
// now is, however long the veil stood and whatever changed as it left.
TEST(RenderDamage, TheFrameAVeilLeavesShowsTheSceneUnderItAsItNowIs) {
    struct Case {
        const char* name;
        int framesUnder;  // frames drawn with the veil after it came
        double veilAlpha, drawingAlpha;
        // What else changes in the frame the veil leaves.
        std::function<void(Stage&, Sprite& scene, Bitmap& moving)> asItLeaves;
    };
    auto nothing = [](Stage&, Sprite&, Bitmap&) {};
    const std::vector<Case> cases = {
        {"left after standing long", 12, 1, 0.45, nothing},
        {"left soon after it came", 2, 1, 0.45, nothing},
        {"an opaque colour, faded", 12, 0.5, 1, nothing},
        {"a piece moved and one came as it left", 12, 1, 0.45,
         [](Stage&, Sprite& scene, Bitmap& moving) {
             moving.setX(moving.x() + 23);
             scene.addChild(filledRect(200, 150, 40, 30, 0x30C060));
         }},
        {"the box over it stays", 12, 1, 0.45,
         [](Stage& stage, Sprite&, Bitmap&) { stage.addChild(filledRect(120, 90, 80, 60, 0xF0F0F0)); }},
        {"the stage colour changed", 12, 1, 0.45, [](Stage& stage, Sprite&, Bitmap&) { stage.setColor(0x994422); }},
        {"the stage grew", 12, 1, 0.45, [](Stage& stage, Sprite&, Bitmap&) { stage.setSize(360, 260); }},
    };
    const uint32_t colours[] = {0xC03020, 0x20A040, 0x3050D0, 0xE0C020};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DamageFixture f(320, 240);
        auto scene = Sprite::create();
        f.stage->addChild(scene);
        auto board = Bitmap::create(checker(180, 120));
        board->setX(10);
        board->setY(8);
        scene->addChild(board);
        auto moving = Bitmap::create(cutOut(40, 36, 0x802090, 1));
        moving->setY(150);
        scene->addChild(moving);
        ASSERT_TRUE(f.update());

        auto veil = filledRect(-2, -2, 324, 244, 0x101828, c.drawingAlpha);
        veil->setAlpha(c.veilAlpha);
        f.stage->addChild(veil);
        f.update();
        for (int i = 0; i < c.framesUnder; ++i) {
            // A piece cut and put on the pile, and the one on the move goes on, under the veil.
            auto piece = Bitmap::create(cutOut(30, 28, colours[i % 4], i % 2));
            piece->setX(12 + i * 23 % 260);
            piece->setY(140 + i * 37 % 80);
            scene->addChildAt(piece, i * 7 % (scene->numChildren() + 1));
            moving->setX(moving->x() + 9);
            EXPECT_FALSE(f.update());
            EXPECT_EQ(f.differenceFromWhole(), 0) << "under the veil, frame " << i;
            EXPECT_EQ(f.differenceFromPainted(), 0) << "under the veil, frame " << i;
        }
        f.stage->removeChild(veil);
        c.asItLeaves(*f.stage, *scene, *moving);
        f.update();
        EXPECT_EQ(f.differenceFromWhole(), 0);
        // And the frames after it are drawn from there.
        moving->setY(moving->y() - 30);
        f.update();
        EXPECT_EQ(f.differenceFromWhole(), 0);
    }
}

// A map scrolled over a still picture with a see-through layer painted on it, and small things
// falling between the two: the still pieces at the bottom are kept drawn apart and copied in,
// so every frame, while that copy is being made, while the map scrolls, and whatever changes
// among the still pieces meanwhile, must be the frame drawn whole.
TEST(RenderDamage, AMapScrolledOverAStillPictureLooksAsAFrameDrawnWhole) {
    struct Case {
        const char* name;
        // Done once, in the middle of the scroll.
        std::function<void(Stage&, Sprite& scene, Bitmap& picture, Shape& layer, Sprite& petal)> change;
    };
    auto nothing = [](Stage&, Sprite&, Bitmap&, Shape&, Sprite&) {};
    const std::vector<Case> cases = {
        {"scrolled only", nothing},
        {"the see-through layer fades", [](Stage&, Sprite&, Bitmap&, Shape& layer, Sprite&) { layer.setAlpha(0.6); }},
        {"a dot of the picture repainted",
         [](Stage&, Sprite&, Bitmap& picture, Shape&, Sprite&) { picture.bitmapData()->setPixel32(40, 30, 0xFF00FF00); }},
        {"another picture", [](Stage&, Sprite&, Bitmap& picture, Shape&, Sprite&) {
             auto other = std::make_shared<BitmapData>(120, 90, false, 0xFF204060);
             other->fillRect(Rectangle(10, 10, 50, 40), 0xFFC0A040);
             picture.setBitmapData(other);
         }},
        {"a falling thing grows large", [](Stage&, Sprite&, Bitmap&, Shape&, Sprite& petal) { petal.setScaleX(6); }},
        {"a falling thing comes under the layer",
         [](Stage&, Sprite& scene, Bitmap&, Shape&, Sprite&) { scene.addChildAt(filledRect(70, 20, 9, 7, 0xE02080), 1); }},
        {"the layer goes", [](Stage&, Sprite& scene, Bitmap&, Shape& layer, Sprite&) { scene.removeChild(std::static_pointer_cast<DisplayObject>(layer.shared_from_this())); }},
        {"a veil comes over all",
         [](Stage& stage, Sprite&, Bitmap&, Shape&, Sprite&) { stage.addChild(filledRect(-2, -2, 164, 124, 0x101828, 0.5)); }},
        {"the stage colour changed", [](Stage& stage, Sprite&, Bitmap&, Shape&, Sprite&) { stage.setColor(0x994422); }},
        {"the stage grew", [](Stage& stage, Sprite&, Bitmap&, Shape&, Sprite&) { stage.setSize(200, 150); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DamageFixture f(160, 120);
        auto scene = Sprite::create();
        f.stage->addChild(scene);
        // An opaque picture over the whole stage, cached as the game's backgrounds are.
        auto pictureData = std::make_shared<BitmapData>(120, 90, false, 0xFF305070);
        for (int y = 0; y < 90; y += 6) pictureData->fillRect(Rectangle(y % 12, y, 120, 3), 0xFF80A0C0);
        auto picture = Bitmap::create(pictureData);
        picture->setCacheAsBitmap(true);
        picture->setScaleX(160.0 / 120);
        picture->setScaleY(120.0 / 90);
        scene->addChild(picture);
        std::vector<std::shared_ptr<Sprite>> petals;
        for (int i = 0; i < 3; ++i) {
            auto petal = Sprite::create();
            petal->addChild(Bitmap::create(cutOut(8, 8, 0xF0A0C0, i)));
            petal->setX(20 + 50 * i);
            petal->setY(5 + 30 * i);
            petal->setCacheAsBitmap(i == 0);
            scene->addChild(petal);
            petals.push_back(petal);
        }
        // Lanes over the whole stage, see-through, as the map draws them.
        auto layer = Shape::create();
        layer->graphics().beginFill(0x000000, 0);
        layer->graphics().drawRect(0, 0, 160, 120);
        layer->graphics().endFill();
        for (int lane = 0; lane < 4; ++lane) {
            layer->graphics().beginFill(lane % 2 ? 0xC0B0F0 : 0x102030, 0.25);
            layer->graphics().drawRect(0, 10 + 20 * lane, 160, 20);
            layer->graphics().endFill();
        }
        scene->addChild(layer);
        // The map: opaque chips with a see-through mark on each, scrolled at fractional steps.
        auto map = Sprite::create();
        for (int i = 0; i < 12; ++i) {
            auto chip = Sprite::create();
            chip->addChild(Bitmap::create(std::make_shared<BitmapData>(30, 20, false, 0xFF000000u | (0x2050A0u + i * 0x0B1507u))));
            chip->addChild(filledRect(2, 12, 26, 6, 0xFFE080, 0.7));
            chip->setX(34.3 * i);
            chip->setY(12 + 21 * (i % 4));
            map->addChild(chip);
        }
        scene->addChild(map);
        // A bar with a thumb that follows the map.
        scene->addChild(filledRect(0, 104, 160, 16, 0xFFFFFF, 0.2));
        auto thumb = filledRect(0, 106, 30, 12, 0xE0C040, 0.6);
        scene->addChild(thumb);
        ASSERT_TRUE(f.update());

        auto fall = [&] {
            for (size_t i = 0; i < petals.size(); ++i) petals[i]->setY(std::fmod(petals[i]->y() + 3 + double(i), 110.0));
        };
        // Still: once they have stayed a while, the kept pieces are drawn apart band by band
        // while things fall between them.
        for (int frame = 0; frame < 45; ++frame) {
            fall();
            f.update();
            ASSERT_EQ(f.differenceFromWhole(), 0) << "still, frame " << frame;
        }
        for (int frame = 0; frame < 24; ++frame) {
            fall();
            map->setX(map->x() - 3.7);
            thumb->setX(thumb->x() + 1.3);
            if (frame == 8) c.change(*f.stage, *scene, *picture, *layer, *petals[0]);
            f.update();
            ASSERT_EQ(f.differenceFromWhole(), 0) << "scrolled, frame " << frame;
            ASSERT_EQ(f.differenceFromPainted(), 0) << "scrolled, frame " << frame;
        }
    }
}
