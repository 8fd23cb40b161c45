/*
 * Creating an Application builds a Loop over a new backend from the factory kept in the shared
 * AppState, and adds the Application to a shared list whose newest entry is the current one. A
 * window must be created with createWindow before exec runs the loop; each application allows one
 * window. programDirectory reads the running program's path through the Linux /proc filesystem.
 */
#include "fw/app/Application.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "app/AppState.h"
#include "fw/Error.h"

namespace fw {

namespace {
// Both helpers go through the AppState singleton, so the factory and the list of live applications
// are shared by every Application in the process.
BackendFactory& factory() { return AppState::get().backendFactory; }
std::vector<Application*>& alive() { return AppState::get().applications; }
}  // namespace

void Application::setBackendFactory(BackendFactory f) { factory() = std::move(f); }

bool Application::hasBackendFactory() { return static_cast<bool>(factory()); }

// Calls the factory on every call, so each caller gets a backend of its own; both an unset factory
// and a null result throw.
std::unique_ptr<Backend> Application::createBackend() {
    if (!factory()) throw Error("no backend chosen: call Application::setBackendFactory first");
    auto backend = factory()();
    if (!backend) throw Error("the backend factory made no backend");
    return backend;
}

// createBackend runs in the initializer list, so when it throws the constructor never reaches
// push_back and nothing is registered.
Application::Application()
    : loop_(std::make_unique<Loop>(createBackend())), preloader_(Preloader::create()) {
    alive().push_back(this);
}

Application::~Application() { std::erase(alive(), this); }

// Newest live application; once it is destroyed, the one created before it becomes current again.
Application* Application::current() { return alive().empty() ? nullptr : alive().back(); }

Window& Application::createWindow(const WindowAttributes& attributes) {
    if (window_) throw Error("the application has a window already");
    // The loop opens the backend's window first; the Window object is then built on the opened
    // loop.
    loop_->openWindow(attributes);
    window_ = std::make_unique<Window>(*loop_, attributes);
    return *window_;
}

int Application::exec() {
    // Without a window nothing could ever end the loop.
    if (!window_) throw Error("the application has no window to run");
    return loop_->run();
}

std::string programDirectory() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) throw Error("cannot find the program file: " + ec.message());
    // parent_path drops the file name, leaving the directory that holds the executable.
    return exe.parent_path().string();
}

}  // namespace fw
