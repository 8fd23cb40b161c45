// The event-map scene's construction and its trace lines.
#include "map/EveMap.h"

#include "fw/Trace.h"

double EveMap::_maps_defXP = 0;
const int EveMap::_maps_defYP = 20;

namespace {
constexpr const char* kDashes = "-----------------------";
}  // namespace

EveMap::EveMap(Main* stage, fw::MovieClipPtr me) : _myStage(stage), _me(std::move(me)) { readFileList(); }

void EveMap::sys(const std::string& text) { fw::trace(text); }

void EveMap::sysTitle(const std::string& text) {
    fw::trace(kDashes);
    fw::trace("|EveMap|" + text);
    fw::trace(kDashes);
}
