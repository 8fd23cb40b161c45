#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "fw/display/Sprite.h"

using namespace fw;
using rendertest::filledRect;
using rendertest::pixelNear;

namespace {

std::shared_ptr<Sprite> overlapping() {
    // Red at 0..8, blue over it at 4..12.
    auto s = Sprite::create();
    s->addChild(filledRect(0, 0, 8, 8, 0xFF0000));
    s->addChild(filledRect(4, 4, 8, 8, 0x0000FF));
    return s;
}

}  // namespace

// The object's own transform gives way to the matrix, wherever it stands.
TEST(RenderObject, DrawsThroughTheMatrixInsteadOfTheObjectsOwnTransform) {
    auto parent = Sprite::create();
    parent->setX(50);
    parent->setScaleX(3);
    auto shape = filledRect(0, 0, 4, 4, 0xFF0000);
    shape->setX(100);
    shape->setRotation(30);
    parent->addChild(shape);

    BitmapData target(16, 16, true, 0);
    Matrix m;
    m.scale(2, 2);
    m.translate(2, 2);
    target.draw(*shape, m);
    EXPECT_TRUE(pixelNear(target, 2, 2, 0xFFFF0000));
    EXPECT_TRUE(pixelNear(target, 9, 9, 0xFFFF0000));
    EXPECT_TRUE(pixelNear(target, 1, 1, 0));
    EXPECT_TRUE(pixelNear(target, 10, 10, 0));
}

TEST(RenderObject, NormalAndLayerBlendWithAColourTransform) {
    struct Case {
        const char* blendMode;
        uint32_t overlap;  // straight ARGB
    };
    // Normal: red at half, blue at half over it: alpha 0.75, red 1/3, blue 2/3.
    // Layer: the picture (blue over red) at half.
    const std::vector<Case> cases = {{"normal", 0xBF5500AA}, {"layer", 0x800000FF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blendMode);
        BitmapData target(16, 16, true, 0);
        ColorTransform half(1, 1, 1, 0.5);
        target.draw(*overlapping(), Matrix(), &half, c.blendMode);
        EXPECT_TRUE(pixelNear(target, 6, 6, c.overlap));
        EXPECT_TRUE(pixelNear(target, 1, 1, 0x80FF0000));
        EXPECT_TRUE(pixelNear(target, 14, 14, 0));
    }
}

TEST(RenderObject, CompositesOverTheExistingPixelsInsideTheClip) {
    BitmapData target(16, 16, false, 0xFFFFFF);
    ColorTransform half(1, 1, 1, 0.5);
    Rectangle clip(0, 0, 6, 16);
    target.draw(*filledRect(0, 0, 16, 16, 0xFF0000), Matrix(), &half, "normal", &clip);
    EXPECT_TRUE(pixelNear(target, 5, 5, 0xFFFF8080));
    EXPECT_TRUE(pixelNear(target, 6, 5, 0xFFFFFFFF));
}

// A template scaled down into a piece-sized bitmap keeps its proportions and its edge.
TEST(RenderObject, ScalesAVectorDrawingIntoTheTarget) {
    auto shape = Shape::create();
    shape->graphics().beginFill(0x000000);
    shape->graphics().drawRect(0, 0, 365, 365);
    BitmapData target(24, 20, true, 0);
    Matrix m;
    m.scale(24.0 / 365, 20.0 / 365);
    target.draw(*shape, m, nullptr, "layer");
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 24; ++x) ASSERT_TRUE(pixelNear(target, x, y, 0xFF000000));
}
