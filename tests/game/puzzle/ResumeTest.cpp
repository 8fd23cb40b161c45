// The running puzzle's save text and resuming from it, on the scene: the text byte for byte
// with a fixed clock, the round trip of sides, positions and placed pieces, a finished
// puzzle, two-character line ends, damaged texts, and a save made while pieces are cut.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "PuzzleSteps.h"
#include "SaveMoment.h"
#include "fw/core/Clock.h"
#include "puzzle/PazzleSaveText.h"
#include "puzzle/PuzzleGrid.h"
#include "shell/TextParse.h"

namespace {

using namespace gametest;

struct PuzzleResume : PuzzlePlayFixture {
    void SetUp() override {
        PuzzlePlayFixture::SetUp();
        fw::setLocalClock(saveMoment);
    }
    std::string errorShown() const { return m->_setError->visible() ? m->_errorBox->text() : std::string(); }
    // Each piece's records, by piece name: sides, position and placed flag.
    std::vector<std::vector<int>> records() {
        std::vector<std::vector<int>> all;
        for (int h = 0; h < p->hcount; ++h)
            for (int w = 0; w < p->wcount; ++w) {
                const auto name = p->getPID(h, w);
                auto r = p->getSpoolMask(name).value_or(std::vector<int>{});
                auto pos = p->getSpoolPos(name).value_or(std::vector<int>{});
                r.insert(r.end(), pos.begin(), pos.end());
                r.push_back(p->getSpoolOkP(name));
                all.push_back(r);
            }
        return all;
    }
};

const std::string kHeader = "2024-01-31,21:05:09,comic,0,c01,\n";

// The stored example of two columns and two rows, with the top-left piece placed.
const std::string kExample = kHeader +
                             "1,2,2,\n"
                             "0_0=2,1,1,2,/120,455,/1/\n"
                             "0_1=2,2,1,1,/300,520,/\n"
                             "1_0=1,2,1,2,/64,610,/\n"
                             "1_1=1,1,2,1,/410,700,/\n";

TEST_F(PuzzleResume, AStoredTextResumesAndIsWrittenBackByteForByte) {
    resume(kExample);
    EXPECT_EQ(errorShown(), "");
    EXPECT_EQ(p->_ok_p_count, 1);
    EXPECT_EQ(p->wcount, 2);
    EXPECT_EQ(p->hcount, 2);
    // Placed at once, its slot gone from the board; the others lie where the text says.
    // The board holds the three slots, the placed piece and its hidden slot.
    EXPECT_NE(onBoard("p0_0"), nullptr);
    EXPECT_EQ(p->_PS->numChildren(), 5);
    EXPECT_EQ(pilePiece("p0_0"), nullptr);
    EXPECT_EQ(p->_P->numChildren(), 3);
    auto piece = pilePiece("p0_1");
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->x(), 64);
    EXPECT_EQ(piece->y(), 610);
    EXPECT_EQ(p->SaveGet(), kExample);
}

TEST_F(PuzzleResume, TheClockIsReadOnceForTheDateAndTheTime) {
    resume(kExample);
    // A text written at the stroke of midnight: a second reading would give the next day's date.
    int readings = 0;
    fw::setLocalClock([&readings] {
        std::tm t = saveMoment();
        if (readings++ == 0) {
            t.tm_hour = 23, t.tm_min = 59, t.tm_sec = 59;
        } else {
            t.tm_mon = 1, t.tm_mday = 1, t.tm_hour = 0, t.tm_min = 0, t.tm_sec = 0;
        }
        return t;
    });
    EXPECT_TRUE(p->SaveGet().starts_with("2024-01-31,23:59:59,comic,0,c01,\n"));
    EXPECT_EQ(readings, 1);
}

TEST_F(PuzzleResume, ANewPuzzleRoundTrips) {
    playPuzzle(4, 3);
    clickOn(*onTop("p2_1"));
    clickOn(*onBoard("p2_1"));
    clickOn(*onTop("p3_0"));
    clickOn(*p->_StageP);
    const auto before = records();
    const std::string text = p->SaveGet();
    const auto lines = textparse::split(text, '\n');
    ASSERT_EQ(lines.size(), 2u + 12u + 1u);
    EXPECT_EQ(lines[0] + "\n", kHeader);
    EXPECT_EQ(lines[1], "1,4,3,");
    EXPECT_EQ(lines.back(), "");

    resume(text);
    EXPECT_EQ(errorShown(), "");
    EXPECT_EQ(p->_ok_p_count, 1);
    EXPECT_EQ(records(), before);
    EXPECT_EQ(p->SaveGet(), text);
}

TEST_F(PuzzleResume, AFinishedPuzzleResumesWithEveryPiecePlaced) {
    playPuzzle(2, 2);
    solve();
    ASSERT_TRUE(p->_PazzleOk->visible());
    const std::string text = p->SaveGet();
    EXPECT_EQ(textparse::split(text, '\n')[1], "4,2,2,");

    resume(text);
    EXPECT_EQ(p->_ok_p_count, 4);
    EXPECT_EQ(p->_P->numChildren(), 0);
    EXPECT_FALSE(p->_PazzleOk->visible());
    const int points = m->_PazzlePoint;
    clickOn(*p->_StageP);
    EXPECT_TRUE(p->_PazzleOk->visible());
    EXPECT_EQ(m->_PazzlePoint, points + p->_ok_PazzlePoint);
}

TEST_F(PuzzleResume, TwoCharacterLineEndsKeepThePlacedMarks) {
    std::string crlf;
    for (const auto& line : textparse::split(kExample, '\n')) crlf += line.empty() ? "" : line + "\r\n";
    resume(crlf);
    EXPECT_EQ(errorShown(), "");
    EXPECT_EQ(p->_ok_p_count, 1);
    EXPECT_EQ(p->getSpoolOkP("p0_0"), 1);
    EXPECT_EQ(p->getSpoolPos("p1_1"), (std::vector<int>{410, 700}));
}

// Texts that resume with a complaint, and texts that are refused.
TEST_F(PuzzleResume, DamagedTexts) {
    struct Case {
        const char* what;
        std::string text;
        std::string error;  // what the error box shows, "" for none
        int placed;         // the count the puzzle resumes with
    };
    const std::string mismatch = "error!完成ピースの数があいませんでした";
    const Case cases[] = {
        {"count line above the marks", kHeader + "2,2,2,\n0_0=2,1,1,2,/1,1,/1/\n", mismatch, 1},
        {"count line below the marks", kHeader + "0,2,2,\n0_0=2,1,1,2,/1,1,/1/\n0_1=2,1,1,2,/1,1,/1/\n", mismatch, 2},
        {"a piece line twice counts once", kHeader + "1,2,2,\n0_1=2,1,1,2,/1,1,/1/\n0_1=2,1,1,2,/1,1,/1/\n", "", 1},
        {"lines outside the grid count nothing", kHeader + "0,2,2,\n2_0=2,1,1,2,/1,1,/1/\n0_5=1,1,1,1,/1,1,/1/\n", "",
         0},
        {"unreadable keys count nothing", kHeader + "0,2,2,\nx_y=2,1,1,2,/1,1,/1/\n=1,1,1,1,/1/\n", "", 0},
        {"a line without a position", kHeader + "0,2,2,\n1_1=2,1,1,2,\n", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m->errorBoxLastFrame();
        resume(c.text);
        EXPECT_EQ(errorShown(), c.error);
        EXPECT_EQ(p->_ok_p_count, c.placed);
        int flags = 0;
        for (int h = 0; h < 2; ++h)
            for (int w = 0; w < 2; ++w) flags += p->getSpoolOkP(p->getPID(h, w));
        EXPECT_EQ(flags, c.placed);
        EXPECT_EQ(p->_P->numChildren(), 4 - c.placed);  // every piece of the grid is cut, once
    }
}

// An unreadable key or a line outside the grid must not overwrite another piece's records.
TEST_F(PuzzleResume, StrayLinesLeaveOtherPiecesAlone) {
    resume(kHeader + "0,2,2,\n0_0=2,1,1,2,/120,455,/\nx_0=1,1,1,1,/9,9,/1/\n0_0=1,1,1,1,/9,9,/1/\n");
    EXPECT_EQ(p->getSpoolMask("p0_0"), (std::vector<int>{2, 1, 1, 2}));
    EXPECT_EQ(p->getSpoolPos("p0_0"), (std::vector<int>{120, 455}));
    EXPECT_EQ(p->getSpoolOkP("p0_0"), 0);
    EXPECT_EQ(p->_ok_p_count, 0);
}

// A text without its event or picture, or with a grid the puzzle cannot cut, is refused: the
// player stays where he was, and no "null" reaches the shell's current event.
TEST_F(PuzzleResume, RefusedTexts) {
    struct Case {
        const char* what;
        std::string text;
        std::string error;
    };
    const std::string noEvent = pazzle_save::kNoEventMessage, badGrid = puzzle_grid::kBadGridMessage;
    const Case cases[] = {
        {"empty text", "", noEvent},
        {"header of four fields", "2024-01-31,21:05:09,comic,0\n0,2,2,\n0_0=2,1,1,2,/1,1,/\n", noEvent},
        {"no columns", kHeader + "0,0,2,\n", badGrid},
        {"65 rows", kHeader + "0,2,65,\n", badGrid},
        {"negative columns", kHeader + "0,-1,2,\n", badGrid},
    };
    m->_event_fileid = "c_same";
    m->_event_count = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m->errorBoxLastFrame();
        const int stage = m->StageIndex;
        m->loadGoPazzle(c.text);
        EXPECT_EQ(errorShown(), c.error);
        EXPECT_EQ(m->StageIndex, stage);
        EXPECT_EQ(m->_event_fileid, "c_same");
        EXPECT_EQ(m->_event_count, 4);
        EXPECT_EQ(m->_setGame, nullptr);  // the scene was never entered
    }
    // The scene refuses such a text on its own as well, keeping its puzzle.
    playPuzzle(2, 2);
    const std::string before = p->SaveGet();
    m->errorBoxLastFrame();
    p->load_start("2024-01-31,21:05:09,comic\n1,2,2,\n");
    EXPECT_EQ(errorShown(), pazzle_save::kNoEventMessage);
    EXPECT_FALSE(p->LoadingTimer->running());
    EXPECT_EQ(p->SaveGet(), before);
    EXPECT_EQ(before.find("null"), std::string::npos);
}

// A stored puzzle of another event than the current one: resuming makes its event the shell's
// current one, cuts that event's own picture, and names it as the last picture, which the save
// screens show.
TEST_F(PuzzleResume, AStoredPuzzleOfAnotherEventBecomesTheCurrentOne) {
    m->loadEveIDandCount("comic", 1);
    m->setLastImage("comic", 1, "c02");
    resume("2024-01-31,21:05:09,c_same,2,s03,\n0,2,2,\n");
    EXPECT_EQ(errorShown(), "");
    EXPECT_EQ(m->_event_fileid, "c_same");
    EXPECT_EQ(m->_event_count, 2);
    EXPECT_EQ(m->_last_evefileid, "c_same");
    EXPECT_EQ(m->_last_evecount, 2);
    EXPECT_EQ(m->_last_imgfile, "s03");
    EXPECT_EQ(p->_event_fileid, "c_same");
    EXPECT_EQ(p->_event_image, "s03");
    // The picture of that event's folder, not one of the event that was current, nor "none".
    const auto own = m->getImage("c_same/s03");
    const auto& cut = *p->motoBmData;
    ASSERT_EQ(cut.width(), own->width());
    ASSERT_EQ(cut.height(), own->height());
    int differing = 0;
    for (int y = 0; y < cut.height(); y += 17)
        for (int x = 0; x < cut.width(); x += 17) differing += cut.getPixel32(x, y) != own->getPixel32(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_NE(own->getPixel32(800, 554), m->getImage("none")->getPixel32(800, 554));
}

// A text that leaves a loose piece where the board covers it whole (as a swap with a placed
// piece once did): the piece resumes at a new place in the pile, recorded, where a click picks
// it up; the pieces within reach keep their places.
TEST_F(PuzzleResume, APieceUnderTheBoardResumesWithinReach) {
    playPuzzle(8, 6);
    std::string text = p->SaveGet();
    const std::string key = "\n5_5=";
    const size_t line = text.find(key);
    ASSERT_NE(line, std::string::npos);
    const size_t from = text.find("/", line) + 1, to = text.find("/", from);
    text.replace(from, to - from, "567,342,");
    const auto kept = p->getSpoolPos("p0_0");

    resume(text);
    auto piece = pilePiece("p5_5");
    ASSERT_NE(piece, nullptr);
    EXPECT_NE(std::vector<int>({int(piece->x()), int(piece->y())}), (std::vector<int>{567, 342}));
    EXPECT_EQ(p->getSpoolPos("p5_5"), (std::vector<int>{int(piece->x()), int(piece->y())}));
    EXPECT_EQ(p->getSpoolPos("p0_0"), kept);
    p->_P->addChild(piece);  // on top of the other loose pieces
    clickOn(*piece);
    EXPECT_EQ(p->MouseTarName, "p5_5");
}

// A save while the pieces are still cut writes lines only for the cut ones, and resumes.
TEST_F(PuzzleResume, ASaveDuringTheCuttingResumes) {
    m->goPazzle(kPuzzleFile, kPuzzleEvent, kPuzzleImage, 3, 2);
    p = m->_bornPazzle.get();
    h.driver->frames(4);
    ASSERT_TRUE(p->LoadingTimer->running());
    const int cut = int(p->bDataList.size() / 2);
    ASSERT_GT(cut, 0);
    ASSERT_LT(cut, 6);
    const std::string text = p->SaveGet();
    const auto lines = textparse::split(text, '\n');
    ASSERT_EQ(lines.size(), size_t(2 + cut + 1));
    EXPECT_EQ(lines[1], "0,3,2,");
    std::set<std::string> sides;
    for (int i = 2; i < 2 + cut; ++i) {
        SCOPED_TRACE(lines[i]);
        const auto key = lines[i].substr(0, lines[i].find('='));
        const int k = textparse::parseInt(key.substr(0, 1)) * 3 + textparse::parseInt(key.substr(2));
        EXPECT_EQ(k, i - 2);  // in cutting order, nothing skipped
        EXPECT_EQ(lines[i].find("0,0,0,0"), std::string::npos);
    }
    const auto mask = p->getSpoolMask("p0_0");
    resume(text);
    EXPECT_EQ(errorShown(), "");
    EXPECT_EQ(p->getSpoolMask("p0_0"), mask);
    EXPECT_EQ(p->_PS->numChildren(), 6);
}

}  // namespace
