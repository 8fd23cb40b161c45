// The headless driver: runs a script of waits, pointer commands and screenshots against the
// framework's headless backend, with a virtual clock.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "GameState.h"
#include "Script.h"
#include "Soak.h"
#include "app/ApplicationMain.h"
#include "fw/app/Application.h"
#include "fw/core/Clock.h"
#include "fw/app/CommandLine.h"
#include "fw/app/Config.h"
#include "fw/backend/HeadlessBackend.h"
#include "fw/app/Loop.h"
#include "fw/core/Files.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: headless [--size WxH] [--seed N] [--workdir DIR] SCRIPT\n"
                 "       headless [--size WxH] [--seed N] [--workdir DIR] --soak SECONDS\n%s",
                 headless::scriptLimits().c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 1200, height = 831;
    unsigned long long seed = 1;
    std::string workdir, scriptPath;
    double soakSeconds = -1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
            return argv[++i];
        };
        try {
            if (a == "--size") {
                std::string v = value();
                if (std::sscanf(v.c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0 ||
                    width > headless::kMaxStageSide || height > headless::kMaxStageSide)
                    throw std::runtime_error("bad --size " + v);
            } else if (a == "--seed") {
                seed = std::stoull(value());
            } else if (a == "--soak") {
                std::string v = value();
                soakSeconds = std::stod(v);
                if (!(soakSeconds > 0 && soakSeconds <= 24 * 3600)) throw std::runtime_error("bad --soak " + v);
            } else if (a == "--workdir") {
                workdir = value();
            } else if (!a.empty() && a[0] == '-') {
                return usage();
            } else if (scriptPath.empty()) {
                scriptPath = a;
            } else {
                return usage();
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "headless: %s\n", e.what());
            return 2;
        }
    }
    const bool soak = soakSeconds > 0;
    if (scriptPath.empty() == !soak) return usage();

    std::vector<headless::Command> commands;
    if (!soak) {
        try {
            commands = headless::parseScript(fw::readTextFile(scriptPath, headless::kMaxScriptBytes, "script"), scriptPath);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "headless: %s\n", e.what());
            return 2;
        }
    }
    // The driver is started from the game folder: the assets are read from there, and
    // screenshot paths in the script stay relative to it. --workdir moves only the working
    // directory, where the game keeps its saves.
    std::filesystem::path startDir = std::filesystem::current_path();
    for (auto& c : commands)
        if (c.name == "shot" && std::filesystem::path(c.args[0]).is_relative())
            c.args[0] = (startDir / c.args[0]).string();
    if (!workdir.empty()) {
        // A fresh folder for each run is the usual case: it is made, with its parents.
        std::error_code made;
        std::filesystem::create_directories(workdir, made);
        if (made) {
            std::fprintf(stderr, "headless: cannot make %s: %s\n", workdir.c_str(), made.message().c_str());
            return 2;
        }
        if (chdir(workdir.c_str()) != 0) {
            std::fprintf(stderr, "headless: cannot enter %s: %s\n", workdir.c_str(), std::strerror(errno));
            return 2;
        }
    }

    fw::seedRandom(seed);
    // The game itself: its start-up runs on a headless backend whose run loop is the script.
    // The window size reaches the start-up the way a player's command line would.
    fw::CommandLine::set({"--window-width=" + std::to_string(width), "--window-height=" + std::to_string(height)});
    fw::Application::setBackendFactory([width, height, &commands, soak, soakSeconds, seed]() -> std::unique_ptr<fw::Backend> {
        auto backend = std::make_unique<fw::HeadlessBackend>(width, height);
        fw::HeadlessBackend* raw = backend.get();
        raw->setDriver([raw, &commands, soak, soakSeconds, seed](fw::Loop& loop) {
            fw::HeadlessDriver driver(loop, *raw);
            fw::StagePtr stage = loop.stage();
            headless::Program program{stage, [stage] { return headless::gameState(*stage); }};
            if (soak) {
                // Nothing listens to the sound of random play: kept, it would pass for the game's memory.
                raw->setCapturesAudio(false);
                return headless::soakMain(driver, program, soakSeconds, seed);
            }
            headless::runScript(commands, driver, std::cout, program);
            return 0;
        });
        return backend;
    });
    try {
        fw::Config config{{"rootPath", startDir.string() + "/"}};
        return ApplicationMain::create(&config);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "headless: %s\n", e.what());
        return 1;
    }
}
