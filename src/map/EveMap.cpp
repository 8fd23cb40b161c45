// The event-map scene as the shell meets it before its own display exists: it keeps the
// shell and its root clip and reads the event lists; the calls that drive the map itself
// change nothing yet.
#include "map/EveMap.h"

EveMap::EveMap(Main* stage, fw::MovieClipPtr root) : _myStage(stage), _root(std::move(root)) { readFileList(); }
void EveMap::init_reset() {}
void EveMap::keyOpen2(const std::string&, int) {}
void EveMap::keyOpen3(const std::string&, int) {}
void EveMap::NextMapEventOpen(const std::string&) {}
void EveMap::start() {}
void EveMap::AnimationStop() {}
void EveMap::AnimationReStart() {}
void EveMap::reSet_Option() {}
void EveMap::stop() {}
