/*
 * Checks the name conversions for blend modes, pixel snapping and stage display states, and the
 * setters and Bitmap::create that take a name. Each enum value tried turns into its name and back
 * again, and text that is not exactly a name gives std::nullopt. Where a setter or create takes a
 * name, an unknown name throws Error and keeps the value already set.
 */
#include <gtest/gtest.h>

#include "fw/display/Bitmap.h"
#include "fw/display/Modes.h"
#include "fw/display/Sprite.h"

using namespace fw;

TEST(Modes, EveryNameRoundTripsAndUnknownNamesGiveNothing) {
    for (auto m : {BlendMode::Normal, BlendMode::Layer, BlendMode::Multiply, BlendMode::HardLight, BlendMode::Shader})
        EXPECT_EQ(blendModeFromName(blendModeName(m)), m);
    for (auto m : {PixelSnapping::Never, PixelSnapping::Always, PixelSnapping::Auto})
        EXPECT_EQ(pixelSnappingFromName(pixelSnappingName(m)), m);
    for (auto s : {StageDisplayState::Normal, StageDisplayState::FullScreen, StageDisplayState::FullScreenInteractive})
        EXPECT_EQ(stageDisplayStateFromName(stageDisplayStateName(s)), s);

    // The round trips alone would pass with any spelling, so two names are pinned: one all lower
    // case, one that keeps its inner capitals.
    EXPECT_EQ(blendModeName(BlendMode::HardLight), "hardlight");
    EXPECT_EQ(stageDisplayStateName(StageDisplayState::FullScreenInteractive), "fullScreenInteractive");
    // Names are matched exactly, as the files and programs write them.
    for (const char* unknown : {"", "Normal", "normal ", "bogus"}) {
        EXPECT_EQ(blendModeFromName(unknown), std::nullopt) << unknown;
        EXPECT_EQ(pixelSnappingFromName(unknown), std::nullopt) << unknown;
        EXPECT_EQ(stageDisplayStateFromName(unknown), std::nullopt) << unknown;
    }
}

TEST(Modes, SettersByNameTakeKnownNamesAndRefuseOthers) {
    auto s = Sprite::create();
    s->setBlendMode("layer");
    EXPECT_EQ(s->blendMode(), BlendMode::Layer);
    // The refused name throws before anything changes, so the mode set just before stays.
    EXPECT_THROW(s->setBlendMode("sparkle"), Error);
    EXPECT_EQ(s->blendMode(), BlendMode::Layer);

    auto b = Bitmap::create(nullptr, "never");
    EXPECT_EQ(b->pixelSnapping(), PixelSnapping::Never);
    // With no snapping argument the default is Auto.
    EXPECT_EQ(Bitmap::create()->pixelSnapping(), PixelSnapping::Auto);
    EXPECT_THROW(Bitmap::create(nullptr, "sometimes"), Error);
    EXPECT_THROW(b->setPixelSnapping("sometimes"), Error);
    EXPECT_EQ(b->pixelSnapping(), PixelSnapping::Never);
}
