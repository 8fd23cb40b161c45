// The event-map scene as the shell meets it before its own behaviour exists: it keeps the
// shell and its root clip, and the calls the shell makes on it change nothing yet.
#include "map/EveMap.h"

EveMap::EveMap(Main* stage, fw::MovieClipPtr root) : _myStage(stage), _root(std::move(root)) {}
std::optional<std::string> EveMap::getEvent(const std::string&, int) { return std::nullopt; }
int EveMap::getEventMax(const std::string&) { return 0; }
void EveMap::init_reset() {}
void EveMap::keyOpen2(const std::string&, int) {}
void EveMap::keyOpen3(const std::string&, int) {}
void EveMap::NextMapEventOpen(const std::string&) {}
void EveMap::start() {}
void EveMap::AnimationStop() {}
void EveMap::AnimationReStart() {}
void EveMap::reSet_Option() {}
void EveMap::stop() {}
