#pragma once

#include <memory>
#include <string>

#include "fw/display/MovieClip.h"

class Main;

// The jigsaw scene: created on first use and kept. It keeps the shell in `_myStage` and
// draws into its root clip ("setGame"). Its own behaviour comes with the puzzle.
class GamePazzle {
public:
    GamePazzle(Main* stage, fw::MovieClipPtr root);

    Main* _myStage;
    fw::MovieClipPtr _root;

    void AnimationStop();
    void AnimationReStart();
    void reSet_Option();
    void remove();
};
