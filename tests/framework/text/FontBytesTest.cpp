// A font file is held once however many fonts reach it: the game's registered font class and
// the same file asked for as an asset must not hold two copies of megabytes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "fw/core/FileLimits.h"
#include "fw/core/Files.h"
#include "fw/core/Runtime.h"
#include "fw/text/Font.h"

namespace {

const std::string kFontFile = FW_TEST_DATA "/font/BIZUDMincho-Regular.ttf";

class FontBytesTest : public ::testing::Test {
protected:
    void SetUp() override { fw::Runtime::reset(); }
    void TearDown() override { fw::Runtime::reset(); }
};

TEST_F(FontBytesTest, OneFileReachedTwiceIsHeldOnce) {
    fw::Font byPath("ByPath", kFontFile);
    fw::Font given("Given", "elsewhere/copy.ttf");
    given.setBytes(fw::readFile(kFontFile, fw::limits::kFileBytes));
    auto first = byPath.bytes();
    ASSERT_GT(first->size(), 1000000u);
    EXPECT_EQ(given.bytes().get(), first.get());
    EXPECT_EQ(fw::Font::holdBytes(fw::readFile(kFontFile, fw::limits::kFileBytes)).get(), first.get());
}

// A font's file is mapped, not read: its bytes are the file's, two fonts on one file (by two
// paths) share them, and the file is let go once no font holds it.
TEST_F(FontBytesTest, FontFileIsMappedOnceAndLetGoWhenUnused) {
    const std::string link = ::testing::TempDir() + "fw-font-link-" + std::to_string(::getpid()) + ".ttf";
    std::filesystem::remove(link);
    std::filesystem::create_symlink(kFontFile, link);
    auto file = fw::readFile(kFontFile, fw::limits::kFileBytes);
    std::weak_ptr<const fw::FontBytes> released;
    {
        fw::Font byPath("ByPath", kFontFile);
        fw::Font byLink("ByLink", link);
        auto bytes = byPath.bytes();
        EXPECT_EQ(byLink.bytes().get(), bytes.get());
        EXPECT_TRUE(std::ranges::equal(*bytes, file));
        released = bytes;
    }
    EXPECT_TRUE(released.expired());
    std::filesystem::remove(link);
}

TEST_F(FontBytesTest, DifferentBytesStayApartAndReleasedOnesAreNotKept) {
    auto a = fw::Font::holdBytes({1, 2, 3});
    auto b = fw::Font::holdBytes({1, 2, 4});
    auto c = fw::Font::holdBytes({1, 2});
    EXPECT_NE(a.get(), b.get());
    EXPECT_NE(a.get(), c.get());
    EXPECT_EQ(fw::Font::holdBytes({1, 2, 3}).get(), a.get());
    std::weak_ptr<const fw::FontBytes> released = b;
    b.reset();
    EXPECT_TRUE(released.expired());  // the table holds no copy alive by itself
    EXPECT_TRUE(std::ranges::equal(*fw::Font::holdBytes({1, 2, 4}), std::vector<uint8_t>{1, 2, 4}));
}

}  // namespace
