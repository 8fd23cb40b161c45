// The completion: the clip "pazzleOk" over the whole stage (the finished picture, the
// fireworks over it, a banner that springs in, the first stage's prompt and the second stage's
// points and buttons) and the fireworks "hanabi1" to "hanabi3".
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "game/puzzle/PuzzleContent.h"
#include "puzzle/PuzzleNames.h"

namespace content::game {

namespace {

using namespace names::puzzle;
constexpr double kPi = std::numbers::pi;

// The banner "パズル完成！" on a ribbon at the top of the stage.
void addBanner(LibraryWriter& lib) {
    auto& c = lib.clip("PuzzleBanner");
    const double w = 640, h = 116;
    Drawing d;
    // The ribbon's folded tails behind it, then its face.
    for (double side : {-1.0, 1.0}) {
        const double x = side * (w / 2 + 10);
        d.fill(color::amber).moveTo(x, -30).lineTo(x + side * 70, -34).lineTo(x + side * 44, 0).lineTo(x + side * 70, 34)
            .lineTo(x, 30).lineTo(x, -30).endFill();
    }
    d.fill(color::night, 0.4).roundRect(-w / 2 + 6, -h / 2 + 8, w, h, 24).endFill();
    d.line(4, color::gold).fill(color::indigo).roundRect(-w / 2, -h / 2, w, h, 24).endFill();
    d.line(1.5, color::gold, 0.6).roundRect(-w / 2 + 10, -h / 2 + 10, w - 20, h - 20, 16).line(0);
    for (double x : {-w / 2 + 46, w / 2 - 46}) sparkle(d.fill(color::gold), x, 0, 16).endFill();
    auto& fr = c.frame();
    fr.place(c.add(d));
    fr.place(c.add(label("パズル完成！", 60, color::gold, w - 120)), {.x = -w / 2 + 60, .y = -lineHeight(60) / 2});
}

// The first stage: any click on the stage goes on, as the prompt at the bottom says.
void addFirstStage(LibraryWriter& lib) {
    auto& c = lib.clip("PuzzleOkButton1");
    auto& fr = c.frame();
    fr.place(c.add(Drawing().fill(0x000000, 0).rect(0, 0, kStageW, kStageH).endFill()));
    const double w = 480, h = 64, x = (kStageW - w) / 2, y = kStageH - 110;
    Drawing pill;
    pill.fill(color::night, 0.4).roundRect(x + 3, y + 5, w, h, h).endFill();
    pill.line(2.5, color::gold).fill(color::indigo, 0.9).roundRect(x, y, w, h, h).endFill();
    fr.place(c.add(pill));
    fr.place(c.add(label("画面をクリックしてください", 28, color::cream, w)), {.x = x, .y = y + (h - lineHeight(28)) / 2});
}

// The second stage: the points gained and the points held, and the buttons to save or to go
// back to the map.
void addSecondStage(LibraryWriter& lib) {
    const double w = 720, h = 250, x = (kStageW - w) / 2, y = kStageH - h - 40, bw = 250, bh = 62;
    labelledButton(lib.button("PuzzleOk_save"), "セーブ", bw, bh, 28, kPaperButton);
    labelledButton(lib.button("PuzzleOk_main"), "マップに戻る", bw, bh, 28);
    auto& c = lib.clip("PuzzleOkButton2");
    auto& fr = c.frame();
    Drawing body = panel(x, y, w, h, color::indigo, color::gold, 28, 0.95);
    body.line(1.5, color::lilac, 0.5).moveTo(x + 50, y + 140).lineTo(x + w - 50, y + 140).line(0);
    fr.place(c.add(body));
    const double rowY1 = y + 30, rowY2 = y + 82;
    fr.place(c.add(label("獲得ポイント", 28, color::cream, 260, -1, "left")), {.x = x + 70, .y = rowY1});
    fr.place(c.add(label("＋", 30, color::gold, 40)), {.x = x + 400, .y = rowY1 - 1});
    fr.place(c.add(kGainedPointsText, label("", 32, color::gold, 200, -1, "left")), {.x = x + 440, .y = rowY1 - 3});
    fr.place(c.add(label("所持ポイント", 28, color::cream, 260, -1, "left")), {.x = x + 70, .y = rowY2});
    fr.place(c.add(kTotalPointsText, label("", 32, color::white, 200, -1, "left")), {.x = x + 440, .y = rowY2 - 3});
    const char* symbols[] = {"PuzzleOk_save", "PuzzleOk_main"};
    for (int k = 0; k < 2; ++k)
        fr.place(c.add(kButtonPrefix + std::string(kCompletionCommands[k]), SymbolRef{symbols[k]}),
                 {.x = x + 90 + k * (bw + 40), .y = y + 162});
}

}  // namespace

void addCompletion(LibraryWriter& lib) {
    addBanner(lib);
    addFirstStage(lib);
    addSecondStage(lib);
    lib.clip("PuzzleHolder").frame();

    auto& c = lib.clip("PuzzleCompletion");
    int picture = c.add(kFinishedPicture, SymbolRef{"PuzzleHolder"});
    int fireworks = c.add(kFireworkHolder, SymbolRef{"PuzzleHolder"});
    int flash = c.add(Drawing().fill(color::white).rect(0, 0, kStageW, kStageH).endFill());
    int banner = c.add(SymbolRef{"PuzzleBanner"});
    int first = c.add(kCompletionButton1, SymbolRef{"PuzzleOkButton1"});
    int second = c.add(kCompletionButton2, SymbolRef{"PuzzleOkButton2"});
    // A white flash fades off the finished picture while the banner drops in with a little
    // bounce and settles; every child stays placed on every frame.
    for (int f = 0; f < kCompletionFrames; ++f) {
        const double t = std::min(1.0, f / 20.0);
        const double drop = std::cos(t * kPi * 1.5) * std::exp(-3 * t) * -140;
        const double s = 0.9 + 0.1 * std::min(1.0, f / 12.0);
        c.frame()
            .place(picture)
            .place(fireworks)
            .place(flash, {.alpha = std::max(0.0, 0.85 - f / 14.0)})
            .place(banner, {.x = kStageW / 2, .y = 104 + drop, .scaleX = s, .scaleY = s, .alpha = std::min(1.0, f / 6.0)})
            .place(first)
            .place(second);
    }
}

// A firework: a pause, then (from the frame labelled "restart") a rising spark, a burst of
// stars that spreads, droops and fades, and a last frame of nothing. Each of the three has
// its own colours, size, height and pause, and its burst at its own place in the clip, so
// that the five on the stage do not go off in step.
void addFireworks(LibraryWriter& lib) {
    struct Look {
        uint32_t core, tip;
        double x, y, radius;
        int pause, stars;
    };
    const Look looks[kFireworkSymbols] = {
        {0xF2C14E, color::cream, 260, 300, 200, 8, 28},
        {0xF06A8A, color::blush, 760, 210, 240, 22, 34},
        {0x58B8F0, color::white, 1240, 330, 180, 36, 24},
    };
    for (int n = 1; n <= kFireworkSymbols; ++n) {
        const Look& k = looks[n - 1];
        auto& c = lib.clip(fireworkSymbol(n));
        c.frame(k.pause);
        const int rise = 16, burst = 44;
        for (int f = 0; f < rise; ++f) {
            const double t = double(f) / rise, y = k.y + (1 - t) * (1 - t) * 560;
            Drawing d;
            d.linearGradient({{k.tip, 0, 0}, {k.tip, 0.7, 255}}, {.x = k.x - 3, .y = y, .width = 6, .height = 60, .rotation = -90})
                .rect(k.x - 1.5, y, 3, 60)
                .endFill();
            d.fill(color::white).circle(k.x, y, 4).endFill();
            auto& fr = c.frame();
            if (f == 0) fr.label(kFireworkLabel);
            fr.place(c.add(d));
        }
        for (int f = 0; f < burst; ++f) {
            const double t = double(f) / (burst - 1);
            const double r = k.radius * (1 - std::pow(1 - t, 3)), sag = 60 * t * t, fade = 1 - t * t;
            Drawing d;
            // A flash at the burst, then a soft glow of the firework's colour that fades out.
            if (f < 6)
                d.radialGradient({{color::white, 0.9 * (1 - f / 6.0), 0}, {k.core, 0, 255}},
                                 {.x = k.x - 110, .y = k.y - 110, .width = 220, .height = 220})
                    .circle(k.x, k.y, 110)
                    .endFill();
            d.radialGradient({{k.core, 0.28 * fade, 0}, {k.core, 0.12 * fade, 170}, {k.core, 0, 255}},
                             {.x = k.x - r * 1.2, .y = k.y - r * 1.2 + sag, .width = r * 2.4, .height = r * 2.4})
                .circle(k.x, k.y + sag, r * 1.2 + 1)
                .endFill();
            for (int s = 0; s < k.stars; ++s) {
                const double a = 2 * kPi * s / k.stars + n;
                const double ex = k.x + std::cos(a) * r, ey = k.y + std::sin(a) * r + sag;
                const double tx = k.x + std::cos(a) * r * 0.7, ty = k.y + std::sin(a) * r * 0.7 + sag * 0.7;
                d.line(5, k.core, 0.35 * fade).moveTo(tx, ty).lineTo(ex, ey);
                d.line(2, k.tip, 0.8 * fade).moveTo((tx + ex) / 2, (ty + ey) / 2).lineTo(ex, ey).line(0);
                d.fill(k.core, fade).circle(ex, ey, 7 - 3 * t).endFill();
                d.fill(color::white, fade).circle(ex, ey, 3.5 - 1.5 * t).endFill();
                if (s % 3 == 0) sparkle(d.fill(color::white, fade * 0.9), ex, ey, 12 * (1 - t) + 4).endFill();
            }
            c.frame().place(c.add(d));
        }
        c.frame();
    }
}

}  // namespace content::game
