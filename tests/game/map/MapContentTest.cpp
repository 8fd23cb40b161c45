// The event map's built content against what the map does with it: it sizes the key overlays
// and the choice box to a chip and the thumb to the view, keeps the pointer in the bar group
// only while the bar's fill is under it, lets a locked chip be clicked through its overlay,
// shows one part of the item dialog at a time, and scales a mini chip by its widest picture.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "app/ManifestResources.h"
#include "fw/assets/Assets.h"
#include "fw/core/Files.h"
#include "fw/core/FileLimits.h"
#include "fw/display/BitmapData.h"
#include "fw/display/MovieClip.h"
#include "map/MapNames.h"
#include "shell/ShellNames.h"

namespace {

using namespace names::map;

fw::MovieClipPtr symbol(const std::string& library, const std::string& name) {
    return fw::Assets::getMovieClip(library + ":" + name);
}

// The bounds of `clip` in its own space on every one of its frames.
std::vector<fw::Rectangle> boundsByFrame(const fw::MovieClipPtr& clip) {
    std::vector<fw::Rectangle> all;
    for (int f = 1; f <= clip->totalFrames(); ++f) {
        clip->gotoAndStop(f);
        all.push_back(clip->getBounds(clip.get()));
    }
    return all;
}

// Points spread over a w × h box, its corners and edges included.
std::vector<std::pair<double, double>> grid(double w, double h) {
    std::vector<std::pair<double, double>> points;
    for (double fx : {0.01, 0.25, 0.5, 0.75, 0.99})
        for (double fy : {0.01, 0.25, 0.5, 0.75, 0.99}) points.emplace_back(fx * w, fy * h);
    return points;
}

// The map sets an overlay's width and height to the chip's once, at its first frame: every
// frame must cover exactly the chip, or the overlay is drawn shrunk or spills onto the next
// chip. Each is a short entrance that comes to rest on its last frame.
TEST(MapContent, KeyOverlaysCoverExactlyAChipOnEveryFrameAndComeToRest) {
    gametest::GameHarness h;
    for (int level = 0; level < kKeyLevels; ++level) {
        SCOPED_TRACE(keyOverlay(level));
        auto overlay = symbol(kLibrary, keyOverlay(level));
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->totalFrames(), kKeyOverlayFrames);
        for (const auto& b : boundsByFrame(overlay)) {
            EXPECT_DOUBLE_EQ(b.x, 0);
            EXPECT_DOUBLE_EQ(b.y, 0);
            EXPECT_DOUBLE_EQ(b.width, kChipWidth);
            EXPECT_DOUBLE_EQ(b.height, kChipHeight);
        }
        overlay->gotoAndPlay(kKeyOverlayFrames);
        overlay->nextFrame();
        EXPECT_EQ(overlay->currentFrame(), kKeyOverlayFrames) << "the entrance must stop on its last frame";
    }
}

// Parts the map stretches or moves by the pointer: the sizes they are drawn at, and where the
// pointer finds them.
TEST(MapContent, PartsHaveTheSizesAndHitAreasTheMapReliesOn) {
    gametest::GameHarness h;
    struct Case {
        std::string library, name;
        double x, y, w, h;
        bool hitEverywhere, hitInTheMiddle;
    };
    const Case cases[] = {
        // A locked chip shows only its overlay: a click anywhere on the chip must reach it.
        {kLibrary, keyOverlay(0), 0, 0, kChipWidth, kChipHeight, true, true},
        // The bar's fill keeps the pointer in the bar group over the whole bar.
        {kLibrary, kBar, 0, 0, 1600, 100, true, true},
        // The thumb is stretched from its square; the background takes a right click anywhere.
        {kLibrary, kThumb, 0, 0, 100, 100, true, true},
        {kMainLibrary, kBack, 0, 0, 1600, 1108, true, true},
        // The choice box frames the chosen chip and leaves its middle to the chip.
        {kLibrary, kChoiceBox, 0, 0, kChipWidth, kChipHeight, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = symbol(c.library, c.name);
        ASSERT_NE(clip, nullptr);
        for (const auto& b : boundsByFrame(clip)) {
            EXPECT_DOUBLE_EQ(b.x, c.x);
            EXPECT_DOUBLE_EQ(b.y, c.y);
            EXPECT_DOUBLE_EQ(b.width, c.w);
            EXPECT_DOUBLE_EQ(b.height, c.h);
        }
        clip->gotoAndStop(1);
        if (c.hitEverywhere) {
            for (auto [x, y] : grid(c.w, c.h)) EXPECT_TRUE(clip->hitTestPoint(x, y, true)) << x << "," << y;
        }
        EXPECT_EQ(clip->hitTestPoint(c.w / 2, c.h / 2, true), c.hitInTheMiddle);
    }
    // The marker is a needle through the bar's height, centred on its x.
    auto marker = symbol(kLibrary, kPositionMarker);
    fw::Rectangle b = marker->getBounds(marker.get());
    EXPECT_DOUBLE_EQ(b.x + b.width / 2, 0);
    EXPECT_DOUBLE_EQ(b.y, 0);
    EXPECT_DOUBLE_EQ(b.height, 100);
}

// The bar lies over the thumb and the mini map: its fill must let them show through, yet not
// be empty anywhere.
TEST(MapContent, BarIsTranslucentOverItsWholeArea) {
    gametest::GameHarness h;
    auto bar = symbol(kLibrary, kBar);
    fw::BitmapData pixels(1600, 100, true, 0x00000000);
    pixels.draw(*bar);
    for (auto [x, y] : grid(1600, 100)) {
        const uint32_t alpha = pixels.getPixel32(int(x), int(y)) >> 24;
        EXPECT_GT(alpha, 0u) << x << "," << y;
        if (y > 10 && y < 90) {
            EXPECT_LT(alpha, 0x80u) << x << "," << y;
        }
    }
}

// The map empties the item dialog and adds back the one part it shows: each part must bring
// its own background under its buttons, and both stand at the dialog's origin.
TEST(MapContent, ItemDialogPartsEachStandOnTheirOwnBackground) {
    gametest::GameHarness h;
    auto dialog = symbol(kLibrary, kItemDialog);
    auto mainPart = fw::as<fw::MovieClip>(dialog->getChildByName(kItemMain));
    auto buyPart = fw::as<fw::MovieClip>(dialog->getChildByName(kItemBuy));
    ASSERT_TRUE(mainPart && buyPart);
    for (const auto& part : {mainPart, buyPart}) {
        SCOPED_TRACE(part->name());
        EXPECT_EQ(part->x(), 0);
        EXPECT_EQ(part->y(), 0);
        dialog->removeChildren();
        dialog->addChild(part);
        fw::Rectangle b = dialog->getBounds(dialog.get());
        ASSERT_GT(b.width, 0);
        // Between and around the buttons the pointer meets the panel, not the map below.
        for (double fx : {0.04, 0.5, 0.96}) EXPECT_TRUE(dialog->hitTestPoint(b.width * fx, 12, true)) << fx;
        EXPECT_TRUE(dialog->hitTestPoint(b.width / 2, b.height - 10, true));
    }
}

// The mini map's icons and its mini pictures share one size: at level 2 the mini picture lies
// over the locked icon, and the chip is scaled by the wider of the two. The background fills
// the design stage, which the shell scales to its width.
TEST(MapContent, PicturesHaveTheSizesTheMapDrawsThemAt) {
    gametest::GameHarness h;
    const std::string folder = ManifestResources::gameFolder() + names::shell::kPictureFolder;
    for (const char* icon : kKeyIcons) {
        SCOPED_TRACE(icon);
        const std::string id = names::shell::kPictureFolder + std::string(icon);
        ASSERT_TRUE(fw::Assets::exists(id, fw::AssetType::Image));
        auto data = fw::Assets::getBitmapData(id);
        EXPECT_EQ(data->width(), kMiniChipWidth);
        EXPECT_EQ(data->height(), kMiniChipHeight);
    }
    const std::string back = folder + kBackPicture + names::shell::kPictureExtension;
    auto data = fw::BitmapData::decode(fw::readFile(back, fw::limits::kPictureBytes, "the picture"), back);
    EXPECT_EQ(data->width(), 1600);
    EXPECT_EQ(data->height(), 1108);
}

}  // namespace
