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

    // Stand-ins until the puzzle exists: they change nothing.
    void set_init();
    void restart(const std::string& fileId, int count, const std::string& image, int columns, int rows);
    void load_start(const std::string& saveText);
    void AnimationStop();
    void AnimationReStart();
    void reSet_Option();
    void remove();
};
