// The completion: the shell is told the puzzle is solved and adds its points, the play
// surface gives way to the finished picture with its fireworks, and the completion clip's
// two stages, first a single button, then the points with the save and return buttons.
#include <algorithm>
#include <vector>

#include "fw/Error.h"
#include "fw/app/Loop.h"
#include "fw/display/Stage.h"
#include "puzzle/GamePazzle.h"
#include "puzzle/PuzzleNames.h"
#include "puzzle/TargetName.h"
#include "shell/Main.h"

namespace pz = names::puzzle;

// Runs at most once per scene, and only when the game stage has a loop. When the loop is missing,
// endAhead_ stays false, so a later call can try again. It queues the firework holder, whose
// content fireworkFrames builds only when the loop asks for it, then the completion clip over the
// game clip, and finally tells the shell to expect the puzzle's end.
void GamePazzle::drawEndAhead() {
    fw::Stage* st = _setGame->stage();
    fw::Loop* loop = st ? st->loop() : nullptr;
    if (endAhead_ || !loop) return;
    endAhead_ = true;
    std::vector<fw::Loop::Ahead> ahead;
    // The holder entry is queued only when the completion clip really has a firework holder;
    // otherwise only the completion clip is queued.
    if (auto holder = _myStage->getClip(_PazzleOk, pz::kFireworkHolder))
        ahead.push_back({nullptr, holder, [this] { return fireworkFrames(); }});
    ahead.push_back({_PazzleOk, _setGame, {}});
    loop->drawAhead(std::move(ahead));
    _myStage->expectPazzleEnd();
}

// Moves the children of every firework symbol into one sprite, frame by frame from the label to
// each clip's end. The round count is the longest remaining run: a 30-frame clip stopped at frame
// 21 gives 30 - 21 + 1 = 10 rounds.
fw::DisplayObjectPtr GamePazzle::fireworkFrames() {
    try {
        std::vector<fw::MovieClipPtr> clips;
        int frames = 0;
        for (int n = 1; n <= pz::kFireworkSymbols; ++n) {
            auto clip = _myStage->getClip4ID(pz::fireworkSymbol(n));
            clip->gotoAndStop(_hanabiLabel);
            frames = std::max(frames, clip->totalFrames() - clip->currentFrame() + 1);
            clips.push_back(clip);
        }
        auto shown = fw::Sprite::create();
        for (int k = 0; k < frames; ++k)
            for (const auto& clip : clips) {
                // A clip that has reached its last frame gives nothing on later rounds, while
                // longer clips keep stepping.
                if (k > 0 && clip->currentFrame() == clip->totalFrames()) continue;
                // Round 0 takes the children of the labelled frame itself; each later round first
                // steps one frame.
                if (k > 0) clip->gotoAndStop(clip->currentFrame() + 1);
                while (clip->numChildren() > 0) shown->addChild(clip->getChildAt(0));
            }
        return shown;
    } catch (const fw::Error&) {
        return nullptr;  // the completion shows what there is, as before
    }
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
    // The gain is added before the texts are filled, so the total read on the next line already
    // includes it.
    _myStage->changePazzlePoint(_ok_PazzlePoint);
    _myStage->getClip2TextF4Sprite(_PazzleOkButton2, pz::kTotalPointsText)
        ->setText(std::to_string(_myStage->getPazzlePoint()));
    _myStage->getClip2TextF4Sprite(_PazzleOkButton2, pz::kGainedPointsText)->setText(std::to_string(_ok_PazzlePoint));
    showDialogText();
    // The board picture is replaced by the whole picture when motoBm exists, and is left empty
    // otherwise.
    _PazzleImg->removeChildren();
    if (motoBm) _PazzleImg->addChild(motoBm);
    // The range is half-open: from _hanabiMin up to, but not including, _hanabiMax.
    for (int i = _hanabiMin; i < _hanabiMax; ++i) {
        _hanabi[i]->gotoAndPlay(_hanabiLabel);
        _hanabi[i]->setVisible(true);
    }
    _PazzleOk->setVisible(true);
    _PazzleOk->gotoAndPlay(1);
}

void GamePazzle::onClick_PazzleOk(fw::MouseEvent& event) {
    sysTitle("onClick_PazzleOk");
    // First stage: the click only swaps the buttons. The named buttons below act only once the
    // second button is showing.
    if (_PazzleOkButton1->visible()) {
        // Held on the frame before the last, whose script would stop it anyway.
        _PazzleOk->gotoAndStop(_PazzleOk->totalFrames() - 1);
        _PazzleOkButton2->setVisible(true);
        _PazzleOkButton1->setVisible(false);
        return;
    }
    const std::string name = pazzle::targetName(event);
    // Any name other than the prefixed "main" or "save" does nothing.
    if (name == std::string(pz::kButtonPrefix) + "main")
        reDialogShow();
    else if (name == std::string(pz::kButtonPrefix) + "save")
        ClickSave();
}

// Undoes what PazzleEnd shows: each firework is parked on its label frame and hidden, and the
// completion clip is hidden.
void GamePazzle::PazzleOkStop() {
    for (int i = _hanabiMin; i < _hanabiMax; ++i) {
        _hanabi[i]->gotoAndStop(_hanabiLabel);
        _hanabi[i]->setVisible(false);
    }
    _PazzleOk->setVisible(false);
}
