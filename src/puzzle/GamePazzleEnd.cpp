// The completion: the shell is told the puzzle is solved and adds its points, the play
// surface gives way to the finished picture with its fireworks, and the completion clip's
// two stages, first a single button, then the points with the save and return buttons.
#include "fw/Error.h"
#include "fw/app/Loop.h"
#include "fw/display/Stage.h"
#include "puzzle/GamePazzle.h"
#include "puzzle/PuzzleNames.h"
#include "puzzle/TargetName.h"
#include "shell/Main.h"

namespace pz = names::puzzle;

void GamePazzle::drawEndAhead() {
    fw::Stage* st = _setGame->stage();
    fw::Loop* loop = st ? st->loop() : nullptr;
    if (endAhead_ || !loop) return;
    endAhead_ = true;
    auto holder = _myStage->getClip(_PazzleOk, pz::kFireworkHolder);
    std::vector<fw::Loop::Ahead> ahead;
    // Each firework's frames from its label to its last, side by side, placed as the fireworks
    // are in their holder (only their x moves, which no raster depends on). The drawings of each
    // frame are taken out of one instance, made for this alone, as it goes from frame to frame.
    for (int n = 1; n <= pz::kFireworkSymbols && holder; ++n) {
        ahead.push_back({nullptr, holder, [this, n]() -> fw::DisplayObjectPtr {
                             try {
                                 auto frames = fw::Sprite::create();
                                 auto clip = _myStage->getClip4ID(pz::fireworkSymbol(n));
                                 clip->gotoAndStop(_hanabiLabel);
                                 for (int f = clip->currentFrame(); f <= clip->totalFrames(); ++f) {
                                     clip->gotoAndStop(f);
                                     while (clip->numChildren() > 0) frames->addChild(clip->getChildAt(0));
                                 }
                                 return frames;
                             } catch (const fw::Error&) {
                                 return nullptr;  // the completion shows what there is, as before
                             }
                         }});
    }
    ahead.push_back({_PazzleOk, _setGame, {}});
    loop->drawAhead(std::move(ahead));
    _myStage->expectPazzleEnd();
}

void GamePazzle::PazzleEnd() {
    sysTitle("PazzleEnd");
    _myStage->okPazzle();
    _P->setVisible(false);
    _PS->setVisible(false);
    _Stage->setVisible(false);
    StageTimer->stop();
    MouseTar->setVisible(false);
    _PazzleOkButton1->setVisible(true);
    _PazzleOkButton2->setVisible(false);
    _setSm->setVisible(false);
    _myStage->changePazzlePoint(_ok_PazzlePoint);
    _myStage->getClip2TextF4Sprite(_PazzleOkButton2, pz::kTotalPointsText)
        ->setText(std::to_string(_myStage->getPazzlePoint()));
    _myStage->getClip2TextF4Sprite(_PazzleOkButton2, pz::kGainedPointsText)->setText(std::to_string(_ok_PazzlePoint));
    showDialogText();
    _PazzleImg->removeChildren();
    if (motoBm) _PazzleImg->addChild(motoBm);
    for (int i = _hanabiMin; i < _hanabiMax; ++i) {
        _hanabi[i]->gotoAndPlay(_hanabiLabel);
        _hanabi[i]->setVisible(true);
    }
    _PazzleOk->setVisible(true);
    _PazzleOk->gotoAndPlay(1);
}

void GamePazzle::onClick_PazzleOk(fw::MouseEvent& event) {
    sysTitle("onClick_PazzleOk");
    if (_PazzleOkButton1->visible()) {
        // Held on the frame before the last, whose script would stop it anyway.
        _PazzleOk->gotoAndStop(_PazzleOk->totalFrames() - 1);
        _PazzleOkButton2->setVisible(true);
        _PazzleOkButton1->setVisible(false);
        return;
    }
    const std::string name = pazzle::targetName(event);
    if (name == std::string(pz::kButtonPrefix) + "main")
        reDialogShow();
    else if (name == std::string(pz::kButtonPrefix) + "save")
        ClickSave();
}

void GamePazzle::PazzleOkStop() {
    for (int i = _hanabiMin; i < _hanabiMax; ++i) {
        _hanabi[i]->gotoAndStop(_hanabiLabel);
        _hanabi[i]->setVisible(false);
    }
    _PazzleOk->setVisible(false);
}
