// Chips drawn for a key level: the event's picture under the level's key overlay on the map,
// the level's key icon (with the mini-map picture at level 2) on the mini map, and the
// overlays set playing again.
#include <tuple>

#include "app/ManifestResources.h"
#include "fw/display/Bitmap.h"
#include "map/MapFixture.h"
#include "map/MapNames.h"

namespace {

// Event 0 of "comic" shows the game's picture c01 (200 × 150, mini 30 × 20); event 1 has no
// header; event 2 shows a picture of 400 × 300 (mini 60 × 40) that the fixture writes.
struct ChipsFixture : maptest::MapFixture {
    const std::string big = "zz_chips_" + std::to_string(::getpid());
    std::shared_ptr<EveMap> map;

    void SetUp() override {
        MapFixture::SetUp();
        for (auto [folder, w, h] : {std::tuple{"/sm/", 400, 300}, std::tuple{"/mm/", 60, 40}}) {
            const std::string path = ManifestResources::gameFolder() + "assets/data/comic" + folder + big + ".prm";
            fw::writeFileAtomically(path, fw::BitmapData(w, h, false, 0xFF336699u).encodePNG());
        }
        map = mapOver({{"filelist.dat", "comic"},
                       {"comic.dat", ">c01/-m1\nx:no header\ny:>" + big + "\nz"},
                       {"map.dat", "m1/6/4:One"}});
        runPasses(*map);
    }
    void TearDown() override {
        for (const char* folder : {"/sm/", "/mm/"})
            maptest::fs::remove(ManifestResources::gameFolder() + "assets/data/comic" + folder + big + ".prm");
        MapFixture::TearDown();
    }

    fw::SpritePtr chipIn(const fw::SpritePtr& maps, const std::string& eventId) {
        return MapFixture::chipIn(maps, "m1", eventId);
    }
};

// Whether two display objects draw the same pixels at 200 × 150.
bool looksLike(const fw::DisplayObject& a, const fw::DisplayObject& b) {
    fw::BitmapData pa(200, 150, true, 0), pb(200, 150, true, 0);
    fw::Matrix ma = a.matrix(), mb = b.matrix();
    pa.draw(a, ma);
    pb.draw(b, mb);
    for (int y = 0; y < 150; y += 3)
        for (int x = 0; x < 200; x += 3)
            if (pa.getPixel32(x, y) != pb.getPixel32(x, y)) return false;
    return true;
}

TEST_F(ChipsFixture, EachLevelHasItsPictureOverlayAndIcons) {
    const struct {
        int level;
        bool picture;
        int overlay;                  // the level whose overlay is drawn
        std::vector<std::string> mini;  // the mini chip's pictures, bottom to top
    } rows[] = {
        {0, false, 0, {"key1_mini.png"}},
        {1, true, 1, {"key2_mini.png"}},
        {2, true, 2, {"key1_mini.png", "comic/mm/c01"}},
        {3, true, 3, {"key4_mini.png"}},
        // Only a damaged save text stores these: drawn as the nearest level.
        {-1, false, 0, {"key1_mini.png"}},
        {7, true, 3, {"key4_mini.png"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.level);
        map->keyShow_keySet("comic.0", r.level);
        auto chip = chipIn(map->_maps, "comic.0");
        ASSERT_EQ(chip->numChildren(), r.picture ? 2 : 1);
        if (r.picture) {
            auto picture = fw::as<fw::Bitmap>(chip->getChildAt(0));
            EXPECT_EQ(picture->bitmapData()->width(), 200);
            EXPECT_TRUE(picture->cacheAsBitmap());
            EXPECT_FALSE(picture->smoothing());
        }
        auto overlay = chip->getChildAt(chip->numChildren() - 1);
        EXPECT_EQ(overlay->name(), "ue");
        EXPECT_DOUBLE_EQ(overlay->width(), 200);
        EXPECT_DOUBLE_EQ(overlay->height(), 150);
        auto expected = m->getStageClip4EveMap(names::map::keyOverlay(r.overlay));
        expected->setWidth(200);
        expected->setHeight(150);
        EXPECT_TRUE(looksLike(*overlay, *expected));

        auto mini = chipIn(map->_maps_mini, "comic.0");
        ASSERT_EQ(mini->numChildren(), int(r.mini.size()));
        for (size_t i = 0; i < r.mini.size(); ++i) {
            auto data = fw::as<fw::Bitmap>(mini->getChildAt(int(i)))->bitmapData();
            if (r.mini[i].find(".png") != std::string::npos)
                EXPECT_EQ(data, m->getEtcImage(r.mini[i])) << r.mini[i];
            else
                EXPECT_EQ(data->width(), 30) << r.mini[i];
        }
        EXPECT_DOUBLE_EQ(mini->width(), 30);
        EXPECT_DOUBLE_EQ(mini->scaleY(), mini->scaleX());
    }
}

TEST_F(ChipsFixture, PicturesAreScaledToTheChipAndDrawnOnceEachTime) {
    map->keyShow_keySet("comic.2", 2);
    map->keyShow_keySet("comic.2", 2);
    auto chip = chipIn(map->_maps, "comic.2");
    ASSERT_EQ(chip->numChildren(), 2);
    auto picture = chip->getChildAt(0);
    EXPECT_DOUBLE_EQ(picture->width(), 200);
    EXPECT_DOUBLE_EQ(picture->height(), 150);
    // The widest mini picture is 60 wide: the mini chip is halved both ways.
    auto mini = chipIn(map->_maps_mini, "comic.2");
    EXPECT_EQ(mini->numChildren(), 2);
    EXPECT_DOUBLE_EQ(mini->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(mini->scaleY(), 0.5);
}

TEST_F(ChipsFixture, AnEventWithoutHeaderShowsThePictureNamedByItsIndex) {
    map->keyShow_keySet("comic.1", 1);
    EXPECT_TRUE(h.traced("assets/data/comic/sm/1.prm"));
    // The picture is missing: "none" stands in.
    auto chip = chipIn(map->_maps, "comic.1");
    ASSERT_EQ(chip->numChildren(), 2);
    EXPECT_DOUBLE_EQ(chip->getChildAt(0)->width(), 200);
}

TEST_F(ChipsFixture, OverlaysPlayAgainUnlessAPassRuns) {
    map->keyShow_keySet("comic.0", 1);
    map->keyShow_keySet("comic.2", 3);
    auto overlay = [&](const std::string& id) {
        return fw::as<fw::MovieClip>(chipIn(map->_maps, id)->getChildByName("ue"));
    };
    overlay("comic.0")->stop();
    overlay("comic.2")->stop();
    chipIn(map->_maps, "comic.2")->setVisible(false);
    map->init_reset();  // a chip pass: the overlays wait for its end
    map->keyShow_keySet("comic.0", 1);
    overlay("comic.0")->stop();
    map->AnimationReStart();
    EXPECT_FALSE(overlay("comic.0")->isPlaying());
    runPasses(*map);
    overlay("comic.0")->stop();
    overlay("comic.2")->stop();
    map->AnimationReStart();
    EXPECT_TRUE(overlay("comic.0")->isPlaying());
    // A hidden chip is passed over.
    EXPECT_FALSE(overlay("comic.2")->isPlaying());
}

}  // namespace
