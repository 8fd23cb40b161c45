#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "fw/display/Bitmap.h"
#include "fw/display/SimpleButton.h"
#include "fw/display/Sprite.h"

using namespace fw;
using rendertest::filledRect;
using rendertest::maxDifference;
using rendertest::pixelNear;
using rendertest::StageFixture;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

std::shared_ptr<Sprite> sprite(std::initializer_list<DisplayObjectPtr> children) {
    auto s = Sprite::create();
    for (auto& c : children) s->addChild(c);
    return s;
}

}  // namespace

TEST(RenderCompositing, AlphaMultipliesDownTheTreeAndHiddenSubtreesAreNotDrawn) {
    struct Case {
        const char* name;
        double parentAlpha, childAlpha;
        bool parentVisible, childVisible;
        uint32_t expected;  // red over white at the combined opacity
    };
    const std::vector<Case> cases = {
        {"opaque", 1, 1, true, true, kRed},
        {"child at half", 1, 0.5, true, true, 0xFFFF8080},
        {"parent at half", 0.5, 1, true, true, 0xFFFF8080},
        {"both at half: a quarter", 0.5, 0.5, true, true, 0xFFFFBFBF},
        {"transparent child", 1, 0, true, true, kWhite},
        {"hidden child", 1, 1, true, false, kWhite},
        {"hidden parent", 1, 1, false, true, kWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StageFixture f(16, 16);
        auto child = filledRect(0, 0, 8, 8, 0xFF0000);
        child->setAlpha(c.childAlpha);
        child->setVisible(c.childVisible);
        auto parent = sprite({child});
        parent->setAlpha(c.parentAlpha);
        parent->setVisible(c.parentVisible);
        auto sibling = filledRect(8, 8, 8, 8, 0x0000FF);  // unaffected by the others
        f.stage->addChild(parent);
        f.stage->addChild(sibling);
        const BitmapData& frame = f.render();
        EXPECT_TRUE(pixelNear(frame, 4, 4, c.expected));
        EXPECT_TRUE(pixelNear(frame, 12, 12, kBlue));
    }
}

TEST(RenderCompositing, ColourTransformsApplyToStraightChannelsChildFirst) {
    struct Case {
        const char* name;
        ColorTransform parent, child;
        uint32_t expected;  // of a 0x808080 rectangle
    };
    const std::vector<Case> cases = {
        {"multiplier and offset", {}, ColorTransform(0.5, 1, 1, 1, 0, 64, 0, 0), 0xFF40C080},
        {"offsets clamp", {}, ColorTransform(1, 1, 1, 1, 200, -200, 0, 0), 0xFFFF0080},
        // The child's offset comes first, then the parent halves red: (128 + 100) × 0.5.
        {"nested", ColorTransform(0.5, 1, 1, 1), ColorTransform(1, 1, 1, 1, 100, 0, 0, 0), 0xFF728080},
        // Half alpha over the white stage.
        {"alpha multiplier", ColorTransform(1, 1, 1, 0.5), {}, 0xFFC0C0C0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StageFixture f(16, 16);
        auto child = filledRect(0, 0, 8, 8, 0x808080);
        child->setColorTransform(c.child);
        auto parent = sprite({child});
        parent->setColorTransform(c.parent);
        f.stage->addChild(parent);
        EXPECT_TRUE(pixelNear(f.render(), 4, 4, c.expected));
    }
}

TEST(RenderCompositing, ColourTransformRecoloursBitmapsToo) {
    StageFixture f(8, 8);
    auto data = std::make_shared<BitmapData>(4, 4, true, 0xFFFF0000);
    auto bitmap = Bitmap::create(data);
    bitmap->setColorTransform(ColorTransform(1, 1, 1, 1, 0, 0, 255, 0));
    f.stage->addChild(bitmap);
    const BitmapData& frame = f.render();
    EXPECT_TRUE(pixelNear(frame, 1, 1, 0xFFFF00FF));
    EXPECT_TRUE(pixelNear(frame, 5, 5, kWhite));
    EXPECT_EQ(data->getPixel32(1, 1), 0xFFFF0000u);  // the bitmap itself keeps its colours
}

// Red (0..8) under blue (4..12) in a half-transparent sprite over white: normally each child
// fades on its own, so red shows through blue; as a layer the sprite fades as one picture.
TEST(RenderCompositing, LayerBlendFadesTheGroupAsOnePicture) {
    struct Case {
        const char* blendMode;
        uint32_t overlap;
    };
    const std::vector<Case> cases = {{"normal", 0xFF8040BF}, {"layer", 0xFF8080FF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blendMode);
        StageFixture f(16, 16);
        auto group = sprite({filledRect(0, 0, 8, 8, 0xFF0000), filledRect(4, 4, 8, 8, 0x0000FF)});
        group->setAlpha(0.5);
        group->setBlendMode(c.blendMode);
        f.stage->addChild(group);
        const BitmapData& frame = f.render();
        EXPECT_TRUE(pixelNear(frame, 6, 6, c.overlap));
        EXPECT_TRUE(pixelNear(frame, 1, 1, 0xFFFF8080));
        EXPECT_TRUE(pixelNear(frame, 10, 10, 0xFF8080FF));
    }
}

TEST(RenderCompositing, ScrollRectShowsItsPartOfTheContentClipped) {
    StageFixture f(16, 16, 0x808080);
    // Red at content x 0..16, blue at 16..32; the window shows content (12, 0, 8, 8) at (2, 2).
    auto content = sprite({filledRect(0, 0, 16, 32, 0xFF0000), filledRect(16, 0, 16, 32, 0x0000FF)});
    content->setScrollRect(Rectangle(12, 0, 8, 8));
    content->setX(2);
    content->setY(2);
    f.stage->addChild(content);
    const BitmapData& frame = f.render();
    EXPECT_TRUE(pixelNear(frame, 2, 2, kRed));
    EXPECT_TRUE(pixelNear(frame, 5, 2, kRed));
    EXPECT_TRUE(pixelNear(frame, 6, 2, kBlue));
    EXPECT_TRUE(pixelNear(frame, 9, 9, kBlue));
    for (auto [x, y] : {std::pair{10, 2}, {2, 10}, {1, 2}, {2, 1}})
        EXPECT_TRUE(pixelNear(frame, x, y, 0xFF808080)) << x << "," << y;
}

TEST(RenderCompositing, MaskClipsToItsFilledAreaAndIsNotDrawnItself) {
    StageFixture f(32, 32, 0x808080);
    auto content = sprite({filledRect(0, 0, 32, 32, 0xFF0000)});
    auto mask = filledRect(0, 0, 8, 8, 0x00FF00);
    mask->setX(8);
    mask->setY(8);
    f.stage->addChild(content);
    f.stage->addChild(mask);
    content->setMask(mask);
    const BitmapData& frame = f.render();
    EXPECT_TRUE(pixelNear(frame, 8, 8, kRed));
    EXPECT_TRUE(pixelNear(frame, 15, 15, kRed));
    EXPECT_TRUE(pixelNear(frame, 7, 8, 0xFF808080));
    EXPECT_TRUE(pixelNear(frame, 16, 16, 0xFF808080));
    EXPECT_TRUE(pixelNear(frame, 24, 24, 0xFF808080));
}

// A mask that holds the object it masks must not draw itself without end. On the stage it is
// a mask and not drawn; drawn on its own, what it holds is not masked by it a second time.
TEST(RenderCompositing, MaskHoldingWhatItMasksEndsItsRecursion) {
    StageFixture f(16, 16, 0x808080);
    auto inner = filledRect(0, 0, 8, 8, 0xFF0000);
    auto outer = sprite({inner});
    f.stage->addChild(outer);
    inner->setMask(outer);
    EXPECT_TRUE(pixelNear(f.render(), 4, 4, 0xFF808080));
    BitmapData target(16, 16, true, 0);
    target.draw(*outer);
    EXPECT_TRUE(pixelNear(target, 4, 4, kRed));
    EXPECT_TRUE(pixelNear(target, 12, 12, 0));
    inner->setMask(nullptr);  // the two hold each other
}

TEST(RenderCompositing, ButtonDrawsItsCurrentState) {
    StageFixture f(8, 8);
    auto button = SimpleButton::create(filledRect(0, 0, 8, 8, 0xFF0000), filledRect(0, 0, 8, 8, 0x0000FF),
                                                 filledRect(0, 0, 8, 8, 0x00FF00));
    f.stage->addChild(button);
    EXPECT_TRUE(pixelNear(f.render(), 4, 4, kRed));
    button->setState(SimpleButton::State::Over);
    EXPECT_TRUE(pixelNear(f.render(), 4, 4, kBlue));
    button->setState(SimpleButton::State::Down);
    EXPECT_TRUE(pixelNear(f.render(), 4, 4, 0xFF00FF00));
}

namespace {

// A scene with shapes, a smoothed scaled bitmap, nested alpha and a colour transform; the
// holder is what gets cached.
struct CacheScene {
    CacheScene() {
        data = std::make_shared<BitmapData>(6, 6, true, 0xFF20A040);
        data->setPixel32(2, 2, 0x80FFFFFF);
        bitmap = Bitmap::create(data, "auto", true);
        bitmap->setScaleX(1.5);
        bitmap->setScaleY(1.5);
        bitmap->setX(10);
        bitmap->setY(3);
        auto circle = Shape::create();
        circle->graphics().beginFill(0x3366CC, 0.8);
        circle->graphics().drawCircle(8, 8, 6);
        circle->graphics().lineStyle(1.5, 0x000000);
        circle->graphics().drawRect(2, 14, 12, 6);
        faded = sprite({filledRect(0, 0, 10, 10, 0xFF8800)});
        faded->setAlpha(0.6);
        faded->setX(14);
        faded->setY(14);
        faded->setColorTransform(ColorTransform(1, 0.5, 1, 1, 0, 0, 60, 0));
        holder = sprite({circle, bitmap, faded});
        holder->setX(3);
        holder->setY(2);
    }
    std::shared_ptr<BitmapData> data;
    std::shared_ptr<Bitmap> bitmap;
    std::shared_ptr<Sprite> faded, holder;
};

}  // namespace

// The cached pixels equal the directly drawn ones, also after changes inside and outside.
TEST(RenderCompositing, CacheAsBitmapDrawsTheSamePixelsAsWithout) {
    StageFixture direct(40, 40, 0xEEEEEE), cached(40, 40, 0xEEEEEE);
    CacheScene a, b;
    direct.stage->addChild(a.holder);
    cached.stage->addChild(b.holder);
    b.holder->setCacheAsBitmap(true);

    const std::vector<std::pair<const char*, std::function<void(CacheScene&)>>> steps = {
        {"as built", [](CacheScene&) {}},
        {"the cached sprite moves", [](CacheScene& s) { s.holder->setX(7); s.holder->setY(5); }},
        {"the cached sprite is tinted", [](CacheScene& s) { s.holder->setColorTransform(ColorTransform(1, 0.5, 0.8, 1)); }},
        {"a child inside moves", [](CacheScene& s) { s.faded->setX(4); }},
        {"a child inside is hidden", [](CacheScene& s) { s.faded->setVisible(false); }},
        {"bitmap pixels change", [](CacheScene& s) { s.data->fillRect(Rectangle(0, 0, 3, 6), 0xFFFF00FF); }},
        {"the cached sprite is scaled", [](CacheScene& s) { s.holder->setScaleX(0.75); s.holder->setScaleY(0.75); }},
        {"a child is added", [](CacheScene& s) { s.holder->addChild(filledRect(0, 0, 5, 5, 0x000000)); }},
    };
    for (const auto& [name, change] : steps) {
        SCOPED_TRACE(name);
        change(a);
        change(b);
        EXPECT_LE(maxDifference(direct.render(), cached.render()), 2);
    }
}

// A renderer told of the window it will draw for makes storage for a stage-sized layer ahead;
// the layer cached in it, and in what replaces it when it grows, shows the same pixels.
TEST(RenderCompositing, ALayerCachedInStorageMadeAheadShowsTheSamePixels) {
    auto stage = Stage::create(40, 40);
    stage->setColor(0xEEEEEE);
    CacheScene scene;
    stage->addChild(scene.holder);
    scene.holder->setCacheAsBitmap(true);
    auto ahead = createFrameRenderer(), plain = createFrameRenderer();
    ahead->expectFrames(40, 40);
    std::shared_ptr<BitmapData> aheadFrame, plainFrame;

    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"as built", [] {}},
        {"grown to most of the stage", [&] { scene.holder->setScaleX(1.4); scene.holder->setScaleY(1.3); }},
        {"grown past the stage", [&] { scene.holder->setScaleX(2.5); scene.holder->setScaleY(2.2); }},
        {"moved", [&] { scene.holder->setX(-6); }},
    };
    for (const auto& [name, change] : steps) {
        SCOPED_TRACE(name);
        change();
        ahead->renderStage(*stage, aheadFrame);
        plain->renderStage(*stage, plainFrame);
        EXPECT_EQ(maxDifference(*aheadFrame, *plainFrame), 0);
    }
}

// Cached pixels fade as one picture, as a layer does: overlapping children do not show
// through each other.
TEST(RenderCompositing, CachedSubtreeFadesAsOnePicture) {
    StageFixture layered(40, 40, 0xEEEEEE), cached(40, 40, 0xEEEEEE);
    CacheScene a, b;
    layered.stage->addChild(a.holder);
    cached.stage->addChild(b.holder);
    a.holder->setBlendMode("layer");
    b.holder->setCacheAsBitmap(true);
    a.holder->setAlpha(0.5);
    b.holder->setAlpha(0.5);
    EXPECT_LE(maxDifference(layered.render(), cached.render()), 2);
}

namespace {

// An opaque bitmap of noise, so that every channel of every pixel takes part in a blend.
std::shared_ptr<Bitmap> noise(int w, int h, uint32_t seed) {
    auto data = std::make_shared<BitmapData>(w, h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            data->setPixel32(x, y, 0xFF000000u | (seed >> 8));
        }
    return Bitmap::create(data);
}

// A rectangle with a gradient running across it, or down it (then each row is one colour).
std::shared_ptr<Shape> gradientRect(double w, double h, uint32_t from, uint32_t to, bool down = false) {
    auto s = Shape::create();
    const Matrix box = down ? Matrix(0, h / 1638.4, -w / 1638.4, 0, w / 2, h / 2)
                            : Matrix(w / 1638.4, 0, 0, h / 1638.4, w / 2, h / 2);
    s->graphics().beginGradientFill(false, {{from, 1, 0}, {to, 1, 255}}, box);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

void drawingsOfOneColourARow(int kW, int kH) {
    SCOPED_TRACE(std::to_string(kW) + " x " + std::to_string(kH));
    struct Case {
        const char* name;
        std::function<DisplayObjectPtr()> under, over;  // over may give null
        double x = 0, y = 0, scale = 1;                 // where both are placed, as one
    };
    const auto down = [=](uint32_t from, uint32_t to) { return [=] { return gradientRect(kW, kH, from, to, true); }; };
    const std::vector<Case> cases = {
        {"alone", down(0x102040, 0xF0C080), [] { return DisplayObjectPtr(); }},
        {"over another", down(0x102040, 0xF0C080), down(0xFF8000, 0x2080FF)},
        {"over one running across", [=] { return gradientRect(kW, kH, 0x00FF80, 0x800040); },
         down(0xFF8000, 0x2080FF)},
        {"under one running across", down(0x102040, 0xF0C080),
         [=] { return gradientRect(kW, kH, 0x00FF80, 0x800040); }},
        {"over a picture", [=] { return noise(kW, kH, 8); }, down(0xFF8000, 0x2080FF)},
        {"over a picture, moved", [=] { return noise(kW, kH, 9); }, down(0xFF8000, 0x2080FF), 20, -30},
        {"one with a spot in it", down(0x102040, 0xF0C080), [=] {
             auto s = gradientRect(kW, kH, 0xFF8000, 0x2080FF, true);
             s->graphics().beginFill(0x00FF00);
             s->graphics().drawRect(70, 60, 3, 3);
             s->graphics().endFill();
             return s;
         }},
        {"over another placed higher", down(0x102040, 0xF0C080), [=] {
             auto s = gradientRect(kW, kH + 40, 0xFF8000, 0x2080FF, true);
             s->setY(-20);
             return s;
         }},
        {"shifted and scaled", down(0x102040, 0xF0C080), down(0xFF8000, 0x2080FF), -9, 7, 1.5},
        {"not covering the stage", down(0x102040, 0xF0C080), down(0xFF8000, 0x2080FF), 20, -30, 0.5},
        // See-through: a veil that dims what is under it.
        {"see-through over a picture", [=] { return noise(kW, kH, 10); },
         [=] { return filledRect(0, 0, kW, kH, 0x1E1B33, 0.6); }},
        {"see-through over a picture, moved and scaled", [=] { return noise(kW, kH, 11); },
         [=] { return filledRect(0, 0, kW, kH, 0x000000, 0.45); }, -9, 7, 1.5},
    };
    for (const auto& c : cases) {
        StageFixture f(kW, kH, 0x808080);
        auto both = sprite({c.under()});
        auto over = c.over();
        if (over) both->addChild(over);
        both->setX(c.x);
        both->setY(c.y);
        both->setScaleX(c.scale);
        both->setScaleY(c.scale);
        f.stage->addChild(both);
        // Whole first, then faded: a large drawing kept as row colours is then drawn from them.
        for (double alpha : {1.0, 0.0, 1.0 / 255, 0.5, 0.73}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(alpha));
            if (over) over->setAlpha(alpha);
            BitmapData painted(kW, kH, false, 0xFF808080);
            painted.draw(*f.stage);
            EXPECT_EQ(maxDifference(f.render(), painted), 0);
        }
    }
}

}  // namespace

// A layer faded in over the one covering the stage (a cross-fade), or one colour faded over
// everything (a fade to black), is drawn in one blend; the pixels must be exactly those of
// drawing the faded layer over the other on its own, as a layer does.
TEST(RenderCompositing, FadingOverACoveringLayerGivesTheSamePixelsAsALayerOnItsOwn) {
    constexpr int kW = 150, kH = 140;  // rows in bands of 64 and a band cut short
    struct Case {
        const char* name;
        std::function<DisplayObjectPtr()> under, over;
    };
    const std::vector<Case> cases = {
        {"bitmap over bitmap", [] { return noise(kW, kH, 1); }, [] { return noise(kW, kH, 2); }},
        {"drawing over drawing", [] { return gradientRect(kW, kH, 0x102040, 0xF0C080); },
         [] { return gradientRect(kW, kH, 0xFF8000, 0x2080FF); }},
        {"drawing over bitmap", [] { return noise(kW, kH, 3); },
         [] { return gradientRect(kW, kH, 0x00FF80, 0x800040); }},
        {"one colour over bitmap", [] { return noise(kW, kH, 4); }, [] { return filledRect(0, 0, kW, kH, 0x000000); }},
        {"one colour over part of it", [] { return noise(kW, kH, 5); },
         [] { return filledRect(20, 30, 90, 70, 0x40A0FF); }},
        {"over part of the bands", [] { return noise(kW, kH, 6); }, [] {
             auto b = noise(kW - 20, 100, 7);
             b->setX(10);
             b->setY(20);
             return b;
         }},
    };
    for (const auto& c : cases)
        for (double alpha : {0.001, 1.0 / 255, 0.2, 0.5, 0.73, 254.0 / 255}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(alpha));
            StageFixture fused(kW, kH, 0x808080), layered(kW, kH, 0x808080);
            auto over = c.over();
            over->setAlpha(alpha);
            fused.stage->addChild(c.under());
            fused.stage->addChild(over);
            auto group = sprite({c.over()});
            group->setBlendMode("layer");
            group->setAlpha(alpha);
            layered.stage->addChild(c.under());
            layered.stage->addChild(group);
            EXPECT_EQ(maxDifference(fused.render(), layered.render()), 0);
        }
}

// A drawing whose rows are each of one colour is drawn by filling rows rather than copying its
// pixels, and two such drawings fading into each other by filling each row with the blend; a
// large one keeps only its rows' colours, faded or not, see-through or not, until a fade with a
// picture reads its pixels. The frame must be exactly the one painted object by object, whatever lies where, at
// each opacity in turn on the same stage.
TEST(RenderCompositing, DrawingsOfOneColourARowGiveThePaintedPixels) {
    // Small: rows in bands of 64 and a band cut short; large: past the size kept per scale.
    for (auto [kW, kH] : {std::pair{150, 140}, std::pair{420, 301}})
        drawingsOfOneColourARow(kW, kH);
}

// A cached opaque picture is drawn into storage it may share with what was cached before, and
// only what it leaves is cleared: as it grows, shrinks, moves and turns, the frame shows the
// same pixels as the picture drawn directly.
TEST(RenderCompositing, ACachedOpaquePictureShowsTheSamePixelsAsDrawnDirectly) {
    StageFixture direct(48, 40, 0xEEEEEE), cached(48, 40, 0xEEEEEE);
    auto a = noise(20, 16, 7), b = noise(20, 16, 7);
    a->setSmoothing(true);
    b->setSmoothing(true);
    direct.stage->addChild(a);
    cached.stage->addChild(b);
    b->setCacheAsBitmap(true);
    const std::vector<std::pair<const char*, std::function<void(Bitmap&)>>> steps = {
        {"as built", [](Bitmap&) {}},
        {"grown past the stage", [](Bitmap& p) { p.setScaleX(3.3); p.setScaleY(2.7); }},
        {"shrunk and moved", [](Bitmap& p) { p.setScaleX(0.85); p.setScaleY(1.15); p.setX(5); p.setY(3); }},
        {"grown a little", [](Bitmap& p) { p.setScaleX(1.37); p.setScaleY(1.21); }},
        {"turned", [](Bitmap& p) { p.setRotation(20); }},
        {"upright and small", [](Bitmap& p) { p.setRotation(0); p.setScaleX(0.5); p.setScaleY(0.5); }},
    };
    for (const auto& [name, change] : steps) {
        SCOPED_TRACE(name);
        change(*a);
        change(*b);
        EXPECT_EQ(maxDifference(direct.render(), cached.render()), 0);
    }
}
