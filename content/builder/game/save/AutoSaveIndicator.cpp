// The automatic save's sign: a small dark plate in the lower right corner of the stage with a
// turning gold disc and 「セーブ中」. It rises in, turns for most of a second and fades out; its
// last frame shows nothing, so a clip left there is invisible.
#include <cmath>
#include <numbers>

#include "game/look/GameArt.h"
#include "game/save/SaveContent.h"
#include "save/SaveNames.h"

namespace content::game {

namespace {

constexpr double kPi = std::numbers::pi;
// The plate, with a margin to the stage's lower right corner.
constexpr double kPlateW = 250, kPlateH = 68;
constexpr double kPlateX = kStageW - kPlateW - 36, kPlateY = kStageH - kPlateH - 30;
constexpr double kDiscR = 20;
// 60 frames a second: a quarter of a second in, most of a second shown, a fifth out.
constexpr int kFramesIn = 14, kFramesShown = 46, kFramesOut = 12;

// A disc like a stored record: gold rim, a darker hub and one notch, so that its turning shows.
Drawing disc() {
    Drawing d;
    d.line(2, color::amber).fill(color::gold).circle(0, 0, kDiscR).endFill();
    d.line(1.2, color::cream, 0.7).circle(0, 0, kDiscR - 5).line(0);
    d.fill(color::indigo).circle(0, 0, 5.5).endFill();
    d.fill(color::indigo).moveTo(-3.5, -kDiscR + 1).lineTo(3.5, -kDiscR + 1);
    d.lineTo(2, -kDiscR + 9).lineTo(-2, -kDiscR + 9).endFill();
    sparkle(d.fill(color::white, 0.85), 8, -8, 4).endFill();
    return d;
}

// The dots after the word brighten and dim, a third of a second a beat.
double dotsGlow(int frame) { return 0.45 + 0.55 * std::fabs(std::sin(kPi * frame / 20)); }

}  // namespace

void addAutoSaveIndicator(LibraryWriter& mainLib) {
    auto& c = mainLib.clip(names::save::kAutoSaveIndicator);
    Drawing body = panel(0, 0, kPlateW, kPlateH, color::indigo, color::gold, kPlateH / 2, 0.94, 2.5);
    const int plate = c.add(body);
    const int spinner = c.add(disc());
    const int caption = c.add(label("セーブ中", 26, color::cream, 150, -1, "left"));
    const int dots = c.add(label("…", 26, color::gold, 40, -1, "left"));

    const double discX = kDiscR + 22, discY = kPlateH / 2;
    const double textY = (kPlateH - lineHeight(26)) / 2;
    auto place = [&](Frame& fr, int f, double alpha, double lift) {
        const double x = kPlateX, y = kPlateY + lift;
        fr.place(plate, {.x = x, .y = y, .alpha = alpha})
            .place(spinner, {.x = x + discX, .y = y + discY, .rotation = 360.0 * f / 30, .alpha = alpha})
            .place(caption, {.x = x + 76, .y = y + textY, .alpha = alpha})
            .place(dots, {.x = x + 188, .y = y + textY, .alpha = alpha * dotsGlow(f)});
    };
    int f = 0;
    for (int i = 1; i <= kFramesIn; ++i, ++f) {
        const double t = double(i) / kFramesIn;
        place(c.frame(), f, t, (1 - t) * (1 - t) * 24);
    }
    for (int i = 0; i < kFramesShown; ++i, ++f) place(c.frame(), f, 1, 0);
    for (int i = 1; i < kFramesOut; ++i, ++f) place(c.frame(), f, 1 - double(i) / kFramesOut, 0);
    c.frame();  // the last frame shows nothing
}

}  // namespace content::game
