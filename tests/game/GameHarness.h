#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DocumentClass.h"
#include "fw/Trace.h"
#include "fw/core/Clock.h"
#include "fw/core/Runtime.h"
#include "fw/backend/HeadlessBackend.h"
#include "fw/app/Loop.h"
#include "fw/assets/Assets.h"

#include "SaveFolder.h"

namespace gametest {

// The real shell on a headless loop with the built content (the tests run from the game
// folder): the libraries are loaded, the stage gets its first container, and the document
// object is created in it. Trace lines are kept in `traces`. The game runs in a working folder
// of its own (SaveFolder), unless the test already made one.
struct GameHarness {
    explicit GameHarness(int width = 1200, int height = 831, uint64_t seed = 7) {
        if (!SaveFolder::active()) folder.emplace();
        // As a fresh process: no sound of an earlier test holds a voice, no library is loaded.
        fw::Runtime::reset();
        fw::setTraceSink([this](std::string_view line) { traces.emplace_back(line); });
        fw::seedRandom(seed);
        auto b = std::make_unique<fw::HeadlessBackend>(width, height);
        backend = b.get();
        loop = std::make_unique<fw::Loop>(std::move(b));
        driver = std::make_unique<fw::HeadlessDriver>(*loop, *backend);
        fw::WindowAttributes attributes;
        attributes.width = width;
        attributes.height = height;
        attributes.title = "ソルメリカ(体験版)";
        loop->openWindow(attributes);
        for (const char* name : {"brisol", "brisol_p", "brisol_evemap", "brisol_title", "brisol_option", "brisol_open"})
            fw::Assets::registerLibraryPath(name, std::string("lib/") + name + ".json");
        fw::Assets::registerLibraryPath("default", "manifest/default.json");
        for (const char* name : {"brisol", "brisol_p", "brisol_evemap", "brisol_title", "brisol_option", "brisol_open",
                                 "default"})
            fw::Assets::loadLibrary(name);
    }

    // Creates the shell the way the start-up does.
    std::shared_ptr<DocumentClass> start() {
        container = fw::MovieClip::create();
        loop->stage()->addChild(container);
        shell = DocumentClass::create(container);
        fw::Event resize(fw::Event::RESIZE);
        loop->stage()->dispatchEvent(resize);
        return shell;
    }

    ~GameHarness() {
        shell.reset();
        container.reset();
        driver.reset();
        loop.reset();
        // The mixer outlives the loop: the next test must not find its voices taken by this one's music.
        fw::Runtime::reset();
    }

    bool traced(const std::string& part) const {
        for (auto& t : traces)
            if (t.find(part) != std::string::npos) return true;
        return false;
    }

    // First made, last gone: the game leaves its folder only after it has ended.
    std::optional<SaveFolder> folder;
    fw::HeadlessBackend* backend;
    std::unique_ptr<fw::Loop> loop;
    std::unique_ptr<fw::HeadlessDriver> driver;
    std::shared_ptr<fw::MovieClip> container;
    std::shared_ptr<DocumentClass> shell;
    std::vector<std::string> traces;
};

}  // namespace gametest
