#include "fw/display/Stage.h"

#include "fw/core/Runtime.h"

namespace fw {

namespace {
// The display list's part of the runtime record. A stage belongs to a live loop, which
// clears it when it goes, so a reset leaves it alone.
struct DisplayState : RuntimePart {
    Stage* current = nullptr;
    void reset() override {}
};
}  // namespace

Stage* Stage::current() { return runtimePart<DisplayState>().current; }

void Stage::setCurrent(Stage* stage) { runtimePart<DisplayState>().current = stage; }

}  // namespace fw
