#include <gtest/gtest.h>

#include "Harness.h"
#include "fw/display/HitTest.h"
#include "fw/display/Sprite.h"

using namespace fw;
using fwtest::rectShape;

namespace {

std::shared_ptr<Sprite> piece(const char* name, double x, double y) {
    auto s = Sprite::create();
    s->setName(name);
    s->addChild(rectShape(0, 0, 40, 40));
    s->setX(x);
    s->setY(y);
    return s;
}

std::string nameAt(const std::shared_ptr<DisplayObjectContainer>& root, double x, double y) {
    auto hit = hitTarget(root, {x, y});
    return hit ? hit->name() : "-";
}

}  // namespace

TEST(HitTest, GivesTheTopmostPieceUnderAStagePointInsideATransformedBoard) {
    fwtest::Harness h;
    auto board = Sprite::create();
    board->setX(100);
    board->setY(50);
    board->setScaleX(2);
    board->setScaleY(2);
    h.stage().addChild(board);
    auto a = piece("a", 0, 0), b = piece("b", 20, 20), c = piece("c", 60, 0);
    for (auto& p : {a, b, c}) board->addChild(p);

    struct Case { double x, y; const char* expect; };
    for (const Case& k : {Case{110, 60, "a"},   // only a
                          Case{150, 100, "b"},  // a and b overlap: b is on top
                          Case{230, 60, "c"},
                          Case{95, 60, "-"},    // left of the board
                          Case{210, 60, "-"}})  // the gap between a and c
        EXPECT_EQ(nameAt(board, k.x, k.y), k.expect) << k.x << "," << k.y;

    // Picking a piece up brings it to the top; hidden pieces are never picked.
    board->addChild(a);
    EXPECT_EQ(nameAt(board, 150, 100), "a");
    a->setVisible(false);
    EXPECT_EQ(nameAt(board, 150, 100), "b");
    // The same query on the stage agrees with the board's.
    EXPECT_EQ(nameAt(h.loop->stage(), 150, 100), "b");
}

TEST(HitTest, APieceFollowsThePointerFromItsOwnHandlers) {
    fwtest::Harness h;
    auto p = piece("p", 10, 10);
    h.stage().addChild(p);
    Point grab;
    p->addEventListener(MouseEvent::MOUSE_DOWN, Listener::of<MouseEvent>([&](MouseEvent& e) {
        grab = {e.localX, e.localY};
    }));
    // Moves reach the stage wherever the pointer is, so a fast pointer cannot lose the piece.
    h.stage().addEventListener(MouseEvent::MOUSE_MOVE, Listener::of<MouseEvent>([&](MouseEvent& e) {
        if (h.loop->pointer().pressed() != p) return;
        p->setX(e.stageX - grab.x);
        p->setY(e.stageY - grab.y);
    }));
    h.driver->press(20, 25);
    EXPECT_EQ(h.loop->pointer().pressed(), p);
    h.driver->move(150, 120);
    EXPECT_DOUBLE_EQ(p->x(), 140);
    EXPECT_DOUBLE_EQ(p->y(), 105);
    EXPECT_DOUBLE_EQ(p->mouseX(), 10);
    h.driver->release(150, 120);
    EXPECT_EQ(h.loop->pointer().pressed(), nullptr);
    h.driver->move(190, 190);
    EXPECT_DOUBLE_EQ(p->x(), 140);
}
