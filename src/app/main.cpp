// The game's entry: the real window and audio device, the start-up inside the entry guard.
// An error that escapes shows a message box captioned "Error" and the exit code is -1.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/ApplicationMain.h"
#include "app/GameTrace.h"
#include "fw/app/Application.h"
#include "fw/app/CommandLine.h"
#include "fw/app/EntryGuard.h"
#include "fw/backend/SdlBackend.h"

int main(int argc, char** argv) {
    fw::CommandLine::set(argc, argv);
    fw::Application::setBackendFactory(fw::createSdlBackend);
    return fw::runGuarded([] {
        // The saves and the trace live beside the program, wherever it was started from; the
        // assets are found through the game folder anyway.
        const std::filesystem::path folder = fw::programDirectory();
        game_trace::start(folder.string(), std::getenv(game_trace::kVariable), stdout);
        std::filesystem::current_path(folder);
        return ApplicationMain::main();
    });
}
