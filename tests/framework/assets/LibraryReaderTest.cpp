// The reader on the test library that the content builder writes (testdata/lib/fwtest.json):
// what each kind of symbol becomes when it is created.
#include <gtest/gtest.h>

#include "AssetsFixture.h"
#include "fw/display/Bitmap.h"
#include "fw/display/MovieClip.h"
#include "fw/display/Shape.h"
#include "fw/display/SimpleButton.h"
#include "fw/text/TextField.h"

using namespace fw;

namespace {

// Fixture for the tests that create symbols from the shared test library. SetUp runs the base
// fixture's set-up first, then loads "fwtest", so every test can ask Assets for names of the form
// "fwtest:Symbol".
class LibraryReaderTest : public AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        Assets::loadLibrary("fwtest");
    }
};

// Walker begins at frame 1 and is playing as soon as it is created. Its six frames include a
// keyframe that lasts two frames.
TEST_F(LibraryReaderTest, ClipHasItsFramesLabelsAndStopFrame) {
    auto walker = Assets::getMovieClip("fwtest:Walker");
    ASSERT_TRUE(walker);
    EXPECT_EQ(walker->totalFrames(), 6);  // 1 + a keyframe of 2 + 1 + 1 + 1
    EXPECT_EQ(walker->currentFrame(), 1);
    EXPECT_TRUE(walker->isPlaying());

    // The label of a keyframe lasting two frames belongs to its first frame only.
    std::vector<std::pair<std::string, int>> labels;
    // Labels are gathered as (name, frame) pairs so the whole list can be compared at once. "walk"
    // sits at 2 and the next label, "middle", at 4, because frames 2 and 3 are one keyframe.
    for (const auto& l : walker->currentLabels()) labels.emplace_back(l.name, l.frame);
    EXPECT_EQ(labels, (std::vector<std::pair<std::string, int>>{{"start", 1}, {"walk", 2}, {"middle", 4}, {"end", 5}}));
    // Frame 3 is the second frame of the "walk" keyframe. currentFrameLabel is empty there because
    // no label sits on frame 3 itself. currentLabel still reports "walk", the latest label at or
    // before it.
    walker->gotoAndStop(3);
    EXPECT_EQ(walker->currentFrameLabel(), "");
    EXPECT_EQ(walker->currentLabel(), "walk");

    // Frame 5 carries the stop: playing into it stops there.
    walker->gotoAndPlay(4);
    // One advance from frame 4 lands on frame 5, and the stop on that frame halts playback there.
    walker->advanceFrame();
    EXPECT_EQ(walker->currentFrame(), 5);
    EXPECT_FALSE(walker->isPlaying());
    EXPECT_EQ(walker->currentLabel(), "end");
}

// Placing the same instance again on a later frame must reuse the existing object, not build a new
// one, so the pointers stay equal across frames.
TEST_F(LibraryReaderTest, NamedChildrenAreTheSameObjectsOnEveryFrame) {
    auto walker = Assets::getMovieClip("fwtest:Walker");
    auto body = walker->getChildByName("body");
    ASSERT_TRUE(body);
    EXPECT_EQ(walker->getChildByName("hat"), nullptr);  // placed from frame 2 on

    walker->gotoAndStop(2);
    auto hat = walker->getChildByName("hat");
    ASSERT_TRUE(hat);
    EXPECT_EQ(hat->kind(), DisplayKind::MovieClip);
    // Every frame is visited. "body" must be the very object seen on frame 1. "hat" must be the
    // frame-2 object on frames 2 to 4 and absent on frames 1, 5 and 6.
    for (int frame = 1; frame <= 6; ++frame) {
        walker->gotoAndStop(frame);
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(walker->getChildByName("body"), body);
        if (frame >= 2 && frame <= 4)
            EXPECT_EQ(walker->getChildByName("hat"), hat);
        else
            EXPECT_EQ(walker->getChildByName("hat"), nullptr);
    }
}

TEST_F(LibraryReaderTest, PlacementsSetTransformAlphaAndVisibility) {
    auto walker = Assets::getMovieClip("fwtest:Walker");
    auto body = walker->getChildByName("body");
    // One row per frame: the body's expected x, alpha and visibility there.
    struct Expect {
        int frame;
        double x;
        double alpha;
        bool visible;
    };
    // Frames 2 and 3 share x 10, as one keyframe. Frame 4 moves the body to 30 and halves its
    // alpha. Frame 5 brings alpha back to 1. Frame 6 keeps the body placed at 50 but hides it.
    for (const Expect& e : {Expect{1, 0, 1, true}, Expect{2, 10, 1, true}, Expect{3, 10, 1, true},
                            Expect{4, 30, 0.5, true}, Expect{5, 40, 1, true}, Expect{6, 50, 1, false}}) {
        walker->gotoAndStop(e.frame);
        SCOPED_TRACE("frame " + std::to_string(e.frame));
        EXPECT_DOUBLE_EQ(body->x(), e.x);
        EXPECT_DOUBLE_EQ(body->alpha(), e.alpha);
        EXPECT_EQ(body->visible(), e.visible);
    }
    walker->gotoAndStop(2);
    auto hat = walker->getChildByName("hat");
    EXPECT_DOUBLE_EQ(hat->x(), 20);
    EXPECT_DOUBLE_EQ(hat->y(), -20);

    // Rotation in degrees: the spinner's blade turns 45 degrees a frame.
    auto spinner = Assets::getMovieClip("fwtest:Spinner");
    // At 45 degrees a frame, frame 3 is two steps from frame 1, so 90. The comparison allows 1e-9
    // of floating-point error instead of demanding an exact value.
    spinner->gotoAndStop(3);
    EXPECT_NEAR(spinner->getChildByName("blade")->rotation(), 90, 1e-9);
}

TEST_F(LibraryReaderTest, ChildrenStandInTheFramesOrderBottomToTop) {
    auto walker = Assets::getMovieClip("fwtest:Walker");
    // Frame 5 holds three children, and the child index follows stacking: index 0 is the bottom.
    walker->gotoAndStop(5);
    ASSERT_EQ(walker->numChildren(), 3);
    EXPECT_EQ(walker->getChildAt(0)->kind(), DisplayKind::Shape);  // the unnamed shadow
    EXPECT_EQ(walker->getChildAt(1)->name(), "body");
    EXPECT_EQ(walker->getChildAt(2)->name(), "caption");
}

// Each request builds a fresh tree. The two clips, their children and their timelines are all
// separate, so moving a to frame 3 leaves b on frame 1.
TEST_F(LibraryReaderTest, EveryRequestGivesANewInstance) {
    auto a = Assets::getMovieClip("fwtest:Walker");
    auto b = Assets::getMovieClip("fwtest:Walker");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_NE(a->getChildByName("body"), b->getChildByName("body"));
    a->gotoAndStop(3);
    EXPECT_EQ(b->currentFrame(), 1);
}

// "fwtest:" names the main timeline. A jump by the label "loop" lands on frame 2, where the same
// panel object is moved to x 5.
TEST_F(LibraryReaderTest, EmptySymbolNameIsTheMainTimeline) {
    auto main = Assets::getMovieClip("fwtest:");
    ASSERT_TRUE(main);
    EXPECT_EQ(main->totalFrames(), 3);
    auto panel = main->getChildByName("panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->kind(), DisplayKind::Sprite);
    main->gotoAndStop("loop");
    EXPECT_EQ(main->currentFrame(), 2);
    EXPECT_EQ(main->getChildByName("panel"), panel);
    EXPECT_DOUBLE_EQ(panel->x(), 5);
}

// The nested clip is a separate object with its own 6-frame timeline and its own "body" child. Its
// placement in Outer sets scale 2 and x 100.
TEST_F(LibraryReaderTest, NestedClipsAreCreatedWithTheirOwnTimelines) {
    auto outer = Assets::getMovieClip("fwtest:Outer");
    auto inner = as<MovieClip>(outer->getChildByName("inner"));
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->totalFrames(), 6);
    EXPECT_TRUE(inner->getChildByName("body"));
    EXPECT_DOUBLE_EQ(inner->scaleX(), 2);
    EXPECT_DOUBLE_EQ(inner->x(), 100);
    // "fwtest:Dot" written in full names the same library.
    auto dot = as<MovieClip>(outer->getChildByName("dot"));
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->getChildByName("disc")->kind(), DisplayKind::Shape);
}

// Dot's disc keeps exactly two commands, a fill and then a circle. Its bounds start at x -5 and
// are 10 wide.
TEST_F(LibraryReaderTest, ShapeKeepsItsDrawing) {
    auto dot = Assets::getMovieClip("fwtest:Dot");
    auto disc = as<Shape>(dot->getChildByName("disc"));
    ASSERT_TRUE(disc);
    const auto& commands = disc->graphics().commands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].op, GraphicsCommand::Op::BeginFill);
    EXPECT_EQ(commands[0].color, 0xCC3333u);
    EXPECT_EQ(commands[1].op, GraphicsCommand::Op::Circle);
    auto bounds = disc->graphics().bounds();
    ASSERT_TRUE(bounds);
    EXPECT_DOUBLE_EQ(bounds->x, -5);
    EXPECT_DOUBLE_EQ(bounds->width, 10);
}

// Every drawing command of the format, with and without its optional values, comes back as
// the same Graphics calls, in order.
TEST_F(LibraryReaderTest, ShapeOfEveryCommandIsDrawnAsTheCallsItNames) {
    // Colours appear both as "#RRGGBB" strings and as integers: 16711935 is 0xFF00FF. Commands
    // with optional values appear once with and once without them; for example, "line" is given 1,
    // 2 and 3 values.
    auto lib = AssetLibrary::parse(R"({"format": "fw-library", "version": 1, "symbols": {"S": {"kind": "sprite",
        "instances": [{"shape": [
            ["fill", "#102030"], ["fill", 16711935, 0.5], ["line", 2], ["line", 3, "#0000FF"], ["line", 4, "#00FF00", 0.25],
            ["gradient", "linear", [["#FF0000", 1, 0], ["#0000FF", 0.5, 255]], [1, 0, 0, 1, 10, 20]],
            ["gradient", "radial", [["#FFFFFF", 0, 128]], [0.5, 0.1, -0.1, 0.5, 0, 0]],
            ["moveTo", 1, 2], ["lineTo", 3, 4], ["curveTo", 5, 6, 7, 8], ["cubicTo", 9, 10, 11, 12, 13, 14],
            ["rect", 1, 2, 30, 40], ["roundRect", 0, 0, 50, 60, 8], ["roundRect", 0, 0, 50, 60, 8, 4],
            ["circle", 5, 6, 7], ["ellipse", 1, 2, 3, 4], ["endFill"]]}],
        "place": [{"i": 0}]}}})",
                                   "s", "", "lib/s.json");
    // The reference drawing is built by calling Graphics directly, in the same order as the file's
    // commands.
    Graphics expected;
    expected.beginFill(0x102030);
    expected.beginFill(0xFF00FF, 0.5);
    expected.lineStyle(2);
    expected.lineStyle(3, 0x0000FF);
    expected.lineStyle(4, 0x00FF00, 0.25);
    // "linear" maps to the first argument false and "radial" to true. Each stop array becomes a
    // (colour, alpha, ratio) triple, and the six-number array becomes the Matrix in the same
    // order.
    expected.beginGradientFill(false, {{0xFF0000, 1, 0}, {0x0000FF, 0.5, 255}}, Matrix(1, 0, 0, 1, 10, 20));
    expected.beginGradientFill(true, {{0xFFFFFF, 0, 128}}, Matrix(0.5, 0.1, -0.1, 0.5, 0, 0));
    expected.moveTo(1, 2);
    expected.lineTo(3, 4);
    expected.curveTo(5, 6, 7, 8);
    expected.cubicCurveTo(9, 10, 11, 12, 13, 14);
    expected.drawRect(1, 2, 30, 40);
    // The second roundRect passes the optional sixth number. The reader must forward it and must
    // not drop it.
    expected.drawRoundRect(0, 0, 50, 60, 8);
    expected.drawRoundRect(0, 0, 50, 60, 8, 4);
    expected.drawCircle(5, 6, 7);
    expected.drawEllipse(1, 2, 3, 4);
    expected.endFill();

    auto sprite = std::dynamic_pointer_cast<DisplayObjectContainer>(lib->createSymbol("S"));
    ASSERT_TRUE(sprite);
    auto shape = as<Shape>(sprite->getChildAt(0));
    ASSERT_TRUE(shape);
    const Graphics& drawn = shape->graphics();
    // Comparing ops index by index only checks the command kinds. The contentHash and bounds
    // comparisons catch argument values that differ while the ops still match.
    ASSERT_EQ(drawn.commands().size(), expected.commands().size());
    for (size_t i = 0; i < drawn.commands().size(); ++i) EXPECT_EQ(drawn.commands()[i].op, expected.commands()[i].op) << i;
    EXPECT_EQ(drawn.contentHash(), expected.contentHash());
    EXPECT_EQ(drawn.bounds(), expected.bounds());
}

// A placement's colour transform reaches its object on its frame, and a frame that places
// the object without one (or with the identity) takes it away again; a sprite's placement
// applies it once.
TEST_F(LibraryReaderTest, PlacementsColourTheirObjectsFrameByFrame) {
    // Frames of C: the first keyframe lasts two frames and carries a transform; frame 3 places "a"
    // without one; frame 4 carries a second transform; frame 5 carries the identity. Sprite S has
    // a single placement with a transform.
    auto lib = AssetLibrary::parse(R"({"format": "fw-library", "version": 1, "symbols": {
        "C": {"kind": "clip", "instances": [{"name": "a", "shape": []}], "frames": [
            {"place": [{"i": 0, "colorTransform": [0.5, 1, 1, 1, 10, 0, 0, 0]}], "duration": 2},
            {"place": [{"i": 0}]},
            {"place": [{"i": 0, "colorTransform": [1, 0.25, 1, 0.5, 0, 0, -20, 0]}]},
            {"place": [{"i": 0, "colorTransform": [1, 1, 1, 1, 0, 0, 0, 0]}]}]},
        "S": {"kind": "sprite", "instances": [{"shape": []}], "place": [{"i": 0, "colorTransform": [1, 1, 0, 1, 0, 0, 0, 0]}]}}})",
                                   "c", "", "lib/c.json");
    auto clip = std::dynamic_pointer_cast<MovieClip>(lib->createSymbol("C"));
    ASSERT_TRUE(clip);
    // Indexed by frame minus 1. Frames 1 and 2 share the first keyframe's transform, and frames 3
    // and 5 show the default. Trailing zero offsets from the file are left to the constructor's
    // defaults.
    const std::vector<ColorTransform> shown = {ColorTransform(0.5, 1, 1, 1, 10), ColorTransform(0.5, 1, 1, 1, 10),
                                               ColorTransform(), ColorTransform(1, 0.25, 1, 0.5, 0, 0, -20),
                                               ColorTransform()};
    // Returning to 2 and then 4 after frame 5 checks that jumping backwards reapplies a transform
    // as well as clearing one.
    for (int frame : {1, 2, 3, 4, 5, 2, 4}) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        clip->gotoAndStop(frame);
        EXPECT_EQ(clip->getChildByName("a")->colorTransform(), shown[size_t(frame - 1)]);
    }
    auto sprite = std::dynamic_pointer_cast<DisplayObjectContainer>(lib->createSymbol("S"));
    ASSERT_TRUE(sprite);
    // A sprite has no timeline, so its one placement's transform must already be on the child when
    // the sprite is created.
    EXPECT_EQ(sprite->getChildAt(0)->colorTransform(), ColorTransform(1, 1, 0, 1));
}

TEST_F(LibraryReaderTest, ButtonHasItsFourStates) {
    auto button = as<SimpleButton>(Assets::getSymbol("fwtest:OkButton"));
    ASSERT_TRUE(button);
    // All four states must exist. Up and over, and over and down, must be distinct objects.
    auto up = button->upState(), over = button->overState(), down = button->downState(), hit = button->hitTestState();
    ASSERT_TRUE(up && over && down && hit);
    EXPECT_NE(up, over);
    EXPECT_NE(over, down);
    auto upSprite = as<Sprite>(up);
    // The up state is a sprite of two children, with the text field on top. In the down state that
    // top child is moved to x 1.
    ASSERT_EQ(upSprite->numChildren(), 2);
    EXPECT_EQ(as<TextField>(upSprite->getChildAt(1))->text(), "OK");
    EXPECT_DOUBLE_EQ(as<Sprite>(down)->getChildAt(1)->x(), 1);
    // The hit area reaches 5 beyond the drawn button.
    auto hitBounds = hit->localBounds();
    ASSERT_TRUE(hitBounds);
    EXPECT_DOUBLE_EQ(hitBounds->x, -5);
    EXPECT_DOUBLE_EQ(hitBounds->width, 110);
}

// This button gives only "up" and "hit". "over" and "down" are left out, so each must show the up
// state's content built again.
TEST_F(LibraryReaderTest, ButtonStateLeftOutShowsTheStateBeforeIt) {
    auto lib = AssetLibrary::parse(R"({"format": "fw-library", "version": 1, "symbols": {"B": {"kind": "button",
        "instances": [{"shape": [["fill", "#FF0000"], ["rect", 0, 0, 10, 10]]}, {"shape": [["fill", 0], ["rect", 0, 0, 50, 50]]}],
        "up": [{"i": 0}], "hit": [{"i": 1}]}}})", "b", "", "b.json");
    auto button = as<SimpleButton>(lib->createSymbol("B"));
    // Each fallback state holds one child whose bounds are 10 wide, like up's square. That child
    // is a separate object from the one in up.
    for (const auto& state : {button->overState(), button->downState()}) {
        auto s = as<Sprite>(state);
        ASSERT_EQ(s->numChildren(), 1);
        EXPECT_DOUBLE_EQ(s->localBounds()->width, 10);
        EXPECT_NE(s->getChildAt(0), as<Sprite>(button->upState())->getChildAt(0));  // own objects
    }
    // Hit keeps its own 50-wide square; it does not fall back to up.
    EXPECT_DOUBLE_EQ(button->hitTestState()->localBounds()->width, 50);
}

TEST_F(LibraryReaderTest, SpriteHoldsDrawingBitmapAndTextField) {
    auto panel = as<Sprite>(Assets::getSymbol("fwtest:Panel"));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->kind(), DisplayKind::Sprite);
    ASSERT_EQ(panel->numChildren(), 3);
    EXPECT_EQ(panel->getChildByName("bg")->kind(), DisplayKind::Shape);

    // The bitmap must come with its data decoded at 24 by 16, smoothing on, and placed at x 10.
    auto pic = as<Bitmap>(panel->getChildByName("pic"));
    ASSERT_TRUE(pic && pic->bitmapData());
    EXPECT_EQ(pic->bitmapData()->width(), 24);
    EXPECT_EQ(pic->bitmapData()->height(), 16);
    EXPECT_TRUE(pic->smoothing());
    EXPECT_DOUBLE_EQ(pic->x(), 10);
    // Every bitmap of the same image shares the library's decoded data.
    auto other = as<Bitmap>(as<Sprite>(Assets::getSymbol("fwtest:Panel"))->getChildByName("pic"));
    EXPECT_EQ(other->bitmapData(), pic->bitmapData());
}

TEST_F(LibraryReaderTest, TextFieldHasItsBoxTextAndFormat) {
    auto panel = as<Sprite>(Assets::getSymbol("fwtest:Panel"));
    auto txt = as<TextField>(panel->getChildByName("txt"));
    ASSERT_TRUE(txt);
    // The expected text is non-ASCII, so the field must hold the decoded string, not its escaped
    // form.
    EXPECT_EQ(txt->text(), "テスト");
    EXPECT_EQ(txt->type(), "input");
    EXPECT_TRUE(txt->multiline());
    EXPECT_TRUE(txt->wordWrap());
    EXPECT_DOUBLE_EQ(txt->boxWidth(), 180);
    EXPECT_DOUBLE_EQ(txt->boxHeight(), 60);
    EXPECT_DOUBLE_EQ(txt->y(), 50);
    // Format fields are optional. Comparing against filled optionals fails if the reader left any
    // of them unset.
    const TextFormat& f = txt->defaultTextFormat();
    EXPECT_EQ(f.font, std::optional<std::string>("BIZ UDMincho"));
    EXPECT_EQ(f.size, std::optional<double>(20));
    EXPECT_EQ(f.color, std::optional<uint32_t>(0x336699));
    EXPECT_EQ(f.align, TextFormatAlign::Center);

    // A field with no text and a dynamic type, as dialogs hold them.
    auto label = as<TextField>(Assets::getMovieClip("fwtest:Label")->getChildByName("txt"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->type(), "dynamic");
    EXPECT_EQ(label->text(), "");
    EXPECT_FALSE(label->multiline());
}

// Instances may share the library's drawing, but a change to one reaches no other: not its
// commands, nor its bounds or hash worked out before the change.
TEST_F(LibraryReaderTest, ShapesOfTwoInstancesAreSeparateDrawings) {
    // Each call makes a fresh Dot and returns its disc, so every instance starts from the
    // library's drawing.
    auto disc = [] { return as<Shape>(Assets::getMovieClip("fwtest:Dot")->getChildByName("disc")); };
    const uint64_t hash = disc()->graphics().contentHash();
    const auto bounds = disc()->graphics().bounds();
    ASSERT_TRUE(bounds);
    // Three kinds of change: clearing the drawing, adding to it, and replacing it.
    void (*changes[])(Graphics&) = {
        [](Graphics& g) { g.clear(); },
        [](Graphics& g) { g.drawRect(-50, -50, 100, 100); },
        [](Graphics& g) {
            g.clear();
            g.beginFill(0x00FF00);
            g.drawCircle(0, 0, 40);
        },
    };
    for (auto change : changes) {
        auto a = disc(), b = disc();
        // b's bounds are read before a changes. If the two instances shared a cached result, b
        // would wrongly report a's new bounds or hash afterwards.
        ASSERT_EQ(b->graphics().bounds()->width, bounds->width);
        change(a->graphics());
        EXPECT_NE(a->graphics().contentHash(), hash);
        EXPECT_NE(a->graphics().bounds(), bounds);
        EXPECT_EQ(b->graphics().commands().size(), 2u);
        EXPECT_EQ(b->graphics().contentHash(), hash);
        EXPECT_EQ(b->graphics().bounds(), bounds);
        EXPECT_EQ(disc()->graphics().commands().size(), 2u) << "a new instance draws the library's drawing";
    }
}

}  // namespace
