// What a save slot's box shows of the slot's files: the date, the key counts and the points,
// the picture last seen and the small pictures of the stored puzzles; what it keeps when a
// file or a field is missing; which pictures it reads again when it is opened once more; and
// the pictures the title has made ahead for it.
#include <gtest/gtest.h>

#include "SaveScreenFixture.h"
#include "save/BoxPicture.h"
#include "save/BoxPictures.h"
#include "fw/assets/DecodeAhead.h"
#include "fw/display/ReducedPicture.h"
#include "shell/PictureFiles.h"

namespace {

using namespace gametest;
using namespace names::save;

// A stage save file of slot use, whose picture is comic's `image` and whose points are 1234.
std::string stageText(const std::string& image) {
    return "2024-01-31,21:05:09,12,3,5,1\n2,comic,3," + image + ",c_kuroki,0,1234,\n3,0,1,2,1,2,1,";
}

// The head of a stored puzzle: only the first line's fields 2 and 4 name its picture.
std::string puzzleText(const std::string& file, const std::string& image) {
    return "2024-01-31,21:05:09," + file + ",4," + image + "\n5,4,3\n";
}

std::string archive(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& p : parts) text += p + "[pazzle]";
    return text;
}

// The first pixel where two pictures differ as "x,y", empty when they are the same.
std::string firstDifference(const fw::BitmapData& a, const fw::BitmapData& b) {
    if (a.width() != b.width() || a.height() != b.height()) return "size";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.getPixel32(x, y) != b.getPixel32(x, y)) return std::to_string(x) + "," + std::to_string(y);
    return "";
}

// Whether two pictures hold the same pixels, on a grid of samples.
bool samePicture(const fw::BitmapData& a, const fw::BitmapData& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); y += 7)
        for (int x = 0; x < a.width(); x += 7)
            if (a.getPixel32(x, y) != b.getPixel32(x, y)) return false;
    return true;
}

using SaveSlotBox = SaveScreenFixture;

TEST_F(SaveSlotBox, AUsedSlotShowsItsSaveAndAnEmptyOneKeepsItsLook) {
    writeSave("1_save", stageText("c05"));
    const std::string emptyDate = text(0, kDate);
    openLoad();

    EXPECT_EQ(text(1, kDate), "2024-01-31(21:05:09)");
    const char* counts[] = {"12,", "3,", "5,", "1,"};
    for (int k = 0; k < kKeyLevels; ++k) EXPECT_EQ(text(1, kKeysPrefix + std::to_string(k)), counts[k]) << k;
    EXPECT_EQ(text(1, kPoints), "1234");

    ASSERT_GE(m->saveBoxBitmap.size(), 2u);
    auto picture = m->saveBoxBitmap[1];
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->name(), "comic/c05");
    auto holder = fw::as<fw::MovieClip>(box(1)->getChildByName(kPicture));
    ASSERT_EQ(holder->numChildren(), 1);
    EXPECT_EQ(holder->getChildAt(0), picture);
    EXPECT_NEAR(picture->width(), 300, 1e-9);
    EXPECT_DOUBLE_EQ(picture->scaleY(), picture->scaleX());
    EXPECT_FALSE(picture->smoothing());
    ASSERT_FALSE(samePicture(*m->getImage("comic/c05"), *m->getImage("none")));
    EXPECT_TRUE(keptAsShown(*picture->bitmapData(), *m->getImage("comic/c05"), 300 * kBoxPictureDetail));

    // Slot 0 has no save: its box shows what the screen shows without one.
    EXPECT_EQ(text(0, kDate), emptyDate);
    EXPECT_EQ(fw::as<fw::MovieClip>(box(0)->getChildByName(kPicture))->numChildren(), 0);
    for (int n = 0; n < kPuzzleSlots; ++n) EXPECT_EQ(miniHolder(0, n)->numChildren(), 0) << n;
}

// The archive's parts fill the small boxes in order; an empty part and a "null" part show
// the picture "none", and a box whose part the archive lacks keeps what it showed.
TEST_F(SaveSlotBox, TheArchivesPartsFillTheSmallBoxes) {
    writeSave("2_save", stageText("c05"));
    writeSave("2_pazzle", archive({puzzleText("comic", "c05"), "", "null", puzzleText("c_kuroki", "k03")}));
    openLoad();
    // Four terminators make five parts: the text after the last is the fifth.
    const char* expected[] = {"comic/mm/c05", "null/mm/null", "null/mm/null", "c_kuroki/mm/k03", "null/mm/null"};
    auto& minis = m->saveBox_mini_Bitmap.at(2);
    for (int n = 0; n < kPuzzleSlots; ++n) {
        SCOPED_TRACE("puzzle slot " + std::to_string(n));
        auto holder = miniHolder(2, n);
        if (n >= 5) {
            EXPECT_EQ(holder->numChildren(), 0);
            EXPECT_TRUE(size_t(n) >= minis.size() || !minis[n]);
            continue;
        }
        ASSERT_EQ(holder->numChildren(), 1);
        auto mini = fw::as<fw::Bitmap>(holder->getChildAt(0));
        ASSERT_NE(mini, nullptr);
        EXPECT_EQ(mini, minis.at(n));
        EXPECT_EQ(mini->name(), expected[n]);
        EXPECT_NEAR(mini->width(), 80, 1e-9);
        EXPECT_DOUBLE_EQ(mini->scaleY(), mini->scaleX());
    }
    ASSERT_FALSE(samePicture(*m->getImage("c_kuroki/mm/k03"), *m->getImage("none")));
    EXPECT_TRUE(keptAsShown(*minis[1]->bitmapData(), *m->getImage("none"), 80 * kBoxPictureDetail));
    EXPECT_TRUE(keptAsShown(*minis[3]->bitmapData(), *m->getImage("c_kuroki/mm/k03"), 80 * kBoxPictureDetail));

    // Without an archive the text is empty, one empty part: only the first box changes.
    close();
    std::filesystem::remove("Save/2_pazzle.dat");
    openLoad();
    EXPECT_EQ(minis[0]->name(), "null/mm/null");
    for (int n = 1; n < 5; ++n) EXPECT_EQ(minis[n]->name(), expected[n]) << n;
}

TEST_F(SaveSlotBox, PicturesAreReadAgainOnlyWhenTheirPathChanges) {
    writeSave("0_save", stageText("c05"));
    std::vector<std::string> parts;
    for (int n = 0; n < kPuzzleSlots; ++n) parts.push_back(puzzleText("comic", "c0" + std::to_string(1 + n % 5)));
    writeSave("0_pazzle", archive(parts));
    openLoad();
    auto picture = m->saveBoxBitmap.at(0);
    ASSERT_NE(picture, nullptr);
    auto firstData = picture->bitmapData();
    std::vector<fw::BitmapPtr> minis = m->saveBox_mini_Bitmap.at(0);
    std::vector<fw::BitmapDataPtr> miniData;
    for (auto& b : minis) miniData.push_back(b->bitmapData());

    // The same saves again: every bitmap keeps its data.
    close();
    openLoad();
    EXPECT_EQ(picture->bitmapData(), firstData);
    EXPECT_FALSE(firstData->disposed());
    for (int n = 0; n < kPuzzleSlots; ++n) {
        EXPECT_EQ(minis[n]->bitmapData(), miniData[n]) << n;
        EXPECT_FALSE(miniData[n]->disposed()) << n;
    }

    // A new last picture and a new first puzzle: those two are read again, their old data
    // disposed; the other small pictures stay as they were.
    close();
    writeSave("0_save", stageText("c04"));
    parts[0] = puzzleText("c_kuroki", "k01");
    writeSave("0_pazzle", archive(parts));
    openLoad();
    EXPECT_EQ(m->saveBoxBitmap.at(0), picture);
    EXPECT_EQ(picture->name(), "comic/c04");
    EXPECT_NE(picture->bitmapData(), firstData);
    EXPECT_TRUE(firstData->disposed());
    EXPECT_FALSE(picture->bitmapData()->disposed());
    ASSERT_FALSE(samePicture(*m->getImage("comic/c04"), *m->getImage("comic/c05")));
    EXPECT_TRUE(keptAsShown(*picture->bitmapData(), *m->getImage("comic/c04"), 300 * kBoxPictureDetail));
    EXPECT_EQ(fw::as<fw::MovieClip>(box(0)->getChildByName(kPicture))->numChildren(), 1);
    EXPECT_EQ(m->saveBox_mini_Bitmap.at(0)[0], minis[0]);
    EXPECT_EQ(minis[0]->name(), "c_kuroki/mm/k01");
    EXPECT_TRUE(miniData[0]->disposed());
    EXPECT_EQ(miniHolder(0, 0)->numChildren(), 1);
    for (int n = 1; n < kPuzzleSlots; ++n) {
        EXPECT_EQ(minis[n]->bitmapData(), miniData[n]) << n;
        EXPECT_FALSE(miniData[n]->disposed()) << n;
    }
}

// Shown, the title has the pictures the save screen will show made on the worker, as the
// screen would make them; opening the screen takes them, and leaves nothing on offer. A
// picture the screen shows already is not made again, and leaving the title lets go of all.
TEST_F(SaveSlotBox, TheTitleHasTheSlotsPicturesMadeAheadAndTheScreenTakesThem) {
    writeSave("0_save", stageText("c05"));
    // Empty parts: every small box shows the picture "none", from one picture made ahead.
    writeSave("0_pazzle", archive({"", "", "", puzzleText("c_kuroki", "k03"), "", "", "", "", ""}));
    writeSave("2_save", stageText("c04"));
    const std::string c05 = pictureFile("comic/c05"), c04 = pictureFile("comic/c04"), none = pictureFile("none");
    const int wide = boxPictureWidth(300), small = boxPictureWidth(80);
    m->ReTitle();  // the title shown anew finds the saves
    ASSERT_TRUE(onTitle(*m));
    for (const auto& [file, width] : {std::pair{c05, wide}, {c04, wide}, {none, small}})
        EXPECT_TRUE(fw::DecodeAhead::offered(file, width)) << file << " at " << width;
    EXPECT_FALSE(fw::DecodeAhead::offered(c05)) << "only the reduced picture";

    openLoad();
    for (const auto& [file, width] : {std::pair{c05, wide}, {c04, wide}, {none, small}})
        EXPECT_FALSE(fw::DecodeAhead::offered(file, width)) << file << " taken";
    const auto reduced = [&](const std::string& path, int width) {
        return fw::reducedPicture(m->getImage(path), width);
    };
    EXPECT_EQ(firstDifference(*m->saveBoxBitmap.at(0)->bitmapData(), *reduced("comic/c05", wide)), "");
    EXPECT_EQ(firstDifference(*m->saveBoxBitmap.at(2)->bitmapData(), *reduced("comic/c04", wide)), "");
    auto& minis = m->saveBox_mini_Bitmap.at(0);
    const auto shownNone = reduced("none", small);
    for (int n : {0, 1, 2, 4, 5, 6, 7, 8}) EXPECT_EQ(firstDifference(*minis[n]->bitmapData(), *shownNone), "") << n;
    EXPECT_EQ(firstDifference(*minis[3]->bitmapData(), *m->getImage("c_kuroki/mm/k03")), "");
    EXPECT_TRUE(m->boxPicturesRead_.empty()) << "no copies kept once the boxes are filled";

    // One small box shows another picture: its former picture goes, the others keep theirs.
    close();
    writeSave("0_pazzle", archive({puzzleText("comic", "c05"), "", "", puzzleText("c_kuroki", "k03"), "", "", "", "", ""}));
    m->ReTitle();
    EXPECT_FALSE(fw::DecodeAhead::offered(c05, wide)) << "shown already";
    EXPECT_FALSE(fw::DecodeAhead::offered(none, small)) << "shown already";
    const auto former = minis[0]->bitmapData();
    openLoad();
    EXPECT_TRUE(former->disposed());
    EXPECT_EQ(minis[0]->name(), "comic/mm/c05");
    for (int n : {1, 2, 4, 5, 6, 7, 8}) EXPECT_EQ(firstDifference(*minis[n]->bitmapData(), *shownNone), "") << n;

    // Leaving the title withdraws what it offered.
    close();
    writeSave("2_save", stageText("c03"));
    m->ReTitle();
    const std::string c03 = pictureFile("comic/c03");
    EXPECT_TRUE(fw::DecodeAhead::offered(c03, wide));
    m->RemoveTitle();
    EXPECT_FALSE(fw::DecodeAhead::offered(c03, wide));
}

// A file changed by hand may lack fields: a text whose field is missing shows "-" in its
// place, and a picture whose path lacks a part shows "none".
TEST_F(SaveSlotBox, MissingFieldsShowADash) {
    struct Case {
        const char* file;
        const char* date;
        const char* keys[4];
        const char* points;
        const char* picture;
    };
    const Case cases[] = {
        {"2024-01-31", "2024-01-31(-)", {"-,", "-,", "-,", "-,"}, "-", "null/null"},
        {"2024-01-31,21:05:09,7,8\n5,comic\n", "2024-01-31(21:05:09)", {"7,", "8,", "-,", "-,"}, "-", "comic/null"},
        {"2024-01-31,21:05:09,1,2,3,4\n2,comic,3,c02,comic,4", "2024-01-31(21:05:09)", {"1,", "2,", "3,", "4,"}, "-",
         "comic/c02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeSave("1_save", c.file);
        openLoad();
        EXPECT_EQ(text(1, kDate), c.date);
        for (int k = 0; k < kKeyLevels; ++k) EXPECT_EQ(text(1, kKeysPrefix + std::to_string(k)), c.keys[k]) << k;
        EXPECT_EQ(text(1, kPoints), c.points);
        EXPECT_EQ(m->saveBoxBitmap.at(1)->name(), c.picture);
        close();
    }
    EXPECT_TRUE(
        keptAsShown(*m->saveBoxBitmap.at(1)->bitmapData(), *m->getImage("comic/c02"), 300 * kBoxPictureDetail));
}

// A slot file that cannot be read (here a folder in its place) shows nothing new and stops
// nothing: the screen opens, the other slots show their saves, and it closes again.
TEST_F(SaveSlotBox, AnUnreadableFileLeavesItsBoxAsItWas) {
    writeSave("0_save", stageText("c05"));
    writeSave("0_pazzle", archive({puzzleText("comic", "c05")}));
    openLoad();
    close();
    std::filesystem::remove("Save/0_pazzle.dat");
    std::filesystem::create_directories("Save/0_pazzle.dat");
    std::filesystem::create_directories("Save/1_save.dat");
    writeSave("0_save", stageText("c04"));
    const std::string emptyDate = text(1, kDate);
    openLoad();
    EXPECT_EQ(m->saveBoxBitmap.at(0)->name(), "comic/c04");
    // The archive could not be read: the small pictures stay as they were.
    EXPECT_EQ(m->saveBox_mini_Bitmap.at(0).at(0)->name(), "comic/mm/c05");
    EXPECT_EQ(m->saveBox_mini_Bitmap.at(0).at(1)->name(), "null/mm/null");
    EXPECT_EQ(text(1, kDate), emptyDate);
    EXPECT_EQ(fw::as<fw::MovieClip>(box(1)->getChildByName(kPicture))->numChildren(), 0);
    close();
    EXPECT_EQ(m->_saveBox->parent(), nullptr);
    EXPECT_TRUE(onTitle(*m));
}

}  // namespace
