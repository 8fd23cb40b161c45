// The save's sign: a small dark plate with a gold disc and 「セーブ」. It plays when the
// automatic save starts (a new game, a load) and after every save, so its caption names the
// save rather than claiming that one is under way. It stands at the top of the stage between
// the puzzle's board and its thumbnail, clear of every screen's buttons: the event menu and
// the map's and the puzzle's menus lie lower on the right, the map's chips below it, the puzzle
// box's 閉じる further right, the option panel below it. It fades in, stays most of a second and fades out; its last frame
// shows nothing, so a clip left there is invisible.
#include <cmath>
#include <numbers>

#include "game/look/GameArt.h"
#include "game/save/SaveContent.h"
#include "save/SaveNames.h"

namespace content::game {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kPlateW = 124, kPlateH = 54;
constexpr double kPlateX = 956, kPlateY = 10;
constexpr double kDiscR = 15;
constexpr double kCaptionSize = 22;
// 60 frames a second: a quarter of a second in, most of a second shown, a fifth out.
constexpr int kFramesIn = 14, kFramesShown = 46, kFramesOut = 12;

// A disc like a stored record: gold rim, a darker hub and one notch.
Drawing disc() {
    Drawing d;
    d.line(2, color::amber).fill(color::gold).circle(0, 0, kDiscR).endFill();
    d.line(1.2, color::cream, 0.7).circle(0, 0, kDiscR - 4).line(0);
    d.fill(color::indigo).circle(0, 0, 4).endFill();
    d.fill(color::indigo).moveTo(-3, -kDiscR + 1).lineTo(3, -kDiscR + 1);
    d.lineTo(1.5, -kDiscR + 7).lineTo(-1.5, -kDiscR + 7).endFill();
    return d;
}

Drawing glint() {
    Drawing d;
    sparkle(d.fill(color::white), 0, 0, 4).endFill();
    return d;
}

// The glint on the disc brightens and dims, a third of a second a beat.
double glintAlpha(int frame) { return 0.3 + 0.7 * std::fabs(std::sin(kPi * frame / 20)); }

}  // namespace

void addAutoSaveIndicator(LibraryWriter& mainLib) {
    auto& c = mainLib.clip(names::save::kAutoSaveIndicator);
    const int plate = c.add(panel(0, 0, kPlateW, kPlateH, color::indigo, color::gold, kPlateH / 2, 0.94, 2));
    const int record = c.add(disc());
    const int shine = c.add(glint());
    const double captionX = 48;
    const int caption = c.add(label("セーブ", kCaptionSize, color::cream, kPlateW - captionX - 6, -1, "left"));

    const double discX = kDiscR + 14, discY = kPlateH / 2;
    const double textY = (kPlateH - lineHeight(kCaptionSize)) / 2;
    auto place = [&](Frame& fr, int f, double alpha, double drop) {
        const double x = kPlateX, y = kPlateY - drop;
        fr.place(plate, {.x = x, .y = y, .alpha = alpha})
            .place(record, {.x = x + discX, .y = y + discY, .alpha = alpha})
            .place(shine, {.x = x + discX + 6, .y = y + discY - 6, .alpha = alpha * glintAlpha(f)})
            .place(caption, {.x = x + captionX, .y = y + textY, .alpha = alpha});
    };
    int f = 0;
    for (int i = 1; i <= kFramesIn; ++i, ++f) {
        const double t = double(i) / kFramesIn;
        place(c.frame(), f, t, (1 - t) * (1 - t) * 10);
    }
    for (int i = 0; i < kFramesShown; ++i, ++f) place(c.frame(), f, 1, 0);
    for (int i = 1; i < kFramesOut; ++i, ++f) place(c.frame(), f, 1 - double(i) / kFramesOut, 0);
    c.frame();  // the last frame shows nothing
}

}  // namespace content::game
