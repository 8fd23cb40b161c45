#pragma once

#include <functional>
#include <memory>
#include <string>

#include "fw/app/Backend.h"
#include "fw/app/Loop.h"
#include "fw/app/Metadata.h"
#include "fw/app/Window.h"
#include "fw/app/WindowAttributes.h"
#include "fw/assets/Preloader.h"

namespace fw {

// Makes the backend the application runs on: the SDL one for the game binary, the headless
// one for tests and the headless driver.
using BackendFactory = std::function<std::unique_ptr<Backend>()>;

// The application of the process: its metadata, its one window, the preloader of its asset
// libraries and the run loop. The newest one alive is Application::current().
class Application {
public:
    // Makes the loop on a backend from the process's backend factory; throws fw::Error when
    // no factory is set.
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* current();

    // Chooses the backend of every application created from now on.
    static void setBackendFactory(BackendFactory factory);
    static bool hasBackendFactory();
    // A new backend from the factory; throws fw::Error when none is set.
    static std::unique_ptr<Backend> createBackend();

    Metadata& meta() { return meta_; }
    const Metadata& meta() const { return meta_; }

    // Opens the window; throws fw::Error when there is one already. The attributes are
    // used as given: apply Config and CommandLine to them first.
    Window& createWindow(const WindowAttributes& attributes);
    // The window, or null before createWindow.
    Window* window() const { return window_.get(); }

    // Loads the asset libraries handed to it, one per pass of the loop; its "progress"
    // (ProgressEvent) and "complete" events are the application's loading signals.
    const std::shared_ptr<Preloader>& preloader() const { return preloader_; }

    Loop& loop() { return *loop_; }

    // Runs the loop until the window closes; returns its exit code. An error that escaped
    // a handler and that nobody handled on the stage is thrown on from here.
    int exec();

private:
    Metadata meta_;
    std::unique_ptr<Loop> loop_;
    std::unique_ptr<Window> window_;
    std::shared_ptr<Preloader> preloader_;
};

// The absolute directory that holds the program file, without a trailing "/".
std::string programDirectory();

}  // namespace fw
