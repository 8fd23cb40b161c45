// The window attributes as the start-up fills them: from a configuration record, then from
// the command line, which wins.
#include <gtest/gtest.h>

#include "fw/Trace.h"
#include "fw/app/CommandLine.h"
#include "fw/app/Config.h"

using namespace fw;

namespace {

// Collects trace lines while alive.
struct TraceCapture {
    TraceCapture() {
        setTraceSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~TraceCapture() { setTraceSink({}); }
    bool mentions(const std::string& text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

// The attributes of the start-up, so that a change from them shows.
WindowAttributes startAttributes() {
    WindowAttributes a;
    a.width = 1200;
    a.height = 831;
    a.title = "ソルメリカ";
    return a;
}

using Parameters = std::vector<std::pair<std::string, std::string>>;

}  // namespace

TEST(CommandLine, AppliesWindowAndContextAttributesAndParameters) {
    struct Case {
        std::vector<std::string> arguments;
        std::function<void(const WindowAttributes&)> check;
    };
    const WindowAttributes base = startAttributes();
    const Case cases[] = {
        {{"--window-width=800"}, [](const WindowAttributes& a) { EXPECT_EQ(a.width, 800); }},
        {{"--window-title=\"a b\""}, [](const WindowAttributes& a) { EXPECT_EQ(a.title, "a b"); }},
        {{"--window-title='体験 版'"}, [](const WindowAttributes& a) { EXPECT_EQ(a.title, "体験 版"); }},
        {{"--window-title=\"\""}, [](const WindowAttributes& a) { EXPECT_EQ(a.title, ""); }},
        // Unbalanced quotes stay.
        {{"--window-title=\"a"}, [](const WindowAttributes& a) { EXPECT_EQ(a.title, "\"a"); }},
        {{"--window-fullscreen=true"}, [](const WindowAttributes& a) { EXPECT_TRUE(a.fullscreen); }},
        {{"--window-resizable=0"}, [](const WindowAttributes& a) { EXPECT_FALSE(a.resizable); }},
        {{"--window-x=-20", "--window-y=0x10"},
         [](const WindowAttributes& a) {
             EXPECT_EQ(a.x, -20);
             EXPECT_EQ(a.y, 16);
         }},
        {{"--window-frameRate=30.5"}, [](const WindowAttributes& a) { EXPECT_EQ(a.frameRate, 30.5); }},
        // Context attributes by the same prefix.
        {{"--window-vsync=1"}, [](const WindowAttributes& a) { EXPECT_TRUE(a.context.vsync); }},
        {{"--window-background=0xff8000"},
         [](const WindowAttributes& a) { EXPECT_EQ(a.context.background, 0xFF8000); }},
        {{"--window-type=software"}, [](const WindowAttributes& a) { EXPECT_EQ(a.context.type, "software"); }},
        // Other name=value arguments are parameters, in order; a repeated one keeps the first.
        {{"lang=ja", "mode='debug'", "lang=en"},
         [](const WindowAttributes& a) { EXPECT_EQ(a.parameters, (Parameters{{"lang", "ja"}, {"mode", "debug"}})); }},
        {{"url=a=b"}, [](const WindowAttributes& a) { EXPECT_EQ(a.parameters, (Parameters{{"url", "a=b"}})); }},
        {{"note=line1\nline2"},
         [](const WindowAttributes& a) { EXPECT_EQ(a.parameters, (Parameters{{"note", "line1\nline2"}})); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        WindowAttributes a = base;
        CommandLine::applyTo(a, c.arguments);
        c.check(a);
    }
}

TEST(CommandLine, IgnoresWhatItCannotUse) {
    const WindowAttributes base = startAttributes();
    const std::vector<std::string> ignored[] = {
        {"--window-foo=1"},        // no such attribute
        {"--window-width=wide"},   // not a number
        {"--window-width=12px"},
        {"--window-width=-5"},     // no negative sizes
        {"--window-width=99999999999"},
        {"--window-fullscreen=yes"},
        {"--window-frameRate=0"},  // the loop divides by it
        {"--window-parameters=x"},  // a record, not a value
        {"--window-context=x"},
        {"--fullscreen"},  // no "="
        {"plain"},
        {"=value"},  // no name
        {"bad=\xff"},  // not UTF-8
    };
    for (const auto& arguments : ignored) {
        SCOPED_TRACE(arguments.front());
        TraceCapture trace;
        WindowAttributes a = base;
        CommandLine::applyTo(a, arguments);
        EXPECT_EQ(a.width, base.width);
        EXPECT_EQ(a.fullscreen, base.fullscreen);
        EXPECT_EQ(a.frameRate, base.frameRate);
        EXPECT_TRUE(a.parameters.empty());
        // An ignored --window- argument is explained in the trace.
        if (arguments.front().starts_with("--window-")) {
            EXPECT_FALSE(trace.lines.empty());
        }
    }
}

TEST(CommandLine, KeepsTheProcessArgumentsWithoutTheProgramName) {
    const char* argv[] = {"/opt/game/bin", "--window-height=600", "who=me"};
    CommandLine::set(3, argv);
    EXPECT_EQ(CommandLine::arguments(), (std::vector<std::string>{"--window-height=600", "who=me"}));
    WindowAttributes a = startAttributes();
    CommandLine::applyTo(a);
    EXPECT_EQ(a.height, 600);
    EXPECT_EQ(a.parameters, (Parameters{{"who", "me"}}));
    CommandLine::set({});
}

TEST(Config, KeepsFieldsInTheOrderTheyWereFirstSet) {
    Config c{{"b", 1.0}, {"a", true}};
    c.set("c", std::string("x"));
    c.set("b", 2.0);  // replaced where it stands
    ASSERT_EQ(c.fields().size(), 3u);
    EXPECT_EQ(c.fields()[0].first, "b");
    EXPECT_EQ(c.fields()[1].first, "a");
    EXPECT_EQ(c.fields()[2].first, "c");
    EXPECT_EQ(c.text("b"), "2");
    EXPECT_EQ(c.text("a"), "true");
    EXPECT_EQ(c.text("c"), "x");
    EXPECT_FALSE(c.text("missing"));
    c.set("none", std::monostate{});
    EXPECT_TRUE(c.has("none"));
    EXPECT_FALSE(c.text("none"));
    EXPECT_EQ(Config({{"r", 0.25}}).text("r"), "0.25");
}

TEST(Config, AppliesToWindowThenContextAttributesElseIgnores) {
    WindowAttributes a = startAttributes();
    a.x = 5;
    Config config{
        {"width", 800.0},
        {"vsync", true},                      // a context attribute
        {"rootPath", std::string("/data/")},  // neither: ignored
        {"title", "設定"},  // a plain string literal is text, not a flag
        {"x", std::monostate{}},              // none: back to centred
        {"fullscreen", std::string("true")},  // text converts
        {"height", std::string("tall")},      // does not fit: ignored
        {"antialiasing", 4.0},
        {"frameRate", 59.94},
        {"width", 640.0},                     // the same field again: replaces the first value
    };
    TraceCapture trace;
    config.applyTo(a);
    EXPECT_EQ(a.width, 640);
    EXPECT_TRUE(a.context.vsync);
    EXPECT_EQ(a.title, "設定");
    EXPECT_FALSE(a.x.has_value());
    EXPECT_TRUE(a.fullscreen);
    EXPECT_EQ(a.height, 831);
    EXPECT_TRUE(trace.mentions("height"));
    EXPECT_FALSE(trace.mentions("rootPath"));
    EXPECT_EQ(a.context.antialiasing, 4);
    EXPECT_DOUBLE_EQ(a.frameRate, 59.94);
}

TEST(Config, TheCommandLineWinsOverTheConfiguration) {
    WindowAttributes a = startAttributes();
    Config{{"width", 800.0}, {"height", 500.0}}.applyTo(a);
    CommandLine::applyTo(a, {"--window-width=1024"});
    EXPECT_EQ(a.width, 1024);
    EXPECT_EQ(a.height, 500);
}
