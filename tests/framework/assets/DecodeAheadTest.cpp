// Pictures decoded ahead on the worker: the taker gets the file's picture once (reduced when
// offered at a width), or the error the direct reading would have thrown; a withdrawn offer hands out nothing, not even when the
// same file is offered again while the withdrawn decoding still runs; a reset with decodings
// in flight waits for them and leaves the worker ready for new offers.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "AssetsFixture.h"
#include "fw/Error.h"
#include "fw/assets/DecodeAhead.h"
#include "fw/core/Files.h"
#include "fw/core/Runtime.h"
#include "fw/display/BitmapData.h"
#include "fw/display/ReducedPicture.h"

using namespace fw;

namespace {

constexpr size_t kCap = size_t(64) << 20;
const std::string kWhat = "the picture";

class DecodeAheadTest : public AssetsFixture {
protected:
    void TearDown() override {
        Runtime::reset();  // no offer of one test reaches the next
        AssetsFixture::TearDown();
    }

    // A PNG of noise (slow to decode, so that a decoding is still running when the test
    // goes on), or of one colour.
    std::string writePicture(const std::string& name, int width, int height, uint32_t colour, bool noise) {
        BitmapData b(width, height, false, colour);
        if (noise) {
            std::mt19937 random(width * 31 + height);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) b.setPixel32(x, y, 0xFF000000u | (random() & 0xFFFFFF));
        }
        auto png = b.encodePNG();
        return writeFile(name, std::string(png.begin(), png.end())).string();
    }

    static bool samePixels(const BitmapData& a, const BitmapData& b) {
        if (a.width() != b.width() || a.height() != b.height()) return false;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.getPixel32(x, y) != b.getPixel32(x, y)) return false;
        return true;
    }

    static BitmapDataPtr direct(const std::string& path, size_t cap = kCap) {
        return BitmapData::decode(readFile(path, cap, kWhat), path);
    }
};

TEST_F(DecodeAheadTest, TheOfferedFilesPictureGoesToTheFirstTakerOnly) {
    const std::string blue = writePicture("blue.png", 40, 30, 0xFF0000FF, false);
    const std::string noise = writePicture("noise.png", 300, 200, 0, true);
    EXPECT_EQ(DecodeAhead::take(blue), nullptr) << "never offered";
    ASSERT_TRUE(DecodeAhead::start(blue, kCap, kWhat));
    ASSERT_TRUE(DecodeAhead::start(noise, kCap, kWhat));
    ASSERT_TRUE(DecodeAhead::start(blue, kCap, kWhat)) << "offered already: one offer";
    EXPECT_TRUE(DecodeAhead::offered(blue));

    // Taken out of order: the later offer may still wait in the queue or be decoding.
    auto n = DecodeAhead::take(noise);
    ASSERT_TRUE(n);
    EXPECT_TRUE(samePixels(*n, *direct(noise)));
    auto b = DecodeAhead::take(blue);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->getPixel32(5, 5), 0xFF0000FFu);
    EXPECT_TRUE(samePixels(*b, *direct(blue)));
    EXPECT_FALSE(DecodeAhead::offered(blue));
    EXPECT_EQ(DecodeAhead::take(blue), nullptr) << "handed out once";
}

// The taker meets the error the direct reading meets, word for word.
TEST_F(DecodeAheadTest, ErrorsReachTheTakerAsTheDirectReadingReportsThem) {
    const std::string good = writePicture("good.png", 20, 20, 0xFF00FF00, false);
    struct Case {
        const char* name;
        std::string path;
        size_t cap;
    } cases[] = {
        {"damaged", writeFile("damaged.png", "\x89PNG\r\n\x1a\nnot really").string(), kCap},
        {"not a picture", writeFile("text.png", "hello").string(), kCap},
        {"missing", (scratch() / "missing.png").string(), kCap},
        {"a folder", scratch().string(), kCap},
        {"over the cap", good, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string expected = errorOf([&] { direct(c.path, c.cap); });
        ASSERT_FALSE(expected.empty());
        ASSERT_TRUE(DecodeAhead::start(c.path, c.cap, kWhat));
        EXPECT_EQ(errorOf([&] { DecodeAhead::take(c.path); }), expected);
        EXPECT_FALSE(DecodeAhead::offered(c.path)) << "a failed offer ends with its take";
    }
    // The worker goes on after errors.
    ASSERT_TRUE(DecodeAhead::start(good, kCap, kWhat));
    auto g = DecodeAhead::take(good);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->getPixel32(1, 1), 0xFF00FF00u);
}

// A withdrawn decoding that is still running must not be handed out for a new offer of the
// same file, which reads the file as it is now.
TEST_F(DecodeAheadTest, AWithdrawnOfferHandsOutNothingAndANewOfferReadsTheFileAgain) {
    const std::string path = writePicture("picture.png", 600, 400, 0, true);
    const std::string other = writePicture("other.png", 600, 400, 0, true);
    ASSERT_TRUE(DecodeAhead::start(other, kCap, kWhat));
    ASSERT_TRUE(DecodeAhead::start(path, kCap, kWhat));
    DecodeAhead::cancel(path);
    EXPECT_FALSE(DecodeAhead::offered(path));
    EXPECT_EQ(DecodeAhead::take(path), nullptr);

    // Now running (or about to): withdrawn while the worker has it.
    ASSERT_TRUE(DecodeAhead::start(path, kCap, kWhat));
    auto first = DecodeAhead::take(other);  // the worker has moved on to `path`
    ASSERT_TRUE(first);
    DecodeAhead::cancel(path);
    writePicture("picture.png", 8, 6, 0xFFFF0000, false);
    ASSERT_TRUE(DecodeAhead::start(path, kCap, kWhat));
    auto now = DecodeAhead::take(path);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->width(), 8);
    EXPECT_EQ(now->getPixel32(2, 2), 0xFFFF0000u);
    DecodeAhead::cancel("never offered");  // nothing to withdraw: nothing happens
}

// A picture offered at a width comes reduced as reducedPicture reduces it, and apart from the
// whole picture of the same file: each is its own offer, taken once, withdrawn alone.
TEST_F(DecodeAheadTest, APictureOfferedAtAWidthComesReducedAndApartFromTheWholeOne) {
    const std::string path = writePicture("wide.png", 640, 300, 0, true);
    const std::string narrow = writePicture("narrow.png", 50, 20, 0xFF00FF00, false);
    ASSERT_TRUE(DecodeAhead::start(path, kCap, kWhat, 160));
    EXPECT_TRUE(DecodeAhead::offered(path, 160));
    EXPECT_FALSE(DecodeAhead::offered(path)) << "the whole picture is not on offer";
    ASSERT_TRUE(DecodeAhead::start(path, kCap, kWhat));
    ASSERT_TRUE(DecodeAhead::start(path, kCap, kWhat, 320));
    ASSERT_TRUE(DecodeAhead::start(narrow, kCap, kWhat, 160));

    auto whole = DecodeAhead::take(path);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->width(), 640);
    auto small = DecodeAhead::take(path, 160);
    ASSERT_TRUE(small);
    EXPECT_TRUE(samePixels(*small, *reducedPicture(direct(path), 160)));
    EXPECT_EQ(small->width(), 160);
    EXPECT_EQ(DecodeAhead::take(path, 160), nullptr) << "handed out once";
    DecodeAhead::cancel(path, 320);
    EXPECT_FALSE(DecodeAhead::offered(path, 320));
    // A picture no wider than asked comes as it is; read() reduces what is not on offer.
    EXPECT_TRUE(samePixels(*DecodeAhead::take(narrow, 160), *direct(narrow)));
    auto read = DecodeAhead::read(path, kCap, kWhat, 320);
    EXPECT_TRUE(samePixels(*read, *reducedPicture(direct(path), 320)));
    // An error reaches the taker of a reduced offer too.
    const std::string damaged = writeFile("damaged.png", "\x89PNG\r\n\x1a\nnot really").string();
    ASSERT_TRUE(DecodeAhead::start(damaged, kCap, kWhat, 100));
    EXPECT_EQ(errorOf([&] { DecodeAhead::take(damaged, 100); }), errorOf([&] { direct(damaged); }));
}

// A reset while pictures are being decoded waits for the worker and withdraws everything;
// offers made afterwards are decoded by a new worker.
TEST_F(DecodeAheadTest, AResetWithDecodingsInFlightEndsTheWorkerAndANewOneServesLaterOffers) {
    std::vector<std::string> paths;
    for (int i = 0; i < 4; ++i) paths.push_back(writePicture("big" + std::to_string(i) + ".png", 700, 500, 0, true));
    for (const auto& p : paths) ASSERT_TRUE(DecodeAhead::start(p, kCap, kWhat));
    Runtime::reset();
    for (const auto& p : paths) {
        EXPECT_FALSE(DecodeAhead::offered(p));
        EXPECT_EQ(DecodeAhead::take(p), nullptr);
    }
    ASSERT_TRUE(DecodeAhead::start(paths[1], kCap, kWhat));
    auto again = DecodeAhead::take(paths[1]);
    ASSERT_TRUE(again);
    EXPECT_TRUE(samePixels(*again, *direct(paths[1])));
    // And a reset with an offer left running at the end of the test (TearDown) must not hang.
    ASSERT_TRUE(DecodeAhead::start(paths[2], kCap, kWhat));
}

}  // namespace

// read() takes an offer when there is one. Keeping decoded pictures hands out copies of the
// first decoding, even after the file changed, until it is turned off or the runtime reset.
TEST_F(DecodeAheadTest, ReadTakesTheOfferAndKeptPicturesAreHandedOutAsCopies) {
    const std::string path = writePicture("kept.png", 16, 8, 0xFF0000FF, false);
    ASSERT_TRUE(DecodeAhead::start(path, kCap, kWhat));
    auto offered = DecodeAhead::read(path, kCap, kWhat);
    ASSERT_TRUE(offered);
    EXPECT_FALSE(DecodeAhead::offered(path)) << "the offer was taken";

    DecodeAhead::keepDecoded(true);
    auto first = DecodeAhead::read(path, kCap, kWhat);
    first->setPixel32(0, 0, 0xFFFF0000);  // a holder's change stays its own
    writePicture("kept.png", 16, 8, 0xFF00FF00, false);
    ASSERT_TRUE(DecodeAhead::start(path, kCap, kWhat));
    auto second = DecodeAhead::read(path, kCap, kWhat);
    EXPECT_NE(second.get(), first.get());
    EXPECT_EQ(second->getPixel32(0, 0), 0xFF0000FFu);
    EXPECT_EQ(second->getPixel32(5, 5), 0xFF0000FFu) << "the kept decoding, not the changed file";
    EXPECT_FALSE(DecodeAhead::offered(path)) << "an offer of a kept file is withdrawn by the read";
    EXPECT_THROW(DecodeAhead::read(writeFile("bad.png", "not a picture").string(), kCap, kWhat), Error);

    Runtime::reset();
    EXPECT_EQ(DecodeAhead::read(path, kCap, kWhat)->getPixel32(5, 5), 0xFF00FF00u) << "reset ends the keeping";
    DecodeAhead::keepDecoded(true);
    DecodeAhead::read(path, kCap, kWhat);
    writePicture("kept.png", 16, 8, 0xFFFFFFFF, false);
    DecodeAhead::keepDecoded(false);
    EXPECT_EQ(DecodeAhead::read(path, kCap, kWhat)->getPixel32(5, 5), 0xFFFFFFFFu) << "turned off: read anew";
}
