// The shell's display-object services: children by name and index as a kind, new symbol
// instances, texts, bitmap sprites, three-frame button clips and the design stage size.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "GameHarness.h"
#include "Harness.h"
#include "fw/assets/Assets.h"
#include "fw/display/Bitmap.h"
#include "fw/display/Shape.h"
#include "fw/display/Stage.h"

namespace {

// Each test gets a freshly started harness; shell is a raw pointer into h.shell, so it is only
// valid while the harness lives, and h.start() must run before it is read.
class DisplayServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.start();
        shell = h.shell.get();
    }

    // A library of the given symbols, standing in for one of the game's libraries.
    void replaceLibrary(const std::string& name, const std::string& symbolsJson) {
        // Wraps the symbol table in the library envelope, so symbolsJson must be one JSON object
        // of symbol names, e.g. {"mask":{...}} becomes
        // {"format":"fw-library","version":1,"symbols":{"mask":{...}}}.
        std::string json = R"({"format":"fw-library","version":1,"symbols":)" + symbolsJson + "}";
        // Registered under a name the game itself loads, so the shell's later lookups for that
        // library are expected to find these symbols.
        fw::Assets::registerLibrary(name, fw::AssetLibrary::parse(json, name, ".", "test " + name));
    }

    gametest::GameHarness h;
    Main* shell = nullptr;
};

// Builds any display type through its create factory, forwarding the arguments, and names it, so a
// named child fits in one expression.
template <class T, class... A>
std::shared_ptr<T> named(const std::string& name, A&&... args) {
    auto o = T::create(std::forward<A>(args)...);
    o->setName(name);
    return o;
}

// Returns the what() text of any std::exception thrown by fn, or an empty string when nothing is
// thrown; comparing against "Invalid Cast" therefore checks both that a throw happened and its
// message.
std::string errorText(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// A clip of three frames whose 100 × 100 square stands on every frame.
fw::MovieClipPtr threeFrameClip() {
    // One instance, "face", drawn as a 100 × 100 square from the origin.
    auto t = std::make_shared<fw::Timeline>();
    t->instances.push_back({"face", [] { return fwtest::rectShape(0, 0, 100, 100); }});
    // Each of the three frames places instance 0 with an identity matrix, so the square, and with
    // it the pointer hit area from 0 to 100, exists whatever frame is shown.
    for (int f = 0; f < 3; ++f) t->frames.push_back({"", false, {{0, fw::Matrix()}}});
    return fw::MovieClip::create(t);
}

}  // namespace

// Every lookup must return the very child for names of an accepted kind, throw "Invalid Cast" for
// a child of another kind, and return null for an unknown name.
TEST_F(DisplayServicesTest, LookupByNameGivesTheFirstChildOfTheKindNullOrInvalidCast) {
    auto parent = fw::MovieClip::create();
    std::map<std::string, fw::DisplayObjectPtr> children = {
        {"clip", named<fw::MovieClip>("clip")},      {"sprite", named<fw::Sprite>("sprite")},
        {"button", named<fw::SimpleButton>("button")}, {"text", named<fw::TextField>("text")},
        {"shape", named<fw::Shape>("shape")},
    };
    // The map iterates in key order, so the children go in as button, clip, shape, sprite, text;
    // the five names are distinct, so the order does not affect the expectations.
    for (auto& [name, child] : children) parent->addChild(child);
    // A second child of a taken name never answers.
    parent->addChild(named<fw::TextField>("clip"));
    // If this later MovieClip answered, getClip("text") would succeed; the table expects "Invalid
    // Cast" there, which proves the earlier TextField is the one found.
    parent->addChild(named<fw::MovieClip>("text"));

    using Lookup = std::function<fw::DisplayObjectPtr(const std::string&)>;
    // member labels failures, lookup is the call under test, accepts lists the child names whose
    // child it must return.
    struct Case {
        const char* member;
        Lookup lookup;
        std::set<std::string> accepts;
    };
    Main& m = *shell;
    // The sprite lookups also accept the MovieClip child, while the clip lookups reject a plain
    // Sprite; each 4Sprite variant is expected to behave exactly like its plain form.
    std::vector<Case> cases = {
        {"getClip", [&](auto& n) { return m.getClip(parent, n); }, {"clip"}},
        {"getClip4Sprite", [&](auto& n) { return m.getClip4Sprite(parent, n); }, {"clip"}},
        {"getSprite", [&](auto& n) { return m.getSprite(parent, n); }, {"clip", "sprite"}},
        {"getSprite4Sprite", [&](auto& n) { return m.getSprite4Sprite(parent, n); }, {"clip", "sprite"}},
        {"getClip2Button", [&](auto& n) { return m.getClip2Button(parent, n); }, {"button"}},
        {"getClip2Button4Sprite", [&](auto& n) { return m.getClip2Button4Sprite(parent, n); }, {"button"}},
        {"getSimpleButton", [&](auto& n) { return m.getSimpleButton(parent, n); }, {"button"}},
        {"getSimpleButton4Sprite", [&](auto& n) { return m.getSimpleButton4Sprite(parent, n); }, {"button"}},
        {"getClip2TextF", [&](auto& n) { return m.getClip2TextF(parent, n); }, {"text"}},
        {"getClip2TextF4Sprite", [&](auto& n) { return m.getClip2TextF4Sprite(parent, n); }, {"text"}},
        {"getDisplayObject", [&](auto& n) { return m.getDisplayObject(parent, n); },
         {"clip", "sprite", "button", "text", "shape"}},
    };
    for (auto& c : cases) {
        for (auto& [name, child] : children) {
            if (c.accepts.count(name)) {
                // Compared by pointer: the lookup must hand back the same object, not a copy.
                EXPECT_EQ(c.lookup(name), child) << c.member << " " << name;
            } else {
                EXPECT_EQ(errorText([&] { c.lookup(name); }), "Invalid Cast") << c.member << " " << name;
            }
        }
        // An absent name gives null instead of throwing, unlike a wrong kind.
        EXPECT_EQ(c.lookup("nobody"), nullptr) << c.member;
    }
    // Five children plus the two duplicates.
    EXPECT_EQ(parent->numChildren(), 7) << "lookups move nothing";
}

// getStageClip searches _myStage with the same rules as getClip, and every lookup given a null
// parent, by name or by index, returns null.
TEST_F(DisplayServicesTest, LookupOnTheStageSpriteAndWithoutAParent) {
    auto clip = named<fw::MovieClip>("probe");
    shell->_myStage->addChild(clip);
    shell->_myStage->addChild(named<fw::TextField>("label"));
    EXPECT_EQ(shell->getStageClip("probe"), clip);
    EXPECT_EQ(shell->getStageClip("absent"), nullptr);
    EXPECT_EQ(errorText([&] { shell->getStageClip("label"); }), "Invalid Cast");

    EXPECT_EQ(shell->getClip(nullptr, "probe"), nullptr);
    EXPECT_EQ(shell->getSprite4Sprite(nullptr, "probe"), nullptr);
    EXPECT_EQ(shell->getSprite4Index(nullptr, 0), nullptr);
}

TEST_F(DisplayServicesTest, LookupByIndexWrapsOrConvertsTheChild) {
    auto parent = fw::MovieClip::create();
    // Three children c0 to c2, so index 5 is out of range at first.
    for (int i = 0; i < 3; ++i) parent->addChild(named<fw::Sprite>("c" + std::to_string(i)));

    // No child at the index: nothing is wrapped and the clip keeps its children.
    EXPECT_EQ(shell->getSprite4Index(parent, 5), nullptr);
    EXPECT_EQ(shell->getSprite2Shape4Index(parent, 5), nullptr);
    EXPECT_EQ(shell->getSprite4Index4Sprite(parent, 5), nullptr);
    // The failed index lookups must remove nothing.
    EXPECT_EQ(parent->numChildren(), 3);

    // Adds c3 to c5, so index 5 now holds the last child.
    for (int i = 3; i < 6; ++i) parent->addChild(named<fw::Sprite>("c" + std::to_string(i)));
    auto sixth = parent->getChildAt(5);
    // getSprite4Index takes the child out of its parent into a new bitmap-cached Sprite: six
    // children become five.
    auto wrapped = shell->getSprite4Index(parent, 5);
    ASSERT_TRUE(wrapped);
    EXPECT_TRUE(wrapped->cacheAsBitmap());
    ASSERT_EQ(wrapped->numChildren(), 1);
    EXPECT_EQ(wrapped->getChildAt(0), sixth);
    EXPECT_EQ(parent->numChildren(), 5);

    auto first = parent->getChildAt(0);
    // getSprite2Shape4Index also moves the child into a wrapper, but an uncached one: five become
    // four.
    auto plain = shell->getSprite2Shape4Index(parent, 0);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->cacheAsBitmap());
    EXPECT_EQ(plain->getChildAt(0), first);
    EXPECT_EQ(parent->numChildren(), 4);

    // Index 0 now holds c1, since c0 was moved; getSprite4Index4Sprite returns that child itself
    // as a Sprite.
    EXPECT_EQ(shell->getSprite4Index4Sprite(parent, 0), parent->getChildAt(0));
    EXPECT_EQ(parent->numChildren(), 4) << "conversion moves nothing";
    parent->addChildAt(named<fw::TextField>("t"), 0);
    // With a TextField at index 0 the Sprite conversion throws instead of returning null.
    EXPECT_EQ(errorText([&] { shell->getSprite4Index4Sprite(parent, 0); }), "Invalid Cast");
}

// getClip4ID builds a new instance per call, down to its own "txt" child, and throws for an
// unknown symbol; only a non-empty message is required.
TEST_F(DisplayServicesTest, SymbolInstancesAreNewAtEveryRequest) {
    auto a = shell->getClip4ID("setLoading");
    auto b = shell->getClip4ID("setLoading");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_NE(a->getChildByName("txt"), b->getChildByName("txt"));
    EXPECT_FALSE(errorText([&] { shell->getClip4ID("noSuchSymbol"); }).empty());

    // A 10 × 10 clip named "mask" in the library brisol_p, which getPazzleMask is expected to
    // instantiate, cached as a bitmap.
    replaceLibrary("brisol_p", R"({"mask":{"kind":"clip","instances":[{"shape":[["rect",0,0,10,10]]}],
                                      "frames":[{"place":[{"i":0}]}]}})");
    // An empty one-frame clip for getStageClip4EveMap, whose instances are expected to be new per
    // call and not bitmap-cached.
    replaceLibrary("brisol_evemap", R"({"mapCpoint":{"kind":"clip","instances":[],"frames":[{}]}})");
    auto mask1 = shell->getPazzleMask("mask");
    auto mask2 = shell->getPazzleMask("mask");
    ASSERT_TRUE(mask1 && mask2);
    EXPECT_NE(mask1, mask2);
    EXPECT_TRUE(mask1->cacheAsBitmap());
    auto chip1 = shell->getStageClip4EveMap("mapCpoint");
    auto chip2 = shell->getStageClip4EveMap("mapCpoint");
    ASSERT_TRUE(chip1 && chip2);
    EXPECT_NE(chip1, chip2);
    EXPECT_FALSE(chip1->cacheAsBitmap());
}

// createText yields a dynamic field in the shell's loaded font at the given size, coloured white
// (0xFFFFFF).
TEST_F(DisplayServicesTest, CreateTextIsAWhiteDynamicFieldInTheGameFont) {
    auto field = shell->createText("こんにちは", 24);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->type(), "dynamic");
    EXPECT_EQ(field->text(), "こんにちは");
    auto format = field->effectiveFormat();
    ASSERT_TRUE(shell->_font);
    EXPECT_EQ(format.font, shell->_font->fontName());
    EXPECT_EQ(format.font, std::optional<std::string>("HannariMincho"));
    EXPECT_EQ(format.size, std::optional<double>(24));
    EXPECT_EQ(format.color, std::optional<uint32_t>(0xFFFFFF));
}

TEST_F(DisplayServicesTest, SpriteOfBitmapDataIsCachedAndSmoothed) {
    // 40 × 30 opaque bitmap data filled with one colour.
    auto data = std::make_shared<fw::BitmapData>(40, 30, false, 0xFF336699);
    auto sprite = shell->createSprite4BitmapData(data);
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->cacheAsBitmap());
    ASSERT_EQ(sprite->numChildren(), 1);
    auto bitmap = fw::as<fw::Bitmap>(sprite->getChildAt(0));
    // The Bitmap shares the given data object rather than a copy of it.
    EXPECT_EQ(bitmap->bitmapData(), data);
    EXPECT_TRUE(bitmap->smoothing());
    EXPECT_TRUE(bitmap->cacheAsBitmap());
    EXPECT_EQ(bitmap->x(), 0);
    EXPECT_EQ(bitmap->y(), 0);
    // The bitmap sits at the origin, so the sprite is exactly as wide as the data: 40.
    EXPECT_EQ(sprite->width(), 40);
}

// changeButton returns the clip itself, stopped at frame 1; on stage, pointer over gives frame 2,
// press gives 3 and release gives 1, and the clip is expected to stay at 1 while the pointer
// merely moves over it again, reaching 2 only after leaving and coming back.
TEST_F(DisplayServicesTest, ChangeButtonFollowsThePointerOverItsThreeFrames) {
    auto clip = threeFrameClip();
    clip->gotoAndStop(3);
    EXPECT_EQ(shell->changeButton(clip), clip);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->isPlaying());
    // The button reacts only after it is on the stage the driver's pointer reaches.
    h.loop->stage()->addChild(clip);

    // An action, the frame expected one rendered frame after it, and a label for failures.
    struct Step {
        const char* what;
        std::function<void()> act;
        int frame;
    };
    std::vector<Step> steps = {
        {"over", [&] { h.driver->move(50, 50); }, 2},
        {"down", [&] { h.driver->press(50, 50); }, 3},
        {"up", [&] { h.driver->release(50, 50); }, 1},
        {"over again", [&] { h.driver->move(60, 60); }, 1},
        {"out", [&] { h.driver->move(500, 500); }, 1},
        {"back over", [&] { h.driver->move(50, 50); }, 2},
        {"out again", [&] { h.driver->move(500, 500); }, 1},
    };
    for (auto& s : steps) {
        s.act();
        // One frame after each action lets the pointer event be handled before the frame is
        // checked.
        h.driver->frames(1);
        EXPECT_EQ(clip->currentFrame(), s.frame) << s.what;
        EXPECT_FALSE(clip->isPlaying()) << s.what;
    }
}

// getStageWidth and getStageHeight report the design size 1600 × 1108 for every window size tried,
// wider, narrower or taller.
TEST_F(DisplayServicesTest, DesignStageSizeIgnoresTheWindow) {
    for (auto [w, hgt] : std::vector<std::pair<int, int>>{{1200, 831}, {600, 900}, {2000, 831}}) {
        h.driver->resize(w, hgt);
        EXPECT_EQ(shell->getStageWidth(), 1600) << w << "x" << hgt;
        EXPECT_EQ(shell->getStageHeight(), 1108) << w << "x" << hgt;
    }
}

// 321 is reported unchanged in window pixels, without scaling to the 1600-wide design stage.
TEST_F(DisplayServicesTest, StageMouseXIsThePointerInWindowPixels) {
    h.driver->move(321, 45);
    EXPECT_DOUBLE_EQ(shell->getStageMouseX(), 321);
}

// createButton gives all four states with a label field of size 30 in the up state; an empty label
// adds no field, and each call builds its own up state.
TEST_F(DisplayServicesTest, ButtonsAreBuiltFromTheMainLibrary) {
    auto labelled = shell->createButton("はじめる");
    ASSERT_TRUE(labelled);
    auto up = fw::as<fw::DisplayObjectContainer>(labelled->upState());
    ASSERT_TRUE(up && labelled->overState() && labelled->downState() && labelled->hitTestState());
    auto label = fw::as<fw::TextField>(up->getChildByName("label"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "はじめる");
    EXPECT_EQ(label->effectiveFormat().size, std::optional<double>(30));
    // Centred on the state it stands in.
    auto face = up->getChildAt(0)->getBounds(up.get());
    // Centres must agree within half a pixel on each axis.
    EXPECT_NEAR(label->x() + label->width() / 2, face.x + face.width / 2, 0.5);
    EXPECT_NEAR(label->y() + label->height() / 2, face.y + face.height / 2, 0.5);
    auto bare = shell->createButton("");
    EXPECT_EQ(fw::as<fw::DisplayObjectContainer>(bare->upState())->getChildByName("label"), nullptr);
    EXPECT_NE(bare->upState(), labelled->upState());

    // createButtonB is a clip whose "txt" field carries the label in the game font, stopped at
    // frame 1, with a MOUSE_OVER listener attached.
    auto b = shell->createButtonB("戻る");
    ASSERT_TRUE(b);
    auto txt = shell->getClip2TextF(b, "txt");
    EXPECT_EQ(txt->text(), "戻る");
    EXPECT_EQ(txt->effectiveFormat().font, std::optional<std::string>("HannariMincho"));
    EXPECT_EQ(b->currentFrame(), 1);
    EXPECT_FALSE(b->isPlaying());
    EXPECT_TRUE(b->hasEventListener(fw::MouseEvent::MOUSE_OVER));

    EXPECT_TRUE(shell->createHideButton());
}

TEST_F(DisplayServicesTest, ImageButtonTakesItsStatesNameAndListener) {
    // A library brisol with a 120 × 40 face in three colours for "ok" and a 10 × 10 buttonA_hit.
    replaceLibrary("brisol", R"({
        "button_ok":      {"kind":"clip","instances":[{"shape":[["fill","#FF0000"],["rect",0,0,120,40]]}],"frames":[{"place":[{"i":0}]}]},
        "button_ok_over": {"kind":"clip","instances":[{"shape":[["fill","#00FF00"],["rect",0,0,120,40]]}],"frames":[{"place":[{"i":0}]}]},
        "button_ok_out":  {"kind":"clip","instances":[{"shape":[["fill","#0000FF"],["rect",0,0,120,40]]}],"frames":[{"place":[{"i":0}]}]},
        "buttonA_hit":    {"kind":"clip","instances":[{"shape":[["fill","#000000"],["rect",0,0,10,10]]}],"frames":[{"place":[{"i":0}]}]}})");
    int clicks = 0;
    auto button = shell->createImageButton("ok", fw::Listener([&](fw::Event&) { ++clicks; }));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->name(), "ok");
    // The hit state is expected to measure 120 × 40, the faces' size, not the 10 × 10 of
    // buttonA_hit.
    EXPECT_DOUBLE_EQ(button->hitTestState()->width(), 120);
    EXPECT_DOUBLE_EQ(button->hitTestState()->height(), 40);
    EXPECT_NE(button->upState(), button->overState());

    h.loop->stage()->addChild(button);
    // (100, 30) lies inside the 120 × 40 hit area from the origin; (115, 50) lies below it.
    h.driver->click(100, 30);
    EXPECT_EQ(clicks, 1);
    h.driver->click(115, 50);
    EXPECT_EQ(clicks, 1) << "outside the hit area";
}
