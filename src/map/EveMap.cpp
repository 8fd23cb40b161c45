// The event-map scene as the shell meets it before its own behaviour exists: it keeps the
// shell and its root clip, and the calls the shell makes on it change nothing yet.
#include "map/EveMap.h"

EveMap::EveMap(Main* stage, fw::MovieClipPtr root) : _myStage(stage), _root(std::move(root)) {}
void EveMap::AnimationStop() {}
void EveMap::AnimationReStart() {}
void EveMap::reSet_Option() {}
void EveMap::stop() {}
