#pragma once

#include <map>
#include <string>
#include <vector>

#include "fw/app/Application.h"
#include "fw/app/EntryGuard.h"
#include "fw/core/Runtime.h"

namespace fw {

// The application layer's part of the runtime record.
struct AppState : RuntimePart {
    BackendFactory backendFactory;
    // The command line of the process, the program's name left out.
    std::vector<std::string> arguments;
    std::map<std::string, EntryPoint> entryPoints;
    // Live objects register and unregister themselves here; a reset leaves them alone.
    std::vector<Application*> applications;  // oldest first
    Loop* currentLoop = nullptr;

    void reset() override {
        backendFactory = nullptr;
        arguments.clear();
        entryPoints.clear();
    }

    static AppState& get() { return runtimePart<AppState>(); }
};

}  // namespace fw
