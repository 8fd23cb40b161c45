// The puzzle's save text as plain functions: the lines written for the store, and what a
// stored text, whole or damaged, reads back as.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveMoment.h"
#include "puzzle/PazzleSaveText.h"
#include "shell/MomentText.h"

namespace ps = pazzle_save;

namespace {

// The header holds the moment's date and time, the file id, the event index and the image, each
// followed by a comma. The counts line holds the placed count, the columns and the rows. Each
// piece line is row_column=mask,/position,/ and ends with 1/ only when its third field is 1.
TEST(PazzleSaveText, WritesTheLinesOfTheStoredExample) {
    const std::tm moment = gametest::saveMoment();
    const std::string text = ps::headerLine(momenttext::date(moment), momenttext::time(moment), "comic", 3, "garden") +
                             ps::countsLine(1, 2, 2) + ps::pieceLine(0, 0, {{2, 1, 1, 2}, {{120, 455}}, 1}) +
                             ps::pieceLine(0, 1, {{2, 2, 1, 1}, {{300, 520}}, 0}) +
                             ps::pieceLine(1, 0, {{1, 2, 1, 2}, {{64, 610}}, 0}) +
                             ps::pieceLine(1, 1, {{1, 1, 2, 1}, {{410, 700}}, 0});
    EXPECT_EQ(text,
              "2024-01-31,21:05:09,comic,3,garden,\n"
              "1,2,2,\n"
              "0_0=2,1,1,2,/120,455,/1/\n"
              "0_1=2,2,1,1,/300,520,/\n"
              "1_0=1,2,1,2,/64,610,/\n"
              "1_1=1,1,2,1,/410,700,/\n");
}

TEST(PazzleSaveText, PieceLineWithoutPositionOrWithAShortOne) {
    // Without a position, the line ends after the mask's slash. A position of one value is padded
    // with 0, so {-7} is written as -7,0.
    EXPECT_EQ(ps::pieceLine(2, 3, {{1, 2, 2, 1}, std::nullopt, 0}), "2_3=1,2,2,1,/\n");
    EXPECT_EQ(ps::pieceLine(0, 0, {{1, 2, 2, 1}, {{-7}}, 1}), "0_0=1,2,2,1,/-7,0,/1/\n");
}

TEST(PazzleSaveText, ReadsTheExampleBack) {
    const auto stored = ps::readText(
        "2024-01-31,21:05:09,comic,3,garden,\n1,2,2,\n0_0=2,1,1,2,/120,455,/1/\n0_1=2,2,1,1,/300,520,/\n"
        "1_0=1,2,1,2,/64,610,/\n1_1=1,1,2,1,/410,700,/\n");
    EXPECT_TRUE(stored.hasEvent);
    EXPECT_EQ(stored.fileId, "comic");
    EXPECT_EQ(stored.count, 3);
    EXPECT_EQ(stored.image, "garden");
    EXPECT_EQ(stored.placed, 1);
    EXPECT_EQ(stored.columns, 2);
    EXPECT_EQ(stored.rows, 2);
    ASSERT_EQ(stored.pieces.size(), 4u);
    // placedMarks counts the piece lines marked 1; placed is read on its own from the first field
    // of the counts line.
    EXPECT_EQ(stored.placedMarks, 1);
    // The key is row first: 1_0 is row 1, column 0.
    EXPECT_EQ(stored.pieces[2].row, 1);
    EXPECT_EQ(stored.pieces[2].column, 0);
    EXPECT_EQ(stored.pieces[2].mask, (std::vector<int>{1, 2, 1, 2}));
    EXPECT_EQ(stored.pieces[2].pos, (std::vector<int>{64, 610}));
    EXPECT_TRUE(stored.pieces[0].placed);
    EXPECT_FALSE(stored.pieces[3].placed);
}

// Damaged texts: what each reads as. `pieces` lists the pieces read as "row_column", in order.
TEST(PazzleSaveText, DamagedTexts) {
    struct Case {
        const char* what;
        std::string text;
        bool hasEvent;
        std::vector<std::string> pieces;
        int placedMarks;
    };
    // A shared header and counts line: placed 0 on a grid of 2 columns and 2 rows, so keys stay
    // within 0_0 to 1_1.
    const std::string head = "d,t,comic,3,garden,\n0,2,2,\n";
    // A header of four fields clears hasEvent, but its pieces are still read. A key outside the
    // grid, or one that cannot be read, is dropped. A repeated key is kept and counted once. Only
    // a mark of exactly 1 counts, so 2 and 1x count none.
    const Case cases[] = {
        {"empty text", "", false, {}, 0},
        {"header of four fields", "d,t,comic,3\n0,2,2,\n0_0=1,1,1,1,/0,0,/\n", false, {"0_0"}, 0},
        {"header of five fields without a final comma", "d,t,comic,3,garden\n0,2,2,\n", true, {}, 0},
        {"no count line", "d,t,comic,3,garden,", true, {}, 0},
        {"two-character line ends", "d,t,comic,3,garden,\r\n1,2,2,\r\n0_0=1,1,1,1,/5,6,/1/\r\n0_1=1,1,1,1,/5,6,/\r\n",
         true, {"0_0", "0_1"}, 1},
        {"an empty line ends the reading", head + "0_0=1,1,1,1,/0,0,/1/\n\n0_1=1,1,1,1,/0,0,/1/\n", true, {"0_0"}, 1},
        {"key outside the grid", head + "2_0=1,1,1,1,/0,0,/1/\n0_2=1,1,1,1,/0,0,/1/\n-1_0=1,1,1,1,/0,0,/1/\n", true,
         {}, 0},
        {"unreadable keys", head + "a_b=1,1,1,1,/0,0,/1/\n0=1,1,1,1,/0,0,/1/\n=1,1,1,1,/\n1x_0=1,1,1,1,/\n", true, {},
         0},
        {"a piece twice", head + "0_1=1,1,1,1,/0,0,/1/\n0_1=2,2,2,2,/9,9,/1/\n", true, {"0_1"}, 1},
        {"placed mark other than 1", head + "0_0=1,1,1,1,/0,0,/2/\n0_1=1,1,1,1,/0,0,/1x/\n", true, {"0_0", "0_1"}, 0},
        {"hexadecimal key", head + "0x1_0=1,1,1,1,/\n", true, {"1_0"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is checked on three results only: whether a header was found, the keys in
        // reading order, and the number of marks.
        const auto stored = ps::readText(c.text);
        EXPECT_EQ(stored.hasEvent, c.hasEvent);
        std::vector<std::string> read;
        for (const auto& p : stored.pieces) read.push_back(std::to_string(p.row) + "_" + std::to_string(p.column));
        EXPECT_EQ(read, c.pieces);
        EXPECT_EQ(stored.placedMarks, c.placedMarks);
    }
}

TEST(PazzleSaveText, ShortPiecePartsReadAsZero) {
    // A grid of 3 columns and 1 row: 0_0 stops partway through its mask, 0_1 has nothing after the
    // equals sign, and 0_2 has one position value and a mark.
    const auto stored = ps::readText("d,t,comic,3,garden,\n0,3,1,\n0_0=2,1\n0_1=\n0_2=1,2,2,1,/40/1/\n");
    ASSERT_EQ(stored.pieces.size(), 3u);
    // Missing values are filled with 0 up to four mask entries and two position entries, so 2,1
    // reads as 2,1,0,0.
    EXPECT_EQ(stored.pieces[0].mask, (std::vector<int>{2, 1, 0, 0}));
    EXPECT_EQ(stored.pieces[0].pos, (std::vector<int>{0, 0}));
    EXPECT_EQ(stored.pieces[1].mask, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(stored.pieces[2].pos, (std::vector<int>{40, 0}));
    // The mark is still read after a position of one value.
    EXPECT_TRUE(stored.pieces[2].placed);
    // A missing event index reads 0.
    const auto bare = ps::readText("x,y,comic,,pic,\n");
    EXPECT_EQ(bare.count, 0);
    EXPECT_EQ(bare.image, "pic");
}

}  // namespace
