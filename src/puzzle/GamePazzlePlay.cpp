// The play once the pieces are cut: picking a piece up from the pile or the board, swapping
// it with the held one, the places in the pile where a piece can be picked up again, dropping
// it on the pile, placing it by the name of the slot clicked, the follower that carries it,
// and the end check. Every pile position and placement goes into the store at once.
#include "fw/core/Clock.h"
#include "fw/display/Sprite.h"
#include "fw/events/Event.h"
#include "puzzle/GamePazzle.h"
#include "puzzle/PuzzleGrid.h"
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
    // A swap: the held piece takes the clicked one's place in the pile. A loose piece cannot
    // take a placed one's place, where the board would cover it for good: it goes back to its
    // own place in the pile.
    if (MouseTar->visible() && held) {
        if (piece->parent() == _PS.get()) {
            const fw::Point spot = pileSpotFor(*held);
            Stage2P(held, spot.x, spot.y);
        } else {
            Stage2P(held, piece->x(), piece->y());
        }
    }
    piece->setX(0);
    piece->setY(0);
    MouseTarName = piece->name();
    MouseTar->addChild(piece);
    MouseTarMove();
    MouseTar->setVisible(true);
    StageTimer->start();
    if (_ok_p_count + 1 >= count_max) drawEndAhead();
}

bool GamePazzle::pileSpotReachable(const fw::DisplayObject& piece, double x, double y) const {
    const puzzle_grid::PieceGeometry g{base_wp, base_hp, back_scaleX, back_scaleY, zure, zure2};
    const fw::Rectangle slots = puzzle_grid::slotsExtent(g, wcount, hcount);
    const fw::Rectangle board(_PS->x() + slots.x * _PS->scaleX(), _PS->y() + slots.y * _PS->scaleY(),
                              slots.width * _PS->scaleX(), slots.height * _PS->scaleY());
    const fw::Rectangle stage(0, 0, _myStage->getStageWidth(), _myStage->getStageHeight());
    return puzzle_grid::reachableOffBoard(fw::Rectangle(_P->x() + x, _P->y() + y, piece.width(), piece.height()),
                                          board, stage);
}

fw::Point GamePazzle::newPileSpot(const fw::DisplayObject& piece) {
    // Drawn in the game clip's coordinates and used in the pile layer's, as the cutting always did.
    const double boardBottom = _Stage->y() + _Stage->height();
    const int xRange = int(_myStage->getStageWidth() - _setMenuDialog->width() - piece.width());
    const int x = xRange > 0 ? fw::randomInt(0, xRange - 1) : 0;
    const int yRange = int(_myStage->getStageHeight() - boardBottom - piece.height());
    const double y = boardBottom + (yRange > 0 ? fw::randomInt(0, yRange - 1) : 0);
    return {double(x), y};
}

fw::Point GamePazzle::pileSpotFor(const fw::DisplayObject& piece) {
    if (auto stored = getSpoolPos(piece.name())) {
        const fw::Point spot(stored->size() > 0 ? (*stored)[0] : 0, stored->size() > 1 ? (*stored)[1] : 0);
        if (pileSpotReachable(piece, spot.x, spot.y)) return spot;
    }
    return newPileSpot(piece);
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
