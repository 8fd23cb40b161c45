// The event scene's symbols of the game's main library: the event clip "setEvet" (a paper
// text window over the lower part of the picture, the click icon, the auto mark and a stage
// button over them), the cell highlight "TextItem_back" and the event menu "eventDialog" in
// the lower right corner, beside the text window.
#include <cmath>
#include <numbers>
#include <string>

#include "event/EventNames.h"
#include "game/event/EventContent.h"
#include "game/look/GameArt.h"

namespace content::game {

namespace {

using namespace names::event;

// The text window: the grid's cells stand inside it at the positions the scene gives them, so
// its paper covers the whole grid with a margin of 30 on each side.
constexpr double kGridRight = kTextX + kColumnPitch * (kColumns - 1) + kColumnPitch;
constexpr double kGridBottom = kTextY + kRowPitch * (kRows - 1) + kRowPitch - 10;
constexpr double kWindowW = kGridRight + 30;
constexpr double kWindowH = kGridBottom + 40;
// Where the window stands on the stage: near the lower left corner, clear of the menu.
constexpr double kMargin = 24;
constexpr double kWindowX = 40;
constexpr double kWindowY = kStageH - kMargin - kWindowH;

// The event menu: two columns of buttons in rows, on a dark panel, with a margin on its right
// and lower edges so that, placed by its lower right corner, it stands clear of the stage's edges.
constexpr double kMenuButtonW = 176, kMenuButtonH = 54, kMenuGap = 14;
constexpr double kMenuPad = 22;
constexpr int kMenuRows = 5;
constexpr double kMenuW = kMenuPad * 2 + kMenuButtonW * 2 + kMenuGap;
constexpr double kMenuH = kMenuPad * 2 + kMenuRows * kMenuButtonH + (kMenuRows - 1) * kMenuGap;

static_assert(kWindowX + kWindowW + 20 < kStageW - kMargin - kMenuW, "the menu must not cover the text window");

// The Japanese label of each menu command.
const char* caption(const std::string& command) {
    if (command == "cgshow") return "絵を見る";
    if (command == "textSpeed") return "文字速度";
    if (command == "textAuto") return "オート";
    if (command == "save") return "セーブ";
    if (command == "skip") return "スキップ";
    if (command == "config") return "設定";
    if (command == "main") return "マップへ";
    return "閉じる";
}

// A soft gold glow behind the character being typed; it swells, fades and is gone on its last
// frame, where the scene stops and hides it.
void addCellBack(LibraryWriter& lib) {
    auto& c = lib.clip(kCellBack);
    // The field stands (kTextX - kBackX, kTextY - kBackY) from the background; a glyph of the
    // font size fills its upper left, just inside its gutter.
    const double cx = kTextX - kBackX + 2 + kFontSize / 2.0, cy = kTextY - kBackY + 4 + kFontSize / 2.0;
    Drawing glow;
    glow.radialGradient({{color::gold, 1, 0}, {color::amber, 0.55, 140}, {color::gold, 0, 255}},
                        {.x = -26, .y = -26, .width = 52, .height = 52})
        .circle(0, 0, 26)
        .endFill();
    int g = c.add("glow", glow);
    const int shown = kCellBackFrames - 1;
    for (int f = 0; f < shown; ++f) {
        double t = double(f) / (shown - 1);
        double s = 0.8 + 0.5 * std::sin(t * std::numbers::pi * 0.5);
        c.frame().place(g, {.x = cx, .y = cy, .scaleX = s, .scaleY = s, .alpha = 1 - t * 0.9});
    }
    c.frame();  // the last frame shows nothing
}

// The paper the text is typed on; the scene adds the cells.
void addTextWindow(LibraryWriter& lib) {
    auto& c = lib.clip("EventTextWindow");
    Drawing paper = panel(0, 0, kWindowW, kWindowH, color::cream, color::amber, 26, 0.96);
    // Faint ruled lines under the rows, like a letter.
    paper.line(1, color::parchment);
    for (int j = 0; j < kRows; ++j) {
        double y = kTextY + kRowPitch * j + lineHeight(kFontSize) - 4;
        paper.moveTo(kTextX - 6, y).lineTo(kGridRight - 4, y);
    }
    paper.line(0);
    c.frame().place(c.add(paper));
}

// A gold arrow in the window's lower right corner that bobs and pulses while a page waits.
void addClickIcon(LibraryWriter& lib) {
    auto& c = lib.clip("EventClickIcon");
    Drawing arrow;
    arrow.line(2, color::amber).fill(color::gold).moveTo(-12, -8).lineTo(12, -8).lineTo(0, 8).lineTo(-12, -8).endFill();
    arrow.line(0);
    sparkle(arrow.fill(color::white, 0.9), 6, -12, 6).endFill();
    int a = c.add("arrow", arrow);
    for (int f = 0; f < kClickIconFrames; ++f) {
        double t = 2 * std::numbers::pi * f / kClickIconFrames;
        c.frame().place(a, {.y = 4 * std::sin(t), .alpha = 0.7 + 0.3 * std::cos(t)});
    }
}

// A small tab "オート" over the window's upper right edge.
void addAutoMark(LibraryWriter& lib) {
    auto& c = lib.clip("EventAutoMark");
    const double w = 132, h = 40;
    Drawing tab;
    tab.line(2, color::gold).fill(color::indigo, 0.92).roundRect(0, 0, w, h, h).endFill();
    tab.line(0);
    tab.fill(color::gold).moveTo(w - 28, h / 2 - 7).lineTo(w - 16, h / 2).lineTo(w - 28, h / 2 + 7).endFill();
    auto& fr = c.frame();
    fr.place(c.add(tab));
    fr.place(c.add(label("オート", 22, color::gold, w - 30)), {.y = (h - lineHeight(22)) / 2});
}

// A button over the whole stage that shows nothing; it takes the clicks on the scene.
void addStageButton(LibraryWriter& lib) {
    auto& b = lib.button("EventStageButton");
    b.up(Drawing().fill(0xFFFFFF, 0).rect(0, 0, kStageW, kStageH).endFill());
    b.hit(Drawing().fill(0x000000).rect(0, 0, kStageW, kStageH).endFill());
}

void addEventClip(LibraryWriter& lib) {
    addTextWindow(lib);
    addClickIcon(lib);
    addAutoMark(lib);
    addStageButton(lib);
    auto& c = lib.clip(kEventClip);
    auto& fr = c.frame();
    fr.place(c.add(kTextWindow, SymbolRef{"EventTextWindow"}), {.x = kWindowX, .y = kWindowY});
    fr.place(c.add(kClickIcon, SymbolRef{"EventClickIcon"}), {.x = kWindowX + kWindowW - 30, .y = kWindowY + kWindowH - 30});
    fr.place(c.add(kAutoMark, SymbolRef{"EventAutoMark"}), {.x = kWindowX + kWindowW - 170, .y = kWindowY - 30});
    fr.place(c.add(kStageButton, SymbolRef{"EventStageButton"}));
}

// Frame `speed`: a gauge of five rising bars, lit from the left as far as the speed goes
// (all five for the page shown at once), beside the speed's word.
void addSpeedIndicator(LibraryWriter& lib) {
    auto& c = lib.clip("EventSpeedIndicator");
    const double h = kMenuButtonH;
    Drawing well;
    well.line(1.5, color::lilac, 0.7).fill(color::night, 0.6).roundRect(0, 0, kMenuButtonW, h, h).endFill();
    int back = c.add(well);
    const double barW = 10, barGap = 6, barX = 20, base = h / 2 + 15;
    const double gaugeRight = barX + kTextSpeeds * barW + (kTextSpeeds - 1) * barGap;
    for (int speed = 1; speed <= kSpeedIndicatorFrames; ++speed) {
        Drawing bars;
        for (int k = 0; k < kTextSpeeds; ++k) {
            const double height = 10 + k * 5;
            const bool lit = k < textSpeedSteps(speed);
            bars.line(1.5, lit ? color::gold : color::lilac, lit ? 1 : 0.6)
                .fill(lit ? color::gold : color::indigo)
                .rect(barX + k * (barW + barGap), base - height, barW, height)
                .endFill();
        }
        int gauge = c.add(bars);
        int word = c.add(label(textSpeedWord(speed), 26, color::cream, kMenuButtonW - gaugeRight - 8));
        c.frame().stop().place(back).place(gauge).place(word, {.x = gaugeRight + 4, .y = (h - lineHeight(26)) / 2});
    }
}

// "オフ" on frame 1 and a lit "オン" on frame 2.
void addAutoIndicator(LibraryWriter& lib) {
    auto& c = lib.clip("EventAutoIndicator");
    const double h = kMenuButtonH;
    Drawing off;
    off.line(1.5, color::lilac, 0.7).fill(color::night, 0.6).roundRect(0, 0, kMenuButtonW, h, h).endFill();
    Drawing on;
    on.line(2, color::gold).fill(color::amber, 0.85).roundRect(0, 0, kMenuButtonW, h, h).endFill();
    const double ty = (h - lineHeight(26)) / 2;
    c.frame().stop().place(c.add(off)).place(c.add(label("オフ", 26, color::lilac, kMenuButtonW)), {.y = ty});
    c.frame().stop().place(c.add(on)).place(c.add(label("オン", 26, color::white, kMenuButtonW)), {.y = ty});
}

void addMenu(LibraryWriter& lib) {
    addSpeedIndicator(lib);
    addAutoIndicator(lib);
    for (const char* command : kCommands)
        labelledButton(lib.button(std::string("EventMenu_") + command), caption(command), kMenuButtonW, kMenuButtonH, 24);

    auto& c = lib.clip(kMenu);
    auto& fr = c.frame();
    // A transparent dot at the margin's far corner counts in the menu's size, so that its panel
    // keeps clear of the stage's edges while the clicks on the margin still reach the stage button.
    fr.place(c.add(Drawing().fill(0x000000, 0).rect(kMenuW + kMargin - 1, kMenuH + kMargin - 1, 1, 1).endFill()));
    fr.place(c.add(panel(0, 0, kMenuW, kMenuH, color::indigo, color::gold, 26, 0.94)));
    auto cell = [](int column, int row) {
        return Place{.x = kMenuPad + column * (kMenuButtonW + kMenuGap), .y = kMenuPad + row * (kMenuButtonH + kMenuGap)};
    };
    auto button = [&](const std::string& command, int column, int row) {
        fr.place(c.add(kMenuButtonPrefix + command, SymbolRef{"EventMenu_" + command}), cell(column, row));
    };
    // The two options with their indicators beside them, then the commands in pairs.
    button("textSpeed", 0, 0);
    fr.place(c.add(kSpeedIndicator, SymbolRef{"EventSpeedIndicator"}), cell(1, 0));
    button("textAuto", 0, 1);
    fr.place(c.add(kAutoIndicator, SymbolRef{"EventAutoIndicator"}), cell(1, 1));
    button("cgshow", 0, 2);
    button("skip", 1, 2);
    button("save", 0, 3);
    button("config", 1, 3);
    button("main", 0, 4);
    button("close", 1, 4);
}

}  // namespace

void addEventLibrary(LibraryWriter& lib) {
    addCellBack(lib);
    addEventClip(lib);
    addMenu(lib);
}

}  // namespace content::game
