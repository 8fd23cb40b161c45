/*
 * Checks the display list's rules by building small trees of sprites, shapes, bitmaps, buttons and
 * text fields, then reading back child order, parents, bounds, coordinates and stage events. Each
 * test makes its own objects. The last two tests use a harness that supplies a stage and a pointer
 * driver. Child order is compared as raw pointers, so orderings compare by identity, not by
 * content.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "fw/display/Bitmap.h"
#include "fw/display/SimpleButton.h"
#include "fw/display/Sprite.h"
#include "fw/text/TextField.h"

using namespace fw;
using fwtest::rectShape;

namespace {

// Copies the container's children into raw pointers in index order, bottom first, so a whole
// ordering can be checked with one vector equality.
std::vector<DisplayObject*> childrenOf(const DisplayObjectContainer& c) {
    std::vector<DisplayObject*> out;
    for (auto& k : c.children()) out.push_back(k.get());
    return out;
}

}  // namespace

TEST(DisplayList, AddChildPutsOnTopAndMovesPresentChildren) {
    auto parent = Sprite::create();
    auto a = Sprite::create(), b = Sprite::create(), c = Sprite::create();
    parent->addChild(a);
    parent->addChild(b);
    parent->addChild(c);
    EXPECT_EQ(childrenOf(*parent), (std::vector<DisplayObject*>{a.get(), b.get(), c.get()}));

    // The count stays at three: a present child is moved, never added twice.
    parent->addChild(a);  // already there: goes to the top
    EXPECT_EQ(childrenOf(*parent), (std::vector<DisplayObject*>{b.get(), c.get(), a.get()}));

    parent->addChildAt(a, 0);  // present child moves to that index
    EXPECT_EQ(childrenOf(*parent), (std::vector<DisplayObject*>{a.get(), b.get(), c.get()}));

    // With three children the top index is 2, so any larger index lands there.
    parent->addChildAt(c, 99);  // clamped
    EXPECT_EQ(parent->getChildIndex(c), 2);

    auto other = Sprite::create();
    // Reparenting removes b from the first parent, and a and c keep their relative order.
    other->addChild(b);  // taken from its former parent
    EXPECT_EQ(b->parent(), other.get());
    EXPECT_EQ(childrenOf(*parent), (std::vector<DisplayObject*>{a.get(), c.get()}));
}

TEST(DisplayList, RemovalOfANonChildDoesNothingAndLookupsGiveNull) {
    auto parent = Sprite::create();
    auto a = Sprite::create();
    auto stranger = Sprite::create();
    a->setName("x");
    parent->addChild(a);
    EXPECT_EQ(parent->removeChild(stranger), nullptr);
    EXPECT_EQ(parent->numChildren(), 1);

    auto second = Sprite::create();
    second->setName("x");
    parent->addChild(second);
    EXPECT_EQ(parent->getChildByName("x"), a);  // the first in child order
    EXPECT_EQ(parent->getChildByName("none"), nullptr);
    // An out-of-range index gives null rather than throwing. With two children, index 2 is one
    // past the end.
    EXPECT_EQ(parent->getChildAt(-1), nullptr);
    EXPECT_EQ(parent->getChildAt(2), nullptr);

    EXPECT_EQ(parent->removeChild(a), a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(parent->removeChild(a), nullptr);  // a second removal is harmless
}

TEST(DisplayList, ACycleIsRefused) {
    auto a = Sprite::create();
    auto b = Sprite::create();
    a->addChild(b);
    // b is a's child, so adding a under b would make a its own ancestor. Adding a to itself is the
    // shortest cycle, and it is refused the same way.
    EXPECT_THROW(b->addChild(a), Error);
    EXPECT_THROW(a->addChild(a), Error);
}

TEST(DisplayList, CastToAnotherKindThrowsInvalidCast) {
    struct Case {
        const char* what;
        DisplayObjectPtr object;
        bool toClip, toSprite, toContainer, toButton, toText, toInteractive;
    };
    // Each row lists which targets a kind converts to. A clip counts as a sprite, a container and
    // an interactive object. Buttons and text fields are interactive but not containers. Shapes
    // and bitmaps convert to none of the tested kinds.
    std::vector<Case> cases = {
        {"clip", MovieClip::create(), true, true, true, false, false, true},
        {"sprite", Sprite::create(), false, true, true, false, false, true},
        {"button", SimpleButton::create(), false, false, false, true, false, true},
        {"text", TextField::create(), false, false, false, false, true, true},
        {"shape", Shape::create(), false, false, false, false, false, false},
        {"bitmap", Bitmap::create(), false, false, false, false, false, false},
    };
    // Expects success when ok. Otherwise it expects an Error whose message is exactly "Invalid
    // Cast". A cast that returns normally is recorded as a failure instead.
    auto check = [](bool ok, auto fn, const char* what, const char* to) {
        if (ok) {
            EXPECT_NO_THROW(fn()) << what << " to " << to;
        } else {
            try {
                fn();
                ADD_FAILURE() << what << " to " << to << " did not throw";
            } catch (const Error& e) {
                EXPECT_STREQ(e.what(), "Invalid Cast");
            }
        }
    };
    for (auto& c : cases) {
        check(c.toClip, [&] { as<MovieClip>(c.object); }, c.what, "clip");
        check(c.toSprite, [&] { as<Sprite>(c.object); }, c.what, "sprite");
        check(c.toContainer, [&] { as<DisplayObjectContainer>(c.object); }, c.what, "container");
        check(c.toButton, [&] { as<SimpleButton>(c.object); }, c.what, "button");
        check(c.toText, [&] { as<TextField>(c.object); }, c.what, "text field");
        check(c.toInteractive, [&] { as<InteractiveObject>(c.object); }, c.what, "interactive");
    }
    EXPECT_EQ(as<MovieClip>(nullptr), nullptr);  // null stays null
}

TEST(DisplayList, Bounds) {
    auto empty = Sprite::create();
    EXPECT_FALSE(empty->localBounds().has_value());
    EXPECT_EQ(empty->width(), 0);
    // An empty sprite has no width to scale from, so its scale is left at 1.
    empty->setWidth(50);  // no bounds: nothing changes
    EXPECT_EQ(empty->scaleX(), 1);

    auto box = Sprite::create();
    auto a = rectShape(0, 0, 10, 20);
    auto hidden = rectShape(0, 0, 10, 10);
    hidden->setX(30);
    hidden->setVisible(false);
    box->addChild(a);
    box->addChild(hidden);
    ASSERT_TRUE(box->localBounds());
    // a covers 0..10 by 0..20 and hidden covers 30..40 by 0..10, so their union is 0,0,40,20.
    EXPECT_EQ(*box->localBounds(), Rectangle(0, 0, 40, 20));  // hidden children count

    // The unscaled width is 40, so a width of 80 means scaleX 80/40 = 2.
    box->setWidth(80);
    EXPECT_DOUBLE_EQ(box->scaleX(), 2);
    EXPECT_DOUBLE_EQ(box->width(), 80);
    box->setX(5);
    auto parent = Sprite::create();
    parent->addChild(box);
    // In the parent's space, x 0..40 is scaled by 2 and shifted by 5, giving 5..85. Height stays
    // 20 because scaleY is still 1.
    EXPECT_EQ(box->getBounds(parent.get()), Rectangle(5, 0, 80, 20));

    auto text = TextField::create();
    text->setWidth(120);
    text->setHeight(30);
    EXPECT_EQ(*text->localBounds(), Rectangle(0, 0, 120, 30));
    EXPECT_EQ(text->scaleX(), 1);  // a text field's box changes, not its scale

    auto data = std::make_shared<BitmapData>(7, 9);
    auto bmp = Bitmap::create(data);
    EXPECT_EQ(*bmp->localBounds(), Rectangle(0, 0, 7, 9));
}

TEST(DisplayList, TransformsAndCoordinates) {
    auto outer = Sprite::create();
    auto inner = Sprite::create();
    outer->addChild(inner);
    outer->setX(100);
    outer->setScaleX(2);
    outer->setScaleY(2);
    inner->setX(10);
    inner->setRotation(90);
    // (5,0) rotated 90 degrees is (0,5), and inner's x of 10 makes (10,5). Outer's scale of 2
    // gives (20,10), and its x of 100 gives (120,10).
    Point g = inner->localToGlobal({5, 0});
    EXPECT_NEAR(g.x, 120, 1e-9);
    EXPECT_NEAR(g.y, 10, 1e-9);
    Point back = inner->globalToLocal(g);
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    // Rotation is kept in a signed range, so 270 reads back as -90.
    inner->setRotation(270);
    EXPECT_DOUBLE_EQ(inner->rotation(), -90);
}

TEST(DisplayList, PointerOfAnObjectOffTheListIsTheStagePointer) {
    fwtest::Harness h;
    auto on = Sprite::create();
    on->setX(50);
    on->setY(20);
    h.stage().addChild(on);
    auto off = Sprite::create();
    off->setX(50);
    // on sits at (50,20), so the pointer at (70,30) is (20,10) in its space. off has no parent, so
    // it reports the stage pointer unchanged, even though its own x is 50.
    h.driver->move(70, 30);
    EXPECT_DOUBLE_EQ(on->mouseX(), 20);
    EXPECT_DOUBLE_EQ(on->mouseY(), 10);
    EXPECT_DOUBLE_EQ(off->mouseX(), 70);
    EXPECT_DOUBLE_EQ(off->mouseY(), 30);
}

TEST(DisplayList, StageEventsFollowTheList) {
    fwtest::Harness h;
    std::vector<std::string> seen;
    auto parent = Sprite::create();
    auto child = Sprite::create();
    parent->addChild(child);
    // The listeners are on the child, not on the object added, so stage entry and exit reach
    // descendants too.
    child->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { seen.push_back("child+"); });
    child->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) { seen.push_back("child-"); });
    h.stage().addChild(parent);
    h.stage().removeChild(parent);
    EXPECT_EQ(seen, (std::vector<std::string>{"child+", "child-"}));
    EXPECT_FALSE(child->onStage());
}
