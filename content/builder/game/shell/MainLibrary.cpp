// The shell's symbols of the game's main library: the loading and error boxes, the falling
// decorations and the shell's button symbols (the save screens add theirs).
#include <cmath>
#include <numbers>

#include "game/look/GameArt.h"
#include "game/shell/ShellContent.h"
#include "map/MapNames.h"

namespace content::game {

namespace {

constexpr double kPi = std::numbers::pi;

// A whole-stage veil with a turning ring of dots and a caption; "txt" carries the scene's
// progress line. The veil takes every click while the box is up.
void addLoadingBox(LibraryWriter& lib) {
    auto& c = lib.clip(names::shell::kLoadingBox);
    int back = c.add(veil(0.62));
    Drawing glow;
    glow.radialGradient({{color::violet, 0.55, 0}, {color::violet, 0, 255}}, {.x = -180, .y = -180, .width = 360, .height = 360})
        .circle(0, 0, 180)
        .endFill();
    int halo = c.add(glow);
    // Eight dots fading round the ring behind a gold head: turned a little every frame (the
    // head leading, clockwise), they read as a spinner.
    Drawing ring;
    for (int k = 0; k < 8; ++k) {
        double a = -k * kPi / 4;
        ring.fill(k == 0 ? color::gold : color::cream, 0.25 + 0.75 * (8 - k) / 8.0)
            .circle(std::cos(a) * 44, std::sin(a) * 44, 6 + (8 - k) * 0.9)
            .endFill();
    }
    int spinner = c.add("spinner", ring);
    int caption = c.add(label("読み込み中", 30, color::cream, 400));
    int txt = c.add(names::shell::kBoxText, TextBox{.width = 1000, .height = 60, .font = kFont, .size = 30, .color = color::white,
                                   .align = "center"});
    const int frames = 40;
    for (int f = 0; f < frames; ++f) {
        auto& fr = c.frame();
        fr.place(back).place(halo, {.x = 800, .y = 500}).place(spinner, {.x = 800, .y = 500, .rotation = 360.0 * f / frames});
        fr.place(caption, {.x = 600, .y = 580}).place(txt, {.x = 300, .y = 640});
    }
}

// A message box in the middle of the stage that fades in, stays about three seconds and
// fades out; the shell hides it on its last frame or when "btn" is pressed. Its text holds
// five wrapped lines (a load error names a whole path), clear of the button below it.
void addErrorBox(LibraryWriter& lib) {
    auto& c = lib.clip(names::shell::kErrorBox);
    constexpr double kTextSize = 26, kTextLines = 5, kTextTop = 100, kButtonGap = 30, kButtonH = 56;
    constexpr double kTextH = kTextLines * kTextSize * 1.3 + 6;
    const double w = 860, h = kTextTop + kTextH + kButtonGap + kButtonH + 30;
    const double x = (kStageW - w) / 2, y = (kStageH - h) / 2;
    Drawing body = panel(0, 0, w, h, color::indigo, color::gold, 30, 0.96);
    body.fill(color::gold).circle(60, 52, 20).endFill();
    int box = c.add(body);
    int mark = c.add(label("!", 30, color::indigo, 40));
    int title = c.add(label("お知らせ", 28, color::gold, 300, -1, "left"));
    int txt = c.add(names::shell::kBoxText, TextBox{.width = w - 80, .height = kTextH, .font = kFont, .size = kTextSize,
                                   .color = color::cream, .align = "center", .multiline = true, .wordWrap = true});
    auto& close = lib.button("ErrorCloseButton");
    labelledButton(close, "閉じる", 200, kButtonH, 26);
    int btn = c.add(names::shell::kErrorButton, SymbolRef{"ErrorCloseButton"});

    auto placeAll = [&](Frame& fr, double alpha, double lift) {
        fr.place(box, {.x = x, .y = y + lift, .alpha = alpha})
            .place(mark, {.x = x + 40, .y = y + 52 - lineHeight(30) / 2 + lift, .alpha = alpha})
            .place(title, {.x = x + 96, .y = y + 52 - lineHeight(28) / 2 + lift, .alpha = alpha})
            .place(txt, {.x = x + 40, .y = y + kTextTop + lift, .alpha = alpha})
            .place(btn, {.x = x + (w - 200) / 2, .y = y + kTextTop + kTextH + kButtonGap + lift, .alpha = alpha});
    };
    const int fadeIn = 10, hold = 155, fadeOut = 15;  // 180 frames, three seconds
    for (int f = 1; f <= fadeIn; ++f) {
        double t = double(f) / fadeIn;
        placeAll(c.frame(), t, (1 - t) * 16);
    }
    placeAll(c.frame(hold), 1, 0);
    for (int f = 1; f <= fadeOut; ++f) {
        double t = double(f) / fadeOut;
        placeAll(c.frame(), 1 - t, 0);
    }
}

// Falling light rain: a thin drop with a bright head, swaying a little as it falls.
void addRain(LibraryWriter& lib) {
    auto& c = lib.clip(names::shell::kTitleDecoration);
    Drawing d;
    d.linearGradient({{color::sky, 0, 0}, {color::sky, 0.55, 150}, {color::white, 0.95, 255}},
                     {.x = -4, .y = -26, .width = 8, .height = 36, .rotation = 90})
        .moveTo(0, -26)
        .curveTo(3.5, 2, 3.6, 6)
        .curveTo(3.6, 10, 0, 10)
        .curveTo(-3.6, 10, -3.6, 6)
        .curveTo(-3.5, 2, 0, -26)
        .endFill();
    d.fill(color::white, 0.9).circle(-1, 6, 1.4).endFill();
    int drop = c.add("drop", d);
    const int frames = 24;
    for (int f = 0; f < frames; ++f) {
        double s = std::sin(2 * kPi * f / frames);
        c.frame().place(drop, {.x = 3 * s, .rotation = -5 * s});
    }
}

// A cherry petal that tumbles as it falls: its width turns over and it rocks.
void addPetals(LibraryWriter& lib) {
    auto& c = lib.clip(names::map::kDecoration);
    Drawing d;
    d.linearGradient({{color::blush, 1, 0}, {color::rose, 1, 200}, {0xD9808A, 1, 255}},
                     {.x = -10, .y = -16, .width = 20, .height = 30, .rotation = 90})
        .moveTo(0, 14)
        .cubicTo(-12, 6, -13, -9, -4, -15)
        .lineTo(0, -11)
        .lineTo(4, -15)
        .cubicTo(13, -9, 12, 6, 0, 14)
        .endFill();
    d.line(1, 0xD9808A, 0.6).moveTo(0, 11).lineTo(0, -6).line(0);
    int petal = c.add("petal", d);
    const int frames = 36;
    for (int f = 0; f < frames; ++f) {
        double t = 2 * kPi * f / frames;
        double sx = std::cos(t);
        // Never quite edge-on, so that the petal does not vanish for a frame.
        if (std::fabs(sx) < 0.18) sx = sx < 0 ? -0.18 : 0.18;
        c.frame().place(petal, {.x = 6 * std::sin(t), .scaleX = sx, .rotation = 25 * std::sin(t * 2) + 10.0 * f});
    }
}

Drawing buttonAFace(uint32_t face, uint32_t frame, double dy) {
    Drawing d;
    if (dy == 0) d.fill(color::night, 0.4).roundRect(3, 5, 300, 72, 36).endFill();
    d.line(3, frame).fill(face).roundRect(0, dy, 300, 72, 36).endFill();
    d.line(0).fill(color::white, 0.12).roundRect(8, dy + 5, 284, 30, 28).endFill();
    return d;
}

// The parts of the shell's generic buttons: "buttonA" and its states (the shell puts the
// label on the up state), "buttonB" (three frames: up, over, down, with its label "txt")
// and "hideButton" (a hit area that shows nothing).
void addButtons(LibraryWriter& lib) {
    struct State {
        const char* name;
        uint32_t face, frame;
        double dy;
    };
    using namespace names::shell;
    for (const State& s : {State{kButtonA, color::violet, color::gold, 0}, State{kButtonAOver, color::lilac, color::gold, 0},
                           State{kButtonADown, color::indigo, color::amber, 2}}) {
        auto& c = lib.clip(s.name);
        c.frame().place(c.add("face", buttonAFace(s.face, s.frame, s.dy)));
    }
    auto& hit = lib.clip(names::shell::kButtonAHit);
    hit.frame().place(hit.add("area", Drawing().fill(0x000000).rect(0, 0, 300, 76).endFill()));

    auto& b = lib.clip(names::shell::kButtonB);
    const double w = 240, h = 64;
    auto face = [&](uint32_t fill, uint32_t frame, double dy) {
        Drawing d;
        if (dy == 0) d.fill(color::night, 0.35).roundRect(2, 4, w, h, 18).endFill();
        d.line(2.5, frame).fill(fill).roundRect(0, dy, w, h, 18).endFill();
        d.line(0).fill(color::white, 0.5).roundRect(6, dy + 4, w - 12, 22, 12).endFill();
        return d;
    };
    int up = b.add(face(color::cream, color::amber, 0));
    int over = b.add(face(color::white, color::gold, 0));
    int down = b.add(face(color::parchment, color::amber, 2));
    int txt = b.add(names::shell::kButtonBText, label("", 26, color::ink, w));
    double ty = (h - lineHeight(26)) / 2;
    b.frame().stop().place(up).place(txt, {.y = ty});
    b.frame().stop().place(over).place(txt, {.y = ty});
    b.frame().stop().place(down).place(txt, {.y = ty + 2});

    auto& hide = lib.button(names::shell::kHideButton);
    hide.up(Drawing().fill(0xFFFFFF, 0).rect(0, 0, 100, 100).endFill());
    hide.hit(Drawing().fill(0x000000).rect(0, 0, 100, 100).endFill());
}

}  // namespace

void addMainLibrary(LibraryWriter& lib) {
    lib.mainTimeline().frame();
    addLoadingBox(lib);
    addErrorBox(lib);
    addRain(lib);
    addPetals(lib);
    addButtons(lib);
}

}  // namespace content::game
