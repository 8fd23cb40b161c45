// Pictures read from the game folder (with "none" for missing ones), the background and its
// scaling, the last picture shown, texts, fonts and sounds, and the falling decorations.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "GameHarness.h"
#include "fw/Error.h"
#include "fw/display/Bitmap.h"
#include "fw/assets/DecodeAhead.h"
#include "map/MapNames.h"
#include "puzzle/PuzzleNames.h"
#include "shell/ShellNames.h"
#include "shell/PictureFiles.h"

namespace {

class PicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.start();
        shell = h.shell.get();
    }
    void TearDown() override {
        if (!folder_.empty()) std::filesystem::remove_all("assets/data/" + folder_);
    }

    // A folder of our own below assets/data/, unique to this process, removed afterwards.
    const std::string& folder() {
        if (folder_.empty()) {
            folder_ = "test_pictures_" + std::to_string(::getpid());
            std::filesystem::create_directories("assets/data/" + folder_);
        }
        return folder_;
    }

    // Writes a one-colour PNG as the picture folder() + "/" + name; gives its picture name.
    std::string writePicture(const std::string& name, int width, int height, uint32_t argb = 0xFF2080C0) {
        std::string picture = folder() + "/" + name;
        std::filesystem::path path = "assets/data/" + picture + ".prm";
        std::filesystem::create_directories(path.parent_path());
        auto png = fw::BitmapData(width, height, false, argb).encodePNG();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
        return picture;
    }

    static fw::BitmapDataPtr decodeFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return fw::BitmapData::decode(bytes, path);
    }

    static bool samePixels(const fw::BitmapData& a, const fw::BitmapData& b) {
        if (a.width() != b.width() || a.height() != b.height()) return false;
        for (int y = 0; y < a.height(); y += 7)
            for (int x = 0; x < a.width(); x += 7)
                if (a.getPixel32(x, y) != b.getPixel32(x, y)) return false;
        return true;
    }

    fw::MovieClipPtr kazari(int i) {
        return fw::as<fw::MovieClip>(shell->_backKazari->getChildByName("kazariRain" + std::to_string(i)));
    }

    gametest::GameHarness h;
    Main* shell = nullptr;

private:
    std::string folder_;
};

}  // namespace

TEST_F(PicturesTest, GetImageDecodesTheFileOrFallsBackToNone) {
    auto none = decodeFile("assets/data/none.prm");
    ASSERT_GT(none->width(), 0);

    std::string picture = writePicture("red", 30, 20, 0xFFFF0000);
    auto image = shell->getImage(picture);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 30);
    EXPECT_EQ(image->height(), 20);
    EXPECT_EQ(image->getPixel32(5, 5), 0xFFFF0000u);
    EXPECT_NE(shell->getImage(picture), image) << "every request decodes anew";

    for (const std::string& missing : std::vector<std::string>{"no/such/picture", "comic/p9999", folder() + "/absent"}) {
        auto fallback = shell->getImage(missing);
        ASSERT_TRUE(fallback) << missing;
        EXPECT_TRUE(samePixels(*fallback, *none)) << missing;
    }

    auto title = shell->getImage("comic/brisol_title");
    ASSERT_TRUE(title);
    EXPECT_TRUE(samePixels(*title, *decodeFile("assets/data/comic/brisol_title.prm")));
}

// A puzzle expected (its dialog open) has its picture and the board texture decoded ahead:
// the requests get the files' pictures and end the offers; a puzzle expected next lets the
// earlier picture go; a damaged or missing picture still shows "none", as without the offer.
TEST_F(PicturesTest, AnExpectedPuzzlesPicturesAreDecodedAheadAndTakenByTheirRequests) {
    const std::string blue = writePicture("blue", 12, 8, 0xFF0000FF);
    const std::string green = writePicture("green", 12, 8, 0xFF00FF00);
    const std::string texture = pictureFile(names::puzzle::kBoardTexture);
    shell->expectPazzle(folder(), "blue");
    EXPECT_TRUE(fw::DecodeAhead::offered(pictureFile(blue)));
    EXPECT_TRUE(fw::DecodeAhead::offered(texture));
    shell->expectPazzle(folder(), "green");
    EXPECT_FALSE(fw::DecodeAhead::offered(pictureFile(blue))) << "the earlier puzzle's picture is let go";
    EXPECT_TRUE(fw::DecodeAhead::offered(pictureFile(green)));

    auto picture = shell->getImage(green);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->getPixel32(3, 3), 0xFF00FF00u);
    EXPECT_FALSE(fw::DecodeAhead::offered(pictureFile(green)));
    auto board = shell->getImage(names::puzzle::kBoardTexture);
    ASSERT_TRUE(board);
    EXPECT_TRUE(samePixels(*board, *decodeFile(std::string("assets/data/") + names::puzzle::kBoardTexture + ".prm")));
    EXPECT_FALSE(fw::DecodeAhead::offered(texture));
    auto again = shell->getImage(green);
    ASSERT_TRUE(again);
    EXPECT_NE(again, picture) << "a later request decodes the file anew";
    EXPECT_TRUE(samePixels(*again, *picture));

    std::ofstream("assets/data/" + folder() + "/broken.prm") << "not a picture";
    shell->expectPazzle(folder(), "broken");
    auto none = shell->getImage(folder() + "/broken");
    ASSERT_TRUE(none);
    EXPECT_TRUE(samePixels(*none, *decodeFile("assets/data/none.prm")));
    EXPECT_TRUE(h.traced("cannot read picture: "));

    shell->expectPazzle(folder(), "missing");
    EXPECT_FALSE(fw::DecodeAhead::offered(pictureFile(folder() + "/missing")));
    none = shell->getImage(folder() + "/missing");
    ASSERT_TRUE(none);
    EXPECT_TRUE(samePixels(*none, *decodeFile("assets/data/none.prm")));
}

// While a puzzle is offered, or a new game waits for its confirmation, the loop draws the next
// scene's screen ahead from instances made for that alone: the scene is still made only when it
// starts, all of it is made within the passes of a player's quickest reaction (200 ms at 60
// passes a second), and nothing made ahead is held once done.
TEST_F(PicturesTest, TheNextScenesScreenIsDrawnAheadWithoutMakingTheScene) {
    constexpr int kReactionPasses = 12;
    struct Case {
        const char* name;
        std::function<void(Main&)> expect;
        std::function<bool(Main&)> sceneMade;
    };
    const std::vector<Case> cases = {
        {"a puzzle offered", [](Main& m) { m.expectPazzle("comic", "c01"); },
         [](Main& m) { return m._setGame || m._bornPazzle; }},
        {"a new game's first event", [](Main& m) { m.expectGameStart(); },
         [](Main& m) { return m._setEvent || m._bornEvent; }},
    };
    h.backend->setPresentsFrames(true);
    shell->RemoveTitle();
    h.driver->frames(2);
    // The scenes' own list; the next background is named apart and waits for its decoding.
    constexpr int kScenes = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.expect(*shell);
        EXPECT_GT(h.loop->aheadHeld(kScenes), 0u);
        int passes = 0;
        while (h.loop->aheadHeld(kScenes) > 0 && passes < 60) {
            h.driver->frames(1);
            ++passes;
        }
        EXPECT_LE(passes, kReactionPasses);
        EXPECT_EQ(h.loop->aheadHeld(kScenes), 0u);
        EXPECT_FALSE(c.sceneMade(*shell));
    }
}

// The picture expected as the next background is taken from its decoding once that is done,
// and its cached pixels are made in the loop's quiet passes: the request for the file gets
// that picture (the offer was ended by it), and the frame that shows it is the one drawn
// without anything made ahead. A background no longer expected is let go, even before its
// decoding is done; another still expected takes its place.
TEST_F(PicturesTest, TheExpectedBackgroundIsDrawnAheadAndTakenByItsRequest) {
    h.backend->setPresentsFrames(true);
    shell->RemoveTitle();
    h.driver->frames(2);
    // What the title named for its save screen is not this test's.
    h.loop->drawAhead({});
    const std::string map = pictureFile(names::map::kBackPicture);
    shell->expectEveMap();
    EXPECT_EQ(h.loop->aheadHeld(), 1u);
    for (int passes = 0; h.loop->aheadHeld() > 0 && passes < 500; ++passes) {
        h.driver->frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the worker decodes meanwhile
    }
    EXPECT_EQ(h.loop->aheadHeld(), 0u);
    EXPECT_FALSE(fw::DecodeAhead::offered(map)) << "taken once decoded, before the request";

    shell->setBackImage(names::map::kBackPicture);
    ASSERT_TRUE(shell->backBitmapData);
    EXPECT_TRUE(samePixels(*shell->backBitmapData, *decodeFile(map)));
    const fw::BitmapData& shown = h.loop->renderFrame();
    std::shared_ptr<fw::BitmapData> anew;
    fw::createFrameRenderer()->renderStage(*h.loop->stage(), anew);
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) differing += shown.getPixel32(x, y) != anew->getPixel32(x, y);
    EXPECT_EQ(differing, 0);

    shell->expectTitle(true);
    shell->expectEveMap();
    EXPECT_EQ(h.loop->aheadHeld(), 1u) << "the map, expected last";
    shell->expectEveMap(false);
    EXPECT_EQ(h.loop->aheadHeld(), 1u) << "the title, still expected";
    shell->expectTitle(false);
    EXPECT_EQ(h.loop->aheadHeld(), 0u);
}

TEST_F(PicturesTest, EventPicturesComeFromTheCurrentEventAndAreRemembered) {
    writePicture("p01", 12, 8);
    writePicture("sm/p01", 6, 4);
    shell->_event_fileid = folder();
    shell->_event_count = 4;

    auto big = shell->getEventImage4BitmapData("p01");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->width(), 12);
    EXPECT_EQ(shell->_last_evefileid, folder());
    EXPECT_EQ(shell->_last_evecount, 4);
    EXPECT_EQ(shell->_last_imgfile, "p01");

    shell->_event_count = 5;
    auto small = shell->getEventSm4BitmapData("p01");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width(), 6);
    EXPECT_EQ(shell->_last_evecount, 5);

    auto sprite = shell->getEventImage("p01");
    ASSERT_TRUE(sprite && sprite->numChildren() == 1);
    EXPECT_EQ(fw::as<fw::Bitmap>(sprite->getChildAt(0))->bitmapData()->width(), 12);
    auto picture = shell->getImage4Sprite(folder() + "/p01");
    EXPECT_EQ(picture->width(), 12);

    shell->setLastImage("comic", 9, "p77");
    EXPECT_EQ(shell->_last_evefileid, "comic");
    EXPECT_EQ(shell->_last_evecount, 9);
    EXPECT_EQ(shell->_last_imgfile, "p77");
}

TEST_F(PicturesTest, MissingFixedPictureShowsTheErrorBoxAndGivesNull) {
    EXPECT_EQ(shell->getEtcImage("etc/absent_key.png"), nullptr);
    EXPECT_TRUE(shell->_setError->visible());
    EXPECT_EQ(shell->_errorBox->text(), "[ERROR] file not found:assets/data/etc/absent_key.png");
}

TEST_F(PicturesTest, BackgroundIsScaledToTheDesignWidth) {
    struct Case {
        int width;
        double scale;
    };
    for (auto c : std::vector<Case>{{800, 2}, {3200, 0.5}, {1600, 1}}) {
        shell->setBackImage(writePicture("back" + std::to_string(c.width), c.width, 10));
        ASSERT_EQ(shell->_backImage->numChildren(), 1) << c.width;
        auto bitmap = fw::as<fw::Bitmap>(shell->_backImage->getChildAt(0));
        EXPECT_DOUBLE_EQ(bitmap->scaleX(), c.scale) << c.width;
        EXPECT_DOUBLE_EQ(bitmap->scaleY(), c.scale) << c.width;
        EXPECT_DOUBLE_EQ(bitmap->width(), 1600) << c.width;
        EXPECT_EQ(bitmap->x(), 0);
        EXPECT_EQ(bitmap->y(), 0);
        EXPECT_TRUE(bitmap->smoothing());
        EXPECT_TRUE(bitmap->cacheAsBitmap());
        EXPECT_EQ(bitmap->bitmapData(), shell->backBitmapData);
        EXPECT_TRUE(shell->_backImage->visible());
    }
    // A picture without pixels keeps scale 1.
    shell->setBackImage4BitmapData(std::make_shared<fw::BitmapData>(0, 0));
    EXPECT_DOUBLE_EQ(shell->_backImage->getChildAt(0)->scaleX(), 1);
}

TEST_F(PicturesTest, ReplacedBackgroundIsDisposed) {
    shell->_backImage->setVisible(false);
    auto first = std::make_shared<fw::BitmapData>(100, 50, false, 0xFF112233);
    auto second = std::make_shared<fw::BitmapData>(200, 50, false, 0xFF445566);
    shell->setBackImage4BitmapData(first);
    EXPECT_TRUE(shell->_backImage->visible());
    EXPECT_FALSE(first->disposed());
    shell->setBackImage4BitmapData(second);
    EXPECT_TRUE(first->disposed());
    EXPECT_FALSE(second->disposed());
    EXPECT_EQ(shell->_backImage->numChildren(), 1);
    EXPECT_EQ(shell->backBitmapData, second);

    // The picture that is shown, given again, stays alive.
    shell->setBackImage4BitmapData(second);
    EXPECT_FALSE(second->disposed());
    EXPECT_EQ(second->width(), 200);
    EXPECT_EQ(shell->_backImage->numChildren(), 1);
}

TEST_F(PicturesTest, TextsFontsAndSounds) {
    auto font = shell->getStageFont("Hannari.otf");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->fontName(), "HannariMincho");
    EXPECT_EQ(shell->getStageFont("Hannari.otf"), font) << "taken from the cache";
    EXPECT_THROW(shell->getStageText("no_such_text.dat"), fw::Error);

    auto click = shell->getSound(std::string("se/event.ogg"));
    ASSERT_TRUE(click);
    EXPECT_FALSE(click->empty());
    EXPECT_EQ(shell->getSound(std::string("se/event.ogg")), click) << "taken from the cache";
    EXPECT_TRUE(shell->getSound(std::string("title.ogg")));
}

TEST_F(PicturesTest, MissingOrNullSoundGivesNoSoundWithATrace) {
    struct Case {
        std::optional<std::string> name;
        const char* traced;
    };
    for (const auto& c : std::vector<Case>{{std::nullopt, "no sound name"},
                                           {std::string("ending.ogg"), "assets/sound/ending.ogg"},
                                           {std::string(""), "assets/sound/"},
                                           {std::string("se/none.ogg"), "assets/sound/se/none.ogg"}}) {
        h.traces.clear();
        fw::SoundPtr sound;
        EXPECT_NO_THROW(sound = shell->getSound(c.name)) << c.traced;
        EXPECT_EQ(sound, nullptr) << c.traced;
        EXPECT_TRUE(h.traced(c.traced)) << c.traced;
    }
}

TEST_F(PicturesTest, DecorationIsFiveNamedCachedClipsAboveTheBackground) {
    for (int round = 0; round < 2; ++round) {
        shell->setStageKazari("Rain");
        EXPECT_EQ(shell->_backKazari_nowImage, "Rain");
        ASSERT_EQ(shell->_backKazari->numChildren(), 5) << round;
        for (int i = 0; i < 5; ++i) {
            auto clip = shell->_backKazari->getChildAt(i);
            EXPECT_EQ(clip->name(), "kazariRain" + std::to_string(i));
            EXPECT_TRUE(fw::as<fw::MovieClip>(clip));
            EXPECT_TRUE(clip->cacheAsBitmap());
        }
        EXPECT_EQ(shell->_myStage->getChildIndex(shell->_backKazari), 2) << round;
    }
}

// Once the error box has been raised to the top, a fixed index would put the decorations
// over the title; they go directly above the background picture instead.
TEST_F(PicturesTest, DecorationStaysDirectlyAboveTheBackgroundAfterTheErrorBox) {
    shell->error("shown once");
    h.driver->wait(200);
    ASSERT_EQ(shell->_myStage->getChildAt(shell->_myStage->numChildren() - 1), shell->_setError);
    for (const char* symbol : {"Rain", "RainFlower2"}) {
        SCOPED_TRACE(symbol);
        shell->setStageKazari(symbol);
        const int layer = shell->_myStage->getChildIndex(shell->_backKazari);
        EXPECT_EQ(layer, shell->_myStage->getChildIndex(shell->_backImage) + 1);
        EXPECT_LT(layer, shell->_myStage->getChildIndex(shell->_setTitle));
        EXPECT_LT(layer, shell->_myStage->getChildIndex(shell->_setOpening));
    }
}

TEST_F(PicturesTest, DecorationThirdFrameEitherPlacesAndShowsOrHidesAndRestarts) {
    fw::seedRandom(12345);
    shell->setStageKazari("Rain");
    ASSERT_GE(kazari(0)->totalFrames(), 3) << "the rain needs a third frame for its script";

    int placed = 0, restarted = 0;
    for (int pass = 0; pass < 600 && (placed < 3 || restarted < 3); ++pass) {
        std::vector<int> before;
        for (int i = 0; i < 5; ++i) before.push_back(kazari(i)->currentFrame());
        h.driver->frames(1);
        for (int i = 0; i < 5; ++i) {
            auto clip = kazari(i);
            if (before[i] != 2) continue;  // only clips that just reached frame 3
            if (clip->currentFrame() == 3) {
                ++placed;
                EXPECT_TRUE(clip->visible());
                EXPECT_GE(clip->x(), 0);
                EXPECT_LE(clip->x(), 1599);
                EXPECT_GE(clip->y(), 0);
                EXPECT_LE(clip->y(), 1107);
            } else {
                ++restarted;
                EXPECT_EQ(clip->currentFrame(), 1);
                EXPECT_FALSE(clip->visible());
                EXPECT_TRUE(clip->isPlaying());
            }
        }
    }
    EXPECT_GE(placed, 3);
    EXPECT_GE(restarted, 3);
}

TEST_F(PicturesTest, ShownDecorationsFallAndWrapHiddenOnesStay) {
    fw::seedRandom(99);
    shell->setStageKazari("Rain");
    h.driver->frames(1);
    for (int i = 0; i < 5; ++i) kazari(i)->gotoAndStop(1);  // keep the third-frame script out

    struct Case {
        bool shown;
        double y;
    };
    std::vector<Case> cases = {{true, 1100}, {false, 500}, {true, 100}, {false, 1107}, {true, 1090}};
    for (int i = 0; i < 5; ++i) {
        kazari(i)->setVisible(cases[i].shown);
        kazari(i)->setX(40.0 * i);
        kazari(i)->setY(cases[i].y);
    }
    h.driver->frames(1);

    double height0 = kazari(0)->height();
    ASSERT_GT(height0, 0);
    EXPECT_DOUBLE_EQ(kazari(0)->y(), -2 * height0) << "past 1108 it starts again above the top";
    EXPECT_EQ(kazari(1)->y(), 500);
    EXPECT_GE(kazari(2)->y(), 111);
    EXPECT_LE(kazari(2)->y(), 130);
    EXPECT_EQ(kazari(3)->y(), 1107);
    // 1090 + 11..30 may land on or past 1108; either way it is within the rule.
    double y4 = kazari(4)->y();
    EXPECT_TRUE((y4 >= 1101 && y4 <= 1108) || y4 == -2 * kazari(4)->height()) << y4;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(kazari(i)->x(), 40.0 * i);
}

TEST_F(PicturesTest, DeleteKazariStopsAndTakesTheLayerOff) {
    shell->setStageKazari("Rain");
    auto clip = kazari(0);
    ASSERT_TRUE(clip->isPlaying());
    shell->deleteKazari();
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(shell->_backKazari->numChildren(), 0);
    EXPECT_EQ(shell->_myStage->getChildIndex(shell->_backKazari), -1);
    EXPECT_EQ(shell->_backKazari_nowImage, "");
    EXPECT_NO_THROW(shell->deleteKazari());

    shell->setStageKazari("Rain");
    EXPECT_EQ(shell->_myStage->getChildIndex(shell->_backKazari), 2);
    EXPECT_EQ(shell->_backKazari->numChildren(), 5);
}

// A picture file far beyond any real picture is refused by its size before it is read, a
// damaged one is not decoded, and a pipe in its place is no picture at all: each is met like a
// missing picture, named in the trace, and the shell neither fills memory nor waits on it.
TEST_F(PicturesTest, OversizedDamagedOrPipePictureShowsNone) {
    auto none = decodeFile("assets/data/none.prm");
    std::string huge = writePicture("huge", 2, 2);
    std::filesystem::resize_file("assets/data/" + huge + ".prm", std::uintmax_t(600) << 20);  // sparse
    auto refused = shell->getImage(huge);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(samePixels(*refused, *none));
    EXPECT_TRUE(h.traced("assets/data/" + huge + ".prm: larger than"));

    std::string damaged = writePicture("damaged", 2, 2);
    std::filesystem::resize_file("assets/data/" + damaged + ".prm", 20);
    auto cut = shell->getImage(damaged);
    ASSERT_TRUE(cut);
    EXPECT_TRUE(samePixels(*cut, *none));
    EXPECT_TRUE(h.traced("cannot read picture: "));

    std::string pipe = folder() + "/pipe";
    ASSERT_EQ(::mkfifo(("assets/data/" + pipe + ".prm").c_str(), 0600), 0);
    auto fallback = shell->getImage(pipe);
    ASSERT_TRUE(fallback);
    EXPECT_TRUE(samePixels(*fallback, *decodeFile("assets/data/none.prm")));
}
