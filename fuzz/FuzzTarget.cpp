/*
 * Gives each fuzz input a fresh runtime that discards trace lines.
 */
#include "FuzzTarget.h"

#include "fw/Trace.h"
#include "fw/core/Runtime.h"

namespace fuzz {

void quietRuntime() {
    fw::Runtime::reset();
    fw::setTraceSink([](std::string_view) {});
}

}  // namespace fuzz
