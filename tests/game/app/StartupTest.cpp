// The start-up: window attributes from the configuration and the command line, the preload
// order of the libraries, the document object's container and construction order, and the
// fatal error box.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Elsewhere.h"
#include "GameHarness.h"
#include "app/ApplicationMain.h"
#include "app/DocumentClass.h"
#include "app/ManifestResources.h"
#include "fw/Error.h"
#include "fw/Trace.h"
#include "fw/app/Application.h"
#include "fw/app/CommandLine.h"
#include "fw/app/EntryGuard.h"
#include "fw/assets/Assets.h"
#include "fw/backend/HeadlessBackend.h"
#include "fw/core/Runtime.h"
#include "fw/display/Shape.h"
#include "fw/display/Sprite.h"
#include "fw/text/Font.h"
#include "fw/text/TextField.h"

namespace {

using gametest::Elsewhere;

// The libraries in the order the start-up preloads them; both the manifest's name list and the
// order seen during loading are compared with this table.
const std::vector<std::string> kLibraryOrder = {"brisol",        "brisol_p",    "brisol_evemap", "brisol_title",
                                                "brisol_option", "brisol_open", "default"};

// Message boxes shown by any backend of the run, including the one the entry guard makes
// after the application is gone.
std::vector<std::pair<std::string, std::string>>& messageLog() {
    // A function-local static, so every RecordingBackend of a run appends to one log, including
    // the one the entry guard makes after the application is gone; SetUp, TearDown and each run
    // clear it.
    static std::vector<std::pair<std::string, std::string>> log;
    return log;
}

// A headless backend that records each message box in messageLog() instead of showing it.
class RecordingBackend : public fw::HeadlessBackend {
public:
    using fw::HeadlessBackend::HeadlessBackend;
    void showMessageBox(const std::string& caption, const std::string& text) override {
        messageLog().emplace_back(caption, text);
    }
};

// The player's side of a run: called once with the loop before its first pass.
using Script = std::function<void(fw::Loop&, fw::HeadlessBackend&, fw::HeadlessDriver&)>;

// Looks only at the stage's first child: the result is null when that child is not a container or
// holds no Main, otherwise it is the first Main among that child's children.
Main* shellOn(fw::Stage& stage) {
    auto container = std::dynamic_pointer_cast<fw::DisplayObjectContainer>(stage.getChildAt(0));
    if (!container) return nullptr;
    for (auto& child : container->children())
        if (auto shell = dynamic_cast<Main*>(child.get())) return shell;
    return nullptr;
}

class StartupTest : public ::testing::Test {
protected:
    // SetUp and run() both reset, so a test that calls run() several times starts each run clean.
    void SetUp() override { resetProcessState(); }
    void TearDown() override {
        fw::Runtime::reset();
        messageLog().clear();
    }

    // As a fresh process: no library, font, command line, backend or sound; traces kept here.
    void resetProcessState() {
        fw::Runtime::reset();
        messageLog().clear();
        // The sink captures this, so trace lines land in the running test's traces vector.
        fw::setTraceSink([this](std::string_view line) { traces.emplace_back(line); });
    }

    void useScript(Script script) {
        // The factory runs whenever the application asks for a backend; each call builds a 1200 ×
        // 831 RecordingBackend whose driver hands the loop to the script.
        fw::Application::setBackendFactory([script]() -> std::unique_ptr<fw::Backend> {
            auto backend = std::make_unique<RecordingBackend>(1200, 831);
            // The raw pointer is taken before return moves the unique_ptr out, so the driver
            // lambda can still reach the backend.
            RecordingBackend* raw = backend.get();
            raw->setDriver([raw, script](fw::Loop& loop) {
                fw::HeadlessDriver driver(loop, *raw);
                script(loop, *raw, driver);
                // The driver always returns 0, so a run's code differs from 0 only when runGuarded
                // reports an escaping error, as the -1 cases below show.
                return 0;
            });
            return backend;
        });
    }

    // The start-up from the game folder, as the entry code runs it.
    int run(const std::vector<std::string>& arguments, fw::Config config, Script script) {
        // Each run starts as a fresh process would: no library loaded, no font registered.
        resetProcessState();
        fw::CommandLine::set(arguments);
        // An empty rootPath is filled in only when the caller set none, so a caller's rootPath
        // always wins.
        if (!config.has("rootPath")) config.set("rootPath", std::string(""));
        useScript(std::move(script));
        // runGuarded runs create: the tests below see 0 when the script ends normally, and -1 with
        // one "Error" message box when an error escapes.
        return fw::runGuarded([&] { return ApplicationMain::create(&config); });
    }

    std::vector<std::string> traces;
};

TEST_F(StartupTest, WindowAttributesFollowConfigurationThenCommandLine) {
    struct Case {
        const char* what;
        std::vector<fw::Config::Field> config;
        std::vector<std::string> arguments;
        int width, height, antialiasing;
        std::vector<std::pair<std::string, std::string>> parameters;
    };
    // Worked cases: a configured width of 900 with --window-width=800 gives 800; lang=ja followed
    // by lang=en keeps ja; mode="x y" loses its double quotes just as '700' loses its single ones.
    const std::vector<Case> cases = {
        {"the start-up's own values", {}, {}, 1200, 831, 0, {}},
        {"a configured width", {{"width", 900.0}}, {}, 900, 831, 0, {}},
        {"the command line wins over the configuration", {{"width", 900.0}}, {"--window-width=800"}, 800, 831, 0, {}},
        {"a quoted value loses its quotes", {}, {"--window-height='700'"}, 1200, 700, 0, {}},
        {"a configured drawing-context field", {{"antialiasing", 4.0}}, {}, 1200, 831, 4, {}},
        {"a field that is no attribute is ignored", {{"nosuch", 3.0}}, {}, 1200, 831, 0, {}},
        {"other arguments become parameters, the first of a name kept",
         {},
         {"lang=ja", "lang=en", "mode=\"x y\""},
         1200,
         831,
         0,
         {{"lang", "ja"}, {"mode", "x y"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Written from inside the script, that is while the window is open, and compared after run
        // returns.
        fw::WindowAttributes opened;
        // A fresh config for each case, so no configured field leaks from one case into the next.
        fw::Config config;
        for (const auto& [name, value] : c.config) config.set(name, value);
        int code = run(c.arguments, config, [&](fw::Loop&, fw::HeadlessBackend& backend, fw::HeadlessDriver&) {
            opened = backend.attributes();
        });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(opened.width, c.width);
        EXPECT_EQ(opened.height, c.height);
        EXPECT_EQ(opened.context.antialiasing, c.antialiasing);
        EXPECT_EQ(opened.parameters, c.parameters);
        // The rest of the table, whatever the case changed.
        EXPECT_TRUE(opened.resizable);
        EXPECT_DOUBLE_EQ(opened.frameRate, 60);
        EXPECT_FALSE(opened.fullscreen);
        EXPECT_FALSE(opened.borderless);
        EXPECT_FALSE(opened.x.has_value());
        EXPECT_EQ(opened.title, "ソルメリカ(体験版)");
        EXPECT_EQ(opened.context.colorDepth, 32);
        EXPECT_TRUE(opened.context.depth);
        EXPECT_TRUE(opened.context.stencil);
        EXPECT_FALSE(opened.context.vsync);
        EXPECT_FALSE(opened.context.type.has_value());
    }
}

TEST_F(StartupTest, MetadataTitleAndFirstResize) {
    std::vector<fw::Metadata::Entry> meta;
    std::string titleBefore, titleAfter;
    double scale = 0, y = 0;
    // The title is read before and after half a second of virtual time: first it is the metadata
    // name, then the title that the built shell sets.
    int code = run({"--window-width=800"}, {}, [&](fw::Loop& loop, fw::HeadlessBackend& backend, fw::HeadlessDriver& d) {
        meta = fw::Application::current()->meta().entries();
        titleBefore = backend.title();
        d.wait(500);
        titleAfter = backend.title();
        Main* shell = shellOn(*loop.stage());
        ASSERT_NE(shell, nullptr);
        scale = shell->_myStage->scaleX();
        y = shell->_myStage->y();
    });
    EXPECT_EQ(code, 0);
    const std::vector<fw::Metadata::Entry> expected = {{"build", "139"},
                                                       {"company", "tarpel"},
                                                       {"file", "Drensomalvit_Taiken"},
                                                       {"name", "ソルメリカ(体験版)"},
                                                       {"packageName", "Drensomalvit_Taiken"}};
    EXPECT_EQ(meta, expected);
    EXPECT_EQ(titleBefore, "ソルメリカ(体験版)");
    EXPECT_EQ(titleAfter, "ソルメリカ(ver6)");
    // 800 × 831 is taller than wide: fitted by its width.
    EXPECT_DOUBLE_EQ(scale, 0.5);
    // The stage is 1600 × 1108, so a width of 800 gives 800 / 1600 = 0.5, while 831 / 1108 ≈ 0.75
    // would fit the height; the scaled height of 554 leaves 277 pixels, half of them above, so y =
    // 138.5.
    EXPECT_DOUBLE_EQ(y, (831 - 1108 * 0.5) / 2);
}

TEST_F(StartupTest, LibrariesPreloadInTableOrder) {
    std::vector<std::vector<std::string>> loadedAtEachStep;
    int code = run({}, {}, [&](fw::Loop&, fw::HeadlessBackend&, fw::HeadlessDriver& d) {
        // Added from the script, so the listener sees the first library's progress event; each
        // event records which of the table's libraries are loaded at that moment.
        fw::Application::current()->preloader()->addEventListener(
            fw::ProgressEvent::PROGRESS, fw::Listener([&](fw::Event&) {
                std::vector<std::string> loaded;
                for (const auto& name : kLibraryOrder)
                    if (fw::Assets::getLibrary(name)) loaded.push_back(name);
                loadedAtEachStep.push_back(loaded);
            }));
        d.wait(500);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ManifestResources::preloadLibraryNames, kLibraryOrder);
    // Nothing was loaded when the start-up read the manifest, so every library went into the name
    // list and none into the object list.
    EXPECT_TRUE(ManifestResources::preloadLibraries.empty());
    ASSERT_EQ(loadedAtEachStep.size(), kLibraryOrder.size());
    // Worked: at the third event exactly brisol, brisol_p and brisol_evemap are loaded; there is
    // one event per library, and each adds the next name in table order.
    for (size_t k = 0; k < kLibraryOrder.size(); ++k)
        EXPECT_EQ(loadedAtEachStep[k], std::vector<std::string>(kLibraryOrder.begin(), kLibraryOrder.begin() + k + 1));
}

TEST_F(StartupTest, ManifestRegistersRootedPathsFontAndWhatIsStillToLoad) {
    fw::Config rooted{{"rootPath", std::string("/opt/game/")}};
    // init is called directly, without starting the application, to read what it registers.
    ManifestResources::init(&rooted);
    // The root is put in front as given, so it must end in "/": "/opt/game/" + "lib/brisol.json".
    // The default library alone lies under manifest/ rather than lib/.
    EXPECT_EQ(fw::Assets::libraryPath("brisol"), "/opt/game/lib/brisol.json");
    EXPECT_EQ(fw::Assets::libraryPath("brisol_open"), "/opt/game/lib/brisol_open.json");
    EXPECT_EQ(fw::Assets::libraryPath("default"), "/opt/game/manifest/default.json");
    auto font = fw::Font::byName("HannariMincho");
    ASSERT_NE(font, nullptr);
    // The font lies below the same root, so it is found whatever the working directory.
    EXPECT_EQ(font->fontPath(), "/opt/game/assets/font/Hannari.otf");

    // Without a configuration the root is the program's own folder.
    ManifestResources::init(nullptr);
    EXPECT_EQ(fw::Assets::libraryPath("brisol_p"), fw::programDirectory() + "/lib/brisol_p.json");

    // A library already loaded is handed over as an object, the others by name.
    fw::Config here{{"rootPath", std::string("")}};
    ManifestResources::init(&here);
    // Loaded before the second init, so that init finds this library already present.
    auto title = fw::Assets::loadLibrary("brisol_title");
    ManifestResources::init(&here);
    // brisol_title moves to the object list and leaves the name list, while the others keep their
    // table order.
    ASSERT_EQ(ManifestResources::preloadLibraries.size(), 1u);
    EXPECT_EQ(ManifestResources::preloadLibraries[0], title);
    std::vector<std::string> rest = kLibraryOrder;
    std::erase(rest, "brisol_title");
    EXPECT_EQ(ManifestResources::preloadLibraryNames, rest);
}

TEST_F(StartupTest, EveryAssetIsFoundThroughTheGameFolderFromAnotherWorkingDirectory) {
    Elsewhere elsewhere("startup_elsewhere");
    const std::string root = elsewhere.game().string() + "/";
    // The working directory is moved away from the game folder, so only rootPath can lead the
    // start-up to its assets.
    std::filesystem::current_path(elsewhere.path());

    bool titleBuilt = false, pictureIsTheTitle = false, fontRead = false, textRead = false, soundRead = false;
    int code = run({}, fw::Config{{"rootPath", root}}, [&](fw::Loop& loop, fw::HeadlessBackend&, fw::HeadlessDriver& d) {
        d.wait(500);
        Main* shell = shellOn(*loop.stage());
        ASSERT_NE(shell, nullptr);
        titleBuilt = shell->_setTitle && shell->_setTitle->visible();
        // The title picture itself, not the stand-in for a missing one.
        auto none = shell->getImage("no such picture");
        const auto& back = shell->backBitmapData;
        if (back && none && back->width() > 0 && back->height() > 0) {
            // Every 37th pixel in each direction is sampled; a point outside the missing picture's
            // size, or one of another colour, proves the background is not that picture, and the
            // loops stop at the first such point.
            for (int y = 0; y < back->height() && !pictureIsTheTitle; y += 37)
                for (int x = 0; x < back->width() && !pictureIsTheTitle; x += 37)
                    pictureIsTheTitle = x >= none->width() || y >= none->height() ||
                                        back->getPixel32(x, y) != none->getPixel32(x, y);
        }
        auto font = fw::Font::byName("HannariMincho");
        // The font counts as read only when its bytes are loaded and not empty, not merely when it
        // is registered.
        fontRead = font && !font->bytes()->empty();
        textRead = !shell->getStageText("filelist.dat").empty();
        soundRead = shell->getSound(std::string("main.ogg")) != nullptr;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(titleBuilt);
    EXPECT_TRUE(pictureIsTheTitle);
    EXPECT_TRUE(fontRead);
    EXPECT_TRUE(textRead);
    EXPECT_TRUE(soundRead);
    // With every asset found, no message box is shown.
    EXPECT_TRUE(messageLog().empty());
}

// A game folder whose pictures are missing: the title cannot be built, and the player is
// told so in the message box instead of facing an empty window.
TEST_F(StartupTest, TitleThatCannotBeBuiltShowsTheMessageBox) {
    // Only lib, manifest and the font, sound and txt folders under assets are linked in, so
    // libraries, font, texts and sounds load while the pictures are not found.
    Elsewhere broken("startup_no_pictures");
    for (const char* part : {"lib", "manifest"})
        std::filesystem::create_directory_symlink(broken.game() / part, broken.path() / part);
    std::filesystem::create_directories(broken.path() / "assets");
    for (const char* part : {"font", "sound", "txt"})
        std::filesystem::create_directory_symlink(broken.game() / "assets" / part, broken.path() / "assets" / part);

    int code = run({}, fw::Config{{"rootPath", broken.path().string() + "/"}},
                   [](fw::Loop&, fw::HeadlessBackend&, fw::HeadlessDriver& d) { d.wait(500); });
    // The failure to build the title escapes as an error: the run ends with -1 and exactly one
    // box.
    EXPECT_EQ(code, -1);
    ASSERT_EQ(messageLog().size(), 1u);
    EXPECT_EQ(messageLog()[0].first, "Error");
    EXPECT_NE(messageLog()[0].second.find("title screen could not be built"), std::string::npos) << messageLog()[0].second;
    // The box names the folder given as root, so the player can see where the game looked.
    EXPECT_NE(messageLog()[0].second.find(broken.path().string()), std::string::npos) << messageLog()[0].second;
}

TEST_F(StartupTest, FullScreenWindowGetsFullScreenAfterResize) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "full screen" : "windowed");
        std::vector<std::string> seen;
        bool fullFlag = false, interactive = false;
        std::vector<std::string> arguments;
        if (full) arguments.push_back("--window-fullscreen=true");
        // The exit code is not checked here; only the order of stage events is.
        run(arguments, {}, [&](fw::Loop& loop, fw::HeadlessBackend&, fw::HeadlessDriver& d) {
            loop.stage()->addEventListener(fw::Event::RESIZE, fw::Listener([&](fw::Event&) { seen.push_back("resize"); }));
            loop.stage()->addEventListener(fw::FullScreenEvent::FULL_SCREEN,
                                           fw::Listener::of<fw::FullScreenEvent>([&](fw::FullScreenEvent& e) {
                                               seen.push_back("fullScreen");
                                               fullFlag = e.fullScreen;
                                               interactive = e.interactive;
                                           }));
            d.wait(500);
        });
        if (full) {
            // In full screen the resize comes first and the fullScreen event follows it, flagged
            // as full screen and interactive; a window gets the resize alone.
            EXPECT_EQ(seen, (std::vector<std::string>{"resize", "fullScreen"}));
            EXPECT_TRUE(fullFlag);
            EXPECT_TRUE(interactive);
        } else {
            EXPECT_EQ(seen, std::vector<std::string>{"resize"});
        }
    }
}

TEST_F(StartupTest, EscapingErrorShowsTheBoxAndEndsWithMinusOne) {
    struct Case {
        const char* what;
        std::string rootPath;
        bool throwOnResize;
        bool close;
        int code;
        std::string boxTextPart;  // empty: no box
    };
    const std::vector<Case> cases = {
        {"an error while the first resize is handled", "", true, false, -1, "resize went wrong"},
        {"a library that cannot be loaded", "/nonexistent-game-folder/", false, false, -1, "brisol"},
        {"the window is closed", "", false, true, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messageLog().clear();
        bool ranAfterClose = false;
        int code = run({}, fw::Config{{"rootPath", c.rootPath}},
                       [&](fw::Loop& loop, fw::HeadlessBackend&, fw::HeadlessDriver& d) {
                           // The throwing listener is added before the loop's first pass, so the
                           // first resize raises the error.
                           if (c.throwOnResize)
                               loop.stage()->addEventListener(fw::Event::RESIZE, fw::Listener([](fw::Event&) {
                                                                  throw fw::Error("resize went wrong");
                                                              }));
                           d.wait(500);
                           if (c.close) {
                               // close followed by a wait lets the loop handle the request;
                               // quitRequested then shows that the script kept running after the
                               // close.
                               d.close();
                               d.wait(100);
                               ranAfterClose = loop.quitRequested();
                           }
                       });
        EXPECT_EQ(code, c.code);
        if (c.boxTextPart.empty()) {
            EXPECT_TRUE(messageLog().empty());
            EXPECT_TRUE(ranAfterClose);
        } else {
            ASSERT_EQ(messageLog().size(), 1u);
            EXPECT_EQ(messageLog()[0].first, "Error");
            EXPECT_NE(messageLog()[0].second.find(c.boxTextPart), std::string::npos) << messageLog()[0].second;
        }
    }
}

TEST_F(StartupTest, MainRegistersTheEntryPointThatStartsTheGame) {
    // main() runs from the program's folder; a script that closes at once ends that run.
    useScript([](fw::Loop&, fw::HeadlessBackend&, fw::HeadlessDriver& d) { d.close(); });
    // The first run of main() closes at once; after it returns, findEntryPoint finds an entry
    // under the package name that the metadata lists.
    EXPECT_EQ(fw::runGuarded([] { return ApplicationMain::main(); }), 0);
    const fw::EntryPoint* entry = fw::findEntryPoint("Drensomalvit_Taiken");
    ASSERT_NE(entry, nullptr);

    std::string title;
    useScript([&](fw::Loop&, fw::HeadlessBackend& backend, fw::HeadlessDriver& d) {
        d.wait(500);
        title = backend.title();
    });
    fw::Config here{{"rootPath", std::string("")}};
    // Calling the entry with a config starts the game again with the second script and returns
    // that run's code.
    EXPECT_EQ((*entry)(&here), 0);
    EXPECT_EQ(title, "ソルメリカ(ver6)");
}

// The document object's container: the stage's first child when it is a container, else
// a new clip on top of the stage.
TEST(StartupContainer, DocumentGoesIntoTheFirstContainerOrANewClip) {
    // Sprite is a container while Shape and TextField are not, so only the sprite case uses the
    // first child.
    enum class First { None, Sprite, Shape, TextField };
    struct Case {
        const char* what;
        First first;
        bool usesFirst;
    };
    const std::vector<Case> cases = {{"no child", First::None, false},
                                     {"a sprite", First::Sprite, true},
                                     {"a shape", First::Shape, false},
                                     {"a text field", First::TextField, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh harness for each case, so a child added in one case never stays on the next
        // case's stage.
        gametest::GameHarness h;
        auto& stage = *h.loop->stage();
        fw::DisplayObjectPtr first;
        if (c.first == First::Sprite) first = fw::Sprite::create();
        if (c.first == First::Shape) first = fw::Shape::create();
        if (c.first == First::TextField) first = fw::TextField::create();
        if (first) stage.addChild(first);

        // start is called directly on the harness's stage, without the backend and driver of
        // run().
        ApplicationMain::start(h.loop->stage());
        ASSERT_EQ(h.loop->pendingError(), nullptr);

        Main* shell = nullptr;
        fw::DisplayObjectContainer* holder = nullptr;
        // Every container among the stage's children is searched for the Main, and the one holding
        // it is kept as holder.
        for (auto& child : stage.children())
            if (auto container = std::dynamic_pointer_cast<fw::DisplayObjectContainer>(child))
                for (auto& grandchild : container->children())
                    if (auto s = dynamic_cast<Main*>(grandchild.get())) shell = s, holder = container.get();
        ASSERT_NE(shell, nullptr);
        if (c.usesFirst) {
            EXPECT_EQ(holder, first.get());
            EXPECT_EQ(stage.numChildren(), 1);
        } else {
            EXPECT_EQ(holder->kind(), fw::DisplayKind::MovieClip);
            // The new clip is the stage's last child, that is on top, and any earlier child stays
            // below it.
            EXPECT_EQ(stage.getChildIndex(holder->self()), stage.numChildren() - 1);
            EXPECT_EQ(stage.numChildren(), first ? 2 : 1);
        }
        // In both cases the Main is the holder's topmost child.
        EXPECT_EQ(holder->getChildAt(holder->numChildren() - 1).get(), shell);
    }
}

// On the stage before any shell code runs; "addedToStage" after the construction; "resize"
// after that.
TEST(StartupContainer, ConstructionOrder) {
    gametest::GameHarness h;
    auto& stage = *h.loop->stage();
    std::vector<std::string> order;
    Main* shell = nullptr;
    bool onStageAtInit = false;

    // The ADDED listener is registered for the capture phase, so it sees the Main being added
    // inside any container below the stage; only the first Main found is kept.
    stage.addEventListener(
        fw::Event::ADDED,
        fw::Listener([&](fw::Event& e) {
            if (auto s = std::dynamic_pointer_cast<Main>(e.target()); s && !shell) shell = s.get();
        }),
        true);
    // The start of construction is recognised by a trace line ending in ": init"; at that moment
    // the test notes whether the Main is already on this stage.
    fw::setTraceSink([&](std::string_view line) {
        if (line.ends_with(": init\n")) {
            order.push_back("construction begins");
            onStageAtInit = shell && shell->stage() == &stage;
        }
    });
    stage.addEventListener(
        fw::Event::ADDED_TO_STAGE,
        fw::Listener([&](fw::Event& e) {
            // The title tells the two ADDED_TO_STAGE announcements apart: the built title is
            // present only after construction.
            if (e.target().get() == shell)
                order.push_back(h.loop->title() == "ソルメリカ(ver6)" ? "addedToStage, built" : "addedToStage, unbuilt");
        }),
        true);
    stage.addEventListener(fw::Event::RESIZE, fw::Listener([&](fw::Event&) { order.push_back("resize"); }));

    ApplicationMain::start(h.loop->stage());
    // The sink is removed before the test ends, because it captures locals by reference that die
    // with the test.
    fw::setTraceSink(nullptr);

    EXPECT_TRUE(onStageAtInit);
    // The framework announces the arrival on the stage as it happens, before any shell code;
    // the document object announces it again once it is built.
    const std::vector<std::string> expected = {"addedToStage, unbuilt", "construction begins", "addedToStage, built",
                                               "resize"};
    EXPECT_EQ(order, expected);
}

}  // namespace
