#pragma once

#include <memory>
#include <optional>
#include <string>

#include "fw/display/MovieClip.h"

class Main;

// The story-event scene: created on first use and kept. It keeps the shell in `_myStage`
// and draws into its root clip ("setEvet"). Its own behaviour comes with the event scene.
class GameEvent {
public:
    GameEvent(Main* stage, fw::MovieClipPtr root);

    Main* _myStage;
    fw::MovieClipPtr _root;

    void init_set();
    // The text of one event; none when the event map has no such event.
    void start(const std::optional<std::string>& text);
    void AnimationStop();
    void AnimationReStart();
    void reSet_Option();
    void reStartTimer();
    void remove();
};
