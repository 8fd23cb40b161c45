// The puzzle scene's object and lifecycle on the real content: what construction builds, the
// listeners of set_init and remove, what start_init, stop, clear and bitmapDataRemove reset,
// an early end of the cutting, the fireworks' rule, pausing, the menu option, refused grids,
// and the development tools.
#include <cmath>
#include <filesystem>

#include "Elsewhere.h"
#include "PuzzleFixture.h"
#include "fw/core/Clock.h"
#include "puzzle/PuzzleGrid.h"

namespace {

using namespace gametest;
namespace fs = std::filesystem;

// Every listener set_init hooks, by target and type.
std::vector<std::pair<fw::EventDispatcher*, const char*>> hookedTargets(Main& m, GamePazzle& p) {
    using fw::MouseEvent;
    std::vector<std::pair<fw::EventDispatcher*, const char*>> all = {
        {p._StageP.get(), MouseEvent::RIGHT_MOUSE_UP}, {p._StageP.get(), MouseEvent::CLICK},
        {p._Stage.get(), MouseEvent::RIGHT_MOUSE_UP},  {p._PazzleOkButton1.get(), MouseEvent::CLICK},
        {p.StageTimer.get(), fw::TimerEvent::TIMER}};
    for (const auto& c : p.dbList_reMain)
        all.push_back({m.getClip2Button(p._returnCheckDialog, "B" + c).get(), MouseEvent::MOUSE_UP});
    for (const auto& c : p.dbList_main)
        all.push_back({m.getClip2Button(p._setMenuDialog, "B" + c).get(), MouseEvent::MOUSE_UP});
    for (const auto& c : p.dbList_endPazzle)
        all.push_back({m.getClip2Button4Sprite(p._PazzleOkButton2, "B" + c).get(), MouseEvent::MOUSE_UP});
    return all;
}

TEST_F(PuzzleFixture, ConstructionLaysOutTheGameClip) {
    GamePazzle& p = startPuzzle(2, 2);
    const auto& game = *p._setGame;
    const int n = game.numChildren();
    EXPECT_EQ(game.getChildAt(n - 1), p.MouseTar);
    EXPECT_EQ(game.getChildAt(n - 2), p._returnCheckDialog);
    EXPECT_EQ(game.getChildAt(n - 3), p._setMenuDialog);
    EXPECT_EQ(game.getChildAt(n - 4), p._PS);
    EXPECT_EQ(game.getChildAt(n - 5), p._P);
    EXPECT_EQ(p._PS->name(), "_PS");
    EXPECT_EQ(p._P->x(), p._StageP->x());
    EXPECT_EQ(p._P->y(), p._StageP->y());
    EXPECT_EQ(p._setSmImg->parent(), p._setSm.get());
    // The menu stands in the bottom-right corner of the design stage.
    EXPECT_DOUBLE_EQ(p._setMenuDialog->x() + p._setMenuDialog->width(), 1600);
    EXPECT_DOUBLE_EQ(p._setMenuDialog->y() + p._setMenuDialog->height(), 1108);
    // The completion's buttons lie above its other children; it waits hidden and stopped.
    const int k = p._PazzleOk->numChildren();
    EXPECT_EQ(p._PazzleOk->getChildAt(k - 1), p._PazzleOkButton2);
    EXPECT_EQ(p._PazzleOk->getChildAt(k - 2), p._PazzleOkButton1);
    EXPECT_FALSE(p._PazzleOk->visible());
    // Five fireworks at indices 1 to 5, stopped at their label and hidden; none at 0.
    ASSERT_EQ(p._hanabi.size(), 6u);
    EXPECT_EQ(p._hanabi[0], nullptr);
    for (int i = 1; i <= 5; ++i) {
        ASSERT_NE(p._hanabi[i], nullptr);
        EXPECT_EQ(p._hanabi[i]->currentLabel(), "restart");
        EXPECT_FALSE(p._hanabi[i]->isPlaying());
        EXPECT_FALSE(p._hanabi[i]->visible());
    }
    EXPECT_EQ(p.StageTimer->delay(), 10);
    EXPECT_EQ(p.LoadingTimer->delay(), 1);
    EXPECT_EQ(p.StageTimer->repeatCount(), 0);
}

TEST_F(PuzzleFixture, RemoveUnhooksEveryListenerThatSetInitHooked) {
    GamePazzle& p = startPuzzle(2, 2);
    auto targets = hookedTargets(*m, p);
    for (const auto& [target, type] : targets) {
        ASSERT_NE(target, nullptr) << type;
        EXPECT_TRUE(target->hasEventListener(type)) << type;
    }
    m->RemovePazzle();
    for (const auto& [target, type] : targets) EXPECT_FALSE(target->hasEventListener(type)) << type;
    EXPECT_FALSE(p.LoadingTimer->hasEventListener(fw::TimerEvent::TIMER));
    EXPECT_FALSE(p.StageTimer->running());
}

TEST_F(PuzzleFixture, RemoveWhileCuttingEndsTheCuttingAtOnce) {
    GamePazzle& p = startPuzzle(3, 2);
    h.driver->frames(2);
    ASSERT_EQ(p._P->numChildren(), 2);
    m->RemovePazzle();
    EXPECT_FALSE(p.LoadingTimer->running());
    EXPECT_FALSE(p.LoadingTimer->hasEventListener(fw::TimerEvent::TIMER));
    EXPECT_FALSE(m->_setLoading->visible());
    // The texture is not kept for a cutting that will not go on.
    EXPECT_TRUE(p.back_data->disposed());
    EXPECT_TRUE(p._setSm->visible());
    h.driver->frames(3);
    // The pieces cut so far stay; the cursor stays where it was.
    EXPECT_EQ(p._P->numChildren(), 2);
    EXPECT_EQ(p.loading_wcount, 2);
    EXPECT_EQ(p.loading_hcount, 0);
}

// The board texture of a cutting that never reached its last piece is released when the next
// puzzle replaces it.
TEST_F(PuzzleFixture, ATextureLeftByAnUnfinishedCuttingIsReleasedWhenReplaced) {
    GamePazzle& p = startPuzzle(3, 2);
    h.driver->frames(2);
    auto texture = p.back_data;
    ASSERT_FALSE(texture->disposed());
    startPuzzle(2, 2);
    EXPECT_TRUE(texture->disposed());
    EXPECT_FALSE(p.back_data->disposed());
    cutAll(p);
    EXPECT_EQ(p._P->numChildren(), 4);
}

TEST_F(PuzzleFixture, ANewPuzzleStartsFromNothingOfTheLastOne) {
    GamePazzle& p = cutPuzzle(3, 2);
    auto oldPicture = p.motoBmData;
    auto oldBitmaps = p.bDataList;
    auto oldTexture = p.back_data;
    p.setSpoolOkP("p0_0");
    p.MouseTar->addChild(p._P->getChildAt(0));
    p.MouseTar->setVisible(true);
    p.StageTimer->start();
    p._setGame->setScaleX(0.5);
    p._setGame->setVisible(false);
    p._Stage->setVisible(false);
    p._P->setVisible(false);

    startPuzzle(2, 2);
    EXPECT_TRUE(oldPicture->disposed());
    for (const auto& data : oldBitmaps) EXPECT_TRUE(data->disposed());
    EXPECT_EQ(p.MouseTar->numChildren(), 0);
    EXPECT_FALSE(p.MouseTar->visible());
    EXPECT_FALSE(p.StageTimer->running());
    EXPECT_TRUE(p._setGame->visible());
    EXPECT_EQ(p._setGame->scaleX(), 1);
    EXPECT_TRUE(p._Stage->visible());
    EXPECT_TRUE(p._P->visible());
    EXPECT_EQ(p._P->numChildren(), 0);
    EXPECT_EQ(p._PS->numChildren(), 0);
    EXPECT_FALSE(p._returnCheckDialog->visible());
    EXPECT_FALSE(p._PazzleOk->visible());
    // The store holds nothing of the earlier puzzle: no placed flag, no record of its pieces.
    EXPECT_TRUE(p._Spool.empty());
    EXPECT_NE(p.back_data, oldTexture);
    cutAll(p);
    EXPECT_EQ(p.getSpoolOkP("p0_0"), 0);
    EXPECT_FALSE(p.getSpoolMask("p2_1").has_value());
    EXPECT_EQ(p._ok_p_count, 0);
}

TEST_F(PuzzleFixture, StopAndClearEmptyTheScene) {
    GamePazzle& p = cutPuzzle(2, 2);
    auto bitmaps = p.bDataList;
    p._PazzleImg->addChild(fw::Sprite::create());
    p.stop();
    EXPECT_FALSE(p._setGame->visible());
    for (const fw::Sprite* layer : {static_cast<fw::Sprite*>(p._P.get()), static_cast<fw::Sprite*>(p._PS.get()),
                                    p._PazzleImg.get(), p._setSmImg.get(), p.MouseTar.get()}) {
        EXPECT_EQ(layer->numChildren(), 0);
    }
    EXPECT_TRUE(p._Spool.empty());
    EXPECT_EQ(p._event_fileid, "");
    EXPECT_EQ(p._event_image, "");
    EXPECT_EQ(p._event_count, 0);
    EXPECT_TRUE(p.motoBmData->disposed());
    for (const auto& data : bitmaps) EXPECT_TRUE(data->disposed());
    EXPECT_TRUE(p.bDataList.empty());
    // Releasing again disposes only what exists.
    EXPECT_NO_THROW(p.bitmapDataRemove());

    p.start_init();
    EXPECT_TRUE(p._setGame->visible());
    EXPECT_EQ(p._setGame->scaleX(), 1);
}

TEST_F(PuzzleFixture, AThumbnailOfAReleasedPictureStaysUnscaled) {
    GamePazzle& p = cutPuzzle(2, 2);
    ASSERT_NEAR(p._setSmImg->scaleX(), 330.0 / 1600, 1e-9);
    p.motoBmData->dispose();
    p.addSm();
    EXPECT_EQ(p._setSmImg->scaleX(), 1);
    EXPECT_EQ(p._setSmImg->scaleY(), 1);
    EXPECT_TRUE(std::isfinite(p._setSmImg->x()));
    EXPECT_TRUE(std::isfinite(p._setSmImg->y()));
}

TEST_F(PuzzleFixture, BadGridsAreRefusedWhereTheRequestCameFrom) {
    const int grids[][2] = {{0, 6}, {8, 0}, {65, 6}, {8, 65}, {-3, 2}};
    m->StageIndex = m->StageIndex_Main;
    for (const auto& [columns, rows] : grids) {
        SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows));
        m->_setError->setVisible(false);
        m->goPazzle("comic", 0, "c01", columns, rows);
        EXPECT_TRUE(m->_setError->visible());
        EXPECT_EQ(m->_errorBox->text(), puzzle_grid::kBadGridMessage);
        EXPECT_EQ(m->StageIndex, m->StageIndex_Main);
        EXPECT_EQ(m->_bornPazzle, nullptr);
        EXPECT_TRUE(m->_setGame == nullptr || m->_setGame->parent() == nullptr);
    }

    // A running puzzle asked to restart or cut a bad grid keeps everything it has.
    GamePazzle& p = cutPuzzle(2, 2);
    auto picture = p.motoBmData;
    const size_t bitmaps = p.bDataList.size();
    m->_setError->setVisible(false);
    p.restart("comic", 1, "c02", 0, 3);
    EXPECT_TRUE(m->_setError->visible());
    p.createPazzle(m->getEventImage4BitmapData("c01"), true, 3, 65);
    EXPECT_EQ(p.motoBmData, picture);
    EXPECT_FALSE(picture->disposed());
    EXPECT_EQ(p.bDataList.size(), bitmaps);
    EXPECT_EQ(p._P->numChildren(), 4);
    EXPECT_EQ(p.wcount, 2);
    EXPECT_FALSE(p.LoadingTimer->running());
}

// The rule at a firework's last frame: a draw of at most 30 sends it back to its label, a
// larger one moves it across and lets it loop.
TEST_F(PuzzleFixture, FireworksRestartOrDriftByTheirDraw) {
    GamePazzle& p = startPuzzle(2, 2);
    auto seedWhoseFirstDrawIs = [](int wanted) {
        for (uint64_t seed = 1;; ++seed) {
            fw::seedRandom(seed);
            if (fw::randomInt(0, 99) == wanted) return seed;
        }
    };
    auto clip = p._hanabi[3];
    const int last = clip->totalFrames();
    clip->setX(500);

    fw::seedRandom(seedWhoseFirstDrawIs(30));
    clip->gotoAndPlay(last);
    EXPECT_EQ(clip->currentLabel(), "restart");
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_EQ(clip->x(), 500);

    const uint64_t seed = seedWhoseFirstDrawIs(31);
    fw::seedRandom(seed);
    fw::randomInt(0, 99);
    const int across = fw::randomInt(0, 1699);
    const int back = fw::randomInt(0, 99);
    fw::seedRandom(seed);
    clip->gotoAndPlay(last);
    EXPECT_EQ(clip->x(), across - back);
    EXPECT_EQ(clip->currentFrame(), last);
    EXPECT_TRUE(clip->isPlaying());
}

TEST_F(PuzzleFixture, PausingActsOnlyWhileTheCompletionShows) {
    GamePazzle& p = startPuzzle(2, 2);
    for (int i = 1; i <= 5; ++i) p._hanabi[i]->play();
    p._PazzleOk->play();
    p.AnimationStop();  // hidden: nothing changes
    EXPECT_TRUE(p._PazzleOk->isPlaying());
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(p._hanabi[i]->isPlaying());

    p._PazzleOk->setVisible(true);
    p.AnimationStop();
    EXPECT_FALSE(p._PazzleOk->isPlaying());
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(p._hanabi[i]->isPlaying());
    p.AnimationReStart();
    EXPECT_TRUE(p._PazzleOk->isPlaying());
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(p._hanabi[i]->isPlaying());

    p._PazzleOk->setVisible(false);
    p._PazzleOk->stop();
    p.AnimationReStart();
    EXPECT_FALSE(p._PazzleOk->isPlaying());
}

TEST_F(PuzzleFixture, TheMenuOptionShowsOrHidesTheMenu) {
    GamePazzle& p = startPuzzle(2, 2);
    m->setOption("menu", 0);
    p.reSet_Option();
    EXPECT_FALSE(p._setMenuDialog->visible());
    m->setOption("menu", 1);
    p.reSet_ShowMenuDialog();
    EXPECT_TRUE(p._setMenuDialog->visible());
    // Every start applies it.
    m->setOption("menu", 0);
    startPuzzle(2, 2);
    EXPECT_FALSE(p._setMenuDialog->visible());
}

// The development tools write their pictures below the working directory: here a folder of
// this test's own, since the game's working folder links to the game's real "assets".
TEST_F(PuzzleFixture, DevelopmentToolsRenderCacheAndWriteTemplates) {
    GamePazzle& p = startPuzzle(2, 2);
    Elsewhere tools("puzzle_tools");
    const fs::path& dir = tools.path();
    fs::create_directories(dir / "assets/data/pazzle");
    fs::current_path(dir);

    EXPECT_EQ(p.getPice4Spool4ID("mask", 1, 2, 3, 3), "mask_1_2_3_3");
    auto first = p.getPice("mask", 1, 2, 3, 3);
    auto again = p.getPice("mask", 1, 2, 3, 3);
    EXPECT_EQ(first->bitmapData(), again->bitmapData());
    EXPECT_EQ(p.getPice4Spool("mask_1_2_3_3"), first->bitmapData());
    EXPECT_EQ(p.getPice4Spool("sen_1_1_1_1"), nullptr);
    EXPECT_TRUE(fs::is_regular_file(dir / "mask_1_2_3_3.png"));
    auto shape = m->getPazzleMask("mask");
    const int frames[] = {1, 2, 3, 3};
    const char* sides[] = {"left", "right", "top", "bottom"};
    for (int i = 0; i < 4; ++i) m->getClip(shape, sides[i])->gotoAndStop(frames[i]);
    EXPECT_EQ(first->bitmapData()->width(), int(shape->width()));
    EXPECT_EQ(first->bitmapData()->height(), int(shape->height()));
    auto clip = p.getMask(1, 2, 3, 3);
    ASSERT_EQ(clip->numChildren(), 1);
    EXPECT_EQ(fw::as<fw::Bitmap>(clip->getChildAt(0))->bitmapData(), first->bitmapData());

    p.maskCreateAll();
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir / "assets/data/pazzle")) files += entry.path().extension() == ".png";
    EXPECT_EQ(files, 162);
    EXPECT_TRUE(fs::is_regular_file(dir / "assets/data/pazzle/sen_3_3_3_3.png"));
}

}  // namespace
