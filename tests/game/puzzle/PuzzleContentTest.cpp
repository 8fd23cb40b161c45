// The puzzle scene's symbols as the scene uses them: the kinds of their children, the frames
// the completion and the fireworks play, where the board, the pile, the thumbnail and the
// menu lie on the stage, and a board texture large enough for every piece of the content's
// grids.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ContentGrids.h"
#include "GameHarness.h"
#include "fw/core/Files.h"
#include "fw/display/BitmapData.h"
#include "fw/display/SimpleButton.h"
#include "fw/text/TextField.h"
#include "puzzle/PuzzleNames.h"
#include "shell/ShellNames.h"

namespace {

using namespace names::puzzle;

fw::MovieClipPtr symbol(const std::string& name) { return fw::Assets::getMovieClip(std::string(kMainLibrary) + ":" + name); }

template <class T>
std::shared_ptr<T> child(const fw::MovieClipPtr& parent, const std::string& name) {
    return parent ? fw::as<T>(parent->getChildByName(name)) : nullptr;
}

class PuzzleContent : public ::testing::Test {
protected:
    gametest::GameHarness h;
};

TEST_F(PuzzleContent, DialogsHaveTheirButtonsAndTextFields) {
    auto game = symbol(kGameClip);
    auto menu = symbol(kMenu);
    ASSERT_TRUE(game && menu);
    auto completion = child<fw::MovieClip>(game, kCompletion);
    auto returnCheck = child<fw::MovieClip>(game, kReturnCheck);
    ASSERT_TRUE(completion && returnCheck);
    auto second = child<fw::MovieClip>(completion, kCompletionButton2);
    ASSERT_NE(second, nullptr);
    struct Buttons {
        fw::MovieClipPtr parent;
        std::vector<const char*> commands;
    };
    for (const auto& [parent, commands] :
         {Buttons{menu, {std::begin(kMenuCommands), std::end(kMenuCommands)}},
          Buttons{returnCheck, {std::begin(kReturnCheckCommands), std::end(kReturnCheckCommands)}},
          Buttons{second, {std::begin(kCompletionCommands), std::end(kCompletionCommands)}}})
        for (const char* c : commands)
            EXPECT_NE(child<fw::SimpleButton>(parent, kButtonPrefix + std::string(c)), nullptr) << parent->name() << " " << c;
    for (const char* field : {kPieceCountText, kGetPointsText, kPlayerPointsText})
        EXPECT_NE(child<fw::TextField>(menu, field), nullptr) << field;
    for (const char* field : {kTotalPointsText, kGainedPointsText})
        EXPECT_NE(child<fw::TextField>(second, field), nullptr) << field;
}

// The scene holds the completion on its next-to-last frame and stops it on the last, and
// reaches its children on whichever frame it stands: each is there on every frame, the same
// object throughout.
TEST_F(PuzzleContent, CompletionKeepsItsChildrenOnEveryFrame) {
    auto completion = child<fw::MovieClip>(symbol(kGameClip), kCompletion);
    ASSERT_NE(completion, nullptr);
    EXPECT_GE(completion->totalFrames(), 2);
    const char* names[] = {kFinishedPicture, kFireworkHolder, kCompletionButton1, kCompletionButton2};
    std::vector<fw::DisplayObjectPtr> first;
    for (const char* n : names) first.push_back(completion->getChildByName(n));
    for (int f = 1; f <= completion->totalFrames(); ++f) {
        completion->gotoAndStop(f);
        for (size_t k = 0; k < std::size(names); ++k) {
            auto c = child<fw::MovieClip>(completion, names[k]);
            EXPECT_NE(c, nullptr) << names[k] << " on frame " << f;
            EXPECT_EQ(c, first[k]) << names[k] << " on frame " << f;
        }
    }
}

// Each firework starts at its label, shows something from there on, and ends on a frame of
// nothing, from which the scene sends it back to the label or lets it loop after a pause.
TEST_F(PuzzleContent, FireworksBurstFromTheirLabelAndEndEmpty) {
    for (int n = 1; n <= kFireworkSymbols; ++n) {
        SCOPED_TRACE(fireworkSymbol(n));
        auto clip = symbol(fireworkSymbol(n));
        ASSERT_NE(clip, nullptr);
        clip->gotoAndStop(kFireworkLabel);
        const int label = clip->currentFrame();
        EXPECT_EQ(clip->currentFrameLabel(), kFireworkLabel);
        ASSERT_LT(label + 1, clip->totalFrames());
        for (int f = label; f < clip->totalFrames(); f += 5) {
            clip->gotoAndStop(f);
            EXPECT_GT(clip->width(), 0) << "frame " << f;
        }
        clip->gotoAndStop(clip->totalFrames());
        EXPECT_EQ(clip->width(), 0);
    }
}

// The board area measures exactly the board, and every grid of the content fills it with
// nearly the same scale across and down, so that no picture is squeezed on the board. The pile
// area lies at the origin and reaches from the board's bottom edge to the stage's, left of the
// menu the scene puts in the lower right corner; the thumbnail's area holds the thumbnail.
TEST_F(PuzzleContent, BoardPileThumbnailAndMenuShareTheStage) {
    auto game = symbol(kGameClip);
    ASSERT_NE(game, nullptr);
    auto board = child<fw::Sprite>(game, kBoard);
    auto pile = child<fw::Sprite>(game, kPile);
    auto thumbnail = child<fw::Sprite>(game, kThumbnail);
    auto menu = symbol(kMenu);
    ASSERT_TRUE(board && pile && thumbnail && menu);

    for (const auto& grid : gametest::contentGrids()) {
        const double scaleX = board->width() / (grid.stepX() * grid.columns);
        const double scaleY = board->height() / (grid.stepY() * grid.rows);
        EXPECT_NEAR(scaleX / scaleY, 1, 0.02) << grid.name();
    }

    const double boardBottom = board->y() + board->height();
    const double menuX = 1600 - menu->width(), menuY = 1108 - menu->height();
    EXPECT_EQ(pile->x(), 0);
    EXPECT_EQ(pile->y(), 0);
    const fw::Rectangle p = pile->getBounds(game.get());
    EXPECT_NEAR(p.y, boardBottom, 1);
    EXPECT_NEAR(p.bottom(), 1108, 1);
    EXPECT_NEAR(p.x, 0, 1);
    EXPECT_NEAR(p.right(), menuX, 1);
    EXPECT_GE(menuY, boardBottom) << "the menu covers the board";

    const fw::Rectangle t = thumbnail->getBounds(game.get());
    EXPECT_GE(t.width, kThumbnailWidth);
    EXPECT_GE(t.x, board->x() + board->width());
    EXPECT_LE(t.right(), 1600);
    EXPECT_LE(t.bottom(), menuY) << "the menu covers the thumbnail";
}

TEST_F(PuzzleContent, BoardTextureHoldsTheLargestPieceOfTheContentsGrids) {
    const std::string file = names::shell::kPictureFolder + std::string(kBoardTexture) + names::shell::kPictureExtension;
    auto texture = fw::BitmapData::decode(fw::readFile(file, 64 << 20), file);
    ASSERT_NE(texture, nullptr);
    const auto grids = gametest::contentGrids();
    ASSERT_FALSE(grids.empty());
    for (const auto& grid : grids) {
        EXPECT_GE(texture->width(), grid.bitmapW()) << grid.name();
        EXPECT_GE(texture->height(), grid.bitmapH()) << grid.name();
    }
}

}  // namespace
