// The loading and error boxes over the stage, the puzzle point rules and the event data
// store that nothing creates.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <utility>

#include "GameHarness.h"
#include "fw/display/Stage.h"

namespace {

class BoxesTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.start();
        shell = h.shell.get();
    }

    int indexOnStage(const fw::DisplayObjectPtr& o) { return shell->_myStage->getChildIndex(o); }
    int topIndex() { return shell->_myStage->numChildren() - 1; }

    // The error box's button, in window pixels.
    fw::Point errorButtonCentre() {
        auto button = shell->getClip2Button(shell->_setError, "btn");
        auto bounds = button->getBounds(h.loop->stage().get());
        return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    }

    gametest::GameHarness h;
    Main* shell = nullptr;
};

}  // namespace

TEST_F(BoxesTest, BoxesAfterStartUp) {
    EXPECT_FALSE(shell->_setLoading->visible());
    EXPECT_EQ(indexOnStage(shell->_setLoading), -1);
    EXPECT_EQ(shell->_loadingBox->name(), "loading");
    EXPECT_EQ(shell->_loadingBox->text(), "");
    EXPECT_FALSE(shell->_setError->visible());
    EXPECT_GE(indexOnStage(shell->_setError), 0);
    EXPECT_EQ(shell->_setError->currentFrame(), 1);
    EXPECT_FALSE(shell->_setError->isPlaying());
    EXPECT_EQ(shell->_errorBox->name(), "error");
    EXPECT_GE(shell->_setError->totalFrames(), 2);
}

TEST_F(BoxesTest, LoadingStartShowsOnTopWithAnEmptyTextAndEndTakesItOff) {
    shell->setLoadingTxt("before");
    EXPECT_EQ(shell->_loadingBox->text(), "before");
    shell->loadingStart();
    EXPECT_EQ(shell->_loadingBox->text(), "") << "start clears what was set before it";
    EXPECT_TRUE(shell->_setLoading->visible());
    EXPECT_TRUE(shell->_setLoading->isPlaying());
    EXPECT_EQ(indexOnStage(shell->_setLoading), topIndex());

    shell->setLoadingTxt("12 / 48");
    EXPECT_EQ(shell->_loadingBox->text(), "12 / 48");
    h.driver->frames(2);

    shell->loadingEnd();
    EXPECT_FALSE(shell->_setLoading->visible());
    EXPECT_FALSE(shell->_setLoading->isPlaying());
    EXPECT_EQ(indexOnStage(shell->_setLoading), -1);
}

TEST_F(BoxesTest, LoadingEndWithoutStartChangesNothing) {
    int children = shell->_myStage->numChildren();
    EXPECT_NO_THROW(shell->loadingEnd());
    EXPECT_NO_THROW(shell->loadingEnd());
    EXPECT_FALSE(shell->_setLoading->visible());
    EXPECT_EQ(shell->_myStage->numChildren(), children);
}

TEST_F(BoxesTest, ErrorShowsAboveTheLoadingBoxAndPlaysFromFrameOne) {
    shell->loadingStart();
    h.traces.clear();
    shell->error("boom");
    EXPECT_TRUE(shell->_setError->visible());
    EXPECT_EQ(shell->_errorBox->text(), "boom");
    EXPECT_EQ(indexOnStage(shell->_setError), topIndex());
    EXPECT_GT(indexOnStage(shell->_setError), indexOnStage(shell->_setLoading));
    EXPECT_EQ(shell->_setError->currentFrame(), 1);
    EXPECT_TRUE(shell->_setError->isPlaying());
    EXPECT_TRUE(h.traced("[error]boom"));

    // A second error restarts the box with the new text.
    h.driver->frames(1);
    shell->error("second");
    EXPECT_EQ(shell->_errorBox->text(), "second");
    EXPECT_EQ(shell->_setError->currentFrame(), 1);
    EXPECT_TRUE(shell->_setError->visible());
}

// Whatever the shell puts on top while the error box is shown goes beneath it: the loading
// box, a scene, the save screens, the option panel, the indicator.
TEST_F(BoxesTest, TheErrorBoxStaysInFrontOfWhatComesAfterIt) {
    shell->error("read me");
    shell->loadingStart();
    EXPECT_EQ(indexOnStage(shell->_setError), topIndex());
    EXPECT_GT(indexOnStage(shell->_setError), indexOnStage(shell->_setLoading));
    shell->loadingEnd();
    shell->loadingStart();
    EXPECT_EQ(indexOnStage(shell->_setError), topIndex());
    shell->showOption();
    EXPECT_EQ(indexOnStage(shell->_setError), topIndex());
    shell->showSave(shell->_save_StageLoad);
    EXPECT_EQ(indexOnStage(shell->_setError), topIndex());
    shell->showSavePazzle(false, true);
    EXPECT_EQ(indexOnStage(shell->_setError), topIndex());
    shell->goEveMap();
    EXPECT_EQ(indexOnStage(shell->_setError), topIndex());

    // Hidden, it is no longer kept there.
    shell->_setError->setVisible(false);
    shell->loadingStart();
    EXPECT_EQ(indexOnStage(shell->_setLoading), topIndex());
}

TEST_F(BoxesTest, ErrorBoxHidesItselfOnItsLastFrame) {
    shell->error("wait for it");
    int total = shell->_setError->totalFrames();
    // The box plays frame by frame; one pass more than its length reaches the last frame.
    for (int i = 0; i < total + 1 && shell->_setError->visible(); ++i) h.driver->frames(1);
    EXPECT_FALSE(shell->_setError->visible());
    EXPECT_EQ(shell->_setError->currentFrame(), 1);
    EXPECT_FALSE(shell->_setError->isPlaying());
}

TEST_F(BoxesTest, ErrorButtonHidesAtOnceAndALaterErrorShowsAgain) {
    shell->error("click me away");
    h.driver->frames(1);
    auto centre = errorButtonCentre();
    h.driver->click(centre.x, centre.y);
    EXPECT_FALSE(shell->_setError->visible());
    // Hidden, it runs on to its last frame, which stops it on frame 1.
    for (int i = 0; i < shell->_setError->totalFrames() + 1; ++i) h.driver->frames(1);
    EXPECT_FALSE(shell->_setError->isPlaying());
    EXPECT_EQ(shell->_setError->currentFrame(), 1);

    shell->error("again");
    EXPECT_TRUE(shell->_setError->visible());
    EXPECT_EQ(shell->_setError->currentFrame(), 1);
    EXPECT_EQ(shell->_errorBox->text(), "again");
}

TEST_F(BoxesTest, PointsStayWithinZeroTo99999) {
    struct Case {
        int start;
        const char* op;
        int argument;
        int expected;
    };
    std::vector<Case> cases = {
        {30, "change", -100, 0},          {99999, "change", 1, 99999},   {500, "change", 250, 750},
        {0, "set", 123456, 99999},        {0, "set", -5, 0},             {0, "set", 4321, 4321},
        {99990, "change", 9, 99999},      {10, "change", -10, 0},        {99999, "change", INT_MAX, 99999},
        {0, "change", INT_MIN, 0},        {0, "set", INT_MAX, 99999},    {5, "set", 99999, 99999},
    };
    for (const auto& c : cases) {
        shell->_PazzlePoint = c.start;
        if (std::string(c.op) == "set")
            shell->setPazzlePoint(c.argument);
        else
            shell->changePazzlePoint(c.argument);
        EXPECT_EQ(shell->getPazzlePoint(), c.expected) << c.start << " " << c.op << " " << c.argument;
    }

    shell->_PazzlePoint = 120;
    EXPECT_TRUE(shell->checkPazzlePoint(120));
    EXPECT_TRUE(shell->checkPazzlePoint(500));
    EXPECT_FALSE(shell->checkPazzlePoint(119));
}

TEST_F(BoxesTest, PointsOfAPieceCount) {
    struct Case {
        int pieces, get, buy;
    };
    for (auto c : std::vector<Case>{{0, 0, 0}, {10, 13, 52}, {48, 62, 249}, {100, 130, 520}, {7, 9, 36}, {1, 1, 5}}) {
        EXPECT_EQ(shell->getJPoint4PCount(c.pieces), c.get) << c.pieces;
        EXPECT_EQ(shell->getBuyPoint4PCount(c.pieces), c.buy) << c.pieces;
    }
    // The rule is the integer part of 13n/10 and 26n/5 over the whole range of piece counts.
    for (int n = 0; n <= 100000; ++n) {
        ASSERT_EQ(shell->getJPoint4PCount(n), 13 * n / 10) << n;
        ASSERT_EQ(shell->getBuyPoint4PCount(n), 26 * n / 5) << n;
    }
}

TEST_F(BoxesTest, EventDataStoreIsAbsentSoNothingIsKept) {
    EXPECT_FALSE(shell->_EventData.has_value());
    shell->setEveData("comic", {"a", "b"});
    EXPECT_FALSE(shell->_EventData.has_value());
    EXPECT_EQ(shell->getEveData("comic", 0), std::nullopt);

    // Were a store there, it would answer by key and index and null outside them.
    shell->_EventData.emplace();
    shell->setEveData("comic", {"a", "b"});
    EXPECT_EQ(shell->getEveData("comic", 1), std::optional<std::string>("b"));
    EXPECT_EQ(shell->getEveData("comic", 2), std::nullopt);
    EXPECT_EQ(shell->getEveData("comic", -1), std::nullopt);
    EXPECT_EQ(shell->getEveData("other", 0), std::nullopt);
}

// The error box holds five lines of text at its size, each drawn whole and clear of its
// button: a load error that names a path needs them.
TEST_F(BoxesTest, ErrorBoxShowsFiveWholeLinesAboveItsButton) {
    shell->deleteKazari();  // nothing moves behind the box between the frames compared
    const std::string line = "読み込めないファイルがあります";
    auto frameWith = [&](int lines) {
        std::string message;
        for (int i = 0; i < lines; ++i) message += (i ? "\n" : "") + line;
        shell->error(message);
        h.driver->wait(400);  // past the fade-in
        return h.loop->renderFrame().clone();
    };
    const fw::Stage* stage = h.loop->stage().get();
    const fw::Rectangle box = shell->_setError->getBounds(stage);
    // The first and last rows of the box where two frames differ clearly.
    auto rowsChanged = [&](const fw::BitmapData& a, const fw::BitmapData& b) {
        std::pair<int, int> rows{-1, -1};
        for (int y = int(box.top()); y < int(box.bottom()); ++y)
            for (int x = int(box.left()); x < int(box.right()); ++x) {
                uint32_t p = a.getPixel(x, y), q = b.getPixel(x, y);
                int d = 0;
                for (int shift : {0, 8, 16}) d = std::max(d, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
                if (d <= 60) continue;
                if (rows.first < 0) rows.first = y;
                rows.second = y;
                break;
            }
        return rows;
    };
    auto first = rowsChanged(*frameWith(0), *frameWith(1));
    auto fifth = rowsChanged(*frameWith(4), *frameWith(5));
    ASSERT_GE(first.first, 0);
    ASSERT_GE(fifth.first, 0) << "the fifth line is not drawn";
    EXPECT_GT(fifth.first, first.second);
    // Cut by the field's box, the fifth line would be shorter than the first.
    EXPECT_NEAR(fifth.second - fifth.first, first.second - first.first, 1);
    const fw::Rectangle field = shell->_errorBox->getBounds(stage);
    const fw::Rectangle button = shell->getClip2Button(shell->_setError, "btn")->getBounds(stage);
    EXPECT_LE(fifth.second, field.bottom());
    EXPECT_LT(field.bottom(), button.top());
}
