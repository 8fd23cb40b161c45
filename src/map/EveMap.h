#pragma once

#include <memory>
#include <string>

#include "fw/display/MovieClip.h"

class Main;

// The event-map scene: created by the shell's init and alive for the whole run. It keeps the
// shell in `_myStage` and draws into its root clip. Its own behaviour comes with the map.
class EveMap {
public:
    EveMap(Main* stage, fw::MovieClipPtr root);

    Main* _myStage;
    fw::MovieClipPtr _root;

    void AnimationStop();
    void AnimationReStart();
    void reSet_Option();
    void stop();
};
