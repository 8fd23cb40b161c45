#include "app/ApplicationMain.h"

#include <memory>

#include "app/DocumentClass.h"
#include "app/ManifestResources.h"
#include "fw/app/Application.h"
#include "fw/app/CommandLine.h"
#include "fw/app/EntryGuard.h"
#include "fw/app/PreloaderDisplay.h"
#include "fw/Error.h"
#include "fw/display/MovieClip.h"
#include "fw/events/Event.h"
#include "shell/PictureFiles.h"
#include "shell/ShellNames.h"

namespace {
constexpr const char* kApplicationName = "ソルメリカ(体験版)";
}  // namespace

int ApplicationMain::main() {
    fw::registerEntryPoint(projectName, [](const fw::Config* config) { return create(config); });
    return create(nullptr);
}

fw::WindowAttributes ApplicationMain::windowAttributes() {
    fw::WindowAttributes window;
    window.allowHighDPI = false;
    window.alwaysOnTop = false;
    window.borderless = false;
    window.element.reset();
    window.frameRate = 60;
    window.fullscreen = false;
    window.height = 831;
    window.hidden = false;
    window.maximized = false;
    window.minimized = false;
    window.parameters.clear();
    window.resizable = true;
    window.title = kApplicationName;
    window.width = 1200;
    window.x.reset();
    window.y.reset();

    fw::ContextAttributes context;
    context.antialiasing = 0;
    context.background = 0;
    context.colorDepth = 32;
    context.depth = true;
    context.hardware = true;
    context.stencil = true;
    context.type.reset();
    context.vsync = false;
    window.context = context;
    return window;
}

int ApplicationMain::create(const fw::Config* config) {
    fw::Application app;
    ManifestResources::init(config);

    auto& meta = app.meta();
    meta.set("build", "139");
    meta.set("company", "tarpel");
    meta.set("file", "Drensomalvit_Taiken");
    meta.set("name", kApplicationName);
    meta.set("packageName", "Drensomalvit_Taiken");

    // Named before the window opens, the libraries are read while it does, and the title's
    // picture is decoded.
    decodeAhead(pictureFile(names::shell::kTitlePicture));
    const auto& preloader = app.preloader();
    for (const auto& library : ManifestResources::preloadLibraries) preloader->addLibrary(library);
    for (const auto& name : ManifestResources::preloadLibraryNames) preloader->addLibraryName(name);

    fw::WindowAttributes attributes = windowAttributes();
    if (!app.window()) {
        if (config) config->applyTo(attributes);
        // The command line comes last, so it wins over the configuration.
        fw::CommandLine::applyTo(attributes);
    }
    fw::Window& window = app.createWindow(attributes);

    auto display = fw::PreloaderDisplay::create(window.stage());
    preloader->addEventListener(fw::ProgressEvent::PROGRESS,
                                fw::Listener::of<fw::ProgressEvent>([display](fw::ProgressEvent& e) {
                                    display->update(e.loaded, e.total);
                                }));
    preloader->addEventListener(fw::Event::COMPLETE, fw::Listener([display](fw::Event&) { display->start(); }));
    fw::StagePtr stage = window.stage();
    display->addEventListener(fw::Event::COMPLETE, fw::Listener([stage](fw::Event&) { start(stage); }));

    preloader->load();

    return app.exec();
}

void ApplicationMain::start(const fw::StagePtr& stage) {
    auto steps = [&stage] {
        auto container = std::dynamic_pointer_cast<fw::DisplayObjectContainer>(stage->getChildAt(0));
        if (!container) {
            container = fw::MovieClip::create();
            stage->addChild(container);
        }
        auto document = DocumentClass::create(container);
        // The shell writes a failure of its construction to the trace and runs on; without a
        // title there is nothing to play, so the player is told rather than left with an
        // empty window.
        if (!document->_setTitle)
            throw fw::Error("The title screen could not be built from the game folder \"" +
                            ManifestResources::gameFolder() + "\": " + document->constructionStopped());

        fw::Event resize(fw::Event::RESIZE, false, false);
        stage->dispatchEvent(resize);

        fw::Loop* loop = stage->loop();
        if (loop && loop->backend().fullscreen()) {
            fw::FullScreenEvent full(fw::FullScreenEvent::FULL_SCREEN, false, false, true, true);
            stage->dispatchEvent(full);
        }
    };
    // The stage's error handling: "uncaughtError", and unless someone cancels it the error
    // ends the loop and reaches the entry guard.
    if (fw::Loop* loop = stage->loop())
        loop->guard(steps);
    else
        steps();
}
