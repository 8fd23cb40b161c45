// Opens the real SDL window, shows a two-coloured frame, and checks on the X server's own
// screenshot that the window is where it should be and shows those colours; then changes
// a colour and checks again, so that a changed frame is seen to reach the screen. Before
// that, the audio device of a window is seen to open and pull its sound.
// Run by smoke_window.sh on a private Xvfb; exit code 0 when every check holds.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "XwdImage.h"
#include "fw/app/Application.h"
#include "fw/app/Backend.h"
#include "fw/core/AudioSource.h"
#include "fw/backend/SdlBackend.h"
#include "fw/display/Shape.h"

namespace {

constexpr int windowWidth = 320;
constexpr int windowHeight = 240;
constexpr uint32_t red = 0xD02020;
constexpr uint32_t blue = 0x2040E0;
constexpr uint32_t green = 0x20C040;

std::shared_ptr<fw::Shape> half(double x, uint32_t color) {
    auto s = fw::Shape::create();
    s->graphics().beginFill(color);
    s->graphics().drawRect(x, 0, windowWidth / 2.0, windowHeight);
    s->graphics().endFill();
    return s;
}

bool near(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16}) {
        int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        if (d < -2 || d > 2) return false;
    }
    return true;
}

// Takes a screenshot of the whole X screen and checks the window on it; the window was
// opened without a position, so it must be centred on the screen.
bool checkScreen(const std::string& xwd, const std::string& path, uint32_t left, uint32_t right) {
    std::string command = "'" + xwd + "' -root -silent -out '" + path + "'";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "smoke: %s failed\n", command.c_str());
        return false;
    }
    smoke::XwdImage shot = smoke::XwdImage::load(path);
    int x0 = (shot.width() - windowWidth) / 2;
    int y0 = (shot.height() - windowHeight) / 2;
    struct Probe {
        int x, y;
        uint32_t expected;
        bool inside;  // outside: anything but the window's colours
    };
    const Probe probes[] = {
        {x0 + windowWidth / 4, y0 + windowHeight / 2, left, true},
        {x0 + 3 * windowWidth / 4, y0 + windowHeight / 2, right, true},
        {x0 + 2, y0 + 2, left, true},
        {x0 + windowWidth - 3, y0 + windowHeight - 3, right, true},
        {x0 - 3, y0 + windowHeight / 2, left, false},
        {x0 + windowWidth + 2, y0 + windowHeight / 2, right, false},
        {x0 + windowWidth / 4, y0 - 3, left, false},
        {x0 + 3 * windowWidth / 4, y0 + windowHeight + 2, right, false},
    };
    bool ok = true;
    for (const auto& p : probes) {
        uint32_t seen = shot.rgb(p.x, p.y);
        if (near(seen, p.expected) != p.inside) {
            std::fprintf(stderr, "smoke: pixel (%d, %d) is %06X; expected %s%06X\n", p.x, p.y, seen,
                         p.inside ? "" : "anything but ", p.expected);
            ok = false;
        }
    }
    return ok;
}

// Silence, counting the frames the device pulls.
class CountingSource : public fw::AudioSource {
public:
    void mix(int16_t* out, int frames) override {
        std::fill(out, out + 2 * frames, int16_t{0});
        pulled += frames;
    }
    std::atomic<long> pulled{0};
};

// The device is opened on a worker once the window is open: it pulls the sound without the
// loop doing anything but taking events, and a window closed while its device may still be
// opening closes that device too, so that nothing is pulled afterwards.
bool checkAudio() {
    fw::WindowAttributes attributes;
    attributes.width = 64;
    attributes.height = 48;
    attributes.title = "音の試験";
    bool ok = true;
    {
        CountingSource source;
        auto backend = fw::createSdlBackend();
        backend->setAudioSource(&source);
        backend->openWindow(attributes);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        fw::BackendEvent event;
        while (source.pulled == 0 && std::chrono::steady_clock::now() < until) {
            while (backend->pollEvent(event)) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (source.pulled == 0) {
            std::fprintf(stderr, "smoke: the audio device pulled nothing in ten seconds\n");
            ok = false;
        }
    }
    CountingSource source;
    {
        auto backend = fw::createSdlBackend();
        backend->setAudioSource(&source);
        backend->openWindow(attributes);
    }
    const long pulled = source.pulled;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (source.pulled != pulled) {
        std::fprintf(stderr, "smoke: the audio device pulled after its window was closed\n");
        ok = false;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: smoke_window XWD-PROGRAM OUTPUT-FOLDER\n");
        return 2;
    }
    const std::string xwd = argv[1];
    const std::string out = argv[2];
    // No entry guard here: its message box would wait for a click that never comes.
    try {
        if (!checkAudio()) return 1;
        fw::Application::setBackendFactory(fw::createSdlBackend);
        fw::Application app;
        fw::WindowAttributes attributes;
        attributes.width = windowWidth;
        attributes.height = windowHeight;
        attributes.title = "窓の試験";
        fw::Window& window = app.createWindow(attributes);
        auto stage = window.stage();
        auto left = half(0, red);
        auto right = half(windowWidth / 2.0, blue);
        stage->addChild(left);
        stage->addChild(right);

        int frames = 0;
        bool ok = true;
        left->addEventListener(fw::Event::ENTER_FRAME, fw::Listener([&](fw::Event&) {
            ++frames;
            if (frames == 20) {
                ok = checkScreen(xwd, out + "/first.xwd", red, blue) && ok;
                stage->removeChild(right);
                stage->addChild(half(windowWidth / 2.0, green));
            } else if (frames == 40) {
                ok = checkScreen(xwd, out + "/second.xwd", red, green) && ok;
                if (window.width() != windowWidth || window.height() != windowHeight) {
                    std::fprintf(stderr, "smoke: the window is %d x %d\n", window.width(), window.height());
                    ok = false;
                }
                app.loop().quit(ok ? 0 : 1);
            }
        }));
        int code = app.exec();
        std::printf("smoke: %d frames, %llu presented, exit %d\n", frames,
                    static_cast<unsigned long long>(app.loop().framesRendered()), code);
        return code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "smoke: %s\n", e.what());
        return 1;
    }
}
