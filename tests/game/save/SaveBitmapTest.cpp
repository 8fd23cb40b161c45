// The development tools' picture writer: a PNG that decodes to the same pixels, and a failed
// write that is traced instead of thrown.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "GameHarness.h"
#include "fw/core/FileLimits.h"
#include "fw/core/Files.h"
#include "shell/Main.h"

namespace {

using namespace gametest;
namespace fs = std::filesystem;

TEST(SaveBitmap, WritesAPngThatDecodesToTheSamePixels) {
    GameHarness h;
    Main* m = h.start().get();
    // A name of this process: other runs of the tests may share the machine's temporary folder.
    const fs::path dir = fs::temp_directory_path() / ("savebitmap_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto bitmap = std::make_shared<fw::BitmapData>(3, 2, true, 0x80FF0000u);
    bitmap->setPixel32(2, 1, 0xFF00FF00u);
    const std::string name = (dir / "pic").string();
    m->SaveBitmap(name, bitmap);
    auto back = fw::BitmapData::decode(fw::readFile(name + ".png", fw::limits::kPictureBytes));
    ASSERT_EQ(back->width(), 3);
    ASSERT_EQ(back->height(), 2);
    EXPECT_EQ(back->getPixel32(2, 1), 0xFF00FF00u);
    EXPECT_EQ(back->getPixel32(0, 0), bitmap->getPixel32(0, 0));

    // A folder where the file should be: the folder survives and the failure is traced.
    fs::create_directories(dir / "taken.png");
    m->SaveBitmap((dir / "taken").string(), bitmap);
    EXPECT_TRUE(fs::is_directory(dir / "taken.png"));
    EXPECT_TRUE(h.traced("Error writing file " + (dir / "taken").string() + ".png: "));
    fs::remove_all(dir);
}

}  // namespace
