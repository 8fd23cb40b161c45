// The application object on the headless backend: window, metadata, the preloader and its
// display, the entry guard.
#include <gtest/gtest.h>

#include <filesystem>

#include "fw/Error.h"
#include "fw/app/Application.h"
#include "fw/app/EntryGuard.h"
#include "fw/backend/HeadlessBackend.h"
#include "fw/app/PreloaderDisplay.h"
#include "fw/assets/Assets.h"
#include "fw/display/Sprite.h"

using namespace fw;

namespace {

using Boxes = std::vector<std::pair<std::string, std::string>>;

// A headless backend whose message boxes outlive it.
class RecordingBackend : public HeadlessBackend {
public:
    // Keeps a reference to a vector the test owns, so the recorded boxes can still be read after
    // the application, and the backend with it, has been destroyed.
    explicit RecordingBackend(Boxes& boxes) : boxes_(boxes) {}
    // Records each box instead of showing it; the entry-guard test without a loop reads them from
    // `boxes` once the guard has run.
    void showMessageBox(const std::string& caption, const std::string& text) override {
        boxes_.emplace_back(caption, text);
    }

private:
    Boxes& boxes_;
};

// Each test's application gets a fresh HeadlessBackend from the factory, and `backend` points at
// the newest one made; an application must be constructed before `backend` or `runFor` is used.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application takes ownership of the backend, so this raw pointer is valid only while
        // that application lives.
        Application::setBackendFactory([this] {
            auto b = std::make_unique<HeadlessBackend>();
            backend = b.get();
            return b;
        });
    }
    void TearDown() override {
        // Clearing the factory and the asset registry keeps state from one test out of the next;
        // the preloader test, for instance, registers library "one".
        Application::setBackendFactory({});
        Assets::reset();
    }

    // Runs the loop for `frames` passes when the application executes.
    void runFor(int frames, const std::function<void(HeadlessDriver&)>& between = {}) {
        // The backend calls this driver when `exec` runs. Each of the `frames` passes runs one
        // frame and then `between`, so a resize or a check lands between two frames.
        backend->setDriver([this, frames, between](Loop& loop) {
            HeadlessDriver driver(loop, *backend);
            for (int i = 0; i < frames; ++i) {
                driver.frames(1);
                if (between) between(driver);
            }
            return 0;
        });
    }

    HeadlessBackend* backend = nullptr;
};

// The smallest library text the parser accepts, with no assets; the preloader only needs something
// to count.
AssetLibraryPtr emptyLibrary(const std::string& name) {
    return AssetLibrary::parse(R"({"format": "fw-library", "version": 1})", name, ".", name + ".json");
}

}  // namespace

TEST_F(ApplicationTest, CreatesItsWindowFromTheAttributes) {
    Application app;
    EXPECT_EQ(Application::current(), &app);
    EXPECT_EQ(app.window(), nullptr);

    WindowAttributes a;
    a.width = 640;
    a.height = 480;
    a.title = "ソルメリカ(体験版)";
    a.frameRate = 30;
    a.context.background = 0x102030;
    Window& w = app.createWindow(a);
    EXPECT_EQ(app.window(), &w);
    EXPECT_EQ(w.stage()->stageWidth(), 640);
    EXPECT_EQ(w.stage()->stageHeight(), 480);
    EXPECT_EQ(w.width(), 640);
    EXPECT_EQ(w.title(), "ソルメリカ(体験版)");
    EXPECT_EQ(w.frameRate(), 30);
    EXPECT_EQ(w.stage()->color(), 0x102030u);
    EXPECT_FALSE(w.fullscreen());
    EXPECT_EQ(backend->attributes().title, "ソルメリカ(体験版)");

    w.setTitle("ソルメリカ(ver6)");
    EXPECT_EQ(w.title(), "ソルメリカ(ver6)");
    EXPECT_EQ(backend->title(), "ソルメリカ(ver6)");

    // A second window is refused.
    EXPECT_THROW(app.createWindow(a), Error);
}

TEST_F(ApplicationTest, AFullScreenWindowSaysSo) {
    Application app;
    WindowAttributes a;
    a.fullscreen = true;
    EXPECT_TRUE(app.createWindow(a).fullscreen());
}

TEST_F(ApplicationTest, ExecRunsTheLoopAndGivesItsExitCode) {
    Application app;
    EXPECT_THROW(app.exec(), Error);  // nothing could end a loop without a window
    app.createWindow({});
    int passes = 0;
    auto counter = Sprite::create();
    counter->addEventListener(Event::ENTER_FRAME, Listener([&](Event&) { ++passes; }));
    app.window()->stage()->addChild(counter);
    // The driver itself returns 0, but `exec` gives 7, the code passed to `quit`. With three
    // frames the ENTER_FRAME listener counts 3 passes.
    backend->setDriver([this](Loop& loop) {
        HeadlessDriver driver(loop, *backend);
        driver.frames(3);
        loop.quit(7);
        return 0;
    });
    EXPECT_EQ(app.exec(), 7);
    EXPECT_EQ(passes, 3);
}

TEST_F(ApplicationTest, WithoutABackendFactoryThereIsNoApplication) {
    Application::setBackendFactory({});
    EXPECT_FALSE(Application::hasBackendFactory());
    // A missing factory, and a factory that returns null, both throw at construction.
    EXPECT_THROW(Application app, Error);
    Application::setBackendFactory([] { return std::unique_ptr<Backend>(); });
    EXPECT_THROW(Application app, Error);
}

// `current` tracks the newest application still alive; destroying an older one first leaves it
// unchanged, and it becomes null only when none remain.
TEST_F(ApplicationTest, CurrentIsTheNewestApplicationAlive) {
    auto first = std::make_unique<Application>();
    auto second = std::make_unique<Application>();
    EXPECT_EQ(Application::current(), second.get());
    first.reset();  // out of order
    EXPECT_EQ(Application::current(), second.get());
    second.reset();
    EXPECT_EQ(Application::current(), nullptr);
}

TEST_F(ApplicationTest, MetadataKeepsItsOrder) {
    Application app;
    const Metadata::Entry entries[] = {{"build", "139"}, {"company", "c"}, {"file", "F"}, {"name", "名前"},
                                       {"packageName", "P"}};
    for (const auto& [k, v] : entries) app.meta().set(k, v);
    app.meta().set("company", "d");  // a key set again keeps its place
    ASSERT_EQ(app.meta().size(), 5u);
    std::vector<std::string> keys;
    for (const auto& e : app.meta().entries()) keys.push_back(e.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"build", "company", "file", "name", "packageName"}));
    EXPECT_EQ(app.meta().get("company"), "d");
    EXPECT_EQ(app.meta().get("name"), "名前");
    EXPECT_FALSE(app.meta().has("version"));
}

// The display is shown before the loop runs, at progress 0, with its bar centred on the 400 x 300
// stage at (200, 150).
TEST_F(ApplicationTest, PreloaderDisplayFollowsTheLoadingAndLeavesBeforeTheStart) {
    Application app;
    WindowAttributes a;
    a.width = 400;
    a.height = 300;
    app.createWindow(a);
    auto stage = app.window()->stage();

    // Wired as the start-up wires it.
    auto display = PreloaderDisplay::create(stage);
    std::vector<std::pair<int, int>> progress;
    // Each progress event moves the display and advances the backend clock by 250 ms, so the two
    // libraries load on separate passes: pass one reports 1 of 2 (0.5), and pass two reports 2 of
    // 2 and completes.
    app.preloader()->addEventListener(ProgressEvent::PROGRESS, Listener::of<ProgressEvent>([&](ProgressEvent& e) {
        progress.emplace_back(e.loaded, e.total);
        display->update(e.loaded, e.total);
        // Each library takes a quarter of a second of the loop's clock to load: slow enough that
        // the display gets a pass between them.
        backend->setTime(backend->now() + 250);
    }));
    app.preloader()->addEventListener(Event::COMPLETE, Listener([&](Event&) { display->start(); }));
    int starts = 0;
    bool barOnStageAtStart = true;
    // The display's COMPLETE comes from `start`, which the preloader's COMPLETE triggers. By then
    // the bar is already off the stage, and the stage ends with no children.
    display->addEventListener(Event::COMPLETE, Listener([&](Event&) {
        ++starts;
        barOnStageAtStart = stage->contains(display->bar().get());
    }));
    app.preloader()->addLibrary(emptyLibrary("one"));
    app.preloader()->addLibrary(emptyLibrary("two"));
    app.preloader()->load();

    EXPECT_TRUE(display->shown());
    EXPECT_EQ(display->progress(), 0);
    auto bounds = display->bar()->boundsIn(stage.get());
    ASSERT_TRUE(bounds);
    EXPECT_NEAR(bounds->x + bounds->width / 2, 200, 1);  // centred
    EXPECT_NEAR(bounds->y + bounds->height / 2, 150, 1);

    std::vector<double> seen;
    runFor(4, [&](HeadlessDriver&) { seen.push_back(display->shown() ? display->progress() : -1); });
    EXPECT_EQ(app.exec(), 0);
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    // Half, then gone: the last pass loads the second library and completes.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], 0.5);
    EXPECT_EQ(seen[1], -1);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(barOnStageAtStart);
    EXPECT_EQ(stage->numChildren(), 0);
    EXPECT_TRUE(Assets::getLibrary("one"));

    display->start();  // once only
    EXPECT_EQ(starts, 1);
}

TEST_F(ApplicationTest, PreloaderBarStaysCentredWhenTheWindowResizes) {
    Application app;
    WindowAttributes a;
    a.width = 400;
    a.height = 300;
    app.createWindow(a);
    auto stage = app.window()->stage();
    auto display = PreloaderDisplay::create(stage);
    display->update(1, 4);
    EXPECT_EQ(display->progress(), 0.25);
    // After a resize to 1000 x 800 the bar's centre follows to (500, 400).
    runFor(1, [](HeadlessDriver& d) { d.resize(1000, 800); });
    app.exec();
    auto bounds = display->bar()->boundsIn(stage.get());
    ASSERT_TRUE(bounds);
    EXPECT_NEAR(bounds->x + bounds->width / 2, 500, 1);
    EXPECT_NEAR(bounds->y + bounds->height / 2, 400, 1);

    display->update(3, 0);  // nothing to load: full
    EXPECT_EQ(display->progress(), 1);
    // A loaded count above the total is clamped, so 9 of 4 gives 1 rather than 2.25.
    display->update(9, 4);
    EXPECT_EQ(display->progress(), 1);
}

TEST_F(ApplicationTest, EntryGuardShowsAnErrorThatLeavesTheLoop) {
    Application app;
    app.createWindow({});
    auto stage = app.window()->stage();
    std::vector<std::string> uncaught;
    auto onUncaught = Listener::of<UncaughtErrorEvent>([&](UncaughtErrorEvent& e) { uncaught.push_back(e.message); });
    stage->addEventListener(UncaughtErrorEvent::UNCAUGHT_ERROR, onUncaught);
    // The listener throws on every resize, yet only one uncaught error is recorded: the first
    // error leaves the loop. The guard then shows it in a box captioned "Error" on the
    // application's backend and returns -1.
    stage->addEventListener(Event::RESIZE, Listener([](Event&) { throw Error("resize failed: 画面"); }));
    runFor(3, [](HeadlessDriver& d) { d.resize(500, 400); });

    int code = runGuarded([&] { return app.exec(); });
    EXPECT_EQ(code, -1);
    EXPECT_EQ(uncaught, (std::vector<std::string>{"resize failed: 画面"}));
    EXPECT_EQ(backend->messageBoxes(), (Boxes{{"Error", "resize failed: 画面"}}));
}

TEST_F(ApplicationTest, EntryGuardWithoutALoopUsesANewBackend) {
    Boxes boxes;
    // No loop is left to show the box, so the guard makes a new backend from the factory.
    // RecordingBackend keeps the box in `boxes`, which outlives that backend.
    Application::setBackendFactory([&] { return std::make_unique<RecordingBackend>(boxes); });
    // The application is gone by the time the error reaches the guard.
    int code = runGuarded([]() -> int {
        Application app;
        throw Error("no library \"brisol\"");
    });
    EXPECT_EQ(code, -1);
    EXPECT_EQ(boxes, (Boxes{{"Error", "no library \"brisol\""}}));
}

TEST_F(ApplicationTest, EntryGuardWithNoBackendAtAllWritesToStandardError) {
    Application::setBackendFactory({});
    testing::internal::CaptureStderr();
    // With no factory, the guard writes "Error: " and the exception's message to standard error.
    // At 829, an exception that is not a standard one is reported as "unknown error".
    int code = runGuarded([]() -> int { throw std::runtime_error("early"); });
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, -1);
    EXPECT_NE(err.find("Error: early"), std::string::npos) << err;

    testing::internal::CaptureStderr();
    EXPECT_EQ(runGuarded([]() -> int { throw 42; }), -1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("unknown error"), std::string::npos);
}

TEST_F(ApplicationTest, EntryGuardPassesTheExitCodeThrough) {
    // `runGuarded` passes the callable's own return value through.
    EXPECT_EQ(runGuarded([] { return 3; }), 3);
    EXPECT_TRUE(backend == nullptr);  // no backend made, no box shown
}

TEST(EntryPoints, AreKeptByProjectName) {
    int calls = 0;
    // `seen` starts non-null, so the check at 850 shows that the stored entry point really
    // received the null it was called with.
    const Config* seen = reinterpret_cast<const Config*>(1);
    registerEntryPoint("TestProject", [&](const Config* c) {
        ++calls;
        seen = c;
        return 5;
    });
    // Entries are found by project name; an unregistered name gives null.
    const EntryPoint* entry = findEntryPoint("TestProject");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ((*entry)(nullptr), 5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(findEntryPoint("Other"), nullptr);
}

TEST(ProgramDirectory, IsTheAbsoluteFolderOfTheProgramFile) {
    // The directory must be absolute, have no trailing slash, and contain the running program.
    std::filesystem::path dir = programDirectory();
    EXPECT_TRUE(dir.is_absolute());
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_FALSE(dir.string().ends_with("/"));
    bool holdsProgram = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (std::filesystem::equivalent(entry.path(), "/proc/self/exe")) holdsProgram = true;
    EXPECT_TRUE(holdsProgram);
}
