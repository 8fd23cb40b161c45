// The shell after its construction: its fields, the display list that init builds, the
// trace, and an init that fails half-way.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "GameHarness.h"
#include "map/EveMap.h"
#include "sound/SePlayer.h"
#include "sound/SongPlayer.h"

namespace {

std::vector<fw::DisplayObject*> childrenOf(const fw::DisplayObjectContainer& c) {
    std::vector<fw::DisplayObject*> out;
    for (auto& child : c.children()) out.push_back(child.get());
    return out;
}

TEST(Shell, DisplayListAfterInit) {
    gametest::GameHarness h;
    // Taken when init reaches the title, through the trace line the title writes first.
    std::vector<fw::DisplayObject*> beforeTitle;
    Main* shell = nullptr;
    h.container = fw::MovieClip::create();
    h.loop->stage()->addChild(h.container);
    h.container->addEventListener(
        fw::Event::ADDED, fw::Listener([&](fw::Event& e) {
            if (auto s = std::dynamic_pointer_cast<Main>(e.target()); s && !shell) shell = s.get();
        }));
    fw::setTraceSink([&](std::string_view line) {
        if (line.ends_with(": |TitleStart\n") && shell && shell->_myStage && beforeTitle.empty())
            beforeTitle = childrenOf(*shell->_myStage);
    });
    h.shell = DocumentClass::create(h.container);
    fw::setTraceSink(nullptr);
    Main& m = *h.shell;

    EXPECT_EQ(beforeTitle, (std::vector<fw::DisplayObject*>{m._backImage.get(), m._backKazari.get(), m._setError.get()}));
    // The title's decoration puts its layer at index 2, above the error box; the title and
    // the opening come on top.
    EXPECT_EQ(childrenOf(*m._myStage), (std::vector<fw::DisplayObject*>{m._backImage.get(), m._setError.get(),
                                                                        m._backKazari.get(), m._setTitle.get(),
                                                                        m._setOpening.get()}));
    EXPECT_EQ(childrenOf(m), std::vector<fw::DisplayObject*>{m._myStage.get()});
    EXPECT_TRUE(m._myStage->visible());

    // Built but off the display list, hidden.
    for (const auto& [what, clip] : std::vector<std::pair<const char*, fw::MovieClipPtr>>{
             {"event map", m._setEveMap}, {"option panel", m._setOption}, {"save screen", m._saveBox},
             {"puzzle box", m._savePazzleBox}, {"loading box", m._setLoading}}) {
        SCOPED_TRACE(what);
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->visible());
        EXPECT_EQ(clip->parent(), nullptr);
    }
    // The error box waits on the stage sprite, hidden on its first frame.
    EXPECT_FALSE(m._setError->visible());
    EXPECT_EQ(m._setError->currentFrame(), 1);
    EXPECT_FALSE(m._setError->isPlaying());
    EXPECT_EQ(m._errorBox->name(), "error");
    EXPECT_EQ(m._loadingBox->name(), "loading");
    EXPECT_EQ(m._loadingBox->text(), "");

    // The scenes: the event map from the start, the others on first use.
    ASSERT_NE(m._bornEveMap, nullptr);
    EXPECT_EQ(m._bornEveMap->_myStage, &m);
    EXPECT_EQ(m._bornEveMap->_me, m._setEveMap);
    EXPECT_EQ(m._bornEvent, nullptr);
    EXPECT_EQ(m._bornPazzle, nullptr);
    ASSERT_NE(m._songPlayer, nullptr);
    ASSERT_NE(m._sePlayer, nullptr);
    EXPECT_EQ(m._songPlayer->_myStage, &m);
    EXPECT_EQ(m._sePlayer->_myStage, &m);
}

TEST(Shell, FieldsAfterConstruction) {
    gametest::GameHarness h;
    Main& m = *h.start();
    EXPECT_EQ(m.StageIndex, 0);
    EXPECT_EQ(m._event_fileid, "");
    EXPECT_EQ(m._event_count, 0);
    EXPECT_EQ(m._autosave_sid, "0");
    EXPECT_EQ(m.AutoSaveTimer, nullptr);
    EXPECT_FALSE(m._EventData.has_value());
    EXPECT_EQ(m._font->fontName(), "HannariMincho");
    EXPECT_EQ(m._format.font, std::optional<std::string>("HannariMincho"));
    EXPECT_EQ(m.optionList.size(), 9u);
    EXPECT_EQ(m.optionList.front(), "text speed:textSpeed=1,2,3,4,5");
    EXPECT_EQ(m.optionList.back(), "reTitle:retitle");
    EXPECT_TRUE(m.saveBoxBitmap.empty());
    EXPECT_TRUE(m.saveBox_mini_Bitmap.empty());
    EXPECT_TRUE(m.savePBoxBitmap.empty());
    EXPECT_EQ(h.loop->title(), "ソルメリカ(ver6)");
    EXPECT_EQ(Main::KeysName.size(), 4u);
    EXPECT_EQ(Main::_GameTitle, "ソルメリカ(ver6)");

    // The default options, in the shell's store.
    const std::vector<std::pair<std::string, int>> defaults = {{"textSpeed", 3}, {"textAuto", 0}, {"soundShow", 1},
                                                               {"sound", 2},     {"seShow", 1},   {"se", 2},
                                                               {"menu", 1}};
    for (const auto& [id, value] : defaults) EXPECT_EQ(m.getOptionMenu_Now(id), value) << id;
}

TEST(Shell, InitScalesTheStageBeforeAnyResize) {
    gametest::GameHarness h(1000, 831);
    h.container = fw::MovieClip::create();
    h.loop->stage()->addChild(h.container);
    h.shell = DocumentClass::create(h.container);
    EXPECT_DOUBLE_EQ(h.shell->_myStage->scaleX(), 0.75);
    EXPECT_DOUBLE_EQ(h.shell->_myStage->x(), -100);
}

TEST(Shell, TraceLines) {
    gametest::GameHarness h;
    h.start();
    // sysTitle: dashes, "|" + the text, dashes; every line "file:line: message".
    const std::string dashes(23, '-');
    bool framed = false;
    for (size_t i = 1; i + 1 < h.traces.size(); ++i)
        if (h.traces[i].find("Main.cpp:") == 0 && h.traces[i].ends_with(": |init\n") &&
            h.traces[i - 1].ends_with(": " + dashes + "\n") && h.traces[i + 1].ends_with(": " + dashes + "\n"))
            framed = true;
    EXPECT_TRUE(framed);
    EXPECT_TRUE(h.traced(": init\n"));
    EXPECT_TRUE(h.traced(": add event\n"));
}

// The main library without one symbol, as if its file lacked it.
fw::AssetLibraryPtr libraryWithout(const std::string& library, const std::string& symbol) {
    std::ifstream in("lib/" + library + ".json");
    std::stringstream text;
    text << in.rdbuf();
    auto json = nlohmann::json::parse(text.str());
    EXPECT_EQ(json["symbols"].erase(symbol), 1u) << symbol;
    return fw::AssetLibrary::parse(json.dump(), library, ".", "lib/" + library + ".json without " + symbol);
}

TEST(Shell, MissingSymbolDuringInitIsTracedAndTheRunGoesOn) {
    struct Case {
        std::string library, symbol;
        // What init had built when it stopped.
        bool option, saveBox, errorBox, players, title;
    };
    const std::vector<Case> cases = {
        {"brisol", "setSave", true, false, false, false, false},
        {"brisol", "setError", true, true, false, false, false},
        {"brisol_title", "", true, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.library + ":" + c.symbol);
        gametest::GameHarness h;
        fw::Assets::registerLibrary(c.library, libraryWithout(c.library, c.symbol));
        Main& m = *h.start();

        EXPECT_TRUE(h.traced("construction stopped"));
        EXPECT_EQ(m._setOption != nullptr, c.option);
        EXPECT_EQ(m._saveBox != nullptr, c.saveBox);
        EXPECT_EQ(m._setError != nullptr, c.errorBox);
        EXPECT_EQ(m._songPlayer != nullptr, c.players);
        EXPECT_EQ(m._setTitle != nullptr, c.title);
        // The rest of the construction was skipped.
        EXPECT_EQ(h.loop->title(), "ソルメリカ(体験版)");
        EXPECT_FALSE(h.loop->stage()->hasEventListener(fw::Event::RESIZE));
        EXPECT_FALSE(h.loop->stage()->hasEventListener(fw::Event::ACTIVATE));
        EXPECT_FALSE(h.loop->stage()->hasEventListener(fw::Event::DEACTIVATE));
        // And the program keeps running: window events and time change nothing and raise nothing.
        EXPECT_NO_THROW({
            h.driver->wait(1000);
            h.driver->resize(800, 600);
            h.driver->deactivate();
            h.driver->activate();
            h.driver->wait(11000);
        });
        EXPECT_EQ(h.loop->pendingError(), nullptr);
        EXPECT_FALSE(h.loop->quitRequested());
    }
}

}  // namespace
