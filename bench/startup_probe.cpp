// The game's start-up on the real window, measured: the time from the launch of the process
// to the first frame presented with the title screen on the stage, and the resident memory
// once the title has been running for a few seconds. Run it from the game folder; see
// startup.sh, which gives it the launch time and repeats it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ProcessFigures.h"
#include "app/ApplicationMain.h"
#include "fw/Trace.h"
#include "fw/app/Application.h"
#include "fw/app/Backend.h"
#include "fw/app/EntryGuard.h"
#include "fw/app/Loop.h"
#include "fw/backend/SdlBackend.h"
#include "fw/display/DisplayObjectContainer.h"
#include "shell/Main.h"

namespace {

using bench::processCpuMs;
using bench::realtimeMs;
using bench::threadCpuMs;
using bench::statusKb;

// The title is shown when the shell stands on the stage with its title clip visible.
bool titleShown(fw::Loop& loop) {
    auto container = std::dynamic_pointer_cast<fw::DisplayObjectContainer>(loop.stage()->getChildAt(0));
    if (!container) return false;
    for (auto& child : container->children())
        if (auto shell = dynamic_cast<Main*>(child.get())) return shell->_setTitle && shell->_setTitle->visible();
    return false;
}

// The SDL backend, watching what it presents.
class ProbeBackend : public fw::Backend {
public:
    ProbeBackend(double launchedMs, int settleFrames)
        : inner_(fw::createSdlBackend()), launchedMs_(launchedMs), settleFrames_(settleFrames) {}

    void openWindow(const fw::WindowAttributes& a) override { inner_->openWindow(a); }
    bool windowOpen() const override { return inner_->windowOpen(); }
    int windowWidth() const override { return inner_->windowWidth(); }
    int windowHeight() const override { return inner_->windowHeight(); }
    bool fullscreen() const override { return inner_->fullscreen(); }
    void setTitle(const std::string& t) override { inner_->setTitle(t); }
    std::string title() const override { return inner_->title(); }
    double now() override { return inner_->now(); }
    bool pollEvent(fw::BackendEvent& out) override { return inner_->pollEvent(out); }
    bool presentsFrames() const override { return inner_->presentsFrames(); }
    int run(fw::Loop& loop) override { return inner_->run(loop); }
    void setAudioSource(fw::AudioSource* s) override { inner_->setAudioSource(s); }
    void showMessageBox(const std::string& c, const std::string& t) override { inner_->showMessageBox(c, t); }

    void present(const fw::BitmapData& frame, const std::vector<fw::Rectangle>& changed) override {
        inner_->present(frame, changed);
        presented();
    }
    // The game draws its frames straight into the window's pixels where the window lends them;
    // without these the probe would time the copying path instead.
    bool windowPixels(int width, int height, fw::FramePixels& out) override {
        return inner_->windowPixels(width, height, out);
    }
    bool presentWindowPixels(const std::vector<fw::Rectangle>& changed) override {
        if (!inner_->presentWindowPixels(changed)) return false;
        presented();
        return true;
    }

private:
    void presented() {
        fw::Loop* loop = fw::Loop::current();
        if (!loop) return;
        if (firstTitleMs_ < 0) {
            if (titleShown(*loop)) {
                firstTitleMs_ = realtimeMs();
                std::printf("first title frame: %.1f ms after launch, CPU %.1f ms (loop thread %.1f ms)\n",
                            firstTitleMs_ - launchedMs_, processCpuMs(), threadCpuMs());
            }
            return;
        }
        if (++framesSince_ == settleFrames_) {
            // The file-backed part is mostly shared libraries (the GL driver among them).
            std::printf("resident memory on the title: %.1f MB (anonymous %.1f MB, file-backed %.1f MB) after %d more frames\n",
                        statusKb("VmRSS:") / 1024.0, statusKb("RssAnon:") / 1024.0, statusKb("RssFile:") / 1024.0,
                        settleFrames_);
            std::fflush(stdout);
            loop->quit(0);
        }
    }

    std::unique_ptr<fw::Backend> inner_;
    double launchedMs_;
    int settleFrames_;
    double firstTitleMs_ = -1;
    int framesSince_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    // The launch time in milliseconds since the epoch, taken by the caller just before exec;
    // without it the clock starts here, which leaves out the program's loading.
    double launchedMs = argc > 1 ? std::strtod(argv[1], nullptr) : realtimeMs();
    int settleFrames = argc > 2 ? std::atoi(argv[2]) : 180;
    // The game's trace would drown the figures.
    fw::setTraceSink([](std::string_view) {});
    fw::Application::setBackendFactory([launchedMs, settleFrames]() -> std::unique_ptr<fw::Backend> {
        return std::make_unique<ProbeBackend>(launchedMs, settleFrames);
    });
    fw::Config config{{"rootPath", std::filesystem::current_path().string() + "/"}};
    return fw::runGuarded([&] { return ApplicationMain::create(&config); });
}
