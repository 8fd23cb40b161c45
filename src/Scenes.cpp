// The scenes as the shell meets them before their own behaviour exists: they keep the
// shell and their root clip, and the calls the shell makes on them change nothing yet.
#include "EveMap.h"
#include "GameEvent.h"
#include "GamePazzle.h"

EveMap::EveMap(Main* stage, fw::MovieClipPtr root) : _myStage(stage), _root(std::move(root)) {}
void EveMap::AnimationStop() {}
void EveMap::AnimationReStart() {}
void EveMap::reSet_Option() {}
void EveMap::stop() {}

GameEvent::GameEvent(Main* stage, fw::MovieClipPtr root) : _myStage(stage), _root(std::move(root)) {}
void GameEvent::AnimationStop() {}
void GameEvent::AnimationReStart() {}
void GameEvent::reSet_Option() {}
void GameEvent::reStartTimer() {}
void GameEvent::remove() {}

GamePazzle::GamePazzle(Main* stage, fw::MovieClipPtr root) : _myStage(stage), _root(std::move(root)) {}
void GamePazzle::AnimationStop() {}
void GamePazzle::AnimationReStart() {}
void GamePazzle::reSet_Option() {}
void GamePazzle::remove() {}
