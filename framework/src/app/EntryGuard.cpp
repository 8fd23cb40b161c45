/*
 * runGuarded runs a program body and turns any escaping exception into a traced message, a shown
 * error and the result -1. The error is shown in a message box through the current loop's backend,
 * or through a freshly made backend, and on standard error when neither works. Entry points are
 * also kept in the shared AppState, keyed by project name.
 */
#include "fw/app/EntryGuard.h"

#include <cstdio>
#include <exception>
#include <map>

#include "app/AppState.h"
#include "fw/Trace.h"
#include "fw/app/Application.h"
#include "fw/app/Loop.h"

namespace fw {

namespace {

constexpr const char* kFatalCaption = "Error";

std::map<std::string, EntryPoint>& entryPoints() { return AppState::get().entryPoints; }

void writeToStandardError(const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", kFatalCaption, text.c_str());
    std::fflush(stderr);
}

}  // namespace

// Any std::exception thrown while showing the box is traced, and the text then goes to standard
// error.
void showFatalError(const std::string& text) {
    try {
        if (Loop* loop = Loop::current()) {
            loop->backend().showMessageBox(kFatalCaption, text);
            return;
        }
        // The loop is gone once the error has unwound the start-up; a backend that
        // opens no window can still show the box.
        if (Application::hasBackendFactory()) {
            // The backend made here lives only for this statement and is destroyed right after the
            // box.
            Application::createBackend()->showMessageBox(kFatalCaption, text);
            return;
        }
    } catch (const std::exception& e) {
        trace(std::string("cannot show the error box: ") + e.what());
    }
    writeToStandardError(text);
}

int runGuarded(const std::function<int()>& body) {
    std::string message;
    try {
        return body();
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        // Non-standard throws are caught too, so nothing escapes runGuarded.
        message = "unknown error";
    }
    traceError("fatal error: " + message);
    showFatalError(message);
    return -1;
}

void registerEntryPoint(const std::string& projectName, EntryPoint entry) {
    // Registering a name again replaces its entry point.
    entryPoints()[projectName] = std::move(entry);
}

const EntryPoint* findEntryPoint(const std::string& projectName) {
    auto it = entryPoints().find(projectName);
    // The pointer refers into the map and stays valid until that entry is erased.
    return it == entryPoints().end() ? nullptr : &it->second;
}

}  // namespace fw
