// The title library "brisol_title": its main timeline is the title screen drawn over the
// title picture: the game's name with its sun emblem and the three buttons.
#include <cmath>
#include <numbers>

#include "game/look/GameArt.h"
#include "game/shell/ShellContent.h"

namespace content::game {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kLogoX = 800, kLogoY = 250;

// A half sun rising behind the name: a soft halo and a crown of long and short rays.
Drawing sunEmblem() {
    Drawing d;
    d.radialGradient({{color::gold, 0.45, 0}, {color::rose, 0.18, 150}, {color::rose, 0, 255}},
                     {.x = -420, .y = -300, .width = 840, .height = 600})
        .ellipse(-420, -300, 840, 600)
        .endFill();
    for (int k = 0; k <= 24; ++k) {
        double a = kPi + k * kPi / 24;
        double r0 = 150, r1 = k % 2 ? 230 : 300, half = k % 2 ? 0.035 : 0.05;
        d.fill(color::gold, k % 2 ? 0.3 : 0.45)
            .moveTo(std::cos(a - half) * r0, std::sin(a - half) * r0)
            .lineTo(std::cos(a) * r1, std::sin(a) * r1)
            .lineTo(std::cos(a + half) * r0, std::sin(a + half) * r0)
            .endFill();
    }
    d.line(3, color::gold, 0.8).moveTo(-140, 0).curveTo(0, -150 * 1.33, 140, 0).line(0);
    return d;
}

// The rule under the name: two tapering gold lines with a diamond and small dots.
Drawing ornament() {
    Drawing d;
    for (int side : {-1, 1}) {
        d.fill(color::gold)
            .moveTo(side * 34, -3)
            .lineTo(side * 330, 0)
            .lineTo(side * 34, 3)
            .endFill();
        d.fill(color::gold).circle(side * 350, 0, 4).endFill();
        d.fill(color::gold, 0.7).circle(side * 368, 0, 2.5).endFill();
    }
    d.line(2, color::amber).fill(color::gold).moveTo(0, -16).lineTo(18, 0).lineTo(0, 16).lineTo(-18, 0).lineTo(0, -16).endFill();
    d.line(0).fill(color::cream).circle(0, 0, 4).endFill();
    return d;
}

// A twinkle that swells and fades once a second; `phase` shifts it so that several differ.
void addTwinkle(LibraryWriter& lib, const std::string& symbol, int phase) {
    auto& c = lib.clip(symbol);
    Drawing d;
    sparkle(d.fill(color::white, 0.95), 0, 0, 14).endFill();
    d.fill(color::gold, 0.5).circle(0, 0, 4).endFill();
    int star = c.add(d);
    const int frames = 90;
    for (int f = 0; f < frames; ++f) {
        double t = std::fmod(double(f + phase) / frames, 1.0);
        double s = t < 0.5 ? std::sin(t * 2 * kPi) : 0;  // shines for half the cycle
        c.frame().place(star, {.scaleX = 0.2 + s, .scaleY = 0.2 + s, .rotation = 45 * t, .alpha = s});
    }
}

}  // namespace

void addTitleLibrary(LibraryWriter& lib) {
    const ButtonLook look{color::indigo, color::violet, color::night, color::gold, color::cream};
    labelledButton(lib.button("StartButton"), "はじめから", 380, 78, 34, look);
    labelledButton(lib.button("LoadButton"), "つづきから", 380, 78, 34, look);
    labelledButton(lib.button("ConfigButton"), "設定", 380, 78, 34, look);
    addTwinkle(lib, "Twinkle0", 0);
    addTwinkle(lib, "Twinkle1", 30);
    addTwinkle(lib, "Twinkle2", 60);

    auto& c = lib.mainTimeline();
    auto& fr = c.frame();
    fr.place(c.add(sunEmblem()), {.x = kLogoX, .y = kLogoY + 50});
    // The name: a deep shadow, a warm glow and the cream letters on top.
    const double size = 132, w = 1000;
    const double ty = kLogoY - lineHeight(size) / 2;
    fr.place(c.add(label("ソルメリカ", size, color::night, w)), {.x = kLogoX - w / 2 + 5, .y = ty + 7, .alpha = 0.7});
    for (int k = 0; k < 8; ++k) {
        double a = k * kPi / 4;
        fr.place(c.add(label("ソルメリカ", size, color::gold, w)),
                 {.x = kLogoX - w / 2 + 3 * std::cos(a), .y = ty + 3 * std::sin(a), .alpha = 0.35});
    }
    fr.place(c.add(label("ソルメリカ", size, color::cream, w)), {.x = kLogoX - w / 2, .y = ty});
    fr.place(c.add(ornament()), {.x = kLogoX, .y = kLogoY + 100});
    fr.place(c.add(label("〜 陽だまりの街の物語 〜", 30, color::cream, 700)), {.x = kLogoX - 350, .y = kLogoY + 122});
    fr.place(c.add(SymbolRef{"Twinkle0"}), {.x = kLogoX - 330, .y = kLogoY - 60});
    fr.place(c.add(SymbolRef{"Twinkle1"}), {.x = kLogoX + 345, .y = kLogoY + 30});
    fr.place(c.add(SymbolRef{"Twinkle2"}), {.x = kLogoX + 150, .y = kLogoY - 95});

    const double bx = kLogoX - 190;
    fr.place(c.add(names::shell::kStartButton, SymbolRef{"StartButton"}), {.x = bx, .y = 640});
    fr.place(c.add(names::shell::kLoadButton, SymbolRef{"LoadButton"}), {.x = bx, .y = 750});
    fr.place(c.add(names::shell::kConfigButton, SymbolRef{"ConfigButton"}), {.x = bx, .y = 860});
}

}  // namespace content::game
