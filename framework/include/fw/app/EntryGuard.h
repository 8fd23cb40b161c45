#pragma once

#include <functional>
#include <string>

#include "fw/app/Config.h"

namespace fw {

// Runs the program's start-up and its loop. An error that escapes `body` shows the fatal
// message box (caption "Error", the error's message as text) and gives exit code -1;
// otherwise body's own exit code is returned.
int runGuarded(const std::function<int()>& body);

// Shows the fatal message box: through the running loop's backend, else through a new
// backend from the application's factory, else (or when that fails) on standard error.
void showFatalError(const std::string& text);

// The table of entry points: a program registers its start-up function under its project
// name. The configuration is null when the program starts from its command line.
using EntryPoint = std::function<int(const Config* config)>;
void registerEntryPoint(const std::string& projectName, EntryPoint entry);
// The entry point of that name, or null.
const EntryPoint* findEntryPoint(const std::string& projectName);

}  // namespace fw
