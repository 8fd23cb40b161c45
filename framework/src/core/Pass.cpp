#include "fw/core/Pass.h"

#include <utility>
#include <vector>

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

void bumpDisplayListRevision() {
    Runtime& r = Runtime::get();
    ++r.displayListRevision;
    if (r.listWatchers.empty()) return;
    // Taken out first: a call may ask again, or change the list itself.
    auto due = std::move(r.listWatchers);
    r.listWatchers.clear();
    for (auto& [fn, context] : due) fn(context);
}

void atNextDisplayListChange(void (*fn)(void*), void* context) { Runtime::get().listWatchers.emplace_back(fn, context); }

uint64_t enterFrameListenersRevision() { return Runtime::get().enterFrameListenersRevision; }

void bumpEnterFrameListenersRevision() { ++Runtime::get().enterFrameListenersRevision; }

void forgetDisplayListChange(void* context) {
    auto& w = Runtime::get().listWatchers;
    std::erase_if(w, [&](const auto& entry) { return entry.second == context; });
}

}  // namespace fw
