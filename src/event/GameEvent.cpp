// The story-event scene as the shell meets it before its own behaviour exists: it keeps the
// shell and its root clip, and the calls the shell makes on it change nothing yet.
#include "event/GameEvent.h"

GameEvent::GameEvent(Main* stage, fw::MovieClipPtr root) : _myStage(stage), _root(std::move(root)) {}
void GameEvent::init_set() {}
void GameEvent::start(const std::optional<std::string>&) {}
void GameEvent::AnimationStop() {}
void GameEvent::AnimationReStart() {}
void GameEvent::reSet_Option() {}
void GameEvent::reStartTimer() {}
void GameEvent::remove() {}
