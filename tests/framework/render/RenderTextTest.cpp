#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "fw/core/FileLimits.h"
#include "fw/core/Files.h"
#include "fw/display/Sprite.h"
#include "fw/render/Renderer.h"
#include "fw/text/Font.h"
#include "fw/text/TextField.h"

using namespace fw;
using rendertest::pixelNear;
using rendertest::StageFixture;

namespace {

constexpr const char* kMincho = "/usr/share/fonts/truetype/bizud-mincho/BIZUDMincho-Regular.ttf";
constexpr const char* kFontName = "RenderTestMincho";

// Where a frame differs clearly from its white background.
struct Ink {
    int count = 0;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // inclusive bounds
    std::vector<int> rows;                            // inked pixels per row
};

Ink inkOf(const BitmapData& frame, uint32_t background = 0xFFFFFFFF) {
    Ink ink;
    ink.rows.assign(size_t(frame.height()), 0);
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            if (rendertest::argbNear(frame.getPixel32(x, y), background, 64)) continue;
            ++ink.count;
            ++ink.rows[size_t(y)];
            ink.x0 = std::min(ink.x0, x);
            ink.y0 = std::min(ink.y0, y);
            ink.x1 = std::max(ink.x1, x);
            ink.y1 = std::max(ink.y1, y);
        }
    return ink;
}

// Separate bands of inked rows: one per line of text.
int inkBands(const Ink& ink) {
    int bands = 0;
    bool in = false;
    for (int n : ink.rows) {
        if (n > 0 && !in) ++bands;
        in = n > 0;
    }
    return bands;
}

class RenderText : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kMincho)) GTEST_SKIP() << "the Japanese system font is not installed";
        Font::registerFont(std::make_shared<Font>(kFontName, kMincho));
    }

    std::shared_ptr<TextField> field(const std::string& text, double x, double y, double w, double h,
                                     double size = 20, uint32_t color = 0x000000) {
        auto t = TextField::create();
        t->setDefaultTextFormat(TextFormat(std::string(kFontName), size, color));
        t->setText(text);
        t->setX(x);
        t->setY(y);
        t->setBoxSize(w, h);
        return t;
    }
};

}  // namespace

TEST_F(RenderText, JapaneseGlyphInksInsideTheBoxOnly) {
    StageFixture f(64, 64);
    f.stage->addChild(field("あ", 8, 8, 40, 40, 24));
    Ink ink = inkOf(f.render());
    EXPECT_GT(ink.count, 30);
    EXPECT_GE(ink.x0, 8);
    EXPECT_GE(ink.y0, 8);
    EXPECT_LT(ink.x1, 48);
    EXPECT_LT(ink.y1, 48);
}

// A font file is read from the file itself while a font given its bytes is read from memory;
// both draw the same pixels.
TEST_F(RenderText, FontFromItsFileDrawsAsItsBytesInMemoryDo) {
    auto draw = [this] {
        StageFixture f(120, 40);
        f.stage->addChild(field("永あAg", 4, 4, 112, 32, 22));
        const BitmapData& frame = f.render();
        std::vector<uint32_t> pixels;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) pixels.push_back(frame.getPixel32(x, y));
        return pixels;
    };
    auto fromFile = draw();
    EXPECT_NE(Font::fileOf(Font::byName(kFontName)->bytes().get()), nullptr);
    EXPECT_GT(std::count_if(fromFile.begin(), fromFile.end(), [](uint32_t p) { return p != 0xFFFFFFFFu; }), 100);

    // With the file's font gone, the same bytes are held in memory only.
    Font::clearRegistry();
    auto given = std::make_shared<Font>(kFontName, "nowhere.ttf");
    given->setBytes(readFile(kMincho, limits::kFileBytes));
    Font::registerFont(given);
    EXPECT_EQ(Font::fileOf(given->bytes().get()), nullptr);
    EXPECT_EQ(draw(), fromFile);
}

TEST_F(RenderText, TextTakesItsColour) {
    StageFixture f(48, 48);
    f.stage->addChild(field("■", 0, 0, 48, 48, 36, 0xFF0000));
    const BitmapData& frame = f.render();
    Ink ink = inkOf(frame);
    ASSERT_GT(ink.count, 100);
    // The middle of the square is fully covered.
    EXPECT_TRUE(pixelNear(frame, (ink.x0 + ink.x1) / 2, (ink.y0 + ink.y1) / 2, 0xFFFF0000, 2));
}

TEST_F(RenderText, AlignmentShiftsTheInkAcrossTheBox) {
    std::vector<std::pair<const char*, Ink>> results;
    for (const char* align : {"left", "center", "right"}) {
        StageFixture f(100, 24);
        auto t = field("■", 0, 0, 100, 24, 12);
        TextFormat format;
        format.align = textFormatAlignFromName(align);
        t->setTextFormat(format);
        f.stage->addChild(t);
        results.emplace_back(align, inkOf(f.render()));
        ASSERT_GT(results.back().second.count, 20) << align;
    }
    const Ink &left = results[0].second, &center = results[1].second, &right = results[2].second;
    EXPECT_LT(left.x0, 10);               // after the 2-pixel gutter
    EXPECT_GT(right.x1, 90);              // before the far gutter
    EXPECT_NEAR((center.x0 + center.x1) / 2.0, 50, 3);
    EXPECT_LT(left.x0, center.x0);
    EXPECT_LT(center.x0, right.x0);
}

TEST_F(RenderText, LineBreaksStartNewLines) {
    for (const char* text : {"■\n■", "■\r■", "■\r\n■", "■\n\n■"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        StageFixture f(40, 64);
        f.stage->addChild(field(text, 0, 0, 40, 64, 12));
        EXPECT_EQ(inkBands(inkOf(f.render())), 2);
    }
}

TEST_F(RenderText, WordWrapBreaksLongLinesWithinTheBox) {
    for (bool wrap : {false, true}) {
        SCOPED_TRACE(wrap ? "wrapping" : "not wrapping");
        StageFixture f(64, 64);
        auto t = field("■■■■■■■■", 0, 0, 40, 60, 10);
        t->setWordWrap(wrap);
        f.stage->addChild(t);
        Ink ink = inkOf(f.render());
        EXPECT_LT(ink.x1, 40);  // clipped or wrapped: never past the box
        EXPECT_EQ(inkBands(ink), wrap ? 3 : 1);  // 36 units of room hold three 10-unit squares
    }
}

TEST_F(RenderText, TextIsClippedToItsBox) {
    StageFixture f(64, 64);
    f.stage->addChild(field("ああああ\nああああ", 10, 10, 20, 20, 24));
    Ink ink = inkOf(f.render());
    EXPECT_GT(ink.count, 20);
    EXPECT_GE(ink.x0, 10);
    EXPECT_GE(ink.y0, 10);
    EXPECT_LT(ink.x1, 30);
    EXPECT_LT(ink.y1, 30);
}

TEST_F(RenderText, UnknownFontNameFallsBackToAnotherFont) {
    StageFixture f(48, 48);
    auto t = field("あ", 0, 0, 48, 48, 24);
    t->setTextFormat(TextFormat(std::string("NoSuchFont")));
    f.stage->addChild(t);
    EXPECT_GT(inkOf(f.render()).count, 30);
}

TEST_F(RenderText, BackgroundAndBorderFillTheBox) {
    StageFixture f(32, 32);
    auto t = field("", 4, 4, 20, 10);
    t->setBackground(true);
    t->setBackgroundColor(0x00FF00);
    t->setBorder(true);
    t->setBorderColor(0x0000FF);
    f.stage->addChild(t);
    const BitmapData& frame = f.render();
    EXPECT_TRUE(pixelNear(frame, 10, 8, 0xFF00FF00));
    EXPECT_TRUE(pixelNear(frame, 4, 4, 0xFF0000FF));
    EXPECT_TRUE(pixelNear(frame, 23, 13, 0xFF0000FF));
    EXPECT_TRUE(pixelNear(frame, 3, 3, 0xFFFFFFFF));
    EXPECT_TRUE(pixelNear(frame, 24, 14, 0xFFFFFFFF));
}

// A turned field is drawn upright off screen and turned into place: its ink stays in its box.
TEST_F(RenderText, TurnedTextStaysInItsTurnedBox) {
    StageFixture f(64, 64);
    auto t = field("ああ", 30, 2, 40, 20, 16);
    t->setRotation(90);  // the box now covers x 10..30, y 2..42
    f.stage->addChild(t);
    Ink ink = inkOf(f.render());
    EXPECT_GT(ink.count, 20);
    EXPECT_GE(ink.x0, 10);
    EXPECT_LT(ink.x1, 30);
    EXPECT_GE(ink.y0, 2);
    EXPECT_LT(ink.y1, 42);
    EXPECT_GT(ink.y1 - ink.y0, ink.x1 - ink.x0);  // two characters run downwards
}

// The glyphs made ahead for fields off the stage, a field's at a time as room allows (none for
// a hidden field), are those that drawing the fields takes, however they are scaled or turned:
// once drawn, none is missing, and what was made ahead draws the same pixels.
TEST_F(RenderText, GlyphsMadeAheadAreTheOnesDrawingTakes) {
    auto holder = Sprite::create();
    holder->addChild(field("永あAg", 4, 4, 112, 32, 22));
    auto turned = field("いう", 150, 40, 40, 20, 16);
    turned->setRotation(90);
    holder->addChild(turned);
    auto hidden = field("隠", 4, 60, 40, 40, 30);
    hidden->setVisible(false);
    holder->addChild(hidden);
    holder->setX(3);
    holder->setY(5);
    holder->setScaleX(0.75);
    holder->setScaleY(0.75);

    auto prepare = [&](StageRenderer& r, bool first) {
        int64_t pixels = 1;
        return r.prepare(*holder, holder->matrix(), pixels, first);
    };
    auto ahead = createFrameRenderer();
    EXPECT_TRUE(prepare(*ahead, false));  // nothing fits, and nothing comes first: none made
    EXPECT_TRUE(prepare(*ahead, true));   // the first field's, the turned one's left
    EXPECT_FALSE(prepare(*ahead, true));  // the turned one's
    EXPECT_FALSE(prepare(*ahead, false));

    auto stage = Stage::create(160, 90);
    stage->addChild(holder);
    std::shared_ptr<BitmapData> prepared, plain;
    ahead->renderStage(*stage, prepared);
    auto drawn = createFrameRenderer();
    drawn->renderStage(*stage, plain);
    EXPECT_FALSE(prepare(*drawn, false)) << "drawing made every glyph that making ahead looks for";
    EXPECT_GT(inkOf(*plain).count, 100);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 160; ++x)
            ASSERT_EQ(prepared->getPixel32(x, y), plain->getPixel32(x, y)) << "at (" << x << ", " << y << ")";
}
