// The registry: library paths, ids with and without a library prefix, plain assets of the
// manifest, and the errors that name what is missing.
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "AssetsFixture.h"
#include "fw/display/MovieClip.h"

using namespace fw;

namespace {

// Each test starts from a reset registry that knows only the paths of "fwtest" and "default", and
// nothing is loaded yet.
class AssetsRegistryTest : public AssetsFixture {};

// The symbol with the empty name is a two-frame clip reached by the id "tiny:". "Box" is a sprite
// with a single rectangle instance, placed once.
const char* const tinyLibrary = R"({"format": "fw-library", "version": 1, "symbols": {
    "": {"kind": "clip", "frames": [{}, {}]},
    "Box": {"kind": "sprite", "instances": [{"shape": [["rect", 0, 0, 4, 4]]}], "place": [{"i": 0}]}}})";

TEST_F(AssetsRegistryTest, LibrariesAreFoundByNameThroughTheirPaths) {
    EXPECT_EQ(Assets::libraryPath("fwtest"), std::string(FW_TEST_DATA) + "/lib/fwtest.json");
    EXPECT_EQ(Assets::libraryPath("elsewhere"), "");
    // A registered path does not load anything: getLibrary returns null until loadLibrary has read
    // the file.
    EXPECT_EQ(Assets::getLibrary("fwtest"), nullptr);  // registered, not loaded

    auto lib = Assets::loadLibrary("fwtest");
    ASSERT_TRUE(lib);
    EXPECT_EQ(lib->name(), "fwtest");
    EXPECT_EQ(Assets::getLibrary("fwtest"), lib);
    // A second load returns the pointer already held instead of reading the file again.
    EXPECT_EQ(Assets::loadLibrary("fwtest"), lib);  // loaded once

    // A reset drops the loaded libraries and also the registered paths.
    Assets::reset();
    EXPECT_EQ(Assets::getLibrary("fwtest"), nullptr);
    EXPECT_EQ(Assets::libraryPath("fwtest"), "");
}

TEST_F(AssetsRegistryTest, SymbolIdsNameLibraryAndSymbol) {
    // The library is parsed from the text above and registered directly, so no path is involved.
    Assets::registerLibrary("tiny", AssetLibrary::parse(tinyLibrary, "tiny", "", "tiny.json"));
    auto main = Assets::getMovieClip("tiny:");
    ASSERT_TRUE(main);
    EXPECT_EQ(main->totalFrames(), 2);
    auto box = Assets::getSymbol("tiny:Box");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->kind(), DisplayKind::Sprite);
    // Each getSymbol builds a new instance, so two requests never share an object.
    EXPECT_NE(Assets::getSymbol("tiny:Box"), box);

    // An id without a prefix belongs to the library "default".
    Assets::registerLibrary("default", AssetLibrary::parse(tinyLibrary, "default", "", "default.json"));
    EXPECT_EQ(Assets::getSymbol("Box")->kind(), DisplayKind::Sprite);

    // Registering null for a name removes the library that was held under it.
    Assets::registerLibrary("tiny", nullptr);
    EXPECT_EQ(Assets::getLibrary("tiny"), nullptr);
}

TEST_F(AssetsRegistryTest, MissingThingsAreErrorsThatNameThem) {
    // Loading "fwtest" first makes its cases fail on a missing symbol or asset, not on the
    // library. "ghost" has a path, but no file is ever written there.
    Assets::loadLibrary("fwtest");
    Assets::registerLibraryPath("ghost", (scratch() / "lib/ghost.json").string());
    struct Case {
        const char* what;
        std::function<void()> request;
        std::string message;
    };
    // Each message is compared whole, so any change in wording or quoting breaks these cases.
    const Case cases[] = {
        {"symbol", [] { Assets::getMovieClip("fwtest:setSave"); }, "missing symbol \"setSave\" in library \"fwtest\""},
        {"library not loaded", [] { Assets::getSymbol("brisol:setEvet"); },
         "library \"brisol\" is not loaded (asked for \"brisol:setEvet\")"},
        {"default not loaded", [] { Assets::getText("assets/txt/hello.txt"); },
         "library \"default\" is not loaded (asked for \"assets/txt/hello.txt\")"},
        {"no path", [] { Assets::loadLibrary("brisol"); },
         "cannot load library \"brisol\": no path is registered for it"},
        {"no file", [] { Assets::loadLibrary("ghost"); },
         "cannot read library \"ghost\" from " + (scratch() / "lib/ghost.json").string() + ": no such file"},
        {"not a clip", [] { Assets::getMovieClip("fwtest:OkButton"); },
         "symbol \"OkButton\" in library \"fwtest\" is a button, not a clip"},
        {"asset", [] { Assets::getBitmapData("fwtest:img/none"); }, "missing asset \"img/none\" in library \"fwtest\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // errorOf records a failure and returns an empty string when the request throws nothing.
        EXPECT_EQ(errorOf(c.request), c.message);
    }
    // A failed load leaves nothing behind.
    EXPECT_EQ(Assets::getLibrary("ghost"), nullptr);
}

// Every manifest test starts with the "default" library loaded, so ids without a prefix resolve.
class ManifestTest : public AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        Assets::loadLibrary("default");
    }
};

TEST_F(ManifestTest, TextAndBytesAreTheFilesContents) {
    EXPECT_EQ(Assets::getText("assets/txt/hello.txt"), "こんにちは、世界\n二行目\n");
    EXPECT_EQ(Assets::getText("default:assets/txt/hello.txt"), "こんにちは、世界\n二行目\n");
    // The bytes 254 and 255 check that binary files come back unchanged.
    EXPECT_EQ(Assets::getBytes("assets/bin/blob.bin"), (std::vector<uint8_t>{0, 1, 2, 254, 255}));
}

TEST_F(ManifestTest, ImagesDecodeWhateverTheirExtension) {
    struct Case {
        const char* id;
        int width, height;
        int tolerance;  // JPEG is lossy
    };
    // Neither extension names the image format, so the decoder must work it out. pic.prm must
    // match exactly, while photo.dat may differ by 12 levels in each channel.
    for (const Case& c : {Case{"assets/data/fwtest/pic.prm", 32, 20, 0}, Case{"assets/data/fwtest/photo.dat", 40, 30, 12}}) {
        SCOPED_TRACE(c.id);
        auto data = Assets::getBitmapData(c.id);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->width(), c.width);
        EXPECT_EQ(data->height(), c.height);
        // The builder's pattern: red grows to the right, green downwards, blue 0x80 inside the border.
        int x = c.width * 3 / 4, y = c.height / 2;
        uint32_t p = data->getPixel32(x, y);
        int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // The top byte is alpha, and it must be fully opaque.
        EXPECT_EQ(p >> 24, 0xFFu);
        EXPECT_NEAR(r, 255 * x / (c.width - 1), c.tolerance);
        EXPECT_NEAR(g, 255 * y / (c.height - 1), c.tolerance);
        EXPECT_NEAR(b, 0x80, c.tolerance);
    }
}

TEST_F(ManifestTest, CacheGivesTheSameObjectAndNoCacheANewOne) {
    auto a = Assets::getBitmapData("assets/data/fwtest/pic.prm");
    EXPECT_EQ(Assets::getBitmapData("assets/data/fwtest/pic.prm"), a);
    // Passing false bypasses the cache: the result is a separate object with the same pixels, and
    // the cached one is left in place.
    auto fresh = Assets::getBitmapData("assets/data/fwtest/pic.prm", false);
    EXPECT_NE(fresh, a);
    EXPECT_EQ(fresh->getPixel32(5, 5), a->getPixel32(5, 5));

    auto font = Assets::getFont("assets/font/test.ttf");
    EXPECT_EQ(Assets::getFont("assets/font/test.ttf"), font);
    EXPECT_NE(Assets::getFont("assets/font/test.ttf", false), font);
}

TEST_F(ManifestTest, FontHasItsNameAndTheFilesBytes) {
    auto font = Assets::getFont("assets/font/test.ttf");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->fontName(), "BIZ UDMincho");
    auto bytes = font->bytes();
    ASSERT_TRUE(bytes);
    // The font's bytes must be exactly as long as the source font file.
    EXPECT_EQ(bytes->size(), std::filesystem::file_size(std::string(FW_TEST_DATA) + "/font/BIZUDMincho-Regular.ttf"));
}

TEST_F(ManifestTest, SoundsAndMusicBecomeSounds) {
    auto click = Assets::getSound("assets/sound/se/click.ogg");
    ASSERT_TRUE(click);
    EXPECT_FALSE(click->empty());
    // The length is in milliseconds, within 5 of 60.
    EXPECT_NEAR(click->length(), 60, 5);  // the builder's 60 ms click
    EXPECT_EQ(Assets::getSound("assets/sound/se/click.ogg"), click);
    EXPECT_NE(Assets::getSound("assets/sound/se/click.ogg", false), click);
    auto tune = Assets::getSound("assets/sound/tune.ogg");  // music is asked for as a sound
    ASSERT_TRUE(tune);
    EXPECT_GT(tune->length(), click->length());
}

TEST_F(ManifestTest, ExistsLooksAtTheDeclaredAssetsAndTheirTypes) {
    EXPECT_TRUE(Assets::exists("assets/txt/hello.txt"));
    EXPECT_TRUE(Assets::exists("assets/txt/hello.txt", AssetType::Text));
    EXPECT_FALSE(Assets::exists("assets/txt/hello.txt", AssetType::Image));
    EXPECT_FALSE(Assets::exists("assets/txt/none.txt"));
    // exists answers false instead of throwing when the id's library is not loaded.
    EXPECT_FALSE(Assets::exists("fwtest:img/chip"));  // its library is not loaded
    auto ids = Assets::getLibrary("default")->ids();
    EXPECT_NE(std::find(ids.begin(), ids.end(), "assets/data/fwtest/photo.dat"), ids.end());
}

TEST_F(ManifestTest, AssetOfAnotherTypeIsAnError) {
    EXPECT_EQ(errorOf([] { Assets::getBitmapData("assets/txt/hello.txt"); }),
              "asset \"assets/txt/hello.txt\" in library \"default\" is text, not image");
    EXPECT_EQ(errorOf([] { Assets::getText("assets/font/test.ttf"); }),
              "asset \"assets/font/test.ttf\" in library \"default\" is font, not text");
    // An id that is not declared at all is reported as missing, not as a type mismatch.
    EXPECT_EQ(errorOf([] { Assets::getSound("assets/txt/none.ogg"); }),
              "missing asset \"assets/txt/none.ogg\" in library \"default\"");
}

}  // namespace
