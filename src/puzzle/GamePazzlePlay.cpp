// The play once the pieces are cut: picking a piece up from the pile or the board, swapping
// it with the held one, dropping it on the pile, placing it by the name of the slot clicked,
// the follower that carries it, and the end check. Every pile position and placement goes
// into the store at once.
#include "fw/display/Sprite.h"
#include "fw/events/Event.h"
#include "puzzle/GamePazzle.h"
#include "puzzle/TargetName.h"
#include "shell/Main.h"

namespace {

// The held piece's top-left corner trails the pointer by this much, across and down.
constexpr double kFollowOffset = 10;

}  // namespace

void GamePazzle::onTimer(fw::TimerEvent&) { MouseTarMove(); }

void GamePazzle::MouseTarMove() {
    MouseTar->setX(_setGame->mouseX() + kFollowOffset);
    MouseTar->setY(_setGame->mouseY() + kFollowOffset);
}

fw::SpritePtr GamePazzle::getMP() {
    return std::dynamic_pointer_cast<fw::Sprite>(MouseTar->getChildByName(MouseTarName));
}

void GamePazzle::onClickP(fw::MouseEvent& event) {
    se();
    sysTitle("onClickP : " + pazzle::targetName(event));
    auto piece = std::dynamic_pointer_cast<fw::Sprite>(event.currentTarget());
    if (!piece) return;
    auto held = getMP();
    if (piece == held) return;
    // A swap: the held piece takes the clicked one's coordinates as they are, board ones too.
    if (MouseTar->visible() && held) Stage2P(held, piece->x(), piece->y());
    piece->setX(0);
    piece->setY(0);
    MouseTarName = piece->name();
    MouseTar->addChild(piece);
    MouseTarMove();
    MouseTar->setVisible(true);
    StageTimer->start();
}

void GamePazzle::Stage2P(const fw::SpritePtr& piece, double x, double y) {
    piece->setX(x);
    piece->setY(y);
    setSpoolPos(piece->name(), int(piece->x()), int(piece->y()));
    _P->addChild(piece);
}

void GamePazzle::onClickStage(fw::MouseEvent& event) {
    se();
    sysTitle("onClickStage : " + pazzle::targetName(event));
    if (endCheck()) return;
    if (!MouseTar->visible() || MouseTarName.empty()) return;
    if (auto held = getMP()) Stage2P(held, _P->mouseX(), _P->mouseY());
    MouseTar->setVisible(false);
    MouseTarName = "";
    StageTimer->stop();
}

void GamePazzle::onClickSP(fw::MouseEvent& event) {
    DialogHide();
    se();
    sysTitle("onClickSP : " + pazzle::targetName(event));
    auto slot = std::dynamic_pointer_cast<fw::Sprite>(event.currentTarget());
    auto held = getMP();
    if (!slot || !held || held->name() != slot->name()) return;
    okP(slot, held);
    MouseTarName = "";
    MouseTar->setVisible(false);
    StageTimer->stop();
    _ok_p_count += 1;
    endCheck();
}

void GamePazzle::okP(const fw::SpritePtr& slot, const fw::SpritePtr& piece) {
    sysTitle("okP:" + piece->name());
    piece->setX(slot->x());
    piece->setY(slot->y());
    piece->setScaleX(1);
    piece->setScaleY(1);
    piece->addEventListener(fw::MouseEvent::MOUSE_OVER, fw::Listener::method(this, &GamePazzle::onOverP));
    piece->addEventListener(fw::MouseEvent::MOUSE_OUT, fw::Listener::method(this, &GamePazzle::onOutP));
    piece->addEventListener(fw::MouseEvent::CLICK, fw::Listener::method(this, &GamePazzle::onClickP));
    _PS->addChild(piece);
    slot->setVisible(false);
    _PS->removeChild(slot);
    setSpoolOkP(piece->name());
}

bool GamePazzle::endCheck() {
    sysTitle("endCheck : ok?:" + std::to_string(_ok_p_count) + ">=" + std::to_string(count_max));
    if (_ok_p_count < count_max) return false;
    PazzleEnd();
    return true;
}

void GamePazzle::onOverP(fw::MouseEvent& event) { sysTitle("onOverP : " + pazzle::targetName(event)); }

void GamePazzle::onOutP(fw::MouseEvent& event) { sysTitle("onOutP : " + pazzle::targetName(event)); }
