// The puzzle's menu dialog "gameDialog": the piece count, the points this puzzle gives and
// the points held, over the five commands. The scene places it by its lower right corner; a
// transparent margin on the right and at the bottom keeps its panel off the stage's edges.
#include <iterator>
#include <string>

#include "game/puzzle/PuzzleContent.h"
#include "puzzle/PuzzleNames.h"

namespace content::game {

namespace {

using namespace names::puzzle;
using namespace puzzle_layout;

constexpr double kMargin = 18, kPad = 22, kGap = 14, kButtonH = 52;
constexpr double kPanelW = kMenuW - kMargin, kPanelH = kMenuH - kMargin;
constexpr double kButtonW = (kPanelW - 2 * kPad - kGap) / 2;

// The Japanese label of each command, in the order of the commands.
const char* const kCaptions[] = {"パズル箱", "セーブ", "設定", "マップへ", "閉じる"};
static_assert(std::size(kCaptions) == std::size(kMenuCommands));

}  // namespace

void addPuzzleMenu(LibraryWriter& lib) {
    auto& c = lib.clip(kMenu);
    auto& fr = c.frame();
    fr.place(c.add(Drawing().fill(0x000000, 0).rect(kMenuW - 1, kMenuH - 1, 1, 1).endFill()));
    // The panel's frame line starts at the origin, so that the menu's size is what it covers.
    Drawing body = panel(1.5, 1.5, kPanelW - 1.5, kPanelH - 1.5, color::indigo, color::gold, 26, 0.94);
    body.line(1.5, color::lilac, 0.5).moveTo(kPad + 10, 214).lineTo(kPanelW - kPad - 10, 214).line(0);
    fr.place(c.add(body));
    fr.place(c.add(label("メニュー", 28, color::gold, kPanelW)), {.y = 18});

    // The three figures, each a caption on the left and its number on the right.
    struct Row {
        const char* caption;
        const char* field;
        uint32_t rgb;
    };
    const Row rows[] = {{"ピース数", kPieceCountText, color::cream},
                        {"獲得ポイント", kGetPointsText, color::gold},
                        {"所持ポイント", kPlayerPointsText, color::white}};
    for (int k = 0; k < 3; ++k) {
        const double y = 70 + k * 44;
        fr.place(c.add(label(rows[k].caption, 22, color::lilac, 170, -1, "left")), {.x = kPad + 12, .y = y + 2});
        fr.place(c.add(rows[k].field, label("", 26, rows[k].rgb, 120, -1, "right")), {.x = kPanelW - kPad - 132, .y = y});
    }

    // The commands two by two, "閉じる" alone across the last row.
    for (size_t k = 0; k < std::size(kMenuCommands); ++k) {
        const bool last = k + 1 == std::size(kMenuCommands);
        const std::string symbol = std::string("PuzzleMenu_") + kMenuCommands[k];
        labelledButton(lib.button(symbol), kCaptions[k], last ? kPanelW - 2 * kPad : kButtonW, kButtonH, 23,
                       last ? kPaperButton : kDarkButton);
        const double x = kPad + (k % 2) * (kButtonW + kGap), y = 234 + (k / 2) * (kButtonH + kGap);
        fr.place(c.add(kButtonPrefix + std::string(kMenuCommands[k]), SymbolRef{symbol}), {.x = x, .y = y});
    }
}

}  // namespace content::game
