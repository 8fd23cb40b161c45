#pragma once

#include "fw/app/Config.h"
#include "fw/app/WindowAttributes.h"
#include "fw/display/Stage.h"

// The program's start-up: registers the application, opens the window, preloads the seven
// asset libraries and, once they are in, creates the document object on the stage.
class ApplicationMain {
public:
    static constexpr const char* projectName = "Drensomalvit_Taiken";

    // Registers `create` as the project's entry point and runs it without a configuration.
    static int main();
    // Builds and runs the application; returns the run loop's exit code when the window
    // closes. `config` (may be null) overrides window attributes and may set "rootPath".
    static int create(const fw::Config* config = nullptr);
    // The preloader's completion: the document object on the stage's first container, then
    // "resize" (and "fullScreen" for a full-screen window).
    static void start(const fw::StagePtr& stage);

    // The window attributes of the start-up, before the configuration and command line.
    static fw::WindowAttributes windowAttributes();
};
