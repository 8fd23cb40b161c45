#include "fw/core/Pass.h"

#include "fw/core/Runtime.h"

namespace fw {

// Work done between passes (a test's pointer command) belongs to the coming pass.
uint64_t currentPass() {
    const Runtime& r = Runtime::get();
    return r.inPass ? r.pass : r.pass + 1;
}

void beginPass() {
    Runtime& r = Runtime::get();
    ++r.pass;
    r.inPass = true;
}

void endPass() { Runtime::get().inPass = false; }

uint64_t displayRevision() { return Runtime::get().displayRevision; }

void bumpDisplayRevision() { ++Runtime::get().displayRevision; }

uint64_t displayListRevision() { return Runtime::get().displayListRevision; }

void bumpDisplayListRevision() { ++Runtime::get().displayListRevision; }

}  // namespace fw
