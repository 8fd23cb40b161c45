// The preloader loads libraries in passes of the loop, as many as a pass's budget allows,
// reports progress after each and completes after the last; a library that cannot be loaded
// ends it with an error that reaches the loop's error handling.
#include <gtest/gtest.h>

#include <filesystem>

#include "AssetsFixture.h"
#include "fw/backend/HeadlessBackend.h"
#include "fw/app/Loop.h"
#include "fw/assets/Preloader.h"

using namespace fw;

namespace {

class PreloaderTest : public AssetsFixture {
protected:
    PreloaderTest() {
        auto backend = std::make_unique<HeadlessBackend>();
        backend_ = backend.get();
        loop_ = std::make_unique<Loop>(std::move(backend));
        driver_ = std::make_unique<HeadlessDriver>(*loop_, *backend_);
    }

    // Records what the preloader dispatches, with the pass it came in.
    void watch(Preloader& preloader) {
        preloader.addEventListener(ProgressEvent::PROGRESS, Listener::of<ProgressEvent>([this](ProgressEvent& e) {
            log_.push_back(std::to_string(pass_) + ": progress " + std::to_string(e.loaded) + "/" +
                           std::to_string(e.total));
        }));
        preloader.addEventListener(Event::COMPLETE,
                                   Listener([this](Event&) { log_.push_back(std::to_string(pass_) + ": complete"); }));
    }

    void passes(int n) {
        for (int i = 0; i < n; ++i) {
            ++pass_;
            driver_->frames(1);
        }
    }

    HeadlessBackend* backend_;
    std::unique_ptr<Loop> loop_;
    std::unique_ptr<HeadlessDriver> driver_;
    std::vector<std::string> log_;
    int pass_ = 0;
};

TEST_F(PreloaderTest, FastLibrariesLoadInOnePassThenComplete) {
    auto given = AssetLibrary::parse(R"({"format": "fw-library", "version": 1})", "given", "", "given.json");
    auto preloader = Preloader::create();
    watch(*preloader);
    // Names first, then the object: objects still come first, each group in its order.
    preloader->addLibraryName("fwtest");
    preloader->addLibraryName("default");
    preloader->addLibrary(given);
    EXPECT_EQ(preloader->total(), 3);
    std::vector<bool> registered;
    preloader->addEventListener(ProgressEvent::PROGRESS, Listener([&](Event&) {
        registered.push_back(Assets::getLibrary("given") && Assets::getLibrary("fwtest") && Assets::getLibrary("default"));
    }));

    preloader->load();
    EXPECT_TRUE(log_.empty());  // nothing before the loop runs
    EXPECT_EQ(Assets::getLibrary("given"), nullptr);

    passes(3);
    // The loop's clock did not move while loading: no frame is waited for between libraries.
    EXPECT_EQ(log_, (std::vector<std::string>{"1: progress 1/3", "1: progress 2/3", "1: progress 3/3", "1: complete"}));
    EXPECT_EQ(registered, (std::vector<bool>{false, false, true}));  // each in turn, in order
    EXPECT_TRUE(preloader->complete());
    EXPECT_FALSE(preloader->failed());
    EXPECT_EQ(preloader->loaded(), 3);
    EXPECT_TRUE(Assets::getLibrary("default"));
}

TEST_F(PreloaderTest, SlowLibrariesLeavePassesForTheProgressDisplay) {
    struct Case {
        double msEach;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        // Loading that ends within a fifth of a second leaves no frame to the progress display.
        {7, {"1: progress 1/6", "1: progress 2/6", "1: progress 3/6", "1: progress 4/6", "1: progress 5/6",
             "1: progress 6/6", "1: complete"}},
        // Beyond it, a pass stops once it has spent 12 ms.
        {70, {"1: progress 1/6", "1: progress 2/6", "1: progress 3/6", "2: progress 4/6", "3: progress 5/6",
              "4: progress 6/6", "4: complete"}},
    };
    for (const Case& c : cases) {
        log_.clear();
        pass_ = 0;
        Assets::reset();
        AssetsFixture::SetUp();
        auto preloader = Preloader::create();
        watch(*preloader);
        for (int i = 0; i < 3; ++i)
            for (const char* name : {"fwtest", "default"}) preloader->addLibraryName(name);
        preloader->addEventListener(ProgressEvent::PROGRESS,
                                    Listener([this, &c](Event&) { backend_->setTime(backend_->now() + c.msEach); }));
        preloader->load();
        passes(6);
        EXPECT_EQ(log_, c.log) << c.msEach << " ms each";
    }
}

TEST_F(PreloaderTest, NothingToLoadCompletesOnTheFirstPass) {
    auto preloader = Preloader::create();
    watch(*preloader);
    preloader->load();
    preloader->load();  // a second call changes nothing
    passes(3);
    EXPECT_EQ(log_, (std::vector<std::string>{"1: complete"}));
}

TEST_F(PreloaderTest, LibraryThatCannotLoadEndsTheLoadingWithItsError) {
    Assets::registerLibraryPath("ghost", (scratch() / "lib/ghost.json").string());
    auto preloader = Preloader::create();
    watch(*preloader);
    preloader->addLibraryName("fwtest");
    preloader->addLibraryName("ghost");
    preloader->addLibraryName("default");

    std::vector<std::string> errors;
    loop_->stage()->addEventListener(UncaughtErrorEvent::UNCAUGHT_ERROR,
                                     Listener::of<UncaughtErrorEvent>([&](UncaughtErrorEvent& e) {
                                         errors.push_back(e.message);
                                         e.preventDefault();  // keep the loop running to see what follows
                                     }));
    preloader->load();
    passes(5);

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot read library \"ghost\""), std::string::npos) << errors[0];
    EXPECT_EQ(log_, (std::vector<std::string>{"1: progress 1/3"}));
    EXPECT_FALSE(preloader->complete());
    EXPECT_TRUE(preloader->failed());
    EXPECT_EQ(Assets::getLibrary("default"), nullptr);
}

// Libraries are read as soon as they are named; one whose registered path changes before its
// pass is loaded from where it is registered then.
TEST_F(PreloaderTest, LibraryMovedAfterItWasNamedLoadsFromItsNewPlace) {
    const std::string real = Assets::libraryPath("fwtest");
    const std::string ghost = (scratch() / "lib/ghost.json").string();
    auto preloader = Preloader::create();
    Assets::registerLibraryPath("fwtest", ghost);
    preloader->addLibraryName("fwtest");
    Assets::registerLibraryPath("fwtest", real);
    Assets::registerLibraryPath("default2", Assets::libraryPath("default"));
    preloader->addLibraryName("default2");
    Assets::registerLibraryPath("default2", ghost);

    std::vector<std::string> errors;
    loop_->stage()->addEventListener(UncaughtErrorEvent::UNCAUGHT_ERROR,
                                     Listener::of<UncaughtErrorEvent>([&](UncaughtErrorEvent& e) {
                                         errors.push_back(e.message);
                                         e.preventDefault();
                                     }));
    preloader->load();
    passes(2);
    ASSERT_TRUE(Assets::getLibrary("fwtest"));
    EXPECT_EQ(Assets::getLibrary("fwtest")->source(), real);
    EXPECT_EQ(Assets::getLibrary("default2"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot read library \"default2\""), std::string::npos) << errors[0];
}

// A library read on the preloader's worker comes with its effects decoded: they play without
// their files. Music is left to be streamed, and an effect that cannot be decoded is reported
// where it is asked for, as it would be without the preloader.
TEST_F(PreloaderTest, EffectsOfALibraryReadAheadAreDecodedWithIt) {
    const std::filesystem::path data = std::filesystem::path(FW_TEST_DATA) / "sound";
    std::filesystem::create_directories(scratch() / "sound");
    std::filesystem::copy_file(data / "click.ogg", scratch() / "sound/click.ogg");
    std::filesystem::copy_file(data / "tune.ogg", scratch() / "sound/tune.ogg");
    writeFile("sound/bad.ogg", "OggS, but no more of it");
    writeFile("manifest/sounds.json", R"({"format": "fw-library", "version": 1, "assets": [
        {"id": "click", "type": "sound", "path": "sound/click.ogg"},
        {"id": "bad", "type": "sound", "path": "sound/bad.ogg"},
        {"id": "tune", "type": "music", "path": "sound/tune.ogg"}]})");
    Assets::registerLibraryPath("sounds", (scratch() / "manifest/sounds.json").string());

    auto preloader = Preloader::create();
    preloader->addLibraryName("sounds");
    preloader->load();
    passes(2);
    ASSERT_TRUE(preloader->complete());
    std::filesystem::remove_all(scratch() / "sound");

    auto sounds = Assets::getLibrary("sounds");
    ASSERT_TRUE(sounds);
    auto click = sounds->getSound("click");
    ASSERT_TRUE(click);
    EXPECT_GT(click->length(), 0);
    EXPECT_EQ(sounds->getSound("click"), click);
    for (const char* id : {"tune", "bad"}) {
        std::string error = errorOf([&] { sounds->getSound(id); });
        EXPECT_NE(error.find(id), std::string::npos) << error;
    }
}

}  // namespace
