// The save and spool files by name: where they live, a missing file, and the ids that find a
// stored puzzle.
#include <filesystem>
#include <fstream>

#include "SaveSteps.h"

namespace {

namespace fs = std::filesystem;
using namespace gametest;

using SaveFiles = SaveFixture;

TEST_F(SaveFiles, TextsGoWholeIntoTheirFoldersAndMissingOnesReadEmpty) {
    EXPECT_EQ(m->Load("1_save"), "");
    EXPECT_FALSE(m->CheckSave("1_save"));
    EXPECT_EQ(m->LoadTmp("pazzle_3_pazzle"), "");

    m->Save("1_save", "a,b,\nc");
    m->SaveTmp("pazzle_3_pazzle", "x\r\ny");
    EXPECT_EQ(readAll("Save/1_save.dat"), "a,b,\nc");
    EXPECT_EQ(readAll("spool/pazzle_3_pazzle.dat"), "x\r\ny");
    EXPECT_EQ(m->Load("1_save"), "a,b,\nc");
    EXPECT_TRUE(m->CheckSave("1_save"));
    EXPECT_EQ(m->getSpoolPazzle("3_pazzle"), "x\r\ny");
}

// The id's rules are the plain text's; here, that the id of a stored text lands in its file.
TEST_F(SaveFiles, PuzzleIdsGoIntoTheSlotsIdFile) {
    m->setSpoolPazzle_id4string("5_pazzle", "2026-12-12,10:00:00,comic,4,c05\n3,8,6,\n");
    EXPECT_EQ(m->getSpoolPazzle_id("5_pazzle"), "[comic_4_c05]");
    m->setSpoolPazzle_id4string("5_pazzle", "");
    EXPECT_EQ(readAll("spool/pazzle_5_pazzle_id.dat"), "[null_0_null]");
    EXPECT_EQ(m->sp_getSavePazzleID("comic", 4, "c05"), "[comic_4_c05]");
}

TEST_F(SaveFiles, AFileInTheWayOfAFolderIsKeptBeside) {
    std::ofstream("Save") << "kept";
    m->Save("0_save", "text");
    EXPECT_TRUE(fs::is_directory("Save"));
    EXPECT_EQ(readAll("Save/0_save.dat"), "text");
    int kept = 0;
    for (const auto& e : fs::directory_iterator("."))
        if (e.path().filename().string().starts_with("Save.") && readAll(e.path()) == "kept") ++kept;
    EXPECT_EQ(kept, 1);
}

TEST_F(SaveFiles, ClearTmpEmptiesTheSpoolAndMakesAMissingOne) {
    m->clearTmp();
    EXPECT_TRUE(fs::is_directory("spool"));
    m->SaveTmp("pazzle_0_pazzle", "a");
    m->SaveTmp("pazzle_0_pazzle_id", "[a_0_b]");
    m->Save("0_save", "kept");
    m->clearTmp();
    EXPECT_TRUE(fs::is_empty("spool"));
    EXPECT_EQ(m->Load("0_save"), "kept");
}

}  // namespace
